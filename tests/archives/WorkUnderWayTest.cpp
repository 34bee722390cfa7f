// Another program at work on the data folder (another Tavelin archiving or restoring, the maintenance
// or the update program), played by a process that holds the folder's work lock: every command of
// this Tavelin that works there waits for it, then is refused with what the other does and what to do,
// having changed nothing; the start of each of the three programs leaves what that work is doing
// alone, and settles what a work cut short left once the other ended. And an archiving that fails once
// its archive is in place never removes the only copy of a payslip.
#include "ArchiveFixture.h"

#include "support/HeldElsewhere.h"

#include "common/CheminData.h"
#include "mivrane/FrmMivrane.h"
#include "mivrane/UpdatePreparation.h"
#include "platform/DataError.h"
#include "platform/DataFolderWork.h"
#include "platform/PathText.h"
#include "quenor/FrmQuenor.h"
#include "tavelin/main/archives/ArchiveSettling.h"
#include "support/Utf8.h"

#include <QAction>
#include <QLabel>
#include <QTest>

using namespace tv::tavelin;
using tv::platform::FolderWork;
using tv::test::Answer;
using tv::test::HeldElsewhere;
using tv::test::holdWork;
using tv::test::pickInChooser;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

using tv::test::u;

// What every refusal says of the other's work.
const char *const kOtherWorks = "un autre Tavelin travaille en ce moment dans le répertoire des données";
const char *const kWaitAndRetry = "attendez qu'il ait terminé, puis recommencez";

class WorkUnderWay : public tv::test::ArchiveWindowFixture {
protected:
    // The other Tavelin at `work` for `holdMs`.
    std::unique_ptr<HeldElsewhere> otherAt(FolderWork work, int holdMs) {
        auto other = std::make_unique<HeldElsewhere>([this, work] { return holdWork(dataFolder, work); }, holdMs);
        EXPECT_TRUE(other->holding());
        return other;
    }
    // The box last shown names the other's `work` and says to wait and try again.
    void expectRefusalNaming(const char *work) {
        const QString told = sv.messages().value(sv.messages().size() - 1).text;
        EXPECT_TRUE(told.contains(u(kOtherWorks)) && told.contains(u("(%1)").arg(u(work))) &&
                    told.contains(u(kWaitAndRetry)))
            << told.toStdString();
    }
};

} // namespace

// Archiving, consulting and restoring while another Tavelin restores; coming back while it archives.
TEST_F(WorkUnderWay, EveryCommandWaitsForTheOtherProgramsWorkThenIsRefusedHavingChangedNothing) {
    FrmTavelin &w = loaded();
    const QString copy = QDir(elsewhere).filePath("Tavelin_20240101.mdb");
    makeThreeYearBase(copy, u("MME AUTRE  -  Lyon"));
    ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    {
        const auto other = otherAt(FolderWork::Restore, 16000);
        expectArchivingConfirmed("2001");
        sv.expectMessageContaining(u("L'archivage de l'année 2001 n'a pas pu être fait"));
        w.mnuArchive->trigger();
        sv.verifyAllShown();
        expectRefusalNaming("la restauration des données");
        EXPECT_TRUE(sv.messages().last().text.endsWith(u("puis recommencez.\n\nAucun bulletin n'a été supprimé de la "
                                                         "base de données.")));

        pickInChooser(dataFolder, "Archive_2002.bds");
        sv.expectMessageContaining(u("L'archive %1 ne peut pas être consultée").arg(data("Archive_2002.bds")));
        w.mnuConsulte->trigger();
        sv.verifyAllShown();
        expectRefusalNaming("la restauration des données");
        EXPECT_FALSE(w.mnuRevenir->isEnabled());

        expectRestoreConfirmed(elsewhere, "Tavelin_20240101.mdb");
        sv.expectMessageContaining(u("La restauration n'a pas été faite"));
        w.mnuRestaure->trigger();
        sv.verifyAllShown();
        expectRefusalNaming("la restauration des données");
    }
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
    EXPECT_EQ(w.LstDate->count(), 5);

    pickInChooser(dataFolder, "Archive_2002.bds");
    w.mnuConsulte->trigger();
    ASSERT_TRUE(w.mnuRevenir->isEnabled());
    {
        const auto other = otherAt(FolderWork::Archiving, 6000);
        sv.expectMessageContaining(u("Le retour à l'année en cours n'a pas pu être fait"));
        w.mnuRevenir->trigger();
        sv.verifyAllShown();
        expectRefusalNaming("l'archivage d'une année");
        EXPECT_TRUE(sv.messages().last().text.contains(u("L'archive reste affichée")));
        // The archive still shown, and its way back with it.
        EXPECT_TRUE(w.mnuRevenir->isEnabled());
        EXPECT_EQ(w.LstDate->count(), 4);
    }
    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.mnuRevenir->trigger();
    sv.verifyAllShown();
    EXPECT_EQ(w.LstDate->count(), 5);
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
}

