#include "platform/BaseJournal.h"

#include "platform/PathText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::platform {

namespace {

const QString kSetAsideSuffix = QStringLiteral(".ecarte");

// Whether this program may write there: the permissions, and a file system mounted read-only.
bool writable(const QString &path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// What tells the file `path` from any other of its disk: its number there, and its time of birth where
// the disk keeps it; nullopt when there is no such file.
std::optional<QString> fileIdentity(const QString &path) {
    struct statx file {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_INO | STATX_BTIME, &file) != 0)
        return std::nullopt;
    QString identity = QString::number(quint64(file.stx_ino));
    if (file.stx_mask & STATX_BTIME)
        identity += QLatin1Char('-') + QString::number(qint64(file.stx_btime.tv_sec)) + QLatin1Char('-') +
                    QString::number(file.stx_btime.tv_nsec);
    return identity;
}

// Whether `done` holds, asked again until it does, for up to `waitMs`.
bool trueWithin(int waitMs, const std::function<bool()> &done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() >= waitMs)
            return false;
        sqlite3_sleep(10);
    }
    return true;
}

// The folder of `base`, opened to be held (see ReplacementUnderWay); -1 when it cannot be read, and
// so listed by no open either.
int openFolder(const QString &base) {
    return ::open(QFile::encodeName(QFileInfo(base).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Takes the lock `operation` (shared or exclusive) on the folder opened as `folder`, waiting up to
// `waitMs` for the holders of the other kind. Each opening holds its own lock, also within one
// program.
bool lockFolder(int folder, int operation, int waitMs) {
    return trueWithin(waitMs, [&] {
        // A folder that takes no lock (a remote disk, say): nothing to wait for.
        return ::flock(folder, operation | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR);
    });
}

// When the file `path` was made: its time of birth where the disk keeps it; nullopt otherwise.
std::optional<std::pair<qint64, quint32>> bornAt(const QString &path) {
    struct statx file {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BTIME, &file) != 0 ||
        !(file.stx_mask & STATX_BTIME))
        return std::nullopt;
    return std::pair<qint64, quint32>{file.stx_btime.tv_sec, file.stx_btime.tv_nsec};
}

// What an open of `base` makes of the journal `aside` set aside beside it, taken from the file `of`
// tells (see setAsideJournalPath); `identity` is the base's (nullopt: no file bears its name).
enum class AsideFate {
    PutBack, // the base is the file it was taken from
    Removed, // its base was replaced
    Left,    // no file bears its base's name, or (named by an earlier version) a younger one does
};
AsideFate fateOf(const QString &aside, const QString &of, const QString &base, const std::optional<QString> &identity) {
    if (!identity)
        return AsideFate::Left;
    if (of == *identity)
        return AsideFate::PutBack;
    // Named by an earlier version of the programs: by the file's number only, which a disk gives again
    // to a file made after the one it freed. Only a file made before the journal is its base.
    if (of == identity->section(QLatin1Char('-'), 0, 0)) {
        const auto baseBorn = bornAt(base);
        const auto asideBorn = bornAt(aside);
        return baseBorn && asideBorn && *baseBorn < *asideBorn ? AsideFate::PutBack : AsideFate::Left;
    }
    return AsideFate::Removed;
}

// The journals set aside in `folder` beside the base named `baseName`, with what the file names tell.
struct Aside {
    QString path;
    QString of;
};
QList<Aside> setAsideJournalsOf(const QDir &folder, const QString &baseName) {
    const QString prefix = QLatin1Char('.') + baseName + QStringLiteral("-journal.");
    QList<Aside> found;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.startsWith(prefix) && name.endsWith(kSetAsideSuffix))
            found.append({folder.filePath(name),
                          name.mid(prefix.size(), name.size() - prefix.size() - kSetAsideSuffix.size())});
    return found;
}

// See JournalsSettled.
void settleSetAsideJournals(const QString &base) {
    const QFileInfo info(base);
    const std::optional<QString> identity = fileIdentity(base);
    for (const Aside &aside : setAsideJournalsOf(info.dir(), info.fileName())) {
        switch (fateOf(aside.path, aside.of, base, identity)) {
        case AsideFate::PutBack:
            if (!QFileInfo::exists(journalPath(base)))
                std::rename(QFile::encodeName(aside.path).constData(), QFile::encodeName(journalPath(base)).constData());
            break;
        case AsideFate::Removed:
            QFile::remove(aside.path);
            break;
        case AsideFate::Left:
            break;
        }
    }
}

// What stops the rollback of a write left in the base `path`, as the clause that follows "and" in
// unfinishedWriteReason; nullopt when nothing shows.
std::optional<QString> obstacleOf(const QString &path) {
    if (const auto place = unwritablePlaceOf(path))
        return place;
    const QString journal = journalPath(path);
    const QFileInfo info(journal);
    if (::access(QFile::encodeName(journal).constData(), R_OK | W_OK) == 0 && removableHere(journal))
        return std::nullopt;
    if (info.ownerId() != ::geteuid())
        return QStringLiteral("son journal %1, qui garde de quoi la remettre en état, appartient à un autre "
                              "utilisateur de l'ordinateur : lancez le programme une fois depuis la session de "
                              "cet utilisateur, ou demandez à l'administrateur de l'ordinateur de vous donner le droit "
                              "d'écrire ce journal, puis recommencez")
            .arg(shown(journal));
    return QStringLiteral("son journal %1, qui garde de quoi la remettre en état, ne vous est pas accessible en "
                          "lecture et en écriture : rendez ce fichier accessible en lecture et en écriture (ses droits "
                          "d'accès), puis recommencez")
        .arg(shown(journal));
}

// Whether a program holds the base locked for writing now, as the engine itself tells it before it
// takes a journal for a write cut short: the engine's own open, read-only, which reads nothing and
// never writes; closing it leaves the locks of this program's other connections to the file as they
// are (the engine keeps its handle open until they end).
bool lockedForWritingNow(const QString &path) {
    sqlite3 *db = nullptr;
    int locked = 0;
    if (sqlite3_open_v2(nativePath(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
        sqlite3_file *file = nullptr;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file && file->pMethods &&
            file->pMethods->xCheckReservedLock(file, &locked) != SQLITE_OK)
            locked = 0;
    }
    sqlite3_close(db);
    return locked != 0;
}

} // namespace

QString journalPath(const QString &base) {
    return base + QStringLiteral("-journal");
}

bool holdsUnfinishedWrite(const QString &base) {
    // The engine makes the journal's header safe on the disk (its first byte no longer zero) before
    // the first page of the write reaches the base; a journal whose header was never written holds
    // nothing the base needs. One that cannot be read is taken as holding a write, as the engine does.
    const QString journal = journalPath(base);
    if (!QFileInfo::exists(journal))
        return false;
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray first = file.read(1);
    return !first.isEmpty() && first.at(0) != '\0';
}

void removeEmptyJournal(const QString &base) {
    if (QFileInfo::exists(journalPath(base)) && !holdsUnfinishedWrite(base))
        QFile::remove(journalPath(base));
}

bool removableHere(const QString &path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!writable(folder))
        return false;
    struct stat folderStat {};
    struct stat fileStat {};
    if (::geteuid() == 0 || ::stat(QFile::encodeName(folder).constData(), &folderStat) != 0 ||
        !(folderStat.st_mode & S_ISVTX) || ::stat(QFile::encodeName(path).constData(), &fileStat) != 0)
        return true;
    return fileStat.st_uid == ::geteuid() || folderStat.st_uid == ::geteuid();
}

