/*
 * Reads and writes the one-item CheminData.cfg of a program folder through the settings line
 * reader and writer.
 */
#include "common/CheminData.h"

#include <QDir>

namespace tv {

std::optional<QString> readCheminData(const QString &programFolder)
{
    const QString path = QDir(programFolder).filePath(kCheminDataFile);
    // A missing file and a file without a readable item both give nullopt, so the caller cannot
    // tell them apart.
    if (!settingsFileExists(path))
        return std::nullopt;
    auto reader = SettingsLineReader::fromFile(path);
    QString cheminData;
    if (!reader.readText(cheminData))
        return std::nullopt;
    return cheminData;
}

SettingsResult writeCheminData(const QString &programFolder, const QString &cheminData)
{
    return SettingsLineWriter().addText(cheminData).writeTo(QDir(programFolder).filePath(kCheminDataFile));
}

} // namespace tv
