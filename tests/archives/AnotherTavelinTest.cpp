// Another Tavelin running at the same time on the same data folder changes the files under this one:
// it shows an archive (the live base set aside), archives the year of the payslip being modified, or
// restores a copy. This window's save then says what happened and what to do, and a modification
// that can never be saved can be given up; the commands that write refuse while the live base is set
// aside. The other Tavelin is played by the file work its commands run.
#include "ArchiveFixture.h"

#include "tavelin/main/road/RoadQueries.h"
#include "tavelin/main/road/SaveRules.h"

#include "platform/DataError.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>

using namespace tv::tavelin;
using tv::test::Answer;
using tv::test::TempProgramFolder;

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

class AnotherTavelin : public tv::test::ArchiveWindowFixture {
protected:
    // The payslip of a line whose text holds `part` shown, then modified: its hours typed.
    void modify(FrmTavelin &w, const QString &part, const QString &hours) {
        const auto found = w.LstDate->findItems(part, Qt::MatchContains);
        ASSERT_FALSE(found.isEmpty()) << part.toStdString();
        w.LstDate->setCurrentItem(found.last());
        w.CmdModifie->click();
        ASSERT_TRUE(state.ModifEnCours);
        w.TxtHeure->setText(hours);
    }
    double hoursOf(const QString &base, const char *mois) {
        SQLite::Database db(base.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT \"Heure\" FROM \"Bulletin\" WHERE \"Mois\" = ?");
        q.bind(1, mois);
        return q.executeStep() ? q.getColumn(0).getDouble() : -1;
    }
    // The save asked, answered; the question's text.
    QString save(FrmTavelin &w, const QString &part, Answer answer) {
        sv.expectMessageContaining(part, answer);
        w.CmdEnrMod->click();
        sv.verifyAllShown();
        return sv.messages().isEmpty() ? QString() : sv.messages().last().text;
    }
};

} // namespace

// While the other shows an archive the save says so and keeps the modification; once the other is
// back to the current year, the same save goes through into the live base.
TEST_F(AnotherTavelin, ASaveWhileItShowsAnArchiveWaitsForItsReturn) {
    ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
    FrmTavelin &w = loaded();
    modify(w, "06/2003", "26");
    ASSERT_EQ(archives::consultArchive(dataFolder, data("Archive_2002.bds")), std::nullopt);
    const QByteArray setAsideBytes = TempProgramFolder::readFile(setAside());

    const QString question = save(w, u("affiche une archive"), Answer::No);
    EXPECT_TRUE(question.contains(u("Un autre Tavelin"))) << question.toStdString();
    EXPECT_TRUE(question.contains(u("Revenir à l'année en cours"))) << question.toStdString();
    EXPECT_TRUE(question.contains(u("puis enregistrez à nouveau"))) << question.toStdString();
    EXPECT_FALSE(question.contains(u("remplacé ou déplacé"))) << question.toStdString();
    EXPECT_TRUE(state.ModifEnCours);
    EXPECT_TRUE(w.CmdEnrMod->isEnabled());
    EXPECT_EQ(TempProgramFolder::readFile(setAside()), setAsideBytes);

    ASSERT_EQ(archives::returnToLiveBase(dataFolder), std::nullopt);
    w.CmdEnrMod->click();
    EXPECT_FALSE(state.ModifEnCours);
    EXPECT_EQ(hoursOf(live(), "JUIN"), 26.0);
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
    EXPECT_TRUE(question.contains(u("un autre Tavelin"))) << question.toStdString();
    EXPECT_TRUE(question.contains(u("relancez-le"))) << question.toStdString();
    EXPECT_FALSE(question.contains(u("remplacé ou déplacé depuis son ouverture"))) << question.toStdString();
    EXPECT_FALSE(state.ModifEnCours);
    EXPECT_EQ(TempProgramFolder::readFile(live()), restored);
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

// While the other shows an archive, a command that writes refuses at once and writes nothing.
TEST_F(AnotherTavelin, ACommandThatWritesRefusesWhileItShowsAnArchive) {
    ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
    FrmTavelin &w = loaded();
    ASSERT_EQ(archives::consultArchive(dataFolder, data("Archive_2002.bds")), std::nullopt);
    const QByteArray setAsideBytes = TempProgramFolder::readFile(setAside());
    const QByteArray copyBytes = TempProgramFolder::readFile(live());
    sv.expectMessage(u("Un autre Tavelin, ouvert en même temps sur ces données, affiche une archive : pendant ce "
                       "temps, les données de l'année en cours sont mises de côté et ne peuvent pas être modifiées."
                       "\n\nDans cet autre Tavelin, revenez d'abord à l'année en cours (menu Options, «\u00a0Revenir à "
                       "l'année en cours\u00a0») ou quittez-le, puis recommencez ici."));
    w.CmdSupprime->click();
    sv.verifyAllShown();
    EXPECT_EQ(TempProgramFolder::readFile(setAside()), setAsideBytes);
    EXPECT_EQ(TempProgramFolder::readFile(live()), copyBytes);
    EXPECT_EQ(w.LstDate->count(), 5);
}

// While the other shows an archive, the copy of the data refuses with that cause and the way back to
// take in the other Tavelin, not in this window (whose own "Revenir à l'année en cours" is disabled).
TEST_F(AnotherTavelin, ACopyWhileItShowsAnArchiveNamesTheOtherTavelin) {
    ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
    FrmTavelin &w = loaded();
    ASSERT_EQ(archives::consultArchive(dataFolder, data("Archive_2002.bds")), std::nullopt);
    const QStringList before = QDir(dataFolder).entryList(QDir::Files | QDir::Hidden);
    sv.expectMessage(u("Un autre Tavelin, ouvert en même temps sur ces données, affiche une archive : pendant ce "
                       "temps, les données de l'année en cours sont mises de côté et ne peuvent pas être copiées."
                       "\n\nDans cet autre Tavelin, revenez d'abord à l'année en cours (menu Options, «\u00a0Revenir à "
                       "l'année en cours\u00a0») ou quittez-le, puis recommencez ici."));
    w.mnuDisquette->trigger();
    sv.verifyAllShown();
    EXPECT_FALSE(w.mnuRevenir->isEnabled());
    EXPECT_EQ(QDir(dataFolder).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_TRUE(QDir(elsewhere).entryList(QDir::Files).isEmpty());
}

// Which cause a failed store is told with, from what the data base met and what the data folder
// holds.
TEST(StoreObstacles, FromTheFaultAndTheDataFolder) {
    using tv::platform::DataFault;
    using Kind = road::StoreObstacle::Kind;
    const struct {
        DataFault fault;
        bool setAside;
        bool archiveOfTheYear;
        Kind kind;
    } cases[] = {
        {DataFault::Moved, true, false, Kind::ArchiveShownElsewhere},
        {DataFault::Moved, false, true, Kind::BaseReplaced},
        {DataFault::Gone, false, true, Kind::PayslipArchived},
        {DataFault::Gone, false, false, Kind::PayslipGone},
        {DataFault::Other, true, true, Kind::None},
        {DataFault::DiskFull, false, false, Kind::None},
    };
    for (const auto &c : cases) {
        const road::StoreObstacle o = road::obstacleOf(c.fault, c.setAside, u("2002"), c.archiveOfTheYear);
        EXPECT_EQ(o.kind, c.kind) << int(c.fault) << c.setAside << c.archiveOfTheYear;
        EXPECT_EQ(o.archive, c.kind == Kind::PayslipArchived ? u("Archive_2002.bds") : QString());
    }
}
