// The journal of a write cut short, as an ordinary user meets it: where it cannot be rolled back (a
// read-only folder or file, a journal of another user) the base is left untouched, the examination
// and the settling tell the same reason with what to do, and once that is done the base is whole
// again; a journal holding no write goes; a base is held while its bytes are moved; a replaced
// base's journal goes only once its replacement is in place.
#include "platform/BaseJournal.h"
#include "CutShortBase.h"
#include "platform/BaseExamination.h"
#include "platform/BaseFiles.h"
#include "platform/DataError.h"
#include "platform/KeptFiles.h"
#include "support/OrdinaryUser.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tv::platform;
using tv::test::TempProgramFolder;

namespace {

constexpr int kPayslips = 30;

// A base of kPayslips payslips whose deletion of every payslip was killed in the middle of its commit.
void makeBaseCutShort(const QString &base) {
    createEmptyBase(base);
    {
        SQLite::Database db(base.toStdString(), SQLite::OPEN_READWRITE);
        for (int i = 0; i < kPayslips; ++i)
            db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Annee\", \"Commentaire\") VALUES ('NOM" + std::to_string(i) +
                    "', '2004', '" + std::string(3000, 'x') + "')");
    }
    killDeletionOf(base);
}

// The same in the folder `name` of `tmp`, all of `tmp` then the ordinary user's.
void makeUsersBaseCutShort(const TempProgramFolder &tmp, const QString &name, QString &base) {
    base = QDir(tmp.makeFolder(name)).filePath(QStringLiteral("Tavelin.mdb"));
    ASSERT_NO_FATAL_FAILURE(makeBaseCutShort(base));
    ASSERT_TRUE(tv::test::giveToOrdinaryUser(tmp.root()));
}

