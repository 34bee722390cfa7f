// Tavelin killed while it showed an archive leaves the archive's copy under the name Tavelin.mdb and
// the live base set aside as Tavelin_tmp.mdb. The next program started, whichever it is, works on the
// live base: the maintenance and update programs put it back first, as Tavelin's start does, and
// then Tavelin starts on it.
#include "ArchiveFixture.h"

#include "common/CheminData.h"
#include "mivrane/FrmMivrane.h"
#include "platform/XpButton.h"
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
        ASSERT_TRUE(QFile::exists(setAside()));
        ASSERT_EQ(yearsIn(live()), QStringList{QStringLiteral("2002")});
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

} // namespace

TEST_F(KilledWhileShown, TheMaintenanceProgramRepairsTheLiveBaseAndKeepsItsCopyThenTavelinStartsOnIt) {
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

TEST_F(KilledWhileShown, TheUpdateProgramUpdatesTheLiveBaseAndBacksItUpThenTavelinStartsOnIt) {
    // An upgrade installed since brought the empty base of the current layout.
    tv::platform::createEmptyBase(data(QStringLiteral("Copie de Tavelin.mdb")));
    {
        ScriptedServices sv(QStringLiteral("Mivrane"));
        sv.expectMessage(QStringLiteral("Il faut d'abord mettre à jour votre base de données, et vos archives."));
        sv.expectMessage(QStringLiteral("Mise à jour de la base de données et des archives terminée."));
        tv::mivrane::FrmMivrane w(tmp.programFolder());
        ASSERT_TRUE(w.load());
        w.show();
        ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }));
        sv.verifyAllShown();
        EXPECT_EQ(sv.startedPrograms(), QStringList{tmp.programFile(QStringLiteral("Tavelin"))});
    }
    EXPECT_FALSE(QFile::exists(setAside()));
    EXPECT_EQ(indexesIn(data(QStringLiteral("AncienneBase_Tavelin.mdb"))), liveIndexes);
    expectTavelinOnTheLiveBase();
}

// A Tavelin still showing the archive (it holds the copy open): the maintenance program touches
// nothing, and says what to do.
TEST_F(KilledWhileShown, WhileTavelinStillShowsTheArchiveTheMaintenanceProgramTouchesNothing) {
    const QByteArray copyBytes = TempProgramFolder::readFile(live());
    {
        QFile heldByTavelin(live());
        ASSERT_TRUE(heldByTavelin.open(QIODevice::ReadOnly));
        ScriptedServices sv(QStringLiteral("Quenor"));
        runMaintenance(sv, QStringLiteral("Une archive est affichée dans Tavelin"));
        sv.verifyAllShown();
        const QString said = sv.messages().value(1).text;
        EXPECT_TRUE(said.contains(QStringLiteral("« Revenir à l'année en cours »"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("Aucune base n'a été réparée ni compactée."))) << said.toStdString();
    }
    EXPECT_EQ(TempProgramFolder::readFile(live()), copyBytes);
    EXPECT_EQ(TempProgramFolder::readFile(setAside()), liveBytes);
    EXPECT_FALSE(QFile::exists(data(QStringLiteral("AncienRepare_Tavelin.mdb"))));
    expectTavelinOnTheLiveBase();
}
