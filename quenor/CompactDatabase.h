#pragma once
// Compaction of one data-base file: a compacted copy is written under a hidden name, flushed to the
// disk and checked, renamed New.mdb, then renamed over the base in one step. For the main base the
// uncompacted file is first kept as AncienRepare_Tavelin.mdb, replacing the one of the previous run
// only at that moment.

#include "quenor/QuenorFiles.h"

#include <QString>

namespace tv::quenor {

// What becomes of the uncompacted file once its compacted copy takes its name.
enum class Uncompacted {
    Dropped,            // an archive; or the main base rebuilt by this run, whose kept copy of an
                        // earlier run (a sound base) stays
    KeptAsAncienRepare, // the main base: it replaces the AncienRepare_Tavelin.mdb of the previous run
};

// Compacts the base `baseName` of the data folder `folder`. New.mdb must not exist (see
// settleLeftovers). Throws QuenorError; the base is then as it was and no New.mdb is left.
void compactDatabase(const QString &folder, const QString &baseName, Uncompacted uncompacted,
                     const Checkpoint &checkpoint = {});

} // namespace tv::quenor
