#include "quenor/CompactDatabase.h"

#include "common/Tables.h"
#include "platform/BaseOpening.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/BaseFiles.h"
#include "platform/BaseStamp.h"
#include "platform/DiskFlush.h"
#include "platform/KeptFiles.h"
#include "quenor/QuenorError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <exception>

#include <map>
#include <string>

namespace tv::quenor {

namespace {

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }
std::string native(const QString &path) { return QFile::encodeName(path).toStdString(); }

void removeWithJournal(const QString &path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// The number of rows of every table of a base, by table name.
std::map<std::string, long long> rowCounts(SQLite::Database &db) {
    std::map<std::string, long long> counts;
    SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (tables.executeStep()) {
        const std::string name = tables.getColumn(0).getString();
        SQLite::Statement count(
            db, "SELECT count(*) FROM " + quoteIdentifier(QString::fromStdString(name)).toStdString());
        count.executeStep();
        counts[name] = count.getColumn(0).getInt64();
    }
    return counts;
}

// Passes the checkpoint "compacting" now and then while the engine writes the compacted copy. A
// checkpoint that stops the run stops the engine where it stands: the partial file stays as a
// program killed at that moment would leave it.
class CompactionProgress {
public:
    CompactionProgress(sqlite3 *db, const Checkpoint &checkpoint) : m_db(db), m_checkpoint(checkpoint) {
        if (m_checkpoint)
            sqlite3_progress_handler(m_db, kProgressSteps, &CompactionProgress::onProgress, this);
    }
    ~CompactionProgress() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }
    CompactionProgress(const CompactionProgress &) = delete;
    CompactionProgress &operator=(const CompactionProgress &) = delete;

    // Throws again what stopped the run, if anything did.
    void rethrowStop() const {
        if (m_stopped)
            std::rethrow_exception(m_stopped);
    }

private:
    static constexpr int kProgressSteps = 100; // engine instructions between two checkpoints

    static int onProgress(void *context) {
        auto *self = static_cast<CompactionProgress *>(context);
        try {
            passCheckpoint(self->m_checkpoint, "compacting");
        } catch (...) {
            self->m_stopped = std::current_exception();
            return 1; // the engine stops here
        }
        return 0;
    }

    sqlite3 *m_db;
    const Checkpoint &m_checkpoint;
    std::exception_ptr m_stopped;
};

// Writes the compacted copy under the hidden name `partial` and checks it: whole on the disk, sound,
// the same rows in every table. Answers the stamp of the base (see platform/BaseStamp.h) as it was
// read just before its copy: a write of another program after it is in the copy or not, and the copy
// is then refused at its end. Throws QuenorError (the partial file is then removed).
tv::platform::BaseStamp writeCompactedCopy(const QString &base, const QString &partial, const Checkpoint &checkpoint) {
    std::map<std::string, long long> before;
    tv::platform::BaseStamp copied;
    int systemError = 0; // what the system said of a write of the copy that failed (no room left)
    try {
        const tv::platform::OpenedBase opened = tv::platform::openBase(base);
        SQLite::Database &db = *opened.connection;
        {
            // Counted and stamped in one read.
            SQLite::Transaction reading(db, SQLite::TransactionBehavior::DEFERRED);
            before = rowCounts(db);
            copied = tv::platform::stampOfConnection(db.getHandle(), base);
        }
        passCheckpoint(checkpoint, "compaction-starting");
        CompactionProgress progress(db.getHandle(), checkpoint);
        try {
            SQLite::Statement vacuum(db, "VACUUM INTO ?1");
            vacuum.bind(1, native(partial));
            vacuum.exec();
        } catch (const SQLite::Exception &) {
            progress.rethrowStop();
            systemError = sqlite3_system_errno(db.getHandle());
            throw;
        }
    } catch (const SQLite::Exception &e) {
        removeWithJournal(partial);
        throw QuenorError(QStringLiteral("Impossible de compacter la base de données « %1 » : %2.")
                              .arg(shown(base), tv::platform::engineErrorText(e, partial, systemError)),
                          tv::platform::engineFault(e, systemError));
    }
    QString failure;
    if (!tv::platform::flushFileToDisk(partial)) {
        failure = QStringLiteral("La copie compactée de la base de données « %1 » n'a pas pu être écrite sur le disque.")
                      .arg(shown(base));
    } else {
        try {
            // The copy this program just wrote under its temporary name, not yet any base's.
            SQLite::Database db(native(partial), SQLite::OPEN_READONLY);
            if (db.execAndGet("PRAGMA quick_check").getString() != "ok" || rowCounts(db) != before)
                failure = QStringLiteral("La copie compactée de la base de données « %1 » est incomplète.")
                              .arg(shown(base));
        } catch (const SQLite::Exception &e) {
            failure = QStringLiteral("La copie compactée de la base de données « %1 » est illisible : %2")
                          .arg(shown(base), tv::platform::engineErrorText(e, partial));
        }
    }
    if (!failure.isEmpty()) {
        removeWithJournal(partial);
        throw QuenorError(failure + QStringLiteral(" La base est laissée telle quelle."));
    }
    return copied;
}

} // namespace

void compactDatabase(const QString &folder, const QString &baseName, Uncompacted uncompacted,
                     const Checkpoint &checkpoint) {
    const QDir dir(folder);
    const QString base = dir.filePath(baseName);
    const QString copy = dir.filePath(kNewBase);
    if (QFileInfo::exists(copy))
        throw QuenorError(QStringLiteral("Le fichier « %1 » existe déjà.").arg(shown(copy)));
    try {
        tv::platform::checkDatabaseFile(base);
    } catch (const tv::platform::DataError &e) {
        throw QuenorError(e.message());
    }

    // New.mdb takes its name only once complete: a compaction stopped while it wrote leaves nothing
    // but a hidden temporary file, removed by the next run whatever it holds.
    const QString partial = dir.filePath(kPartialCompaction);
    removeWithJournal(partial);
    tv::platform::BaseStamp copied;
    try {
        copied = writeCompactedCopy(base, partial, checkpoint);
    } catch (const QuenorError &e) {
        if (e.fault() == tv::platform::DataFault::ChangedMeanwhile)
            throw changedDuringMaintenance(base);
        throw;
    }
    passCheckpoint(checkpoint, "compacted-written");
    try {
        tv::platform::replaceByRename(partial, copy);
    } catch (const QuenorError &) {
        removeWithJournal(partial);
        throw;
    }
    passCheckpoint(checkpoint, "compacted-as-new");

    // Another program (a Tavelin started meanwhile) may have saved into the base since it was copied:
    // the base is copied, then replaced, only while it is still as it was compacted, each time checked
    // while no other program can commit into it (see platform/BaseStamp.h); otherwise it is kept.
    try {
        if (uncompacted == Uncompacted::KeptAsAncienRepare) {
            // The base as it was before this compaction, the very state compacted; the one kept by the
            // previous run goes only now.
            tv::platform::keepCopyAs(base, dir.filePath(kAncienRepare), copied);
            passCheckpoint(checkpoint, "ancien-kept");
        }
        tv::platform::replaceByRename(copy, base, copied);
    } catch (const QuenorError &e) {
        // A base no longer under its name keeps its copy, which the next run puts back.
        const bool baseGone = !QFileInfo::exists(base);
        if (!baseGone)
            QFile::remove(copy);
        if (e.fault() == tv::platform::DataFault::ChangedMeanwhile)
            throw changedDuringMaintenance(base, baseGone ? kNewBase : QString());
        throw;
    }
    passCheckpoint(checkpoint, "compacted-in-place");
}

} // namespace tv::quenor
