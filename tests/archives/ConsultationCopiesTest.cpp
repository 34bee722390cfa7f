// The consultation copies left in the data folder, met by the start of each of the three programs
// (Tavelin's start, the maintenance program's start, the update program's preparation): a copy that a
// running Tavelin holds is kept, whoever that Tavelin's user; one nobody holds is removed, even when the
// process number in its name now belongs to another process (after a restart of the computer, say).
#include "ArchiveFixture.h"

#include "support/HeldElsewhere.h"
#include "support/OrdinaryUser.h"

#include "common/CheminData.h"
#include "mivrane/UpdatePreparation.h"
#include "platform/DataError.h"
#include "quenor/FrmQuenor.h"
#include "quenor/MaintenanceRun.h"
#include "support/Utf8.h"

using tv::test::HeldElsewhere;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

using tv::test::u;

class ConsultationCopies : public tv::test::ArchiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ArchiveFixture::SetUp());
        ASSERT_TRUE(tv::writeCheminData(tmp.programFolder(), dataFolder).ok);
        ASSERT_EQ(tv::tavelin::archives::archiveYear(dataFolder, "2002"), std::nullopt);
    }

    // A Tavelin that shows the archive of 2002 from its copy, in another process (of another user when
    // asked), for `holdMs`; its copy's name.
    std::unique_ptr<HeldElsewhere> tavelinShowing(QString &copy, int holdMs, bool ofAnotherUser = false) {
        auto other = std::make_unique<HeldElsewhere>(
            [this, ofAnotherUser]() -> HeldElsewhere::Held {
                const QString mine = tv::platform::consultationCopyPath(dataFolder);
                if (!QFile::copy(data("Archive_2002.bds"), mine))
                    return nullptr;
                if (ofAnotherUser) // not even readable by others
                    QFile::setPermissions(mine, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                tv::platform::holdConsultationCopy(mine);
                return std::make_shared<int>();
            },
            holdMs, ofAnotherUser);
        EXPECT_TRUE(other->holding());
        copy = data(u("Consultation_%1.tmp").arg(other->pid()));
        return other;
    }

    // The start of each program on the data folder.
    struct Caller {
        const char *program;
        std::function<void()> start;
    };
    QList<Caller> callers() {
        return {
            {"Tavelin", [this] { nextStart(); }},
            {"Quenor",
             [this] {
                 ScriptedServices sv(QStringLiteral("Quenor"));
                 tv::quenor::FrmQuenor(tmp.programFolder()).load();
             }},
            {"Mivrane",
             [this] {
                 // An upgrade brought the empty base of the current layout. A copy a running Tavelin has open
                 // refuses the update, which then touches nothing.
                 tv::platform::createEmptyBase(data("Copie de Tavelin.mdb"));
                 try {
                     tv::mivrane::prepareUpdate(tmp.programFolder(), 0);
                 } catch (const tv::platform::DataError &) {
                 }
                 QFile::remove(data("Copie de Tavelin.mdb"));
             }},
        };
    }
};

} // namespace

TEST_F(ConsultationCopies, ACopyNobodyHoldsIsRemovedByEveryStartWhateverProcessNowBearsItsNumber) {
    for (const Caller &caller : callers()) {
        SCOPED_TRACE(caller.program);
        // Process number 1 always runs; the Tavelin that made this copy ended long ago.
        TempProgramFolder::copyFile(data("Archive_2002.bds"), data("Consultation_1.tmp"));
        TempProgramFolder::writeFile(data(".Consultation_1.tmp.tmp"), "copie en cours");
        caller.start();
        EXPECT_TRUE(tv::platform::consultationCopies(dataFolder).isEmpty());
        EXPECT_FALSE(QFile::exists(data(".Consultation_1.tmp.tmp")));
    }
}

TEST_F(ConsultationCopies, ACopyARunningTavelinHoldsIsKeptByEveryStartWhoeverItsUser) {
    const bool administrator = !tv::test::runsAsOrdinaryUser();
    if (administrator)
        ASSERT_TRUE(tv::test::giveToOrdinaryUser(tmp.root()));
    for (const bool ofAnotherUser : {false, true}) {
        if (ofAnotherUser && !administrator)
            continue; // an ordinary user cannot play another
        SCOPED_TRACE(ofAnotherUser ? "another user's Tavelin" : "a Tavelin of the same user");
        QString copy;
        const auto other = tavelinShowing(copy, 4000, ofAnotherUser);
        const QByteArray shown = TempProgramFolder::readFile(copy);
        ASSERT_FALSE(shown.isEmpty());
        for (const Caller &caller : callers()) {
            SCOPED_TRACE(caller.program);
            caller.start();
            EXPECT_EQ(TempProgramFolder::readFile(copy), shown);
        }
    }
    // That Tavelin ended (it was killed, say): its copy is removed at the next start.
    nextStart();
    EXPECT_TRUE(tv::platform::consultationCopies(dataFolder).isEmpty());
}

// The copy of another user's Tavelin that this user may not even read (the lock on it cannot be
// tested): kept while that Tavelin's process runs.
TEST_F(ConsultationCopies, ACopyThisUserCannotReadIsKeptWhileItsTavelinRuns) {
    if (tv::test::runsAsOrdinaryUser())
        GTEST_SKIP() << "another user's copy needs the administrator";
    ASSERT_TRUE(tv::test::giveToOrdinaryUser(tmp.root()));
    QString copy;
    const auto administratorsTavelin = tavelinShowing(copy, 2000);
    ASSERT_TRUE(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    tv::test::asOrdinaryUser([&] {
        tv::quenor::settleAtStart(dataFolder);
        EXPECT_TRUE(QFile::exists(copy));
    });
}
