#include "platform/DataFolderWork.h"

#include "platform/EngineError.h"
#include "platform/PathText.h"
#include "platform/WorkHolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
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

// Ends a held lock: its file removed while still held, so that no work ever locks a file that lost its
// name meanwhile.
void endHeld(const Held &held) {
    if (held.fd < 0)
        return;
    ::unlink(QFile::encodeName(held.path).constData());
    ::close(held.fd);
}

// The locks this process holds. Whatever way the program ends (a kill aside), the files of those still
// held go with it.
class HeldLocks {
public:
    ~HeldLocks() {
        if (holder_ == ::getpid())
            for (const Held &h : std::as_const(held_))
                endHeld(h);
    }
    QHash<QString, Held> &forThisProcess() {
        if (holder_ != ::getpid()) {
            // A process forked from the holder: the locks are its parent's, not its own.
            for (const Held &h : std::as_const(held_))
                if (h.fd >= 0)
                    ::close(h.fd);
            held_.clear();
            holder_ = ::getpid();
        }
        return held_;
    }

private:
    QHash<QString, Held> held_;
    pid_t holder_ = ::getpid();
};

QHash<QString, Held> &heldByThisProcess() {
    static HeldLocks held;
    return held.forThisProcess();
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
    return ::fstat(fd, &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The lock's file opened, never through a link: to write which work holds it where it can be, else
// only to be locked. No file (-1, no reason): none can be made here. Otherwise (-1 with the reason) a
// name that is no plain file of its own.
struct LockFile {
    int fd = -1;
    QString unusable;
};

QString ownerOf(const struct stat &file) {
    const struct passwd *owner = ::getpwuid(file.st_uid);
    return owner ? QString::fromLocal8Bit(owner->pw_name) : QString::number(file.st_uid);
}

LockFile openLockFile(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    // Never a link followed, never a pipe waited on.
    constexpr int kOwnFileOnly = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | kOwnFileOnly, 0666);
    if (fd < 0)
        fd = ::open(name.constData(), O_RDONLY | kOwnFileOnly);
    if (fd >= 0) {
        struct stat opened {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode))
            return {fd, {}};
        ::close(fd);
        return {-1, S_ISDIR(opened.st_mode) ? QStringLiteral("c'est un dossier")
                                            : QStringLiteral("ce n'est pas un fichier ordinaire")};
    }
    const int error = errno;
    struct stat named {};
    if (::lstat(name.constData(), &named) != 0)
        return {}; // no file, and none can be made: a read-only folder
    if (S_ISLNK(named.st_mode))
        return {-1, QStringLiteral("c'est un lien vers un autre fichier, que les programmes ne suivent pas")};
    if (S_ISDIR(named.st_mode))
        return {-1, QStringLiteral("c'est un dossier")};
    if (error == EACCES || error == EPERM)
        return {-1, QStringLiteral("il appartient à l'utilisateur « %1 », et vous n'avez pas le droit de le lire")
                        .arg(ownerOf(named))};
    return {-1, fileErrorText(std::error_code(error, std::generic_category()))};
}

QString unusableRefusal(const QString &dataFolder, const QString &why) {
    return QStringLiteral("le fichier caché %1 du répertoire des données %2, par lequel Tavelin, le programme de "
                          "maintenance et le programme de mise à jour évitent de travailler en même temps dans ce "
                          "répertoire, ne peut pas servir : %3. Tant qu'il est là, aucun travail n'est fait dans ce "
                          "répertoire : vérifiez qu'aucun autre de ces programmes n'y travaille, supprimez-le, puis "
                          "recommencez")
        .arg(kLockName, shown(dataFolder), why);
}

QString waitAndRetry(const QString &otherWork) {
    return otherWork + QStringLiteral(" : attendez qu'il ait terminé, puis recommencez");
}

} // namespace

QString workLockPath(const QString &dataFolder) {
    return QDir(dataFolder).filePath(kLockName);
}

WorkUnderWay::WorkUnderWay(const QString &dataFolder, FolderWork work, int waitMs,
                           const std::function<void(const QString &)> &waiting)
    : key_(keyOf(dataFolder)) {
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
        const LockFile file = openLockFile(path);
        if (file.fd < 0) {
            if (file.unusable.isEmpty())
                break; // no lock can be made here: the work goes on without it
            refusal_ = unusableRefusal(dataFolder, file.unusable);
            return;
        }
        const int fd = file.fd;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error != EWOULDBLOCK && error != EINTR) {
                ::close(fd);
                break; // a disk that takes no lock
            }
            const bool over = waited.elapsed() >= waitMs;
            const QString other = over || !told ? describeLockHolder(fd, dataFolder) : QString();
            ::close(fd);
            if (over) {
                otherWork_ = other;
                refusal_ = waitAndRetry(other);
                return;
            }
            if (!told) {
                told = true;
                if (waiting)
                    waiting(other);
                if (waitObserver())
                    waitObserver()(dataFolder);
            }
            sqlite3_sleep(20);
            continue;
        }
        if (!stillNamed(fd, path)) {
            ::close(fd); // removed by the work that just ended: the next one is made anew
            continue;
        }
        // A file that cannot be rewritten (another user's) keeps an ended work's words: the others then
        // name only what the system shows of this process (see WorkHolder.h).
        tellWorkInLockFile(fd, work);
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
    endHeld(*mine);
    held.erase(mine);
}

std::optional<QString> workUnderWayIn(const QString &dataFolder) {
    if (heldByThisProcess().contains(keyOf(dataFolder)))
        return std::nullopt;
    const int fd = ::open(QFile::encodeName(workLockPath(dataFolder)).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QString> other;
    // Held by a work when even a shared lock is refused; a shared lock taken is let go with the file.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        other = describeLockHolder(fd, dataFolder);
    ::close(fd);
    return other;
}

void observeWorkWait(std::function<void(const QString &dataFolder)> observer) {
    waitObserver() = std::move(observer);
}

} // namespace tv::platform
