// The main window once the commands of the data base leave its list without a payslip: an archiving
// of the only year, a return from an archive to a base without payslips, a restore of a copy without
// payslips. Each leaves the window as the deletion of the last payslip does ("  FICHIER VIDE  ",
// nothing left of the payslip shown last, the commands that need one disabled), and payslips listed
// again give those commands back. Whatever empties the list (those, the last deletion, the archiving
// of a filtered year, a report's exit to a base emptied meanwhile), with the rates sheet open or
// closed, a new payslip is the way on.
#include "ArchiveFixture.h"

#include "support/EmployeeListPick.h"
#include "support/Utf8.h"
#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/rates/RatesSheet.h"
#include "tavelin/main/road/FrmChoix.h"
#include "tavelin/main/road/FrmNouveau.h"
#include "tavelin/reports/FrmBilan.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <SQLiteCpp/Database.h>

using namespace tv::tavelin;
using tv::test::Answer;
using tv::test::pickInChooser;

namespace {

using tv::test::u;

class EmptiedListTest : public tv::test::ArchiveWindowFixture {
protected:
    // Every payslip of the base at `path` of one year, complete and printed on the last day of that
    // year: an employment that ended years ago.
    static void keepOnlyYear(const QString &path, const char *year) {
        {
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
            SQLite::Statement others(db, "DELETE FROM \"Bulletin\" WHERE \"Annee\" <> ?");
            others.bind(1, year);
            others.exec();
        }
        completeAndPrinted(path, year);
    }
    // Every payslip of the base at `path` complete, and printed on the last day of `year`.
    static void completeAndPrinted(const QString &path, const char *year) {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement printed(db, "UPDATE \"Bulletin\" SET \"DateEdite\" = ?, \"PourcentHS\" = 25, "
                                      "\"BaseCSG\" = 97, \"PrelBase\" = 100, \"Smic\" = 8, \"HeureS\" = 0, "
                                      "\"Anciennete\" = 0, \"HeuresCP\" = '8'");
        printed.bind(1, std::string("31/12/") + year);
        printed.exec();
    }

    // A copy of the base without payslips in the folder elsewhere, its employees and employer kept.
    void makeCopyWithoutPayslips() {
        const QString copy = QDir(elsewhere).filePath("Tavelin_20240101.mdb");
        makeThreeYearBase(copy);
        SQLite::Database(copy.toStdString(), SQLite::OPEN_READWRITE).exec("DELETE FROM \"Bulletin\"");
    }
    // "Restauration des données" of that copy, every box answered to its end.
    void restoreCopyWithoutPayslips(FrmTavelin &w) {
        sv.expectMessageContaining(u("Ce menu vous permet de restaurer vos données sauvegardées,"), Answer::Yes);
        sv.expectMessageContaining(u("Sélectionnez le ficher de saugarde"));
        sv.expectMessageContaining(u("Le fichier de données en place va être détruit et remplacé."), Answer::Yes);
        sv.expectMessageContaining(u("L'enregistrement du premier bulletin vous permettra"));
        sv.expectMessage(u("Vos données ont été restaurées avec succès !"));
        pickInChooser(elsewhere, "Tavelin_20240101.mdb");
        w.mnuRestaure->trigger();
    }

    // The main window loaded on the data folder, its amounts computed as the program computes them.
    FrmTavelin &loadedAndComputed() {
        installerCalculBulletin(state);
        return loaded();
    }

    // What the window shows of the last payslip of 2002 (O'BRIEN, April), and its commands live.
    static void expectShowingApril2002(FrmTavelin &w) {
        EXPECT_EQ(w.FrameDate->text(), u("  MOIS DE AVRIL 2002  "));
        EXPECT_EQ(w.LblEdite->text(), u("Edité le 31/12/2002"));
        EXPECT_EQ(w.TxtHCP->text(), u("8"));
        EXPECT_FALSE(w.LblSalNetF->text().isEmpty());
        EXPECT_FALSE(w.LblSalBrut->text().isEmpty());
        for (QWidget *c : {static_cast<QWidget *>(w.CmdModifie), static_cast<QWidget *>(w.CmdSupprime),
                           static_cast<QWidget *>(w.CmdImprime), static_cast<QWidget *>(w.CmdFrame)})
            EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_TRUE(w.mnuURSSAF->isEnabled());
    }

