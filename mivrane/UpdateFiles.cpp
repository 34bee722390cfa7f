#include "mivrane/UpdateFiles.h"

#include <QDir>
#include <QFileInfo>

namespace tv::mivrane {

QString workCopyName(int index) { return QStringLiteral("Copie de Tavelin%1.mdb").arg(index); }

QString backupName(const QString &baseName) { return kBackupPrefix + baseName; }

QStringList listArchives(const QString &dataFolder) {
    QStringList names;
    const QDir folder(dataFolder);
    for (const QFileInfo &info : folder.entryInfoList(QDir::Files, QDir::Name)) {
        if (info.fileName().startsWith(QLatin1String("Archive"), Qt::CaseInsensitive))
            names << info.fileName();
    }
    return names;
}

} // namespace tv::mivrane
