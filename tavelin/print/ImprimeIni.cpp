/*
 * Reads and writes Imprime.ini in the program folder as one settings line holding a single byte; a
 * failed read gives 0.
 */
#include "tavelin/print/ImprimeIni.h"

#include <QDir>

namespace tv::tavelin {

quint8 readImprimeIni(const QString &programFolder) {
    quint8 choice = 0;
    auto reader = tv::SettingsLineReader::fromFile(QDir(programFolder).filePath(kImprimeIni));
    // Any read that fails returns 0, whatever was left in choice.
    if (!reader.readByte(choice))
        return 0;
    return choice;
}

tv::SettingsResult writeImprimeIni(const QString &programFolder, quint8 impressionDirecte) {
    return tv::SettingsLineWriter().addByte(impressionDirecte).writeTo(QDir(programFolder).filePath(kImprimeIni));
}

} // namespace tv::tavelin
