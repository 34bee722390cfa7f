#pragma once
// Compaction of one data-base file: a compacted copy is written as New.mdb, flushed to the disk and
// checked, then renamed over the base in one step. For the main base the uncompacted file is first
// kept as AncienRepare_Tavelin.mdb, replacing the one of the previous run only at that moment.

#include "quenor/QuenorFiles.h"

#include <QString>

namespace tv::quenor {

// Compacts the base `baseName` of the data folder `folder`; `mainBase` for Tavelin.mdb. New.mdb must
// not exist (see settleLeftovers). Throws QuenorError; the base is then as it was and no New.mdb
// is left.
void compactDatabase(const QString &folder, const QString &baseName, bool mainBase,
                     const Checkpoint &checkpoint = {});

} // namespace tv::quenor
