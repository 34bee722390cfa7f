#include "quenor/QuenorFiles.h"

#include "common/Archives.h"
#include "common/CheminData.h"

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

QStringList listBases(const QString &cheminData) { return QStringList{kMainBase} + listArchives(cheminData); }

} // namespace tv::quenor
