#include "platform/ConsultationCopy.h"

#include "platform/FileInUse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>

namespace tv::platform {

namespace {

const QString kPrefix = QStringLiteral("Consultation_");
const QString kSuffix = QStringLiteral(".tmp");

// The copy's name with the number of the process that made it captured; a partial copy (hidden, ".tmp"
// again) and the journals too.
const QRegularExpression &copyName() {
    static const QRegularExpression name(QStringLiteral("^\\.?Consultation_(\\d+)\\.tmp(\\.tmp)?(-journal)?$"));
    return name;
}

bool processRuns(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH); }

} // namespace

QString consultationCopyPath(const QString &dataFolder) {
    return QDir(dataFolder).filePath(kPrefix + QString::number(QCoreApplication::applicationPid()) + kSuffix);
}

QStringList consultationCopies(const QString &dataFolder) {
    const QDir data(dataFolder);
    QStringList copies;
    for (const QString &name : data.entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Name))
        if (copyName().match(name).hasMatch())
            copies << data.filePath(name);
    return copies;
}

void removeConsultationCopy(const QString &path) {
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path);
}

void removeLeftConsultationCopies(const QString &dataFolder) {
    const QDir data(dataFolder);
    for (const QString &name : data.entryList({QStringLiteral("*Consultation_*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = copyName().match(name);
        if (!match.hasMatch() || processRuns(match.captured(1).toLongLong()))
            continue;
        const QString path = data.filePath(name);
        if (!isFileOpen(path))
            QFile::remove(path);
    }
}

} // namespace tv::platform
