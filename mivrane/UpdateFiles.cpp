/*
 * Builds the names of the data-folder files that the update creates and reads, and keeps the
 * CSG/RDS answer between runs. The writer, the reader and the leftover sweep all use the same
 * path: kKeptAnswer inside the data folder.
 */
#include "mivrane/UpdateFiles.h"

#include "common/Archives.h"
#include "common/SettingsLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
    // An answer file that exists but cannot be parsed gives nothing, the same result as no file,
    // so the caller cannot tell the two cases apart.
    if (!SettingsLineReader::fromFile(path).readText(answer)) return std::nullopt;
    return answer;
}

void removeKeptAnswerLeftovers(const QString &dataFolder) {
    const QDir data(dataFolder);
    // The temporary name of a file written whole (see common/WholeFile.h): six letters after a dot.
    static const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(kKeptAnswer) + QStringLiteral("\\.[A-Za-z]{6}")));
    // Hidden and system entries are listed as well, so a leftover with those attributes is still
    // found and removed.
    for (const QString &name : data.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (temporary.match(name).hasMatch())
            QFile::remove(data.filePath(name));
}

QStringList listArchives(const QString &dataFolder) { return tv::listArchives(dataFolder); }

} // namespace tv::mivrane
