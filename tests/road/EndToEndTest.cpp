// The whole road through the real windows, as a new user takes it on an empty base: the employer
// recorded, a first employee entered through the identity dialog on the new-payslip road, a second
// one through "Salariés > Nouveau ...", a payslip for each (the second with its employee picked in
// the employee list), saved, shown and printed to a PDF whose text is read back. Then the employee
// modified while another employee's payslip is shown, and that payslip printed again.
#include "RoadFixture.h"

#include "common/CheminData.h"
#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/FrmDepart.h"
#include "tavelin/main/MainLoadSteps.h"
#include "platform/BaseExamination.h"
#include "tavelin/main/employees/FrmListe.h"
#include "tavelin/main/employees/FrmSalarie.h"
#include "tavelin/print/FrmCopies.h"

#include "support/EmployeeListPick.h"
#include "support/MainWindowFixture.h"
#include "support/NewPayslipDialogs.h"
#include "support/PdfText.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

using namespace tv::tavelin;
using tv::test::Answer;

namespace {

QString u(const char *s) {
    return QString::fromUtf8(s);
}

class EndToEnd : public tv::test::MainWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        tv::platform::createEmptyBase(state.cheminBase());
        installerCalculBulletin(state);
        frm = std::make_unique<FrmTavelin>(state);
        sv.expectMessageContaining(u("L'enregistrement du premier bulletin vous permettra d'enregistrer votre "
                                     "premier employé."));
        ASSERT_EQ(frm->load(), FrmTavelin::LoadResult::Ready);
        frm->mnuDate->setChecked(false); // no edit-date question at print
        sv.verifyAllShown();
    }

    void recordEmployer() {
        expectEmployerEntry("LEBLANC Anne", "12 rue Haute 75001 Paris", "123 456 789 00012", "", "950Z");
        sv.expectMessageContaining(u("LEBLANC Anne  -  12 rue Haute 75001 Paris"));
        frm->mnuEmployeur->trigger();
    }

    // In the identity dialog prepared for a new employee: "&Nouveau", the boxes typed, "&OK".
    void typeNewEmployee(const QStringList &f) {
        driver.on(QStringLiteral("FrmSalarie"), [f](QWidget *w) {
            auto *d = static_cast<FrmSalarie *>(w);
            QTest::mouseClick(d->CmdNouveau, Qt::LeftButton);
            d->TxtN->setText(f.at(0));
            d->TxtP->setText(f.at(1));
            d->TxtA->setPlainText(f.at(2));
            d->TxtM->setText(f.at(3));
            d->TxtCoef->setText(f.at(4));
            d->TxtSA->setText(f.at(5));
            d->TxtDA->setText(f.at(6));
            QTest::mouseClick(d->CmdExit, Qt::LeftButton);
        });
    }

    void choose(const char *option) { tv::test::answerEmployeeChoice(driver, option); }

    void month(const char *year, int row) { tv::test::answerMonthDialog(driver, sv, year, row); }

    void typePayEntries(const char *hours, const char *price) {
        frm->TxtHeure->setText(QString::fromLatin1(hours));
        frm->TxtPrix->setText(QString::fromLatin1(price));
    }

    // Prints the payslip shown, one copy without preview, to the PDF of the data folder; its text.
    QString printShown(const QString &pdfName) {
        const QString pdf = QDir(state.CheminData).filePath(pdfName);
        QFile::remove(pdf);
        driver.on(QStringLiteral("FrmCopies"), [](QWidget *w) {
            auto *d = static_cast<FrmCopies *>(w);
            d->Opt2->click();
            d->CboNb->setEditText(QStringLiteral("1"));
            d->CmdOK->click();
        });
        // The notice naming the PDF file waits until it is seen.
        driver.on(QStringLiteral("FrmImprime"), [](QWidget *w) { QTest::keyClick(w, Qt::Key_Space); });
        frm->CmdImprime->click();
        EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
        return tv::test::pdfText(pdf);
    }

    tv::test::ModalDriver driver;
};