// What an archiving cut short left (its archive in place with the year still in the base, a partial
// archive) and the copy of a Tavelin that ended, met by Tavelin's start while another Tavelin works in
// the folder: nothing of the data folder is read while that work is under way; after the wait the
// start says which work it is, and the user waits again or leaves (the program then ends, every file as
// it was). Once the other's work ended, the start settles what it finds.
TEST_F(WorkUnderWay, TavelinsStartWaitsForTheOtherProgramsWorkAsTheUserChoosesAndSettlesWhatItFindsOnceItEnded) {
    ASSERT_TRUE(tv::test::killedAt(archives::Step::ArchiveInPlace, [&](const archives::StepObserver &kill) {
        archives::archiveYear(dataFolder, "2003", kill);
    }));
    TempProgramFolder::writeFile(data(".Archive_2001.bds.tmp"), "une copie en cours");
    // Process number 1 runs, whoever made that copy.
    TempProgramFolder::copyFile(data("Archive_2003.bds"), data("Consultation_1.tmp"));
    const QStringList left = dataFiles();
    const QSet<qint64> everyPayslip = indexesIn(live());
    const QString question = u("Un autre Tavelin travaille en ce moment dans le répertoire des données %1 "
                               "(l'archivage d'une année), et ce travail n'est pas encore terminé.")
                                 .arg(tv::platform::shown(dataFolder));
    const auto startUnder = [&](const std::function<void(ScriptedServices &)> &script) {
        ScriptedServices starting;
        script(starting);
        tv::tavelin::TavelinState st;
        st.ProgramFolder = tmp.programFolder();
        st.CheminData = dataFolder;
        tv::tavelin::FrmTavelin w(st);
        const auto result = w.load();
        starting.verifyAllShown();
        return std::make_pair(result, starting.endCalls());
    };
    {
        // Left: the program ends, nothing read, nothing settled.
        const auto other = otherAt(FolderWork::Archiving, 6500);
        const auto [result, ends] = startUnder([&](ScriptedServices &starting) {
            starting.expectMessageContaining(question, Answer::Cancel);
        });
        EXPECT_EQ(result, FrmTavelin::LoadResult::Ended);
        EXPECT_EQ(ends, QList<int>{0});
        EXPECT_EQ(dataFiles(), left);
        EXPECT_EQ(indexesIn(live()), everyPayslip);
    }
    {
        // Waited for again: the start goes on once the other's work ended, and settles it all.
        const auto other = otherAt(FolderWork::Archiving, 6500);
        const auto [result, ends] = startUnder([&](ScriptedServices &starting) {
            starting.expectMessageContaining(question, Answer::Retry);
            starting.expectMessageContaining(u("L'archivage de l'année 2003 avait été interrompu"));
        });
        EXPECT_EQ(result, FrmTavelin::LoadResult::Ready);
        EXPECT_TRUE(ends.isEmpty());
    }
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2003.bds", "Tavelin.mdb"}));
    EXPECT_EQ(payslipsInSomeBase(), everyPayslip);
    EXPECT_EQ(nextStart().lines.size(), 7);
}