bool setMode(const QString &path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Whether another process can begin a write in `base` at once (no wait).
bool anotherCanBeginAWrite(const QString &base) {
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3 *db = nullptr;
        const bool began =
            sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        ::_exit(began ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(BaseJournal, AWriteThatCannotBeRolledBackWhereItLiesIsNamedWithWhatToDoAndTheBaseIsWholeOnceDone) {
    const struct Case {
        const char *what;
        const char *told;                                // in the reason, with the remedy
        std::function<bool(const QString &base)> block;  // as the administrator, once the folder is the user's
        std::function<bool(const QString &base)> remedy; // as the administrator
        bool rootOnly;                                   // prepared with a file of another user's
    } cases[] = {
        {"its folder read-only", "rendez ce répertoire accessible en écriture",
         [](const QString &b) { return setMode(QFileInfo(b).absolutePath(), 0555); },
         [](const QString &b) { return setMode(QFileInfo(b).absolutePath(), 0755); }, false},
        {"the base file read-only in a folder that can be written", "rendez ce fichier accessible en écriture",
         [](const QString &b) { return setMode(b, 0444); }, [](const QString &b) { return setMode(b, 0644); }, false},
        {"its journal of another user", "appartient à un autre utilisateur",
         [](const QString &b) { return ::chown(QFile::encodeName(journalPath(b)).constData(), 0, 0) == 0; },
         // That user starts the program: the write is rolled back.
         [](const QString &b) { return examineBase(b).state == BaseState::Current; }, true},
        {"its journal of another user in a shared folder, which only that user may remove",
         "appartient à un autre utilisateur",
         [](const QString &b) {
             const QByteArray folder = QFile::encodeName(QFileInfo(b).absolutePath());
             return ::chown(folder.constData(), 0, 0) == 0 && ::chmod(folder.constData(), 01777) == 0 &&
                    ::chown(QFile::encodeName(journalPath(b)).constData(), 0, 0) == 0 && setMode(journalPath(b), 0666);
         },
         [](const QString &b) { return examineBase(b).state == BaseState::Current; }, true},
        {"its journal that cannot be opened", "ne vous est pas accessible",
         [](const QString &b) { return setMode(journalPath(b), 0); },
         [](const QString &b) { return setMode(journalPath(b), 0644); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootOnly && tv::test::runsAsOrdinaryUser())
            continue;
        TempProgramFolder tmp;
        QString base;
        ASSERT_NO_FATAL_FAILURE(makeUsersBaseCutShort(tmp, QStringLiteral("Données"), base));
        const QString copy = QFileInfo(base).dir().filePath(QStringLiteral("Copie.mdb"));
        ASSERT_TRUE(c.block(base));
        const QByteArray cut = TempProgramFolder::readFile(base);

        tv::test::asOrdinaryUser([&] {
            // The examination and every step that moves the base's bytes tell the same reason.
            const BaseExamination examination = examineBase(base, 100);
            EXPECT_EQ(examination.state, BaseState::Unfinished) << examination.reason.toStdString();
            EXPECT_TRUE(examination.reason.contains(QString::fromUtf8(c.told))) << examination.reason.toStdString();
            const std::optional<QString> settling = settleJournal(base, 100);
            ASSERT_TRUE(settling.has_value());
            EXPECT_TRUE(examination.reason.contains(settling->mid(1))) << settling->toStdString();
            EXPECT_TRUE(copyBaseConsistently(base, copy).has_value());
            EXPECT_THROW(keepCopyAs(base, copy), DataError);
            EXPECT_THROW(replaceByRename(base, copy), DataError);
            EXPECT_FALSE(QFileInfo::exists(copy));
        });
        // Untouched: no half of the rollback written, its journal beside it still.
        EXPECT_EQ(TempProgramFolder::readFile(base), cut);
        EXPECT_TRUE(QFileInfo::exists(journalPath(base)));

        ASSERT_TRUE(c.remedy(base));
        tv::test::asOrdinaryUser([&] {
            EXPECT_EQ(examineBase(base, 100).state, BaseState::Current);
            EXPECT_FALSE(QFileInfo::exists(journalPath(base)));
            EXPECT_EQ(soundPayslipsIn(base), kPayslips);
        });
    }
}

TEST(BaseJournal, AJournalHoldingNoWriteGoesWhenNoProgramIsWriting) {
    TempProgramFolder tmp;
    const QString base = tmp.programFile(QStringLiteral("Tavelin.mdb"));
    createEmptyBase(base);
    const QByteArray sound = TempProgramFolder::readFile(base);
    // Its header zeroed, as the engine leaves it when a write is killed before the header is safe
    // on the disk (nothing of the write has reached the base then).
    const QByteArray empty(512, '\0');
    ASSERT_TRUE(TempProgramFolder::writeFile(journalPath(base), empty));
    ASSERT_FALSE(holdsUnfinishedWrite(base));

    // The next start.
    EXPECT_EQ(examineBase(base).state, BaseState::Current);
    EXPECT_FALSE(QFileInfo::exists(journalPath(base)));
    EXPECT_EQ(TempProgramFolder::readFile(base), sound);

    // The same for a base about to be moved.
    ASSERT_TRUE(TempProgramFolder::writeFile(journalPath(base), empty));
    EXPECT_EQ(settleJournal(base), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(journalPath(base)));
}

TEST(BaseJournal, ABaseIsHeldFromItsSettlingUntilItsBytesAreMoved) {
    TempProgramFolder tmp;
    const QString base = tmp.programFile(QStringLiteral("Tavelin.mdb"));
    const QString moved = tmp.programFile(QStringLiteral("Déplacée.mdb"));
    ASSERT_NO_FATAL_FAILURE(makeBaseCutShort(base));
    {
        SettledBase held(base);
        EXPECT_EQ(held.journalLeft(), std::nullopt);
        EXPECT_FALSE(QFileInfo::exists(journalPath(base)));
        EXPECT_FALSE(anotherCanBeginAWrite(base));
        // The hold goes with the file under its new name.
        ASSERT_EQ(std::rename(QFile::encodeName(base).constData(), QFile::encodeName(moved).constData()), 0);
        EXPECT_FALSE(anotherCanBeginAWrite(moved));
    }
    EXPECT_TRUE(anotherCanBeginAWrite(moved));
    EXPECT_EQ(soundPayslipsIn(moved), kPayslips);
}

// A rename over a base that fails (here: in a shared folder where only a file's owner may replace it)
// leaves that base as it was: rolled back when it could be, else with its journal beside it, never
// with half a write and no journal.
TEST(BaseJournal, AReplacementThatFailsLeavesTheReplacedBaseSoundOrWithItsJournal) {
    if (tv::test::runsAsOrdinaryUser())
        GTEST_SKIP() << "prepared by the administrator (a shared folder, a base of another user's)";
    for (const bool targetWritable : {true, false}) {
        SCOPED_TRACE(targetWritable ? "a base the user can write" : "a base the user can only read");
        TempProgramFolder tmp;
        QString target;
        ASSERT_NO_FATAL_FAILURE(makeUsersBaseCutShort(tmp, QStringLiteral("Partage"), target));
        const QString shared = QFileInfo(target).absolutePath();
        const QString source = QDir(shared).filePath(QStringLiteral(".Tavelin.mdb.tmp"));
        // The folder and the base the administrator's, the folder open to all with the "sticky"
        // permission; the journal the user's (the user's write was the one cut short).
        ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), 0, 0), 0);
        ASSERT_TRUE(setMode(shared, 01777));
        ASSERT_EQ(::chown(QFile::encodeName(target).constData(), 0, 0), 0);
        ASSERT_TRUE(setMode(target, targetWritable ? 0666 : 0644));
        tv::test::asOrdinaryUser([&] {
            createEmptyBase(source);
            EXPECT_THROW(replaceByRename(source, target), DataError);
        });
        EXPECT_TRUE(QFileInfo::exists(source));
        // Rolled back now when the user could, else by the next read-write open.
        EXPECT_EQ(QFileInfo::exists(journalPath(target)), !targetWritable);
        ASSERT_NE(examineBase(target).state, BaseState::Damaged);
        EXPECT_EQ(soundPayslipsIn(target), kPayslips);
    }
}
