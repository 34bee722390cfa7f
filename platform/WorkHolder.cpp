#include "platform/WorkHolder.h"

#include "platform/PathText.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tv::platform {

namespace {

QString workDone(int work) {
    switch (FolderWork(work)) {
    case FolderWork::Archiving:
        return QStringLiteral("l'archivage d'une année");
    case FolderWork::Consultation:
        return QStringLiteral("la consultation d'une archive");
    case FolderWork::Return:
        return QStringLiteral("le retour à l'année en cours");
    case FolderWork::Restore:
        return QStringLiteral("la restauration des données");
    case FolderWork::StartSettling:
        return QStringLiteral("la mise en ordre du répertoire des données à son démarrage");
    case FolderWork::Maintenance:
        return QStringLiteral("la réparation et le compactage des bases de données");
    case FolderWork::Update:
        return QStringLiteral("la mise à jour des bases de données");
    }
    return {};
}

QString programNamed(const QString &program) {
    if (program == QLatin1String("Tavelin"))
        return QStringLiteral("un autre Tavelin");
    if (program == QLatin1String("Quenor"))
        return QStringLiteral("le programme de maintenance");
    if (program == QLatin1String("Mivrane"))
        return QStringLiteral("le programme de mise à jour");
    return QStringLiteral("un autre programme (un autre Tavelin, le programme de maintenance ou de mise à jour)");
}

// What the lock file says: its holder's work, program and process number (0: not said).
struct Statement {
    int work = -1;
    QString program;
    qint64 pid = 0;
};

Statement readStatement(int fd) {
    char buffer[256];
    const ssize_t read = ::pread(fd, buffer, sizeof buffer, 0);
    const QStringList lines = QString::fromUtf8(buffer, read > 0 ? int(read) : 0).split(QLatin1Char('\n'));
    Statement said;
    bool known = false;
    said.work = lines.value(0).toInt(&known);
    if (!known)
        said.work = -1;
    said.program = lines.value(1);
    said.pid = lines.value(2).toLongLong();
    return said;
}

// The process the system shows holding the whole-file lock of the file open as `fd`; 0 when it does
// not tell (no such list, or no lock of that file in it).
qint64 lockHolderPid(int fd) {
    struct stat file {};
    if (::fstat(fd, &file) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    // "1: FLOCK  ADVISORY  WRITE 4242 fe:00:10952819 0 EOF"; a line with "->" is a waiter's.
    qint64 byInodeOnly = 0;
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> items = line.simplified().split(' ');
        if (items.size() < 6 || items.value(1) != "FLOCK" || items.value(3) != "WRITE")
            continue;
        const QList<QByteArray> place = items.value(5).split(':');
        if (place.size() != 3 || place.value(2).toULongLong() != quint64(file.st_ino))
            continue;
        const qint64 pid = items.value(4).toLongLong();
        bool ok = false;
        const uint major = place.value(0).toUInt(&ok, 16);
        const uint minor = place.value(1).toUInt(nullptr, 16);
        if (ok && major == ::major(file.st_dev) && minor == ::minor(file.st_dev))
            return pid;
        byInodeOnly = pid; // a disk whose number the list tells otherwise (a layered one, say)
    }
    return byInodeOnly;
}

bool processAlive(qint64 pid) {
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The program a process runs, as the system names it ("Tavelin", "Quenor", "Mivrane", ...).
QString programOfProcess(qint64 pid) {
    QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
    return name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readAll()).trimmed() : QString();
}

} // namespace

bool tellWorkInLockFile(int fd, FolderWork work) {
    const QByteArray said = QByteArray::number(int(work)) + '\n' + QCoreApplication::applicationName().toUtf8() +
                            '\n' + QByteArray::number(qint64(::getpid())) + '\n';
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, said.constData(), size_t(said.size()), 0) == said.size();
}

QString describeLockHolder(int fd, const QString &dataFolder) {
    const Statement said = readStatement(fd);
    const qint64 holder = lockHolderPid(fd);
    // The file is the holder's own word only when it names the holder.
    const bool trusted = holder != 0 ? said.pid == holder : processAlive(said.pid);
    const QString program = trusted ? said.program : holder != 0 ? programOfProcess(holder) : QString();
    const QString what = trusted ? workDone(said.work) : QString();
    return QStringLiteral("%1 travaille en ce moment dans le répertoire des données %2%3")
        .arg(programNamed(program), shown(dataFolder), what.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(what));
}

} // namespace tv::platform
