// The work lock of a data folder: one work at a time whatever the program or its user, the second
// waiting for the first and refused with what the first is doing once the wait is over; a work inside
// a work of the same process never waits; a lock left by a killed work is taken by the next, which
// removes its file; where no lock can be made, the work goes on as without it.
#include "platform/DataFolderWork.h"
#include "platform/PathText.h"
#include "support/HeldElsewhere.h"
#include "support/OrdinaryUser.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempProgramFolder.h"
#include "support/Utf8.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace tv::platform;
using tv::test::HeldElsewhere;
using tv::test::holdWork;

namespace {

using tv::test::u;

class DataFolderWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        folder = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin"));
    }
    void TearDown() override { observeWorkWait({}); }

    // Whether another process can take the lock now (without waiting).
    bool freeForAnother() const {
        HeldElsewhere other([&] { return holdWork(folder, FolderWork::Archiving); }, 0);
        return other.holding();
    }

    tv::test::TempProgramFolder tmp;
    QString folder;
};

} // namespace

TEST_F(DataFolderWorkTest, AWorkOfAnotherProgramIsWaitedForThenRefusedWithWhatItDoes) {
    const struct {
        const char *program;
        FolderWork work;
        const char *who, *what;
    } cases[] = {
        {"Tavelin", FolderWork::Archiving, "un autre Tavelin", "l'archivage d'une année"},
        {"Tavelin", FolderWork::Restore, "un autre Tavelin", "la restauration des données"},
        {"Quenor", FolderWork::Maintenance, "le programme de maintenance",
         "la réparation et le compactage des bases de données"},
        {"Mivrane", FolderWork::StartSettling, "le programme de mise à jour",
         "la mise en ordre du répertoire des données à son démarrage"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int waits = 0;
        observeWorkWait([&](const QString &waitedIn) {
            EXPECT_EQ(waitedIn, folder);
            ++waits;
        });
        {
            // Ended within the wait: this work goes on once it has.
            HeldElsewhere other([&] { return holdWork(folder, c.work, u(c.program)); }, 400);
            ASSERT_TRUE(other.holding());
            QElapsedTimer waited;
            waited.start();
            const WorkUnderWay mine(folder, FolderWork::Archiving, 5000);
            EXPECT_TRUE(mine.held());
            EXPECT_GE(waited.elapsed(), 200);
        }
        EXPECT_EQ(waits, 1);
        // Still under way after the wait: refused, with what the other does and what to do.
        HeldElsewhere other([&] { return holdWork(folder, c.work, u(c.program)); }, 900);
        ASSERT_TRUE(other.holding());
        const WorkUnderWay mine(folder, FolderWork::Consultation, 300);
        EXPECT_FALSE(mine.held());
        EXPECT_EQ(mine.refusal(), u("%1 travaille en ce moment dans le répertoire des données %2 (%3) : attendez "
                                    "qu'il ait terminé, puis recommencez")
                                      .arg(u(c.who), shown(folder), u(c.what)));
    }
}

TEST_F(DataFolderWorkTest, AWorkWithinAWorkOfTheSameProcessNeverWaitsAndTheLastToEndRemovesTheFile) {
    auto outer = std::make_unique<WorkUnderWay>(folder, FolderWork::StartSettling, 0);
    ASSERT_TRUE(outer->held());
    {
        // The same folder by another path.
        const WorkUnderWay inner(folder + QStringLiteral("/../DataTavelin"), FolderWork::Archiving, 0);
        EXPECT_TRUE(inner.held());
    }
    EXPECT_TRUE(QFile::exists(workLockPath(folder)));
    EXPECT_FALSE(freeForAnother());
    outer.reset();
    EXPECT_FALSE(QFile::exists(workLockPath(folder)));
    EXPECT_TRUE(freeForAnother());
}

TEST_F(DataFolderWorkTest, TheLockOfAWorkCutShortIsTakenByTheNextWhichRemovesItsFile) {
    // A work killed: its process ended without ending its work.
    const auto killed = [&]() -> HeldElsewhere::Held {
        const auto *work = new WorkUnderWay(folder, FolderWork::Restore, 0); // never ended
        return work->held() ? std::make_shared<int>() : nullptr;
    };
    ASSERT_TRUE(HeldElsewhere(killed, 0).holding());
    ASSERT_TRUE(QFile::exists(workLockPath(folder)));
    {
        const WorkUnderWay next(folder, FolderWork::StartSettling, 0);
        EXPECT_TRUE(next.held());
    }
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A read-only folder (no lock's file can be made there): the work goes on, as it did without the lock.
TEST_F(DataFolderWorkTest, WhereNoLockCanBeMadeTheWorkGoesOn) {
    tv::test::alsoAsOrdinaryUser();
    const tv::test::ReadOnlyFolder readOnly(folder);
    ASSERT_TRUE(readOnly.done());
    const WorkUnderWay work(folder, FolderWork::Archiving, 0);
    EXPECT_TRUE(work.held());
    EXPECT_FALSE(QFile::exists(workLockPath(folder)));
}

// The lock's file made by another user, who holds it: this user, who cannot write that file, waits for
// that work all the same.
TEST_F(DataFolderWorkTest, AnotherUsersWorkIsWaitedForToo) {
    if (tv::test::runsAsOrdinaryUser())
        GTEST_SKIP() << "another user's work needs the administrator";
    ASSERT_TRUE(tv::test::giveToOrdinaryUser(tmp.root()));
    HeldElsewhere administrator([&] { return holdWork(folder, FolderWork::Archiving); }, 1500);
    ASSERT_TRUE(administrator.holding());
    tv::test::asOrdinaryUser([&] {
        const WorkUnderWay mine(folder, FolderWork::StartSettling, 300);
        EXPECT_FALSE(mine.held());
        EXPECT_TRUE(mine.refusal().contains(u("(l'archivage d'une année)"))) << mine.refusal().toStdString();
    });
}

// Under the lock's name, anything but a plain file of its own: the lock is never taken through it nor
// written through it; every work is refused with what the file is and what to do, so that two works
// never interleave; once it is removed, works go on.
TEST_F(DataFolderWorkTest, ALockNameThatIsNoPlainFileIsNeverWrittenThroughAndEveryWorkIsRefusedWithWhatToDo) {
    const QString lock = workLockPath(folder);
    const QString usersFile = tmp.makeFolder(QStringLiteral("Utilisateur/Documents")) + QStringLiteral("/notes.txt");
    const struct {
        const char *what;
        std::function<void()> make;
        const char *told;
    } cases[] = {
        {"a link to a file of the user",
         [&] {
             tv::test::TempProgramFolder::writeFile(usersFile, "mes notes");
             QFile::link(usersFile, lock);
         },
         "c'est un lien vers un autre fichier"},
        {"a link that leads nowhere", [&] { QFile::link(folder + QStringLiteral("/nulle-part"), lock); },
         "c'est un lien vers un autre fichier"},
        {"a folder", [&] { QDir().mkpath(lock); }, "c'est un dossier"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        for (const FolderWork work : {FolderWork::StartSettling, FolderWork::Archiving}) {
            const WorkUnderWay mine(folder, work, 0);
            EXPECT_FALSE(mine.held());
            EXPECT_TRUE(mine.lockUnusable());
            EXPECT_TRUE(mine.otherWork().isEmpty());
            EXPECT_TRUE(mine.refusal().contains(u(c.told))) << mine.refusal().toStdString();
            EXPECT_TRUE(mine.refusal().contains(u("supprimez-le, puis recommencez")));
        }
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/nulle-part")));
        if (QFile::exists(usersFile))
            EXPECT_EQ(tv::test::TempProgramFolder::readFile(usersFile), QByteArray("mes notes"));
        // Removed by the user: the next work takes the lock.
        if (QFileInfo(lock).isDir())
            QDir(lock).removeRecursively();
        else
            QFile::remove(lock);
        const WorkUnderWay next(folder, FolderWork::Archiving, 0);
        EXPECT_TRUE(next.held());
    }
}

// Another user's lock file that this user may not read at all: told, never taken for no lock.
TEST_F(DataFolderWorkTest, AnotherUsersLockFileThatCannotBeReadIsToldAndNoWorkGoesOn) {
    if (tv::test::runsAsOrdinaryUser())
        GTEST_SKIP() << "another user's file needs the administrator";
    ASSERT_TRUE(tv::test::giveToOrdinaryUser(tmp.root()));
    tv::test::TempProgramFolder::writeFile(workLockPath(folder), "");
    ASSERT_TRUE(QFile::setPermissions(workLockPath(folder), QFile::ReadOwner | QFile::WriteOwner));
    tv::test::asOrdinaryUser([&] {
        const WorkUnderWay mine(folder, FolderWork::StartSettling, 0);
        EXPECT_FALSE(mine.held());
        EXPECT_TRUE(mine.refusal().contains(u("il appartient à l'utilisateur « root »"))) << mine.refusal().toStdString();
    });
}

// What the holder's file says is told only while it names the process that holds the lock: a file
// another user's ended work left, which the holder could lock but not rewrite, names no work.
TEST_F(DataFolderWorkTest, ARefusalNamesOnlyWhatIsTrueOfTheHolder) {
    HeldElsewhere other([&] { return holdWork(folder, FolderWork::Archiving); }, 1500);
    ASSERT_TRUE(other.holding());
    {
        const WorkUnderWay mine(folder, FolderWork::Restore, 0);
        EXPECT_EQ(mine.otherWork(), u("un autre Tavelin travaille en ce moment dans le répertoire des données %1 "
                                      "(l'archivage d'une année)")
                                        .arg(shown(folder)));
        EXPECT_EQ(workUnderWayIn(folder), mine.otherWork());
    }
    // The words of an ended maintenance run of another user's, left in the file.
    QFile stale(workLockPath(folder));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write("5\nQuenor\n1\n");
    stale.close();
    const WorkUnderWay mine(folder, FolderWork::Restore, 0);
    EXPECT_FALSE(mine.held());
    // The holder, a process of this test program, is no program of the set: named generally.
    EXPECT_EQ(mine.refusal(), u("un autre programme (un autre Tavelin, le programme de maintenance ou de mise à "
                                "jour) travaille en ce moment dans le répertoire des données %1 : attendez qu'il ait "
                                "terminé, puis recommencez")
                                  .arg(shown(folder)));
}

// Every way out of a program removes the lock's file it made: an end by exit() while a work still holds
// it too (a kill aside, whose file the next work takes).
TEST_F(DataFolderWorkTest, AProgramThatEndsWhileItsWorkHoldsTheLockRemovesItsFile) {
    const auto endedAtOnce = [&]() -> HeldElsewhere::Held {
        static WorkUnderWay *work = nullptr;
        work = new WorkUnderWay(folder, FolderWork::Maintenance, 0);
        if (!work->held())
            return nullptr;
        // Tells the test it holds it, then ends the program as its end command does.
        return std::shared_ptr<void>(nullptr, [](void *) { std::exit(0); });
    };
    { HeldElsewhere ended(endedAtOnce, 0); }
    EXPECT_FALSE(QFile::exists(workLockPath(folder)));
    EXPECT_EQ(workUnderWayIn(folder), std::nullopt);
}

// A work that waits says at once what it waits for; none is seen when none is under way, nor this
// program's own.
TEST_F(DataFolderWorkTest, AWorkThatWaitsSaysWhatItWaitsForAtOnce) {
    EXPECT_EQ(workUnderWayIn(folder), std::nullopt);
    {
        const WorkUnderWay own(folder, FolderWork::Archiving, 0);
        EXPECT_EQ(workUnderWayIn(folder), std::nullopt);
    }
    HeldElsewhere other([&] { return holdWork(folder, FolderWork::Maintenance, u("Quenor")); }, 800);
    ASSERT_TRUE(other.holding());
    QStringList said;
    QElapsedTimer waited;
    waited.start();
    const WorkUnderWay mine(folder, FolderWork::StartSettling, 5000, [&](const QString &otherWork) {
        said << otherWork;
        EXPECT_LT(waited.elapsed(), 200);
    });
    EXPECT_TRUE(mine.held());
    EXPECT_EQ(said, QStringList{u("le programme de maintenance travaille en ce moment dans le répertoire des "
                                  "données %1 (la réparation et le compactage des bases de données)")
                                    .arg(shown(folder))});
}