// The same copy met by the start of the maintenance program and by the update program's preparation:
// left while another Tavelin works in the folder (the update refused, nothing touched), removed once it
// ended.
TEST_F(WorkUnderWay, TheMaintenanceAndUpdateProgramsLeaveTheOtherProgramsWorkAlone) {
    ASSERT_TRUE(tv::writeCheminData(tmp.programFolder(), dataFolder).ok);
    ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
    tv::platform::createEmptyBase(data("Copie de Tavelin.mdb"));
    const auto leaveCopy = [&] { TempProgramFolder::copyFile(data("Archive_2002.bds"), data("Consultation_1.tmp")); };
    const struct {
        const char *program;
        std::function<void()> start; // the program's start on the data folder
    } cases[] = {
        {"the maintenance program",
         [&] {
             ScriptedServices quenor(QStringLiteral("Quenor"));
             tv::quenor::FrmQuenor q(tmp.programFolder());
             q.load();
         }},
        {"the update program",
         [&] {
             try {
                 tv::mivrane::prepareUpdate(tmp.programFolder(), 0);
             } catch (const tv::platform::DataError &e) {
                 EXPECT_TRUE(e.message().startsWith(u("La mise à jour ne peut pas commencer : ") + u(kOtherWorks)))
                     << e.message().toStdString();
             }
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        leaveCopy();
        {
            const auto other = otherAt(FolderWork::Consultation, 5800);
            c.start();
            EXPECT_TRUE(QFile::exists(data("Consultation_1.tmp")));
            EXPECT_FALSE(QFile::exists(data("Copie de Tavelin1.mdb")));
        }
        c.start();
        EXPECT_FALSE(QFile::exists(data("Consultation_1.tmp")));
    }
}

// The update program holds the data folder from its preparation to the end of its run: no other
// program's work or start settling meets it half done; the Tavelin it starts at its end finds it free.
TEST_F(WorkUnderWay, TheUpdateHoldsTheDataFolderFromItsPreparationToItsEnd) {
    ASSERT_TRUE(tv::writeCheminData(tmp.programFolder(), dataFolder).ok);
    tv::platform::createEmptyBase(data("Copie de Tavelin.mdb"));
    const auto freeForAnother = [&] {
        return HeldElsewhere([&] { return holdWork(dataFolder, FolderWork::StartSettling); }, 0).holding();
    };
    ScriptedServices mivrane(QStringLiteral("Mivrane"));
    mivrane.expectMessage(u("Il faut d'abord mettre à jour votre base de données."));
    tv::mivrane::FrmMivrane m(tmp.programFolder());
    ASSERT_TRUE(m.load());
    EXPECT_FALSE(freeForAnother());
    mivrane.expectMessage(u("Mise à jour de la base de données terminée."));
    m.show();
    ASSERT_TRUE(QTest::qWaitFor([&m] { return !m.isVisible(); }));
    mivrane.verifyAllShown();
    EXPECT_EQ(mivrane.startedPrograms(), QStringList{tmp.programFile(QStringLiteral("Tavelin"))});
    EXPECT_TRUE(freeForAnother());
}

// "Réparer et compacter" while another Tavelin archives: refused once the wait is over, no base touched;
// the maintenance goes through once the other ended.
TEST_F(WorkUnderWay, TheMaintenanceWaitsForTheOtherProgramsWorkThenIsRefusedHavingTouchedNothing) {
    ASSERT_TRUE(tv::writeCheminData(tmp.programFolder(), dataFolder).ok);
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    ScriptedServices quenor(QStringLiteral("Quenor"));
    tv::quenor::FrmQuenor q(tmp.programFolder());
    q.load();
    {
        const auto other = otherAt(FolderWork::Archiving, 5800);
        quenor.expectMessage(u("Réparer la base de données de Tavelin, ainsi que les archives ?"), Answer::Yes);
        quenor.expectMessageContaining(u("La maintenance n'a pas été faite : ") + u(kOtherWorks));
        q.CmdRepare->click();
        quenor.verifyAllShown();
        const QString told = quenor.messages().last().text;
        EXPECT_TRUE(told.contains(u("(l'archivage d'une année) : ") + u(kWaitAndRetry))) << told.toStdString();
        EXPECT_TRUE(told.endsWith(u("Aucune base n'a été réparée ni compactée."))) << told.toStdString();
        EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
        EXPECT_FALSE(QFile::exists(data("AncienRepare_Tavelin.mdb")));
    }
    quenor.expectMessage(u("Réparer la base de données de Tavelin, ainsi que les archives ?"), Answer::Yes);
    q.CmdRepare->click();
    quenor.verifyAllShown();
    EXPECT_EQ(q.LblInfo->text(), u("Terminé"));
    EXPECT_EQ(indexesIn(data("AncienRepare_Tavelin.mdb")), indexesIn(live()));
}

// Another program, knowing nothing of the work under way, changes the year in the base once its archive
// is in place: the archiving fails, and its archive goes only when every payslip it holds is still in
// the base; otherwise it is kept and the box says what each file holds.
TEST_F(WorkUnderWay, AnArchivingThatFailsKeepsItsArchiveWhenItHoldsAPayslipTheBaseLost) {
    const struct {
        const char *what;
        const char *change; // done in the base once the archive is in place
        bool kept;
        int added; // payslips the base holds more afterwards, when the archive goes
    } cases[] = {
        {"a payslip of the year added to the base",
         "INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", \"Conges\", "
         "\"CongesMensuels\", \"PrixHeure\", \"TauxRDS\", \"TauxCSG\", \"TauxCSGd\") VALUES ('DUPONT', 'Marie', "
         "'2003', 'JUILLET', 10, 0, 0, 9, 0.5, 2.4, 5.1)",
         false, 1},
        // The same count of payslips, one of them no longer the one archived: the base keeps it as
        // modified, never the archive's older one alone.
        {"a payslip of the year modified in the base",
         "UPDATE \"Bulletin\" SET \"Heure\" = 99 WHERE \"Annee\" = '2003' AND \"Mois\" = 'MAI'", false, 0},
        {"a payslip of the year deleted from the base",
         "DELETE FROM \"Bulletin\" WHERE \"Annee\" = '2003' AND \"Mois\" = 'MAI'", true, 0},
    };
    FrmTavelin &w = loaded();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QSet<qint64> before = indexesIn(live());
        state.EtapesFichiersBase = [&](int step) {
            if (archives::Step(step) == archives::Step::ArchiveInPlace) {
                SQLite::Database db(live().toStdString(), SQLite::OPEN_READWRITE);
                db.exec(c.change);
            }
        };
        expectArchivingConfirmed("2003");
        sv.expectMessageContaining(u("la base de données a changé pendant l'archivage.\n\n"));
        w.mnuArchive->trigger();
        sv.verifyAllShown();
        state.EtapesFichiersBase = {};
        const QString told = sv.messages().last().text;
        EXPECT_EQ(QFile::exists(data("Archive_2003.bds")), c.kept);
        if (c.kept) {
            EXPECT_TRUE(told.startsWith(u("L'archivage de l'année 2003 n'a pas pu être terminé")));
            EXPECT_TRUE(told.contains(u("L'archive Archive_2003.bds est gardée")));
            EXPECT_TRUE(told.contains(u("– MAI 2003, DUPONT Marie : seulement dans l'archive")));
            EXPECT_EQ(payslipsInSomeBase(), before);
        } else {
            EXPECT_TRUE(told.contains(u("\n\nAucun bulletin n'a été supprimé de la base de données.")));
            EXPECT_EQ(indexesIn(live()).size(), before.size() + c.added);
            SQLite::Database db(live().toStdString(), SQLite::OPEN_READONLY);
            EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM \"Bulletin\" WHERE \"Annee\" = '2003' AND \"Heure\" = 99")
                          .getInt(),
                      c.added == 0 ? 1 : 0);
        }
    }
}
