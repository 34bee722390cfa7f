// Tavelin killed while it showed an archive. This version leaves at most its consultation copy, under
// a name of its own beside the live base: the next program started, whichever it is, removes it and
// works on the live base. An earlier version left the archive's copy under the name Tavelin.mdb and
// the live base set aside as Tavelin_tmp.mdb: the maintenance and update programs put it back first,
// as Tavelin's start does, and then Tavelin starts on it.
#include "ArchiveFixture.h"

#include "common/CheminData.h"
#include "platform/XpButton.h"
#include "platform/ConsultationCopy.h"
#include "quenor/FrmQuenor.h"

#include <QLabel>
#include <QTest>

using namespace tv::tavelin::archives;
using tv::test::Answer;
using tv::test::ArchiveFixture;
using tv::test::killedAt;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

class KilledWhileShown : public ArchiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ArchiveFixture::SetUp());
        ASSERT_TRUE(tv::writeCheminData(tmp.programFolder(), dataFolder).ok);
        ASSERT_EQ(archiveYear(dataFolder, QStringLiteral("2002")), std::nullopt);
        liveIndexes = indexesIn(live());
        liveBytes = TempProgramFolder::readFile(live());
        // The program killed while the archive of 2002 is shown.
        ASSERT_TRUE(killedAt(Step::Done, [&](const StepObserver &kill) {
            consultArchive(dataFolder, data(QStringLiteral("Archive_2002.bds")), kill);
        }));
        ASSERT_EQ(tv::platform::consultationCopies(dataFolder).size(), 1);
        ASSERT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    }

    // The maintenance program's start and "Réparer et compacter", answered Yes; then a box containing
    // `told`, when given.
    void runMaintenance(ScriptedServices &sv, const QString &told = {}) {
        sv.expectMessage(QStringLiteral("Réparer la base de données de Tavelin, ainsi que les archives ?"), Answer::Yes);
        if (!told.isEmpty())
            sv.expectMessageContaining(told);
        tv::quenor::FrmQuenor w(tmp.programFolder());
        w.load();
        w.show();
        QTest::mouseClick(w.CmdRepare, Qt::LeftButton);
        maintenanceSaid = w.LblInfo->text();
    }

    // What Tavelin's next start shows: the live base's payslips, no archive.
    void expectTavelinOnTheLiveBase() {
        const Start start = nextStart();
        EXPECT_EQ(start.lines.size(), 5) << start.lines.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(start.boxes.isEmpty()) << start.boxes.value(0).text.toStdString();
        EXPECT_EQ(indexesIn(live()), liveIndexes);
        EXPECT_FALSE(QFile::exists(setAside()));
        EXPECT_EQ(yearsIn(data(QStringLiteral("Archive_2002.bds"))), QStringList{QStringLiteral("2002")});
    }

    QSet<qint64> liveIndexes;
    QByteArray liveBytes;
    QString maintenanceSaid;
};

// An earlier version of Tavelin killed while it showed the archive of 2002.
class AnEarlierVersionKilledWhileShown : public KilledWhileShown {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(KilledWhileShown::SetUp());
        ASSERT_NO_FATAL_FAILURE(leaveAsAnEarlierVersionConsulting(data(QStringLiteral("Archive_2002.bds"))));
        ASSERT_EQ(yearsIn(live()), QStringList{QStringLiteral("2002")});
    }
};

} // namespace