const QStringList Dupont{"dupont", "marie",     "3 rue des Lilas\n75000 Paris", "2 75 03 75 001 002", "120",
                         "Ménage", "01/02/1998"};
const QStringList Martin{"martin",  "paul",      "8 quai des Etats-Unis\n06000 Nice", "1 70 07 06 555 666", "150",
                         "Cuisine", "01/01/2010"};

} // namespace

TEST_F(EndToEnd, EmployerEmployeesTwoPayslipsSavedShownAndPrinted) {
    recordEmployer();
    EXPECT_TRUE(frm->LblEmployeur->text().startsWith(u("LEBLANC Anne")));

    // The first payslip of the base, for a new employee entered on the road.
    choose("Opt3");
    typeNewEmployee(Dupont);
    month("2004", 2); // MARS
    frm->CmdNouveau->click();
    ASSERT_TRUE(state.NouveauEnCours);
    EXPECT_EQ(frm->LblNom->text(), u("DUPONT"));
    EXPECT_EQ(frm->TxtP[0]->text(), u("12,80")); // the built-in rates
    typePayEntries("151,67", "10");
    frm->CmdEnrBul->click();
    ASSERT_FALSE(state.NouveauEnCours);
    ASSERT_EQ(frm->LstDate->count(), 1);
    EXPECT_TRUE(frm->mnuListeSalaries->isEnabled());

    // A second employee through "Salariés > Nouveau ...", then a payslip picked for him in the list.
    typeNewEmployee(Martin);
    frm->mnuNouveau->trigger();
    choose("Opt2");
    tv::test::pickInEmployeeList(driver, u("MARTIN  Paul"));
    month("2004", 3); // AVRIL
    sv.expectMessage(u("Vérifiez les taux de cotisation pour ce nouveau salarié."));
    frm->CmdNouveau->click();
    ASSERT_TRUE(state.NouveauEnCours);
    EXPECT_EQ(frm->LblNom->text(), u("MARTIN"));
    EXPECT_EQ(frm->LblSecu->text(), u("1 70 07 06 555 666"));
    typePayEntries("20", "12,5");
    frm->CmdEnrBul->click();
    ASSERT_FALSE(state.NouveauEnCours);
    sv.verifyAllShown();

    // Saved and shown: the list holds both, the new payslip is selected and computed.
    ASSERT_EQ(frm->LstDate->count(), 2);
    EXPECT_TRUE(frm->LstDate->currentItem()->text().contains(u("MARTIN")));
    EXPECT_EQ(frm->FrameDate->text(), u("  MOIS DE AVRIL 2004  "));
    EXPECT_EQ(frm->LblMontant->text(), u("250,00")); // 20 hours at 12,50
    const QString brut = frm->LblSalBrut->text();
    const QString net = frm->LblSalNet->text();
    EXPECT_FALSE(brut.isEmpty());
    EXPECT_FALSE(net.isEmpty());

    const QString text = printShown(u("Bulletin MARTIN Paul AVRIL 2004.pdf"));
    for (const QString &piece :
         {u("MOIS de AVRIL 2004"), u("LEBLANC Anne"), u("123 456 789 00012"), u("MARTIN Paul"),
          u("8 quai des Etats-Unis"), u("1 70 07 06 555 666"), u("Cuisine"), u("250,00"), brut, net})
        EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u("DUPONT")));
}

