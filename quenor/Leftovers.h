#pragma once
// What a maintenance run stopped before its end left in the data folder: this program's temporary
// files, and a New.mdb. A New.mdb is removed only once it is known to be a copy of a base that is in
// place, or a compaction stopped while it wrote (whatever its first bytes; its base is then still in
// place): one that may be the only copy of a base is put back as the main base when that one is
// missing, else kept under a name of its own, as is an Access file of the Windows version.

#include <QString>
#include <QStringList>

namespace tv::quenor {

// Settles the leftovers of the data folder `folder`. Answers the sentences to tell the user (none
// when there was nothing to say). Throws QuenorError when a file cannot be renamed or removed.
QStringList settleLeftovers(const QString &folder);

} // namespace tv::quenor
