// Another Tavelin running at the same time on the same data folder: while it shows an archive, this
// window works on the live base as usual (the archive is read from a copy of the other's own); when
// it archives the year of the payslip being modified, or restores a copy, this window's save says
// what happened and what to do, and a modification that can never be saved can be given up. The
// other Tavelin is played by the file work its commands run (see TwoTavelinsTest for two processes).
#include "ArchiveFixture.h"

#include "tavelin/main/road/RoadQueries.h"
#include "tavelin/main/road/SaveRules.h"

#include "platform/DataError.h"
#include "platform/DataFolderWork.h"
#include "platform/PathText.h"
#include "support/HeldElsewhere.h"
#include "platform/XpButton.h"
#include "support/Utf8.h"

#include <QAction>
#include <cstdio>
#include <QLineEdit>
#include <QListWidget>

using namespace tv::tavelin;
using tv::test::Answer;
using tv::test::TempProgramFolder;

namespace {

using tv::test::u;

class AnotherTavelin : public tv::test::ArchiveWindowFixture {
protected:
    // The save asked, answered; the question's text.
    QString save(FrmTavelin &w, const QString &part, Answer answer) {
        sv.expectMessageContaining(part, answer);
        w.CmdEnrMod->click();
        sv.verifyAllShown();
        return sv.messages().isEmpty() ? QString() : sv.messages().last().text;
    }
};

} // namespace

// While the other shows an archive, a save goes into the live base at once; the other's copy is not
// touched.
TEST_F(AnotherTavelin, ASaveWhileItShowsAnArchiveGoesIntoTheLiveBase) {
    ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
    FrmTavelin &w = loaded();
    modify(w, "06/2003", "26");
    ASSERT_EQ(archives::consultArchive(dataFolder, data("Archive_2002.bds")), std::nullopt);
    const QByteArray copyBytes = TempProgramFolder::readFile(consultationCopy());

    w.CmdEnrMod->click();
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join('|').toStdString();
    EXPECT_FALSE(state.ModifEnCours);
    EXPECT_EQ(hoursOf(live(), "JUIN"), 26.0);
    EXPECT_EQ(TempProgramFolder::readFile(consultationCopy()), copyBytes);
}

// A payslip whose year the other archived meanwhile: the save names the archive that holds it now,
// "No" says how to give the modification up, and giving it up reads the list again.
TEST_F(AnotherTavelin, ASaveOfAPayslipItArchivedNamesTheArchiveAndLetsTheModificationGo) {
    FrmTavelin &w = loaded();
    ASSERT_EQ(w.LstDate->count(), 9);
    modify(w, "04/2002", "26");
    ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
    const QByteArray archive = TempProgramFolder::readFile(data("Archive_2002.bds"));

    const QString question = save(w, u("Archive_2002.bds"), Answer::No);
    EXPECT_TRUE(question.contains(u("archivée entre-temps par un autre Tavelin"))) << question.toStdString();
    EXPECT_TRUE(question.contains(u("ne peut donc pas être enregistrée"))) << question.toStdString();
    EXPECT_TRUE(question.contains(u("«\u00a0Enregistrer\u00a0» reposera cette question"))) << question.toStdString();
    EXPECT_FALSE(question.contains(u("supprimé de la table"))) << question.toStdString();
    EXPECT_TRUE(state.ModifEnCours);

    save(w, u("Archive_2002.bds"), Answer::Yes);
    EXPECT_FALSE(state.ModifEnCours);
    EXPECT_TRUE(w.CmdModifie->isEnabled());
    EXPECT_EQ(w.LstDate->count(), 5); // the year archived is no longer listed
    EXPECT_EQ(TempProgramFolder::readFile(data("Archive_2002.bds")), archive);
}

