/*
 * In a forked child, wraps the engine's default file layer in one whose file objects carry the
 * real file right behind them. Every call passes through unchanged except writes into the watched
 * base, which count down while its journal exists and kill the child with SIGKILL at zero. The
 * parent only reads the exit status; journalOf and hasHotJournal look at what the kill left.
 */
#include "support/KilledCommit.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {

namespace {

// The file layer of the child: the engine's own, with every write into the watched base counted.
struct Watch {
    // The default layer found when watching began; every v* function forwards to it.
    sqlite3_vfs *real = nullptr;
    std::string base; // the watched base, its real path
    // Decremented once per page written to the base while the journal exists; the write that
    // brings it to zero or below kills.
    int pagesLeft = 0;
};
// It is global because the engine's callbacks get no pointer back to this code. It is set only in
// a freshly forked child, so the parent's copy stays untouched.
Watch watch;

struct WatchedFile {
    sqlite3_file file; // first: the engine sees a WatchedFile as a sqlite3_file
    sqlite3_file *real;
    bool isBase;
};

sqlite3_file *realOf(sqlite3_file *f) {
    return reinterpret_cast<WatchedFile *>(f)->real;
}

// When the path cannot be resolved (no such file yet), it is returned as given. Both sides of the
// comparison in vOpen go through this one function.
std::string realPath(const char *path) {
    char resolved[PATH_MAX];
    return ::realpath(path, resolved) ? std::string(resolved) : std::string(path);
}

int wClose(sqlite3_file *f) {
    sqlite3_file *r = realOf(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int wRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o) {
    return realOf(f)->pMethods->xRead(realOf(f), b, n, o);
}
int wWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
    // The real write happens first, so the page that is counted is already in the file when the
    // kill comes.
    const int rc = realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
    // A page of a write reaching the base while its journal holds what the page replaced.
    if (reinterpret_cast<WatchedFile *>(f)->isBase && ::access((watch.base + "-journal").c_str(), F_OK) == 0 &&
        --watch.pagesLeft <= 0)
        ::raise(SIGKILL);
    return rc;
}
int wTruncate(sqlite3_file *f, sqlite3_int64 s) {
    return realOf(f)->pMethods->xTruncate(realOf(f), s);
}
int wSync(sqlite3_file *f, int flags) {
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int wFileSize(sqlite3_file *f, sqlite3_int64 *s) {
    return realOf(f)->pMethods->xFileSize(realOf(f), s);
}
int wLock(sqlite3_file *f, int l) {
    return realOf(f)->pMethods->xLock(realOf(f), l);
}
int wUnlock(sqlite3_file *f, int l) {
    return realOf(f)->pMethods->xUnlock(realOf(f), l);
}
int wCheckReserved(sqlite3_file *f, int *r) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), r);
}
int wFileControl(sqlite3_file *f, int op, void *a) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, a);
}
int wSectorSize(sqlite3_file *f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int wDevice(sqlite3_file *f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int wShmMap(sqlite3_file *f, int p, int s, int e, void volatile **m) {
    return realOf(f)->pMethods->xShmMap(realOf(f), p, s, e, m);
}
int wShmLock(sqlite3_file *f, int o, int n, int fl) {
    return realOf(f)->pMethods->xShmLock(realOf(f), o, n, fl);
}
void wShmBarrier(sqlite3_file *f) {
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int wShmUnmap(sqlite3_file *f, int d) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), d);
}
int wFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **p) {
    return realOf(f)->pMethods->xFetch(realOf(f), o, n, p);
}
int wUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p) {
    return realOf(f)->pMethods->xUnfetch(realOf(f), o, p);
}

// Version 3, so the shared-memory and fetch entries are used too.
const sqlite3_io_methods watchedMethods = {3,         wClose,  wRead,    wWrite,         wTruncate,    wSync,
                                           wFileSize, wLock,   wUnlock,  wCheckReserved, wFileControl, wSectorSize,
                                           wDevice,   wShmMap, wShmLock, wShmBarrier,    wShmUnmap,    wFetch,
                                           wUnfetch};

int vOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags) {
    auto *w = reinterpret_cast<WatchedFile *>(f);
    // The engine allocates szOsFile bytes per file; the real layer's file starts right after the
    // WatchedFile in that block.
    w->real = reinterpret_cast<sqlite3_file *>(w + 1);
    // Only the main data-base file at the watched path counts; its journal and other files opened
    // through the layer are never counted.
    w->isBase = (flags & SQLITE_OPEN_MAIN_DB) && name && realPath(name) == watch.base;
    const int rc = watch.real->xOpen(watch.real, name, w->real, flags, outFlags);
    // When the real open left no methods, ours are withheld too, so the engine does not call
    // through to a file that is not open.
    w->file.pMethods = w->real->pMethods ? &watchedMethods : nullptr;
    return rc;
}
int vDelete(sqlite3_vfs *, const char *n, int s) {
    return watch.real->xDelete(watch.real, n, s);
}
int vAccess(sqlite3_vfs *, const char *n, int fl, int *r) {
    return watch.real->xAccess(watch.real, n, fl, r);
}
int vFullPathname(sqlite3_vfs *, const char *n, int size, char *out) {
    return watch.real->xFullPathname(watch.real, n, size, out);
}
void *vDlOpen(sqlite3_vfs *, const char *n) {
    return watch.real->xDlOpen(watch.real, n);
}
void vDlError(sqlite3_vfs *, int n, char *m) {
    watch.real->xDlError(watch.real, n, m);
}
void (*vDlSym(sqlite3_vfs *, void *h, const char *s))(void) {
    return watch.real->xDlSym(watch.real, h, s);
}
void vDlClose(sqlite3_vfs *, void *h) {
    watch.real->xDlClose(watch.real, h);
}
int vRandomness(sqlite3_vfs *, int n, char *out) {
    return watch.real->xRandomness(watch.real, n, out);
}
int vSleep(sqlite3_vfs *, int us) {
    return watch.real->xSleep(watch.real, us);
}
int vCurrentTime(sqlite3_vfs *, double *t) {
    return watch.real->xCurrentTime(watch.real, t);
}
int vGetLastError(sqlite3_vfs *, int n, char *m) {
    return watch.real->xGetLastError(watch.real, n, m);
}
int vCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *t) {
    return watch.real->xCurrentTimeInt64(watch.real, t);
}

sqlite3_vfs watchedVfs;

// Makes the watching file layer the engine's default one, in this (child) process.
void watchWrites(const QString &base, int pages) {
    watch.real = sqlite3_vfs_find(nullptr);
    watch.base = realPath(QFile::encodeName(QFileInfo(base).absoluteFilePath()).constData());
    watch.pagesLeft = pages;
    watchedVfs = sqlite3_vfs{};
    // Version 2 reaches up to xCurrentTimeInt64; the later entries stay zero from the reset above.
    watchedVfs.iVersion = 2;
    // Room for our wrapper plus the real layer's file behind it, as vOpen lays them out.
    watchedVfs.szOsFile = int(sizeof(WatchedFile)) + watch.real->szOsFile;
    watchedVfs.mxPathname = watch.real->mxPathname;
    watchedVfs.zName = "tavelin-test-kill";
    watchedVfs.xOpen = vOpen;
    watchedVfs.xDelete = vDelete;
    watchedVfs.xAccess = vAccess;
    watchedVfs.xFullPathname = vFullPathname;
    watchedVfs.xDlOpen = vDlOpen;
    watchedVfs.xDlError = vDlError;
    watchedVfs.xDlSym = vDlSym;
    watchedVfs.xDlClose = vDlClose;
    watchedVfs.xRandomness = vRandomness;
    watchedVfs.xSleep = vSleep;
    watchedVfs.xCurrentTime = vCurrentTime;
    watchedVfs.xGetLastError = vGetLastError;
    watchedVfs.xCurrentTimeInt64 = vCurrentTimeInt64;
    // Registered as the default (second argument 1), so every connection opened afterwards in the
    // child without a named layer writes through it.
    sqlite3_vfs_register(&watchedVfs, 1);
}

} // namespace

bool killedInCommit(const QString &base, const std::function<void()> &operation, int pages) {
    const pid_t child = ::fork();
    if (child == 0) {
        watchWrites(base, pages);
        try {
            // Exceptions are swallowed so that an operation failing before the kill just ends the
            // child with status 0, which reads as not killed.
            operation();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // True only for death by SIGKILL; a normal exit, even after an error, gives false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

QString journalOf(const QString &base) {
    return base + QStringLiteral("-journal");
}

bool hasHotJournal(const QString &base) {
    QFile journal(journalOf(base));
    if (!journal.open(QIODevice::ReadOnly))
        return false;
    const QByteArray first = journal.read(1);
    // A missing or empty journal, or one whose first byte is zero, is not hot.
    return !first.isEmpty() && first.at(0) != '\0';
}

} // namespace tv::test
