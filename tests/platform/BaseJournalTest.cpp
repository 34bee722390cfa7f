// The journal of a write cut short, as an ordinary user meets it: where it cannot be rolled back (a
// read-only folder or file, a journal of another user) the base is left untouched, the examination
// and the settling tell the same reason with what to do, and once that is done the base is whole
// again; a journal holding no write goes; a base is held while its bytes are moved; a replaced
// base's journal goes only once its replacement is in place.
#include "platform/BaseJournal.h"
#include "platform/BaseHold.h"
#include "platform/BaseOpening.h"
#include "support/BaseHeldElsewhere.h"
#include "CutShortBase.h"
#include "platform/BaseExamination.h"
#include "platform/BaseFiles.h"
#include "platform/DataError.h"
#include "platform/EngineError.h"
#include "platform/KeptFiles.h"
#include "support/OrdinaryUser.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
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

// A sound base of kPayslips payslips in the folder "Données" of `tmp`, all of `tmp` the ordinary
// user's, the base open to another user's writes.
void makeUsersSoundBase(const TempProgramFolder &tmp, QString &base) {
    base = QDir(tmp.makeFolder(QStringLiteral("Données"))).filePath(QStringLiteral("Tavelin.mdb"));
    ASSERT_NO_FATAL_FAILURE(makeBaseCutShort(base));
    ASSERT_EQ(examineBase(base).state, BaseState::Current); // rolled back: a sound base
    ASSERT_TRUE(tv::test::giveToOrdinaryUser(tmp.root()));
    ASSERT_TRUE(setMode(base, 0666));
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
            // The program's own connections (its data controls, their re-opens, its search indexes)
            // open it the same way and tell the same.
            try {
                Database connection(base);
                ADD_FAILURE() << "opened";
            } catch (const DataError &e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("a été laissée par une écriture interrompue")) &&
                            e.message().contains(QString::fromUtf8(c.told)))
                    << e.message().toStdString();
            }
            addSearchIndexes(base);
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
    QByteArray read;
    {
        HeldBase held(base);
        EXPECT_EQ(held.journalLeft(), std::nullopt);
        EXPECT_FALSE(QFileInfo::exists(journalPath(base)));
        EXPECT_TRUE(held.flushed());
        EXPECT_FALSE(anotherCanBeginAWrite(base));
        // Its bytes, the write rolled back, read through the hold's own handle: the hold stays.
        ASSERT_TRUE(held.bytes().isOpen());
        read = held.bytes().readAll();
        EXPECT_FALSE(anotherCanBeginAWrite(base));
        // The hold goes with the file under its new name.
        ASSERT_EQ(std::rename(QFile::encodeName(base).constData(), QFile::encodeName(moved).constData()), 0);
        EXPECT_FALSE(anotherCanBeginAWrite(moved));
    }
    EXPECT_TRUE(anotherCanBeginAWrite(moved));
    EXPECT_EQ(soundPayslipsIn(moved), kPayslips);
    EXPECT_EQ(read, TempProgramFolder::readFile(moved));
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

// Another program holding the base to write it is busy whether it made its journal yet or not: no
// base is held, copied, renamed or replaced under it.
TEST(BaseJournal, ABaseAnotherProgramHoldsForWritingIsBusyWhetherItsJournalIsMadeOrNot) {
    using Write = tv::test::BaseHeldElsewhere::Write;
    for (const Write write : {Write::Journaled, Write::NotJournaledYet}) {
        SCOPED_TRACE(write == Write::Journaled ? "its journal made" : "no journal yet");
        TempProgramFolder tmp;
        const QString base = tmp.programFile(QStringLiteral("Tavelin.mdb"));
        createEmptyBase(base);
        {
            const tv::test::BaseHeldElsewhere other(base, 1500, write);
            ASSERT_TRUE(other.holding());
            EXPECT_EQ(QFileInfo::exists(journalPath(base)), write == Write::Journaled);
            const std::optional<QString> told = settleJournal(base, 100);
            ASSERT_TRUE(told.has_value());
            EXPECT_TRUE(told->contains(baseInUseText(base))) << told->toStdString();
            EXPECT_EQ(HeldBase(base, 100).outcome(), HeldBase::Outcome::Busy);
        }
        EXPECT_EQ(settleJournal(base, 100), std::nullopt);
    }
}

