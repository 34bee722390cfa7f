#pragma once
// A disk whose journals fail to be read back, for the time of a test: while a FaultyJournal lives,
// the engine's files are reached through a layer of its own, which makes the next `failures` reads
// of a journal ("…-journal") fail, once armed, as a failing disk would. Every other read and write
// goes to the disk as usual.

#include <sqlite3.h>

#include <cstring>

namespace tv::test {

class FaultyJournal {
public:
    FaultyJournal() {
        s_real = sqlite3_vfs_find(nullptr);
        s_vfs = *s_real;
        s_vfs.zName = "journal-defaillant";
        s_vfs.szOsFile = int(sizeof(File)) + s_real->szOsFile;
        s_vfs.xOpen = &open;
        s_vfs.pNext = nullptr;
        sqlite3_vfs_register(&s_vfs, 1);
    }
    ~FaultyJournal() {
        sqlite3_vfs_unregister(&s_vfs);
        sqlite3_vfs_register(s_real, 1);
        s_failures = 0;
    }
    FaultyJournal(const FaultyJournal &) = delete;
    FaultyJournal &operator=(const FaultyJournal &) = delete;

    // The next `failures` reads of a journal fail with `code`.
    static void arm(int failures, int code = SQLITE_IOERR_READ) {
        s_failures = failures;
        s_code = code;
    }
    // How many reads of a journal were made to fail.
    static int failed() { return s_failed; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file *real;
        bool journal;
    };

    static sqlite3_file *real(sqlite3_file *file) { return reinterpret_cast<File *>(file)->real; }

    static int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags) {
        auto *shim = reinterpret_cast<File *>(file);
        shim->real = reinterpret_cast<sqlite3_file *>(shim + 1);
        const std::size_t length = name ? std::strlen(name) : 0;
        shim->journal = length > 8 && std::strcmp(name + length - 8, "-journal") == 0;
        const int rc = s_real->xOpen(s_real, name, shim->real, flags, outFlags);
        if (rc != SQLITE_OK || !shim->real->pMethods) {
            shim->base.pMethods = nullptr;
            return rc;
        }
        s_methods = *shim->real->pMethods;
        s_methods.iVersion = 1; // no shared memory, no mapping: every read goes through read()
        s_methods.xClose = [](sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); };
        s_methods.xRead = &read;
        s_methods.xWrite = [](sqlite3_file *f, const void *data, int amount, sqlite3_int64 offset) {
            return real(f)->pMethods->xWrite(real(f), data, amount, offset);
        };
        s_methods.xTruncate = [](sqlite3_file *f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        s_methods.xSync = [](sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        s_methods.xFileSize = [](sqlite3_file *f, sqlite3_int64 *size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        s_methods.xLock = [](sqlite3_file *f, int lock) { return real(f)->pMethods->xLock(real(f), lock); };
        s_methods.xUnlock = [](sqlite3_file *f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); };
        s_methods.xCheckReservedLock = [](sqlite3_file *f, int *out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        s_methods.xFileControl = [](sqlite3_file *f, int op, void *arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        s_methods.xSectorSize = [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); };
        s_methods.xDeviceCharacteristics = [](sqlite3_file *f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        shim->base.pMethods = &s_methods;
        return SQLITE_OK;
    }

    static int read(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset) {
        if (reinterpret_cast<File *>(file)->journal && s_failures > 0) {
            --s_failures;
            ++s_failed;
            return s_code;
        }
        return real(file)->pMethods->xRead(real(file), data, amount, offset);
    }

    static inline sqlite3_vfs *s_real = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline sqlite3_io_methods s_methods{};
    static inline int s_failures = 0;
    static inline int s_failed = 0;
    static inline int s_code = SQLITE_IOERR_READ;
};

} // namespace tv::test
