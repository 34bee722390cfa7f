#include "quenor/QuenorFiles.h"

#include "common/CheminData.h"

#include <QDir>
#include <QFileInfo>

namespace tv::quenor {

DataFolder readDataFolder(const QString &programFolder) {
    DataFolder folder;
    folder.cheminData = readCheminData(programFolder).value_or(QString());
    // The payslip program only ever writes a folder named DataTavelin (or DataTavelin(<n>)).
    const QFileInfo info(folder.cheminData);
    folder.valid = !folder.cheminData.isEmpty() && info.isAbsolute() && info.isDir() &&
                   folder.cheminData.contains(QStringLiteral("DataTavelin"));
    return folder;
}

QStringList listBases(const QString &cheminData) {
    QStringList bases{kMainBase};
    const QDir folder(cheminData);
    // Files only: no folder, no hidden or system file.
    for (const QFileInfo &info :
         folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        if (info.fileName().startsWith(QStringLiteral("Archive"), Qt::CaseInsensitive))
            bases.append(info.fileName());
    }
    return bases;
}

} // namespace tv::quenor