std::optional<QString> unwritablePlaceOf(const QString &path) {
    // The folder first: the journal is removed from it once the write is rolled back.
    const QString folder = QFileInfo(path).absolutePath();
    if (!writable(folder))
        return QStringLiteral("son répertoire %1 est en lecture seule : rendez ce répertoire accessible en écriture, "
                              "puis recommencez")
            .arg(shown(folder));
    if (QFileInfo::exists(path) && !writable(path))
        return QStringLiteral("le fichier de la base lui-même est en lecture seule (son répertoire peut être écrit) : "
                              "rendez ce fichier accessible en écriture (ses propriétés ou ses droits d'accès), puis "
                              "recommencez");
    return std::nullopt;
}

bool rollbackCannotFinishHere(const QString &base) {
    return holdsUnfinishedWrite(base) && obstacleOf(base).has_value();
}

QString unfinishedWriteReason(const QString &path) {
    return QStringLiteral("la base de données %1 a été laissée par une écriture interrompue (arrêt brutal de "
                          "l'ordinateur ou du programme) ; elle ne peut être remise dans son dernier état enregistré "
                          "que là où elle peut être écrite, et %2")
        .arg(shown(path), obstacleOf(path).value_or(
                              QStringLiteral("elle n'a pas pu y être remise : vérifiez que son répertoire, "
                                             "le fichier et son journal peuvent être écrits, puis recommencez")));
}

