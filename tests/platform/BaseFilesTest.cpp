// Whole data-base files: the consistent copy through the engine, the layout check, the replacement in
// one step, and the failures that must keep the old file (full disk, another program writing).
#include "BaseFixture.h"
#include "CutShortBase.h"

#include "platform/BaseExamination.h"
#include "platform/BaseFiles.h"
#include "platform/KeptFiles.h"
#include "support/KilledCommit.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tv::platform;

namespace {

// Each test starts from a base of 50 payslips and a backup target named in the "Sauvegardes"
// folder, which SetUp creates so that no copy fails for lack of that folder.
class BaseFilesTest : public BaseFixture {
protected:
    void SetUp() override {
        BaseFixture::SetUp();
        // Fifty payslips with a 2000-character comment each make the file large (about 120 KB, by
        // the full-disk test), so a 16 KB file-size limit cuts a copy short; payslipsIn checks
        // this count of 50 afterwards.
        for (int i = 0; i < 50; ++i)
            sql("INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Commentaire\") VALUES ('NOM" +
                std::to_string(i) + "', 'Marie', '2004', 'MARS', '" + std::string(2000, 'x') + "')");
        target = dir.filePath("Sauvegardes/Tavelin_20240315.mdb");
        QDir().mkpath(dir.filePath("Sauvegardes"));
    }

