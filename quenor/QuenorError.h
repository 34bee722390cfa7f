#pragma once
// Failures of the maintenance work, each with a French sentence shown to the user as it stands.

#include "platform/DataError.h"

namespace tv::quenor {

// A step that failed: the run stops there, what was done stays done and every base is whole.
using QuenorError = tv::platform::DataError;

// A file that is no data base this program can read (or one too damaged to read anything from): it
// is left exactly as it is. An archive of that kind is skipped; the main base stops the run.
class NotReadableBase : public QuenorError {
public:
    using QuenorError::QuenorError;
};

} // namespace tv::quenor
