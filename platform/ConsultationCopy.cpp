#include "platform/ConsultationCopy.h"

#include "platform/FileInUse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// The copies this process holds, by path: the open file that bears the lock.
QHash<QString, int> &heldCopies() {
    static QHash<QString, int> held;
    return held;
}

void letGo(const QString &path) {
    const auto held = heldCopies().find(path);
    if (held == heldCopies().end())
        return;
    ::close(*held);
    heldCopies().erase(held);
}

enum class Hold { Held, Free, Untestable };

// Whether a running Tavelin holds the file `path` (see ConsultationCopy.h). The file is opened only
// to test the lock: no program of this one works on another Tavelin's copy.
Hold holdOn(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Hold::Untestable;
    Hold hold = Hold::Free;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        hold = errno == EWOULDBLOCK ? Hold::Held : Hold::Untestable;
    ::close(fd); // the lock taken for the test goes with it
    return hold;
}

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

void holdConsultationCopy(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        // A disk that takes no lock: the process number tells that this Tavelin runs.
    }
    // The copy replaced is no base of any connection of this process any more (the data controls are
    // closed while a copy is made): its handle may close.
    letGo(path);
    if (fd >= 0)
        heldCopies().insert(path, fd);
}

void removeConsultationCopy(const QString &path) {
    letGo(path);
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path);
}

void removeLeftConsultationCopies(const QString &dataFolder) {
    const QDir data(dataFolder);
    for (const QString &name : data.entryList({QStringLiteral("*Consultation_*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = copyName().match(name);
        if (!match.hasMatch())
            continue;
        const QString path = data.filePath(name);
        // A journal or a partial copy is its copy's: judged by the copy while there is one.
        const QString copy = data.filePath(kPrefix + match.captured(1) + kSuffix);
        const Hold hold = holdOn(QFile::exists(copy) ? copy : path);
        if (hold == Hold::Held || (hold == Hold::Untestable && processRuns(match.captured(1).toLongLong())))
            continue;
        if (!isFileOpen(path))
            QFile::remove(path);
    }
}

} // namespace tv::platform
