#include "platform/DataFolderWork.h"

#include "platform/PathText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::platform {

namespace {

const QString kLockName = QStringLiteral(".Tavelin.travail");

// The lock of a folder this process holds: its open file (-1 where no lock could be made) and how
// many works of the process hold it.
struct Held {
    int fd = -1;
    QString path;
    int works = 0;
};

QHash<QString, Held> &heldByThisProcess() {
    static QHash<QString, Held> held;
    static pid_t holder = ::getpid();
    if (holder != ::getpid()) {
        // A process forked from the holder: the locks are its parent's, not its own.
        for (const Held &h : std::as_const(held))
            if (h.fd >= 0)
                ::close(h.fd);
        held.clear();
        holder = ::getpid();
    }
    return held;
}

std::function<void(const QString &)> &waitObserver() {
    static std::function<void(const QString &)> observer;
    return observer;
}

// One folder, whatever path names it.
QString keyOf(const QString &dataFolder) {
    const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(dataFolder).absoluteFilePath() : canonical;
}

// Whether the open file `fd` is the one that bears the lock's name now (the work that held it before
// removes it as it ends: a lock taken on the file it removed locks nothing).
bool stillNamed(int fd, const QString &path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The lock's file opened: to write which work holds it where it can be, else only to be locked.
int openLockFile(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    return fd >= 0 ? fd : ::open(name.constData(), O_RDONLY | O_CLOEXEC);
}

void tellWhatIsDone(int fd, FolderWork work) {
    const QByteArray said = QByteArray::number(int(work)) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, said.constData(), size_t(said.size()), 0) < 0) {
        // A file that cannot be written: the other programs are told of a work without its name.
    }
}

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

// What the holder of the lock of `folder` said it does, as the refusal tells it.
QString refusalOf(const QString &folder, const QString &path) {
    QFile file(path);
    QStringList said;
    if (file.open(QIODevice::ReadOnly))
        said = QString::fromUtf8(file.read(256)).split(QLatin1Char('\n'));
    bool known = false;
    const int work = said.value(0).toInt(&known);
    const QString what = known ? workDone(work) : QString();
    return QStringLiteral("%1 travaille en ce moment dans le répertoire des données %2%3 : attendez qu'il ait "
                          "terminé, puis recommencez")
        .arg(programNamed(said.value(1)), shown(folder),
             what.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(what));
}

} // namespace

QString workLockPath(const QString &dataFolder) {
    return QDir(dataFolder).filePath(kLockName);
}

WorkUnderWay::WorkUnderWay(const QString &dataFolder, FolderWork work, int waitMs) : key_(keyOf(dataFolder)) {
    QHash<QString, Held> &held = heldByThisProcess();
    if (const auto mine = held.find(key_); mine != held.end()) {
        ++mine->works;
        held_ = registered_ = true;
        return;
    }
    const QString path = workLockPath(dataFolder);
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    for (;;) {
        const int fd = openLockFile(path);
        if (fd < 0)
            break; // no lock can be made here: the work goes on without it
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error != EWOULDBLOCK && error != EINTR)
                break; // a disk that takes no lock
            if (waited.elapsed() >= waitMs) {
                refusal_ = refusalOf(dataFolder, path);
                return;
            }
            if (!told && waitObserver()) {
                told = true;
                waitObserver()(dataFolder);
            }
            sqlite3_sleep(20);
            continue;
        }
        if (!stillNamed(fd, path)) {
            ::close(fd); // removed by the work that just ended: the next one is made anew
            continue;
        }
        tellWhatIsDone(fd, work);
        held.insert(key_, {fd, path, 1});
        held_ = registered_ = true;
        return;
    }
    held.insert(key_, {-1, path, 1});
    held_ = registered_ = true;
}

WorkUnderWay::~WorkUnderWay() {
    release();
}

void WorkUnderWay::release() {
    if (!registered_)
        return;
    registered_ = false;
    QHash<QString, Held> &held = heldByThisProcess();
    const auto mine = held.find(key_);
    if (mine == held.end() || --mine->works > 0)
        return;
    if (mine->fd >= 0) {
        // Removed while still held, so that no work ever locks a file that lost its name meanwhile.
        ::unlink(QFile::encodeName(mine->path).constData());
        ::close(mine->fd);
    }
    held.erase(mine);
}

void observeWorkWait(std::function<void(const QString &dataFolder)> observer) {
    waitObserver() = std::move(observer);
}

} // namespace tv::platform
