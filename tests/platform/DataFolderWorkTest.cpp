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