// A base the other replaced by a restored copy: the save says the base was replaced and what to do.
TEST_F(AnotherTavelin, ASaveAfterItRestoredACopySaysTheBaseWasReplacedAndWhatToDo) {
    const QString copy = QDir(elsewhere).filePath("Tavelin_20240101.mdb");
    makeThreeYearBase(copy, u("MME AUTRE  -  Lyon"));
    FrmTavelin &w = loaded();
    modify(w, "06/2003", "26");
    ASSERT_EQ(archives::restoreBase(dataFolder, copy), std::nullopt);
    const QByteArray restored = TempProgramFolder::readFile(live());

    const QString question = save(w, u("a été remplacée"), Answer::Yes);
    EXPECT_TRUE(question.contains(u("par un autre programme ouvert en même temps sur ces données (un autre Tavelin "
                                    "qui y a restauré une copie, le programme de maintenance ou de mise à jour)")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(u("relancez-le"))) << question.toStdString();
    EXPECT_FALSE(question.contains(u("remplacé ou déplacé depuis son ouverture"))) << question.toStdString();
    EXPECT_FALSE(state.ModifEnCours);
    EXPECT_EQ(TempProgramFolder::readFile(live()), restored);
}

// A base another program's work replaced while that work is still under way (the maintenance
// program's compacted copy put in its place): the save names that work, not a restore, and says to start
// again once it is over.
TEST_F(AnotherTavelin, ASaveMeetingABaseReplacedByAWorkStillUnderWayNamesThatWork) {
    FrmTavelin &w = loaded();
    modify(w, "06/2003", "26");
    const tv::test::HeldElsewhere maintenance(
        [&] { return tv::test::holdWork(dataFolder, tv::platform::FolderWork::Maintenance, u("Quenor")); }, 2500);
    ASSERT_TRUE(maintenance.holding());
    tv::platform::copyBaseReplacing(live(), data("New.mdb"));
    ASSERT_TRUE(std::rename(data("New.mdb").toLocal8Bit().constData(), live().toLocal8Bit().constData()) == 0);

    const QString question = save(w, u("a été remplacée"), Answer::Yes);
    EXPECT_TRUE(question.contains(u("a été remplacée depuis que ce Tavelin l'a ouverte : le programme de maintenance "
                                    "travaille en ce moment dans le répertoire des données %1 (la réparation et le "
                                    "compactage des bases de données).")
                                      .arg(tv::platform::shown(dataFolder))))
        << question.toStdString();
    EXPECT_TRUE(question.contains(u("relancez-le une fois ce travail terminé"))) << question.toStdString();
    EXPECT_FALSE(question.contains(u("restauré"))) << question.toStdString();
    EXPECT_FALSE(state.ModifEnCours);
}

// A base the other replaced by a restored copy, met by a command other than the save (a deletion):
// the failure says who may have replaced it and what to do, and the restored base is left as it is.
TEST_F(AnotherTavelin, ADeletionAfterItRestoredACopySaysWhatToDo) {
    const QString copy = QDir(elsewhere).filePath("Tavelin_20240101.mdb");
    makeThreeYearBase(copy, u("MME AUTRE  -  Lyon"));
    FrmTavelin &w = loaded();
    w.LstDate->setCurrentRow(w.LstDate->count() - 1);
    ASSERT_TRUE(road::makeShownPayslipCurrent(w));
    ASSERT_EQ(archives::restoreBase(dataFolder, copy), std::nullopt);
    const QByteArray restored = TempProgramFolder::readFile(live());

    sv.expectMessageContaining(u("Supprimer le bulletin"), Answer::Yes);
    sv.expectMessageContaining(u("remplacé ou déplacé depuis son ouverture"));
    w.CmdSupprime->click();
    sv.verifyAllShown();
    const QString told = sv.messages().last().text;
    EXPECT_TRUE(told.contains(u("un autre Tavelin"))) << told.toStdString();
    EXPECT_TRUE(told.contains(u("relancez-le"))) << told.toStdString();
    EXPECT_EQ(TempProgramFolder::readFile(live()), restored);
}

// While the other shows an archive, a command that writes works on the live base, and the copy of the
// data copies the live base: nothing here is refused for the other's archive.
TEST_F(AnotherTavelin, ACommandThatWritesAndTheCopyWorkOnTheLiveBaseWhileItShowsAnArchive) {
    ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
    FrmTavelin &w = loaded();
    ASSERT_EQ(archives::consultArchive(dataFolder, data("Archive_2002.bds")), std::nullopt);
    const QByteArray copyBytes = TempProgramFolder::readFile(consultationCopy());
    sv.expectMessageContaining(u("Supprimer le bulletin"), Answer::Yes);
    w.CmdSupprime->click();
    sv.verifyAllShown();
    EXPECT_EQ(w.LstDate->count(), 4);
    EXPECT_EQ(indexesIn(live()).size(), 4);

    sv.expectFolder(elsewhere);
    sv.expectMessageContaining(u("La base de données a été copiée avec succès"));
    w.mnuDisquette->trigger();
    sv.verifyAllShown();
    EXPECT_EQ(indexesIn(QDir(elsewhere).filePath("Tavelin.mdb")), indexesIn(live()));
    EXPECT_EQ(TempProgramFolder::readFile(consultationCopy()), copyBytes);
}

// Which cause a failed store is told with, from what the data base met and what the data folder
// holds.
TEST(StoreObstacles, FromTheFaultAndTheDataFolder) {
    using tv::platform::DataFault;
    using Kind = road::StoreObstacle::Kind;
    const struct {
        DataFault fault;
        bool archiveOfTheYear;
        Kind kind;
    } cases[] = {
        {DataFault::Moved, false, Kind::BaseReplaced},
        {DataFault::Moved, true, Kind::BaseReplaced},
        {DataFault::Gone, true, Kind::PayslipArchived},
        {DataFault::Gone, false, Kind::PayslipGone},
        {DataFault::Other, true, Kind::None},
        {DataFault::DiskFull, false, Kind::None},
    };
    for (const auto &c : cases) {
        const road::StoreObstacle o = road::obstacleOf(c.fault, u("2002"), c.archiveOfTheYear);
        EXPECT_EQ(o.kind, c.kind) << int(c.fault) << c.archiveOfTheYear;
        EXPECT_EQ(o.archive, c.kind == Kind::PayslipArchived ? u("Archive_2002.bds") : QString());
    }
}