    // The empty-file state: the heading says so, nothing of the payslip shown last is left, and no
    // command that needs a payslip can be pressed.
    static void expectEmptyFile(FrmTavelin &w, const char *after) {
        EXPECT_EQ(w.LstDate->count(), 0) << after;
        EXPECT_EQ(w.FrameDate->text(), u("  FICHIER VIDE  ")) << after;
        EXPECT_EQ(w.LblDate->text(), u("  FICHIER VIDE  ")) << after; // the heading of the rates sheet
        for (QLabel *l : {w.LblEdite, w.LblNom, w.LblPrenom, w.LblMontant, w.LblSalBrut, w.LblSalNet, w.LblSalNetF,
                          w.LblImpF, w.LblRetP, w.LblRetS, w.LblImpot, w.LblDateImpot})
            EXPECT_EQ(l->text(), QString()) << after << ": " << l->objectName().toStdString();
        EXPECT_EQ(w.TxtHeure->text(), QString()) << after;
        EXPECT_EQ(w.TxtHCP->text(), QString()) << after;
        EXPECT_FALSE(w.LblImpotAnnee->text().contains(u("2002"))) << after;
        for (QWidget *c : {static_cast<QWidget *>(w.CmdModifie), static_cast<QWidget *>(w.CmdSupprime),
                           static_cast<QWidget *>(w.CmdImprime), static_cast<QWidget *>(w.CmdFrame),
                           static_cast<QWidget *>(w.CmdDebut), static_cast<QWidget *>(w.CmdFin)})
            EXPECT_FALSE(c->isEnabled()) << after << ": " << c->objectName().toStdString();
        EXPECT_FALSE(w.mnuURSSAF->isEnabled()) << after;
        EXPECT_TRUE(w.CmdNouveau->isEnabled()) << after;
    }
};

} // namespace

TEST_F(EmptiedListTest, ArchivingTheOnlyYearThenAReturnFromItsArchiveLeaveAnEmptyFile) {
    keepOnlyYear(live(), "2002");
    FrmTavelin &w = loadedAndComputed();
    ASSERT_EQ(w.LstDate->count(), 4);
    expectShowingApril2002(w);

    sv.expectMessageContaining(u("L'archivage permettra de visualiser"));
    sv.expectInput(u("Indiquez l'année à archiver (format AAAA)"), "2002");
    sv.expectMessageContaining(u("Attention, action irréversible !"), Answer::Yes);
    sv.expectMessageContaining(u("Année 2002 archivée avec succès !"));
    w.mnuArchive->trigger();
    sv.verifyAllShown();
    expectEmptyFile(w, "the archiving");

    // The archive consulted: its payslips, and the commands that need one, come back.
    pickInChooser(dataFolder, "Archive_2002.bds");
    w.mnuConsulte->trigger();
    ASSERT_EQ(w.LstDate->count(), 4);
    expectShowingApril2002(w);

    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.mnuRevenir->trigger();
    expectEmptyFile(w, "the return");

    // A click on a command left enabled has nothing to say: the new payslip is the way on.
    EXPECT_TRUE(w.CmdVoir->isEnabled());
    sv.expectMessage(u("Pas de bulletin enregistré !"));
    w.CmdVoir->click();
}

TEST_F(EmptiedListTest, RestoringACopyWithoutPayslipsLeavesAnEmptyFile) {
    keepOnlyYear(live(), "2002");
    makeCopyWithoutPayslips();
    FrmTavelin &w = loadedAndComputed();
    expectShowingApril2002(w);

    restoreCopyWithoutPayslips(w);
    sv.verifyAllShown();
    expectEmptyFile(w, "the restore");
}

