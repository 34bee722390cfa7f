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

// The base `path` was written, replaced or removed by another program (a Tavelin started meanwhile)
// while the maintenance worked on its copy (DataFault::ChangedMeanwhile): the copy was not put in its
// place. The French message for the user: what became of the base (left as it is, with what was saved
// in it; or, when it is no longer there, its compacted copy `keptCopy` kept, "" when none), and what to
// do.
QuenorError changedDuringMaintenance(const QString &path, const QString &keptCopy = {});

} // namespace tv::quenor
