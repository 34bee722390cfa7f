#include "common/Archives.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

QStringList listArchives(const QString &dataFolder) {
    QStringList names;
    const QDir folder(dataFolder);
    for (const QFileInfo &info : folder.entryInfoList(QDir::Files, QDir::Name)) {
        if (info.fileName().startsWith(QLatin1String("Archive"), Qt::CaseInsensitive))
            names << info.fileName();
    }
    return names;
}

} // namespace tv
