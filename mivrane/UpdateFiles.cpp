#include "mivrane/UpdateFiles.h"

#include "common/Archives.h"
#include "common/SettingsLine.h"

#include <QDir>

namespace tv::mivrane {

QString workCopyName(int index) { return QStringLiteral("Copie de Tavelin%1.mdb").arg(index); }

QString backupName(const QString &baseName) { return kBackupPrefix + baseName; }

bool keepBaseCSGAnswer(const QString &dataFolder, const QString &answer) {
    return bool(SettingsLineWriter().addText(answer).writeTo(QDir(dataFolder).filePath(kKeptAnswer)));
}

QString keptBaseCSGAnswer(const QString &dataFolder) {
    QString answer;
    SettingsLineReader::fromFile(QDir(dataFolder).filePath(kKeptAnswer)).readText(answer);
    return answer;
}

QStringList listArchives(const QString &dataFolder) { return tv::listArchives(dataFolder); }

} // namespace tv::mivrane