// The next start of each program after this version was killed: the live base as it was, the copy
// gone.
TEST_F(KilledWhileShown, TheNextStartOfEachProgramWorksOnTheLiveBaseAndRemovesTheCopy) {
    {
        ScriptedServices sv(QStringLiteral("Quenor"));
        runMaintenance(sv);
        sv.verifyAllShown();
    }
    EXPECT_EQ(maintenanceSaid, QStringLiteral("Terminé"));
    EXPECT_EQ(indexesIn(live()), liveIndexes);
    EXPECT_EQ(indexesIn(data(QStringLiteral("AncienRepare_Tavelin.mdb"))), liveIndexes);
    EXPECT_TRUE(tv::platform::consultationCopies(dataFolder).isEmpty());
    expectTavelinOnTheLiveBase();

    ASSERT_TRUE(killedAt(Step::Done, [&](const StepObserver &kill) {
        consultArchive(dataFolder, data(QStringLiteral("Archive_2002.bds")), kill);
    }));
    ASSERT_NO_FATAL_FAILURE(runUpdate());
    EXPECT_EQ(indexesIn(data(QStringLiteral("AncienneBase_Tavelin.mdb"))), liveIndexes);
    EXPECT_TRUE(tv::platform::consultationCopies(dataFolder).isEmpty());
    expectTavelinOnTheLiveBase();

    ASSERT_TRUE(killedAt(Step::Done, [&](const StepObserver &kill) {
        consultArchive(dataFolder, data(QStringLiteral("Archive_2002.bds")), kill);
    }));
    expectTavelinOnTheLiveBase();
    EXPECT_EQ(dataFiles(), (QStringList{QStringLiteral("AncienRepare_Tavelin.mdb"), QStringLiteral("AncienneBase_Archive_2002.bds"),
                                        QStringLiteral("AncienneBase_Tavelin.mdb"), QStringLiteral("Archive_2002.bds"), QStringLiteral("Tavelin.mdb")}));
}

TEST_F(AnEarlierVersionKilledWhileShown, TheMaintenanceProgramRepairsTheLiveBaseAndKeepsItsCopyThenTavelinStartsOnIt) {
    {
        ScriptedServices sv(QStringLiteral("Quenor"));
        runMaintenance(sv);
        sv.verifyAllShown();
        EXPECT_FALSE(sv.programEnded());
    }
    EXPECT_EQ(maintenanceSaid, QStringLiteral("Terminé"));
    EXPECT_FALSE(QFile::exists(setAside()));
    EXPECT_EQ(indexesIn(live()), liveIndexes);
    // The kept copy of the real base is the live base as it was, never the archive's copy.
    EXPECT_EQ(indexesIn(data(QStringLiteral("AncienRepare_Tavelin.mdb"))), liveIndexes);
    expectTavelinOnTheLiveBase();
}

TEST_F(AnEarlierVersionKilledWhileShown, TheUpdateProgramUpdatesTheLiveBaseAndBacksItUpThenTavelinStartsOnIt) {
    ASSERT_NO_FATAL_FAILURE(runUpdate());
    EXPECT_FALSE(QFile::exists(setAside()));
    EXPECT_EQ(indexesIn(data(QStringLiteral("AncienneBase_Tavelin.mdb"))), liveIndexes);
    expectTavelinOnTheLiveBase();
}

// A Tavelin of the earlier version still showing the archive (it holds the copy open): the maintenance
// program touches nothing, and says what to do.
TEST_F(AnEarlierVersionKilledWhileShown, WhileTavelinStillShowsTheArchiveTheMaintenanceProgramTouchesNothing) {
    const QByteArray copyBytes = TempProgramFolder::readFile(live());
    {
        QFile heldByTavelin(live());
        ASSERT_TRUE(heldByTavelin.open(QIODevice::ReadOnly));
        ScriptedServices sv(QStringLiteral("Quenor"));
        runMaintenance(sv, QStringLiteral("est ouvert par un autre programme"));
        sv.verifyAllShown();
        const QString said = sv.messages().value(1).text;
        EXPECT_TRUE(said.contains(QStringLiteral("n'a pas pu être remise en place"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("Aucune base n'a été réparée ni compactée."))) << said.toStdString();
    }
    EXPECT_EQ(TempProgramFolder::readFile(live()), copyBytes);
    EXPECT_EQ(TempProgramFolder::readFile(setAside()), liveBytes);
    EXPECT_FALSE(QFile::exists(data(QStringLiteral("AncienRepare_Tavelin.mdb"))));
    expectTavelinOnTheLiveBase();
}