    // Opens read-only, so counting never changes the file; a file that is not a base makes the
    // constructor or the query throw.
    static int payslipsIn(const QString &file) {
        SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT COUNT(*) FROM \"Bulletin\"").getInt();
    }
    static void writeFile(const QString &file, const QByteArray &bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // An unreadable or missing file gives an empty array, which never equals the text a test wrote
    // before.
    static QByteArray readFile(const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Hidden files are listed too, so a leftover partial copy, whose name starts with a dot, would
    // show up beside the target.
    QStringList backupFolderFiles() const {
        return QDir(dir.filePath("Sauvegardes")).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QString target;
};

} // namespace

// The target first holds bytes that are no base; the copy must replace them whole, and the folder
// afterwards holds the target's name alone.
TEST_F(BaseFilesTest, ACopyHoldsEveryRecordReplacesTheOldFileAndLeavesNoPartialFile) {
    writeFile(target, "copie plus ancienne");
    EXPECT_EQ(copyBaseConsistently(path, target), std::nullopt);
    EXPECT_EQ(payslipsIn(target), 50);
    EXPECT_EQ(checkCurrentLayout(target), std::nullopt);
    EXPECT_EQ(backupFolderFiles(), QStringList{"Tavelin_20240315.mdb"});
}

TEST_F(BaseFilesTest, AFailedCopyKeepsTheTargetAsItWas) {
    writeFile(target, "copie de ce matin");
    struct Case {
        const char *what;
        QString source;
        DataFault fault; // what the failure is owed to, carried with it
    } cases[] = {
        {"missing source", dir.filePath("absent.mdb"), DataFault::Missing},
        {"not a data base", dir.filePath("texte.mdb"), DataFault::NotOfThisVersion},
        {"a folder", dir.filePath("dossier.mdb"), DataFault::Other},
    };
    // A hundred repeats give about 2300 bytes of text, so the source is a non-empty file that is
    // still no base.
    writeFile(dir.filePath("texte.mdb"), QByteArray("ceci n'est pas une base").repeated(100));
    // A folder under a base's name is expected to be reported as DataFault::Other, unlike a
    // missing or foreign file.
    QDir().mkpath(dir.filePath("dossier.mdb"));
    for (const Case &c : cases) {
        const auto why = copyBaseConsistently(c.source, target);
        ASSERT_TRUE(why.has_value()) << c.what;
        EXPECT_FALSE(why->message.isEmpty()) << c.what;
        EXPECT_EQ(why->fault, c.fault) << c.what;
        // After each failed copy the target must still hold the text written before the loop, byte
        // for byte.
        EXPECT_EQ(readFile(target), "copie de ce matin") << c.what;
        EXPECT_EQ(backupFolderFiles(), QStringList{"Tavelin_20240315.mdb"}) << c.what;
    }
    // Into a folder that does not exist.
    const auto nowhere = copyBaseConsistently(path, dir.filePath("nulle-part/Tavelin.mdb"));
    // A destination whose folder does not exist is expected as DataFault::Missing, like a missing
    // source.
    ASSERT_TRUE(nowhere.has_value());
    EXPECT_EQ(nowhere->fault, DataFault::Missing) << nowhere->message.toStdString();
}

TEST_F(BaseFilesTest, OnAFullDiskTheWriteFailsAndTheOldCopyIsKept) {
    writeFile(target, "copie de ce matin");
    // A child process whose files cannot grow beyond 16 KB: every write past that fails, as on a
    // full disk (the base is about 120 KB).
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
        // child, so the copy can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both 16384 bytes, well under the size of the base.
        rlimit limit{16 * 1024, 16 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const auto why = copyBaseConsistently(path, target);
        // The child reports through its exit code, since its own test assertions would never reach
        // the parent; 0 only for a DiskFull fault.
        _exit(why.has_value() && why->fault == DataFault::DiskFull ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal, rather than exiting, fails here before its status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy did not report the failed write as a full disk";
    EXPECT_EQ(readFile(target), "copie de ce matin");
    EXPECT_EQ(backupFolderFiles(), QStringList{"Tavelin_20240315.mdb"});
}

TEST_F(BaseFilesTest, ACopyTakenWhileAnotherProgramWritesHoldsACommittedStateOnly) {
    // Another program deletes half of the payslips with a small cache, so its uncommitted pages reach
    // the file, holds its lock a moment, then gives the delete up. A byte copy made meanwhile would
    // hold the half-done delete; the copy through the engine waits and holds every payslip.
    int ready[2];
    // The pipe makes the parent start its copy only once the child holds the write lock and its
    // delete is done.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
            // A cache of one page forces the deleted pages out to the file before any commit,
            // which is what makes a byte copy wrong.
            db.exec("PRAGMA cache_size=1");
            // BEGIN IMMEDIATE takes the write lock at once, before the delete.
            db.exec("BEGIN IMMEDIATE");
            db.exec("DELETE FROM \"Bulletin\" WHERE \"Index\" % 2 = 0");
            const char go = 1;
            if (write(ready[1], &go, 1) != 1)
                _exit(2);
            // The lock is held for 300 ms, while the parent's copy runs and has to wait.
            usleep(300 * 1000);
            db.exec("ROLLBACK");
        } catch (...) {
            // Exit codes 2 and 3 tell a pipe failure from an engine exception, apart from the
            // success 0 checked by the parent.
            _exit(3);
        }
        _exit(0);
    }
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);

    // Runs while the child still holds its uncommitted delete; the copy is expected to wait until
    // the rollback.
    const auto why = copyBaseConsistently(path, target);

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(why, std::nullopt);
    // All 50 payslips, since only the committed state, before the delete, may be copied.
    EXPECT_EQ(payslipsIn(target), 50);
}

// The copy first goes to a hidden partial file; commit(false) must refuse an existing target,
// leave it as it was and remove the partial file.
TEST_F(BaseFilesTest, CommitWithoutReplaceRefusesAnExistingTarget) {
    writeFile(target, "archive existante");
    BaseCopy copy(target);
    ASSERT_EQ(copy.copyFrom(path), std::nullopt);
    EXPECT_TRUE(QFile::exists(copy.partialPath()));
    EXPECT_TRUE(QFileInfo(copy.partialPath()).fileName().startsWith('.'));
    EXPECT_TRUE(copy.commit(false).has_value());
    EXPECT_EQ(readFile(target), "archive existante");
    EXPECT_FALSE(QFile::exists(copy.partialPath()));
}

TEST_F(BaseFilesTest, TheLayoutCheckKnowsABaseOfTheCurrentLayoutFromAnythingElse) {
    EXPECT_EQ(checkCurrentLayout(path), std::nullopt);

    const QString older = dir.filePath("ancienne.mdb");
    {
        SQLite::Database db(older.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // A base with only some tables and columns of an older layout; its reason must name the
        // table "Bulletin".
        db.exec("CREATE TABLE \"Bulletin\" (\"Nom\" TEXT, \"Prenom\" TEXT)");
        db.exec("CREATE TABLE \"Salarié\" (\"Nom\" TEXT)");
    }
    const QString jet = dir.filePath("jet.mdb");
    // A 20-byte header followed by 2000 zero bytes, 2020 bytes in all, which the last check
    // expects unchanged.
    writeFile(jet, QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, '\0'));
    const QString text = dir.filePath("texte.mdb");
    writeFile(text, "bonjour");
    const struct {
        QString file;
        DataFault fault;
    } cases[] = {{older, DataFault::NotOfThisVersion},
                 {jet, DataFault::NotOfThisVersion},
                 {text, DataFault::NotOfThisVersion},
                 {dir.filePath("absent.mdb"), DataFault::Missing}};
    for (const auto &c : cases) {
        const auto why = checkCurrentLayout(c.file);
        ASSERT_TRUE(why.has_value()) << c.file.toStdString();
        EXPECT_FALSE(why->message.isEmpty());
        EXPECT_EQ(why->fault, c.fault) << c.file.toStdString();
    }
    EXPECT_TRUE(checkCurrentLayout(older)->message.contains(QStringLiteral("Bulletin")));
    EXPECT_EQ(readFile(jet).size(), 2020); // left as it was
}

// Here a path is cut to 120 characters and to 9 when given; the start and the end are kept around
// an ellipsis, even for a path of over a million characters.
TEST(ShortenedPath, LongPathsKeepTheirEndsAndAnyPathFits) {
    EXPECT_EQ(shortenedPath("/home/marie/Sauvegardes"), "/home/marie/Sauvegardes");
    const QString huge = "/home/" + QString(1 << 20, 'a') + "/Sauvegardes";
    const QString shown = shortenedPath(huge);
    EXPECT_EQ(shown.size(), 120);
    EXPECT_TRUE(shown.startsWith("/home/aaa"));
    EXPECT_TRUE(shown.endsWith("a/Sauvegardes"));
    EXPECT_TRUE(shown.contains(QStringLiteral("…")));
    EXPECT_EQ(shortenedPath(QString(10, 'b'), 9).size(), 9);
}

// Six cases of copy, byte copy and rename over sources or targets left by a commit killed mid-way;
// each ends with the whole base of 50 under the target's name and no journal left.
TEST_F(BaseFilesTest, NoBaseIsCopiedRenamedOrKeptWithHalfAWriteAndNoFileFindsAJournalNotItsOwn) {
    const QString other = dir.filePath("Sauvegardes/Autre.mdb");
    const QString moved = dir.filePath("Sauvegardes/Tavelin.mdb");
    const struct Case {
        const char *what;
        bool sourceCut;  // the source's deletion was cut short in its commit
        bool targetCut;  // so was the target's, a base of 3 payslips
        bool targetGone; // ... then the target alone was removed, its journal left
        std::function<void(const QString &source, const QString &target)> operation;
    } cases[] = {
        {"a copy taken from a base cut short", true, false, false,
         [](const QString &s, const QString &t) { EXPECT_EQ(copyBaseConsistently(s, t), std::nullopt); }},
        {"a copy kept byte for byte from a base cut short", true, false, false,
         [](const QString &s, const QString &t) { keepCopyAs(s, t); }},
        {"a base cut short, renamed", true, false, false,
         [](const QString &s, const QString &t) { replaceByRename(s, t); }},
        {"a base renamed over one cut short", false, true, false,
         [](const QString &s, const QString &t) { replaceByRename(s, t); }},
        {"a copy put over a base cut short", false, true, false,
         [](const QString &s, const QString &t) { EXPECT_EQ(copyBaseConsistently(s, t), std::nullopt); }},
        {"a base renamed to the name of one removed, its journal left", false, true, true,
         [](const QString &s, const QString &t) { replaceByRename(s, t); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an emptied backup folder, so no file or journal of the previous
        // case remains.
        for (const QString &name : backupFolderFiles())
            QFile::remove(dir.filePath("Sauvegardes/" + name));
        const QString source = dir.filePath("Sauvegardes/Source.mdb");
        ASSERT_TRUE(QFile::copy(path, source));
        if (c.sourceCut)
            ASSERT_NO_FATAL_FAILURE(killDeletionOf(source));
        if (c.targetCut) {
            ASSERT_TRUE(QFile::copy(path, other));
            // The target keeps 3 payslips (rowid 1 to 3) before its own deletion is killed, so it
            // differs from the 50 of the source.
            SQLite::Database(other.toStdString(), SQLite::OPEN_READWRITE)
                .exec("DELETE FROM \"Bulletin\" WHERE rowid > 3");
            ASSERT_NO_FATAL_FAILURE(killDeletionOf(other));
            // Only the base file goes; its journal stays under the target name, where a new file
            // could pick it up.
            if (c.targetGone)
                QFile::remove(other);
        }
        // Cut-short targets are replaced under their own name, the others moved to "Tavelin.mdb".
        const QString target = c.targetCut ? other : moved;
        ASSERT_NO_THROW(c.operation(source, target));
        // The whole base of before under the new name, sound, and no journal left anywhere.
        EXPECT_EQ(soundPayslipsIn(target), 50);
        for (const QString &name : backupFolderFiles())
            EXPECT_FALSE(name.endsWith("-journal")) << name.toStdString();
        // A rename leaves no source, so the source is checked only where it still exists.
        if (QFile::exists(source))
            EXPECT_EQ(soundPayslipsIn(source), 50);
    }
}