// A journal that holds nothing yet may be the one of a program writing now (its header not yet made
// safe on the disk): neither an open nor a hold removes it, and that program's write ends as it makes
// it.
TEST(BaseJournal, AJournalOfAProgramWritingNowStaysThoughItHoldsNothingYet) {
    const struct Case {
        const char *what;
        std::function<void(const QString &base)> step;
    } cases[] = {
        {"an open", [](const QString &b) { EXPECT_NO_THROW(openBase(b, 100)); }},
        {"a hold", [](const QString &b) { EXPECT_EQ(HeldBase(b, 100).outcome(), HeldBase::Outcome::Busy); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        const QString base = tmp.programFile(QStringLiteral("Tavelin.mdb"));
        createEmptyBase(base);
        {
            const tv::test::BaseHeldElsewhere other(base, 1000, tv::test::BaseHeldElsewhere::Write::JournalNotSafeYet);
            ASSERT_TRUE(other.holding());
            ASSERT_TRUE(QFileInfo::exists(journalPath(base)));
            ASSERT_FALSE(holdsUnfinishedWrite(base));
            c.step(base);
            EXPECT_TRUE(QFileInfo::exists(journalPath(base)));
        }
        SQLite::Database db(base.toStdString(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 7);
    }
}

// A program of another user writing a base that this user can only read (its folder read-only) is
// waited for, and the base told in use only if it still writes after the wait; a hold for reading
// looks for that program too, which could otherwise end its write into a file moved away.
TEST(BaseJournal, AnotherUsersWriterIsWaitedForThenTheBaseIsInUse) {
    if (tv::test::runsAsOrdinaryUser())
        GTEST_SKIP() << "prepared by the administrator (a program of another user's)";
    using Write = tv::test::BaseHeldElsewhere::Write;
    const struct Case {
        const char *what;
        Write write;
        int holdMs;
        int waitMs;
        bool held; // by a hold, else opened
        bool inUse;
    } cases[] = {
        {"its write cut short in the base, ended within the wait: opened", Write::UnderWay, 300, 5000, false, false},
        {"its write cut short in the base, still after the wait: in use", Write::UnderWay, 2000, 100, false, true},
        {"a hold for reading while it writes, no journal yet: in use", Write::NotJournaledYet, 2000, 100, true, true},
        {"a hold for reading, its write ended within the wait: held", Write::NotJournaledYet, 300, 5000, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        QString base;
        ASSERT_NO_FATAL_FAILURE(makeUsersSoundBase(tmp, base));
        ASSERT_TRUE(setMode(QFileInfo(base).absolutePath(), 0555));
        const tv::test::BaseHeldElsewhere other(base, c.holdMs, c.write);
        ASSERT_TRUE(other.holding());
        tv::test::asOrdinaryUser([&] {
            if (c.held) {
                const HeldBase held(base, c.waitMs);
                EXPECT_EQ(held.outcome(), c.inUse ? HeldBase::Outcome::Busy : HeldBase::Outcome::Settled);
            } else {
                const BaseExamination examination = examineBase(base, c.waitMs);
                EXPECT_EQ(examination.state, c.inUse ? BaseState::Busy : BaseState::Current)
                    << examination.reason.toStdString();
            }
        });
    }
}

// A program of another user still writing the base, its journal beside it, is no write cut short,
// also where this user could not roll one back (a read-only folder, a shared folder where only that
// user may remove the journal): the base is in use, and once that program ended it is as it wrote it.
TEST(BaseJournal, AJournalOfAnotherUserWhoseProgramIsStillWritingIsBusyNotAWriteCutShort) {
    if (tv::test::runsAsOrdinaryUser())
        GTEST_SKIP() << "prepared by the administrator (a program of another user's)";
    const struct Case {
        const char *what;
        std::function<bool(const QString &folder)> place; // as the administrator, the folder the user's
    } cases[] = {
        {"the user's folder read-only", [](const QString &f) { return setMode(f, 0555); }},
        {"a shared folder where only that user may remove the journal",
         [](const QString &f) {
             return ::chown(QFile::encodeName(f).constData(), 0, 0) == 0 && setMode(f, 01777);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        QString base;
        ASSERT_NO_FATAL_FAILURE(makeUsersSoundBase(tmp, base));
        ASSERT_TRUE(c.place(QFileInfo(base).absolutePath()));
        {
            // The administrator's program writing it: its journal, the administrator's, holds the
            // pages its write already changed in the base.
            const tv::test::BaseHeldElsewhere other(base, 2500, tv::test::BaseHeldElsewhere::Write::UnderWay);
            ASSERT_TRUE(other.holding());
            ASSERT_TRUE(holdsUnfinishedWrite(base));
            tv::test::asOrdinaryUser([&] {
                const std::optional<QString> told = settleJournal(base, 100);
                ASSERT_TRUE(told.has_value());
                EXPECT_TRUE(told->contains(baseInUseText(base))) << told->toStdString();
                EXPECT_FALSE(told->contains(QStringLiteral("écriture interrompue"))) << told->toStdString();
                const BaseExamination examination = examineBase(base, 100);
                EXPECT_EQ(examination.state, BaseState::Busy) << examination.reason.toStdString();
            });
        }
        EXPECT_FALSE(QFileInfo::exists(journalPath(base)));
        tv::test::asOrdinaryUser([&] {
            EXPECT_EQ(examineBase(base, 100).state, BaseState::Current);
            EXPECT_EQ(soundPayslipsIn(base), kPayslips);
        });
    }
}

// A base whose write cut short the user cannot roll back where it lies (here its file read-only, in a
// folder the user may write) replaced by another: its journal is set aside under a name no base takes
// before the new file takes the name, back beside its base when the replacement does not happen, also
// after a run killed in between (the next open puts it back); its removal once the new file took the
// name, failed, is a failure.
TEST(BaseJournal, AJournalThatCannotBeRolledBackIsSetAsideBeforeItsBaseIsReplacedAndBackWhenItIsNot) {
    TempProgramFolder tmp;
    QString base;
    ASSERT_NO_FATAL_FAILURE(makeUsersBaseCutShort(tmp, QStringLiteral("Données"), base));
    ASSERT_TRUE(setMode(base, 0444));
    const QByteArray cut = TempProgramFolder::readFile(base);
    const QByteArray journal = TempProgramFolder::readFile(journalPath(base));
    const QString fresh = QFileInfo(base).dir().filePath(QStringLiteral(".Tavelin.mdb.tmp"));
    tv::test::asOrdinaryUser([&] {
        const QString aside = setAsideJournalPath(base);
        EXPECT_FALSE(aside.endsWith(QStringLiteral("-journal")));
        {
            const ReplacedBase replaced(base, 100);
            EXPECT_EQ(replaced.refusal(), std::nullopt);
            EXPECT_FALSE(QFileInfo::exists(journalPath(base)));
            EXPECT_EQ(TempProgramFolder::readFile(aside), journal);
        } // no new file took the name
        EXPECT_FALSE(QFileInfo::exists(aside));
        EXPECT_EQ(TempProgramFolder::readFile(journalPath(base)), journal);

        // Killed once the journal was set aside: the next open puts it back, and the base is told as
        // before, untouched.
        const pid_t child = ::fork();
        if (child == 0) {
            const ReplacedBase replaced(base, 100);
            ::raise(SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(QFileInfo::exists(aside));
        EXPECT_EQ(examineBase(base, 100).state, BaseState::Unfinished);
        EXPECT_FALSE(QFileInfo::exists(aside));
        EXPECT_EQ(TempProgramFolder::readFile(journalPath(base)), journal);
        EXPECT_EQ(TempProgramFolder::readFile(base), cut);

        // Something that is no file where the journal was set aside, once the new file took the name:
        // its removal fails, and that is told.
        createEmptyBase(fresh);
        {
            ReplacedBase replaced(base, 100);
            ASSERT_TRUE(QFile::remove(aside));
            ASSERT_TRUE(QDir().mkpath(aside + QStringLiteral("/dossier")));
            ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(base).constData()), 0);
            const std::optional<QString> failed = replaced.replaced();
            ASSERT_TRUE(failed.has_value());
            EXPECT_TRUE(failed->contains(QStringLiteral("n'a pas pu être supprimé"))) << failed->toStdString();
        }
        // Nothing of the old base beside the new one.
        EXPECT_FALSE(QFileInfo::exists(journalPath(base)));
        EXPECT_EQ(examineBase(base, 100).state, BaseState::Current);
        EXPECT_EQ(soundPayslipsIn(base), 0);
    });
}

// A journal set aside by an earlier version of the programs, named by its base's file number only, and
// left so by a run killed before the replacement: the next open still puts it back beside its base.
TEST(BaseJournal, AJournalSetAsideByAnEarlierVersionIsPutBackBesideItsBase) {
    TempProgramFolder tmp;
    QString base;
    ASSERT_NO_FATAL_FAILURE(makeUsersBaseCutShort(tmp, QStringLiteral("Données"), base));
    ASSERT_TRUE(setMode(base, 0444));
    const QByteArray journal = TempProgramFolder::readFile(journalPath(base));
    tv::test::asOrdinaryUser([&] {
        struct stat file {};
        ASSERT_EQ(::stat(QFile::encodeName(base).constData(), &file), 0);
        const QString earlier = QFileInfo(base).dir().filePath(QStringLiteral(".Tavelin.mdb-journal.%1.ecarte")
                                                                   .arg(quint64(file.st_ino)));
        ASSERT_EQ(std::rename(QFile::encodeName(journalPath(base)).constData(), QFile::encodeName(earlier).constData()),
                  0);
        EXPECT_TRUE(journalsLeftAside(QFileInfo(base).absolutePath()).isEmpty());
        EXPECT_EQ(examineBase(base, 100).state, BaseState::Unfinished);
        EXPECT_FALSE(QFileInfo::exists(earlier));
        EXPECT_EQ(TempProgramFolder::readFile(journalPath(base)), journal);
    });
}

// A journal set aside by an earlier version of the programs, named by its base's file number only,
// beside a base made anew in its place since, which the disk gave the same number: the new base is
// younger than the journal, which would only roll an old write into it. The journal is left where it
// is, the new base reads its own payslip, and the journal is listed as left for the start to tell.
TEST(BaseJournal, AJournalSetAsideByAnEarlierVersionStaysAwayFromABaseMadeAfterItUnderTheSameNumber) {
    TempProgramFolder tmp;
    const QString base = QDir(tmp.makeFolder(QStringLiteral("Données"))).filePath(QStringLiteral("Tavelin.mdb"));
    ASSERT_NO_FATAL_FAILURE(makeBaseCutShort(base));
    const QString kept = QFileInfo(base).dir().filePath(QStringLiteral("journal gardé"));
    ASSERT_TRUE(QFile::rename(journalPath(base), kept));
    const QByteArray journal = TempProgramFolder::readFile(kept);
    // The old base gone; a new one of a single payslip made in its place, later.
    ASSERT_TRUE(QFile::remove(base));
    ::usleep(20000);
    createEmptyBase(base);
    {
        SQLite::Database db(base.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Annee\") VALUES ('NOUVEAU', '2005')");
    }
    struct stat file {};
    ASSERT_EQ(::stat(QFile::encodeName(base).constData(), &file), 0);
    const QString earlier =
        QFileInfo(base).dir().filePath(QStringLiteral(".Tavelin.mdb-journal.%1.ecarte").arg(quint64(file.st_ino)));
    ASSERT_TRUE(QFile::rename(kept, earlier));
    EXPECT_EQ(journalsLeftAside(QFileInfo(base).absolutePath()), QStringList{earlier});

    for (int open = 0; open < 2; ++open) {
        EXPECT_EQ(examineBase(base, 100).state, BaseState::Current);
        EXPECT_FALSE(QFileInfo::exists(journalPath(base)));
        EXPECT_EQ(soundPayslipsIn(base), 1);
        EXPECT_EQ(TempProgramFolder::readFile(earlier), journal);
    }
    EXPECT_EQ(journalsLeftAside(QFileInfo(base).absolutePath()), QStringList{earlier});
}

// Another program opening a base while a replacement of it has its journal set aside (here its file
// read-only, in a folder the user may write) neither puts that journal back nor reads the base without
// it: it is told the base in use, and the new file under the name holds its own payslips only, also
// at every open after.
TEST(BaseJournal, AnOpenDuringAReplacementLeavesTheJournalSetAsideAndTheNewBaseItsOwn) {
    TempProgramFolder tmp;
    QString base;
    ASSERT_NO_FATAL_FAILURE(makeUsersBaseCutShort(tmp, QStringLiteral("Données"), base));
    ASSERT_TRUE(setMode(base, 0444));
    tv::test::asOrdinaryUser([&] {
        const QString fresh = QFileInfo(base).dir().filePath(QStringLiteral(".Tavelin.mdb.tmp"));
        createEmptyBase(fresh);
        {
            SQLite::Database db(fresh.toStdString(), SQLite::OPEN_READWRITE);
            db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Annee\") VALUES ('SEUL', '2005')");
        }
        std::optional<BaseState> during;
        observeJournalSetAside([&](const QString &replaced) { during = examineBase(replaced, 100).state; });
        EXPECT_NO_THROW(replaceByRename(fresh, base));
        observeJournalSetAside({});
        EXPECT_EQ(during, BaseState::Busy);
        EXPECT_FALSE(QFileInfo::exists(journalPath(base)));
        EXPECT_FALSE(QFileInfo::exists(setAsideJournalPath(base)));
        for (int open = 0; open < 2; ++open) {
            EXPECT_EQ(examineBase(base, 100).state, BaseState::Current);
            EXPECT_EQ(soundPayslipsIn(base), 1);
        }
    });
}
