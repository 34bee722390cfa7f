#include "mivrane/UpdateFiles.h"

#include "common/Archives.h"

namespace tv::mivrane {

QString workCopyName(int index) { return QStringLiteral("Copie de Tavelin%1.mdb").arg(index); }

QString backupName(const QString &baseName) { return kBackupPrefix + baseName; }

QStringList listArchives(const QString &dataFolder) { return tv::listArchives(dataFolder); }

} // namespace tv::mivrane
