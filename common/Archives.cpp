/*
 * Picks the archive files out of a data folder: listArchives walks its plain files in name order
 * and keeps each one isArchiveName accepts.
 */
#include "common/Archives.h"

#include "common/BaseCompanions.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

bool isArchiveName(const QString &fileName) {
    // The companion test drops names such as "Archive_2001.bds-journal", which also begin with
    // "Archive".
    return fileName.startsWith(QLatin1String("Archive"), Qt::CaseInsensitive) && !isBaseCompanion(fileName);
}

QStringList listArchives(const QString &dataFolder) {
    QStringList names;
    const QDir folder(dataFolder);
    for (const QFileInfo &info : folder.entryInfoList(QDir::Files, QDir::Name)) {
        if (isArchiveName(info.fileName()))
            names << info.fileName();
    }
    return names;
}

} // namespace tv