TEST_F(EndToEnd, AnotherEmployeeModifiedWhileAPayslipIsShownLeavesItsPageToItsEmployee) {
    recordEmployer();
    choose("Opt3");
    typeNewEmployee(Dupont);
    month("2004", 2);
    frm->CmdNouveau->click();
    typePayEntries("151,67", "10");
    frm->CmdEnrBul->click();
    typeNewEmployee(Martin);
    frm->mnuNouveau->trigger();
    ASSERT_EQ(frm->LstDate->count(), 1); // DUPONT's payslip shown

    // MARTIN's data changed through "Salariés > Modifier les données d'un salarié".
    driver.on(QStringLiteral("FrmListe"), [this](QWidget *w) {
        auto *liste = static_cast<FrmListe *>(w);
        const int line = liste->CboSalarie->findText(u("MARTIN  Paul"));
        liste->CboSalarie->setCurrentIndex(line);
        emit liste->CboSalarie->activated(line);
        driver.on(QStringLiteral("FrmSalarie"), [](QWidget *d) {
            auto *dialog = static_cast<FrmSalarie *>(d);
            dialog->TxtM->setText(u("1 70 07 06 555 999"));
            QTest::mouseClick(dialog->CmdExit, Qt::LeftButton);
        });
        QTimer::singleShot(0, liste->CmdFerme, &QPushButton::click);
    });
    frm->mnuModifDonnees->trigger();
    EXPECT_EQ(frm->LblSecu->text(), u("2 75 03 75 001 002"));

    const QString text = printShown(u("Bulletin DUPONT Marie MARS 2004.pdf"));
    for (const QString &piece :
         {u("DUPONT Marie"), u("3 rue des Lilas"), u("2 75 03 75 001 002"), u("Ménage"), frm->LblSalBrut->text()})
        EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
    for (const QString &piece : {u("MARTIN"), u("Nice"), u("1 70 07 06"), u("Cuisine")})
        EXPECT_FALSE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
}

namespace {

// An installed program whose data folder was moved away: the empty data base it was shipped with
// became the first installation's data base long ago.
class EndToEndAfterTheDataFolderVanished : public EndToEnd {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        installerCalculBulletin(state);
        vanished = tmp.homeFile(QStringLiteral("Clef/DataCorbane/DataTavelin"));
        ASSERT_TRUE(tv::writeCheminData(tmp.programFolder(), vanished).ok);
    }
    QString vanished;
};

} // namespace

// "Oui" to the vanished folder's question: the set-up and its picker end with an empty data base of
// the current layout, made by the program; the start offers a first payslip, which is saved there.
TEST_F(EndToEndAfterTheDataFolderVanished, AnsweredOuiTheSetUpEndsWithAnEmptyBaseAndAFirstPayslipIsSaved) {
    const QString data = tmp.homeFile(QStringLiteral("DataCorbane/DataTavelin"));
    sv.expectMessageContaining(QStringLiteral("Le répertoire des données enregistré lors de l'installation est "
                                              "introuvable :\n") + vanished,
                               Answer::Yes);
    sv.expectMessageContaining(u("Pour fonctionner sous Linux,"));
    sv.expectMessageContaining(u("Sélectionnez uniquement le répertoire où seront enregistrées"));
    sv.expectFolder(tmp.homeFolder());
    sv.expectMessage(messageBaseVide());
    FrmDepart splash(state, tmp.homeFolder());
    ASSERT_TRUE(splash.load());
    EXPECT_EQ(state.CheminData, data);
    splash.show();
    ASSERT_TRUE(QTest::qWaitFor([&splash] { return splash.mainWindow() && splash.mainWindow()->isVisible(); }));
    FrmTavelin &main = *splash.mainWindow();
    sv.verifyAllShown();
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList{QStringLiteral("Tavelin.mdb")});
    EXPECT_EQ(tv::platform::checkCurrentLayout(state.cheminBase()), std::nullopt);
    EXPECT_TRUE(main.CmdNouveau->isEnabled());
    EXPECT_TRUE(main.mnuEmployeur->isEnabled());

    choose("Opt3");
    typeNewEmployee(Dupont);
    month("2004", 2); // MARS
    main.CmdNouveau->click();
    ASSERT_TRUE(state.NouveauEnCours);
    main.TxtHeure->setText(u("151,67"));
    main.TxtPrix->setText(u("10"));
    main.CmdEnrBul->click();
    EXPECT_FALSE(state.NouveauEnCours);
    ASSERT_EQ(main.LstDate->count(), 1);
    EXPECT_TRUE(main.mnuListeSalaries->isEnabled());
    sv.verifyAllShown();
    SQLite::Database base(state.cheminBase().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(base.execAndGet("SELECT \"Nom\" || ' ' || \"Mois\" || ' ' || \"Annee\" FROM \"Bulletin\"").getString(),
              "DUPONT MARS 2004");
}