bool lockedForWriting(const QString &path, int waitMs) {
    return !trueWithin(waitMs, [&] { return !lockedForWritingNow(path); });
}

QStringList journalsLeftAside(const QString &folder) {
    const QDir dir(folder);
    const QString marker = QStringLiteral("-journal.");
    QStringList left;
    for (const QString &name : dir.entryList({QStringLiteral(".*") + marker + QStringLiteral("*") + kSetAsideSuffix},
                                             QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // "." + the base's name + "-journal." + what tells its file + ".ecarte".
        const int at = name.lastIndexOf(marker);
        const QString base = dir.filePath(name.mid(1, at - 1));
        const QString of = name.mid(at + marker.size(), name.size() - at - marker.size() - kSetAsideSuffix.size());
        const std::optional<QString> identity = fileIdentity(base);
        // No file of that name: there is nothing the journal could damage.
        if (identity && fateOf(dir.filePath(name), of, base, identity) == AsideFate::Left)
            left.append(dir.filePath(name));
    }
    return left;
}

QString journalsLeftAsideNotice(const QString &folder, const QStringList &left) {
    if (left.isEmpty())
        return {};
    QStringList names;
    for (const QString &path : left)
        names.append(QStringLiteral("- %1").arg(QFileInfo(path).fileName()));
    return QStringLiteral(
               "Le répertoire des données contient, mis de côté par une version précédente de Tavelin pendant le "
               "remplacement d'une base de données qui a été interrompu, %1 :\n%2\n\n"
               "La base de données qui porte aujourd'hui le même nom a été créée après : %3 ne la concerne pas, et "
               "n'a pas été remis à côté d'elle, ce qui l'aurait abîmée. Aucune base n'a été modifiée.\n\n"
               "Supprimez %4 (un fichier caché : son nom commence par un point) : ce message ne sera plus affiché.\n\n"
               "Répertoire des données :\n%5")
        .arg(left.size() == 1 ? QStringLiteral("le journal") : QStringLiteral("les journaux"),
             names.join(QLatin1Char('\n')), left.size() == 1 ? QStringLiteral("ce journal") : QStringLiteral("chacun"),
             left.size() == 1 ? QStringLiteral("ce fichier") : QStringLiteral("ces fichiers"), shown(folder));
}

QString setAsideJournalPath(const QString &base) {
    const QFileInfo info(base);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral("-journal.") +
                               fileIdentity(base).value_or(QStringLiteral("0")) + kSetAsideSuffix);
}

ReplacementUnderWay::ReplacementUnderWay(const QString &base, int waitMs)
    : folder_(openFolder(base)), held_(folder_ < 0 || lockFolder(folder_, LOCK_EX, waitMs)) {}

ReplacementUnderWay::~ReplacementUnderWay() {
    if (folder_ >= 0)
        ::close(folder_); // the lock goes with it
}

JournalsSettled::JournalsSettled(const QString &base, int waitMs) : folder_(openFolder(base)) {
    underWay_ = folder_ >= 0 && !lockFolder(folder_, LOCK_SH, waitMs);
    if (!underWay_)
        settleSetAsideJournals(base);
}

JournalsSettled::~JournalsSettled() {
    if (folder_ >= 0)
        ::close(folder_);
}

} // namespace tv::platform
