#include "mivrane/UpdateFiles.h"

#include "common/Archives.h"
#include "common/SettingsLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tv::mivrane {

QString workCopyName(int index) { return QStringLiteral("Copie de Tavelin%1.mdb").arg(index); }

QString backupName(const QString &baseName) { return kBackupPrefix + baseName; }

bool keepBaseCSGAnswer(const QString &dataFolder, const QString &answer) {
    const QString path = QDir(dataFolder).filePath(kKeptAnswer);
    if (SettingsLineWriter().addText(answer).writeTo(path)) return true;
    QFile::remove(path);
    return false;
}

std::optional<QString> keptBaseCSGAnswer(const QString &dataFolder) {
    const QString path = QDir(dataFolder).filePath(kKeptAnswer);
    if (!QFileInfo::exists(path)) return std::nullopt;
    QString answer;
    if (!SettingsLineReader::fromFile(path).readText(answer)) return std::nullopt;
    return answer;
}

QStringList listArchives(const QString &dataFolder) { return tv::listArchives(dataFolder); }

} // namespace tv::mivrane