namespace {

// The ways a list is left empty, with the rates sheet open over the main panel or closed.
enum class Way {
    ArchivingTheOnlyYear,     // "Archiver une année" of the one year of the base
    ReturnToABaseWithout,     // "Revenir à l'année en cours" from an archive, the base without payslips
    RestoringACopyWithout,    // "Restauration des données" of a copy without payslips
    DeletingTheLast,          // "&Supprimer" of the only payslip (refused with the sheet open)
    ArchivingTheFilteredYear, // the list filtered on a year ("Par année", "Tous"), that year archived
    ReportExitToABaseEmptied, // "&Quitter bilan" once another Tavelin has deleted every payslip
};

struct Emptying {
    const char *name;
    Way way;
    bool sheetOpen;
    bool accessKey; // the new payslip asked by Alt+N rather than by a click
};

void PrintTo(const Emptying &e, std::ostream *os) {
    *os << e.name;
}

const Emptying kEmptyings[] = {
    {"ArchivingTheOnlyYear", Way::ArchivingTheOnlyYear, false, false},
    {"ArchivingTheOnlyYearUnderTheSheet", Way::ArchivingTheOnlyYear, true, true},
    {"ReturnToABaseWithout", Way::ReturnToABaseWithout, false, true},
    {"ReturnToABaseWithoutUnderTheSheet", Way::ReturnToABaseWithout, true, false},
    {"RestoringACopyWithout", Way::RestoringACopyWithout, false, false},
    {"RestoringACopyWithoutUnderTheSheet", Way::RestoringACopyWithout, true, true},
    {"DeletingTheLast", Way::DeletingTheLast, false, true},
    {"ArchivingTheFilteredYear", Way::ArchivingTheFilteredYear, false, true},
    {"ArchivingTheFilteredYearUnderTheSheet", Way::ArchivingTheFilteredYear, true, false},
    {"ReportExitToABaseEmptied", Way::ReportExitToABaseEmptied, false, false},
    {"ReportExitToABaseEmptiedUnderTheSheet", Way::ReportExitToABaseEmptied, true, true},
};

class EmptiedListWayOn : public EmptiedListTest, public ::testing::WithParamInterface<Emptying> {
protected:
    // The list left empty the way `e` says, the sheet opened first when it says so.
    void empty(FrmTavelin &w, const Emptying &e) {
        const auto openSheet = [&] {
            if (!e.sheetOpen)
                return;
            QTest::mouseClick(w.CmdFrame, Qt::LeftButton);
            ASSERT_TRUE(rates::feuilleOuverte(w));
            ASSERT_TRUE(w.FrameTaux->isVisible());
        };
        const auto archive = [&](const char *year) {
            expectArchivingConfirmed(QString::fromLatin1(year));
            sv.expectMessageContaining(u("Année %1 archivée avec succès !").arg(QString::fromLatin1(year)));
            w.mnuArchive->trigger();
        };
        switch (e.way) {
        case Way::ArchivingTheOnlyYear:
            openSheet();
            archive("2002");
            break;
        case Way::ReturnToABaseWithout:
            archive("2002");
            pickInChooser(dataFolder, "Archive_2002.bds");
            w.mnuConsulte->trigger();
            ASSERT_EQ(w.LstDate->count(), 4);
            openSheet();
            sv.expectMessage(u("Retour à l'année en cours réalisé."));
            w.mnuRevenir->trigger();
            break;
        case Way::RestoringACopyWithout:
            makeCopyWithoutPayslips();
            openSheet();
            restoreCopyWithoutPayslips(w);
            break;
        case Way::DeletingTheLast:
            sv.expectMessage(u("Supprimer le bulletin de AVRIL 2002 ?"), Answer::Yes);
            QTest::mouseClick(w.CmdSupprime, Qt::LeftButton);
            break;
        case Way::ReportExitToABaseEmptied: {
            openSheet();
            tv::test::pickInEmployeeList(driver, u("DUPONT  Marie"));
            sv.expectInput(u("Bilan de l'année : "), "2002");
            w.mnuBilan->trigger();
            tv::reports::FrmBilan *bilan = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<tv::reports::FrmBilan *>(top); b && b->isVisible())
                    bilan = b;
            ASSERT_NE(bilan, nullptr);
            SQLite::Database(live().toStdString(), SQLite::OPEN_READWRITE).exec("DELETE FROM \"Bulletin\"");
            bilan->CmdExit->click();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            break;
        }
        case Way::ArchivingTheFilteredYear:
            sv.expectInput(u("Tavelin de l'année :"), "2002");
            sv.expectMessage(u("4  bulletin(s) enregistré(s)"));
            w.mnuanneeT->trigger();
            ASSERT_EQ(w.LstDate->count(), 4);
            openSheet();
            archive("2002");
            break;
        }
        sv.verifyAllShown();
    }

    tv::test::ModalDriver driver;
};

} // namespace

// Whatever leaves the list empty, with the rates sheet open or closed: the empty file shows on the
// main panel, the sheet closed (it would show the rates of no payslip), and the way on is open: a new
// payslip, asked by its button or its access key, for an employee picked in the list, saved and
// shown, the commands of a shown payslip back.
TEST_P(EmptiedListWayOn, ANewPayslipIsMadeWhateverLeftTheListEmpty) {
    const Emptying &e = GetParam();
    if (e.way == Way::DeletingTheLast) {
        keepOnlyYear(live(), "2002");
        SQLite::Database(live().toStdString(), SQLite::OPEN_READWRITE)
            .exec("DELETE FROM \"Bulletin\" WHERE \"Mois\" <> 'AVRIL'");
    } else if (e.way == Way::ArchivingTheFilteredYear) {
        completeAndPrinted(live(), "2003");
    } else {
        keepOnlyYear(live(), "2002");
    }
    FrmTavelin &w = loadedAndComputed();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const int others = e.way == Way::ArchivingTheFilteredYear ? 5 : 0; // the payslips of 2001 and 2003
    ASSERT_NO_FATAL_FAILURE(empty(w, e));

    expectEmptyFile(w, e.name);
    EXPECT_FALSE(rates::feuilleOuverte(w));
    EXPECT_FALSE(w.FrameTaux->isVisible());
    EXPECT_TRUE(w.Frame1->isVisible());
    EXPECT_EQ(w.CmdFrame->caption(), u("&Voir et modifier les taux"));

    // The new payslip: DUPONT picked in the employee list, May 2006. With no payslip listed, the first
    // option of the employee choice is greyed and names no one, as on an empty base; the list filtered
    // comes back whole, its last payslip shown, whose employee that option names.
    QString sameEmployee;
    bool sameEmployeeGreyed = false;
    driver.on(QStringLiteral("FrmChoix"), [&](QWidget *d) {
        auto *choix = static_cast<FrmChoix *>(d);
        sameEmployee = choix->LblSal1->text();
        sameEmployeeGreyed = !choix->Opt1->isEnabled() && !choix->LblSal1->isEnabled();
        choix->Opt2->click();
        QTimer::singleShot(0, choix->cmdChoix, &QPushButton::click);
    });
    tv::test::pickInEmployeeList(driver, u("DUPONT  Marie"));
    sv.expectInput(u("Tavelin de l'année :"), "2006");
    driver.on(
        QStringLiteral("FrmNouveau"),
        [](QWidget *d) {
            auto *nouveau = static_cast<FrmNouveau *>(d);
            nouveau->CboMoisList->setCurrentRow(4); // MAI
            nouveau->CmdExit->click();
        },
        [](QWidget *d) { return static_cast<FrmNouveau *>(d)->LblAnnee->isVisible(); });
    if (e.accessKey)
        QTest::keyClick(w.windowHandle(), Qt::Key_N, Qt::AltModifier);
    else
        QTest::mouseClick(w.CmdNouveau, Qt::LeftButton);
    ASSERT_TRUE(state.NouveauEnCours) << e.name;
    EXPECT_EQ(sameEmployee, others == 0 ? u("le même salarié") : u("O'BRIEN Marie"));
    EXPECT_EQ(sameEmployeeGreyed, others == 0);
    EXPECT_EQ(w.LblNom->text(), u("DUPONT"));
    w.TxtHeure->setText(u("20"));
    w.TxtPrix->setText(u("10"));
    QTest::mouseClick(w.CmdEnrBul, Qt::LeftButton);
    ASSERT_FALSE(state.NouveauEnCours) << e.name;
    sv.verifyAllShown();

    EXPECT_EQ(countIn(live(), "Bulletin"), others + 1);
    ASSERT_EQ(w.LstDate->count(), others + 1);
    EXPECT_EQ(w.FrameDate->text(), u("  MOIS DE MAI 2006  "));
    EXPECT_EQ(w.LblMontant->text(), u("200,00"));
    // The first payslip of a base opens the sheet on its rates; closed, it gives the commands back.
    EXPECT_EQ(rates::feuilleOuverte(w), others == 0);
    if (rates::feuilleOuverte(w)) {
        ASSERT_TRUE(w.CmdFrame->isEnabled());
        QTest::mouseClick(w.CmdFrame, Qt::LeftButton);
    }
    for (QWidget *c : {static_cast<QWidget *>(w.CmdNouveau), static_cast<QWidget *>(w.CmdModifie),
                       static_cast<QWidget *>(w.CmdSupprime), static_cast<QWidget *>(w.CmdImprime),
                       static_cast<QWidget *>(w.CmdFrame)})
        EXPECT_TRUE(c->isEnabled()) << e.name << ": " << c->objectName().toStdString();
    EXPECT_TRUE(w.mnuURSSAF->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, EmptiedListWayOn, ::testing::ValuesIn(kEmptyings),
                         [](const ::testing::TestParamInfo<Emptying> &info) { return std::string(info.param.name); });
