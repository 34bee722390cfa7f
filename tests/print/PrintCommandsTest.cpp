// The print and preview buttons of the main window, as a user drives them: the employer check, the
// copies dialog and Imprime.ini, the preview and its question, the printing (a PDF in the data
// folder when no printer is installed), the notice, a failing printer, the edit date.
#include "PrintFixture.h"

#include "tavelin/print/FrmCopies.h"
#include "tavelin/print/FrmImprime.h"
#include "tavelin/print/FrmVueAI.h"
#include "tavelin/print/ImprimeIni.h"
#include "tavelin/print/PayslipPrinting.h"

#include "platform/XpButton.h"
#include "support/PdfText.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace tv::tavelin;
using tv::test::ModalScript;
using tv::test::PrintFixture;
using tv::platform::Answer;

namespace {

class PrintCommands : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        frm->mnuDate->setChecked(false);
        show(mars2004);
    }
    QString pdfOfMars() const { return QDir(state.CheminData).filePath("Bulletin DUPONT Marie MARS 2004.pdf"); }

    QString notice;
    std::function<void(FrmImprime &)> recordNotice(bool onPrinter = false) {
        return tv::test::readNotice(&notice, onPrinter);
    }
};

} // namespace

TEST_F(PrintCommands, WithoutPrinterTheDocumentIsAPdfOfTheDataFolderAndTheNoticeNamesIt) {
    ModalScript modals;
    modals.then<FrmCopies>(copies(" 1", true)).then<FrmImprime>(recordNotice());
    frm->CmdImprime->click();
    EXPECT_EQ(modals.pending(), 0);
    ASSERT_TRUE(QFile::exists(pdfOfMars()));
    // The file and its folder, until the user has seen them.
    EXPECT_EQ(notice, QString::fromUtf8("Impression sur\n\nBulletin DUPONT Marie MARS 2004.pdf\n\ndans le dossier\n") +
                          QDir::toNativeSeparators(QDir(state.CheminData).absolutePath()));
    EXPECT_EQ(tv::test::pdfPageCount(pdfOfMars()), 1);
    const QString text = tv::test::pdfText(pdfOfMars());
    // The page shows what the main window shows for the payslip.
    for (const QString &piece : {QStringLiteral("MOIS de MARS 2004"), QStringLiteral("LEBLANC Anne"),
                                 frm->LblSalBrut->text(), frm->LblRetS->text(), QStringLiteral("DUPONT Marie"),
                                 QStringLiteral("Prime de fin de trimestre"), QString::fromUtf8("Ménage")})
        EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
    // The choice is kept for the next time.
    EXPECT_EQ(readImprimeIni(state.ProgramFolder), 1);
}

TEST_F(PrintCommands, TwoCopiesOnADeviceThatCantMakeThemAreTwoPages) {
    ModalScript modals;
    modals.then<FrmCopies>(copies(" 2", true)).then<FrmImprime>(tv::test::readNotice());
    frm->CmdImprime->click();
    EXPECT_EQ(state.NbCopies, 2);
    EXPECT_EQ(tv::test::pdfPageCount(pdfOfMars()), 2);
    EXPECT_EQ(tv::test::pdfText(pdfOfMars()).count("TAVELIN"), 2);
}

TEST_F(PrintCommands, OnAPrinterTheNoticeNamesItAndAFailureIsToldWithoutNotice) {
    sv.setPrinter("Bureau");
    {
        ModalScript modals;
        modals.then<FrmCopies>(copies(" 3", true)).then<FrmImprime>(recordNotice(true));
        frm->CmdImprime->click();
    }
    EXPECT_EQ(notice, "Impression sur\n\nBureau");
    ASSERT_EQ(sv.printedJobs().size(), 1);
    EXPECT_EQ(sv.printedJobs().at(0).copies, 3);
    EXPECT_EQ(sv.printedJobs().at(0).documentName, "Bulletin DUPONT Marie MARS 2004");

    sv.setPrinterFailure(QString::fromUtf8("L'imprimante « Bureau » ne répond pas."));
    sv.expectMessage(QString::fromUtf8("L'imprimante « Bureau » ne répond pas.\n\nRien n'a été imprimé."));
    ModalScript modals;
    modals.then<FrmCopies>(copies(" 1", true));
    frm->CmdImprime->click();
    EXPECT_EQ(sv.messages().last().icon, tv::platform::Icon::Critical);
}

TEST_F(PrintCommands, CancelAndNoPrintNothing) {
    {
        ModalScript modals;
        modals.then<FrmCopies>([](FrmCopies &d) {
            d.Opt2->click(); // kept even when the dialog is cancelled
            d.CmdAnnule->click();
        });
        frm->CmdImprime->click();
    }
    EXPECT_EQ(state.ChoixImpression, 0);
    EXPECT_EQ(readImprimeIni(state.ProgramFolder), 1);

    // The next opening selects the direct printing; preview chosen, then "Non".
    sv.expectMessage("Imprimer, maintenant ?", Answer::No);
    bool directSelected = false;
    ModalScript modals;
    modals.then<FrmCopies>([&](FrmCopies &d) {
        directSelected = d.Opt2->isChecked();
        d.Opt1->click();
        d.CmdOK->click();
    });
    modals.then<FrmVueAI>([](FrmVueAI &v) { v.close(); });
    frm->CmdImprime->click();
    EXPECT_TRUE(directSelected);
    EXPECT_TRUE(sv.printedJobs().isEmpty());
    EXPECT_FALSE(QFile::exists(pdfOfMars()));
    EXPECT_EQ(readImprimeIni(state.ProgramFolder), 0);
}

TEST_F(PrintCommands, PreviewThenYesPrintsTheSamePage) {
    sv.expectMessage("Imprimer, maintenant ?", Answer::Yes);
    QString caption;
    QImage previewed;
    ModalScript modals;
    modals.then<FrmCopies>(copies(" 1", false))
        .then<FrmVueAI>([&](FrmVueAI &v) {
            caption = v.windowTitle();
            previewed = v.PctPic1->image();
            v.close();
        })
        .then<FrmImprime>(tv::test::readNotice());
    frm->CmdImprime->click();
    EXPECT_EQ(caption, FrmVueAI::designCaption());
    EXPECT_EQ(previewed.size(), QSize(794, 1123));
    EXPECT_TRUE(QFile::exists(pdfOfMars()));
}

TEST_F(PrintCommands, NoEmployerMeansTheEmployerCommandAndNothingPrinted) {
    state.NomEmployeur.clear();
    int employerCommand = 0;
    QObject::connect(frm->mnuEmployeur, &QAction::triggered, [&] { ++employerCommand; });
    sv.expectMessage(QString::fromUtf8("Vous devez renseigner les coordonnées de l'employeur !"));
    sv.expectMessage(QString::fromUtf8("Enregistrer vos nom et adresse pour l'impression du bulletin ?"), Answer::No);
    frm->CmdImprime->click();
    EXPECT_EQ(employerCommand, 1);
    EXPECT_EQ(sv.messages().at(0).icon, tv::platform::Icon::Critical);
    EXPECT_TRUE(sv.printedJobs().isEmpty());
}

TEST_F(PrintCommands, PreviewButtonShowsThePageAndRefusesWhileEditing) {
    QString caption;
    {
        ModalScript modals;
        modals.then<FrmVueAI>([&](FrmVueAI &v) {
            caption = v.windowTitle();
            v.close();
        });
        frm->CmdVoir->click();
    }
    EXPECT_EQ(caption, "   Voir le bulletin ...");
    EXPECT_TRUE(sv.printedJobs().isEmpty());

    frm->CmdModifie->setEnabled(false);
    sv.expectMessage(QString::fromUtf8("Un bulletin ne peut être vu s'il est en cours de création, ou de modification."));
    frm->CmdVoir->click();
    frm->CmdModifie->setEnabled(true);
    frm->CmdNouveau->setEnabled(false);
    frm->CmdEnrBul->setEnabled(true);
    sv.expectMessage(QString::fromUtf8("Un bulletin ne peut être vu s'il est en cours de création, ou de modification."));
    frm->CmdVoir->click();
}

TEST_F(PrintCommands, PreviewOfAnEmptyBaseSaysThereIsNoPayslip) {
    for (const char *month : {"MARS 2004", "JUIN 2001"}) {
        sv.expectMessage(QString::fromUtf8("Supprimer le bulletin de %1 ?").arg(QLatin1String(month)), Answer::Yes);
        frm->CmdSupprime->click();
    }
    ASSERT_EQ(frm->LstDate->count(), 0);
    sv.expectMessage(QStringLiteral("Pas de bulletin enregistré !"));
    frm->CmdVoir->click();
    sv.verifyAllShown();
}

TEST_F(PrintCommands, TheEditDateIsCheckedStoredOnceAndPrintedAsStored) {
    frm->mnuDate->setChecked(true);
    state.Options.PositionDateEdition = 0;
    sv.setToday(QDate(2004, 3, 31));
    const QString prompt = QString::fromUtf8("La date choisie sera mémorisée et ne pourra plus être changée.\n\n"
                                             "Cliquez sur 'Annuler' pour ne pas imprimer, ni mémoriser, la date.");
    // Cancel: nothing stored, no date printed; the next drawing asks again.
    sv.expectInput(prompt, "");
    {
        ModalScript modals;
        modals.then<FrmVueAI>([](FrmVueAI &v) { v.close(); });
        frm->CmdVoir->click();
    }
    EXPECT_EQ(sv.inputs().at(0).title, QString::fromUtf8("Date d'édition du bulletin"));
    EXPECT_EQ(sv.inputs().at(0).defaultText, "31/03/2004");
    EXPECT_EQ(storedEditDate(mars2004), "");

    // A wrong date is told and asked again; the right one is stored and printed.
    sv.expectInput(prompt, "31/02/2004");
    sv.expectMessageContaining(QString::fromUtf8("« 31/02/2004 » n'est pas une date."));
    sv.expectInput(prompt, "01/04/2004");
    {
        ModalScript modals;
        modals.then<FrmCopies>(copies(" 1", true)).then<FrmImprime>(tv::test::readNotice());
        frm->CmdImprime->click();
    }
    EXPECT_EQ(storedEditDate(mars2004), "01/04/2004");
    EXPECT_EQ(frm->LblEdite->text(), "01/04/2004");
    EXPECT_TRUE(tv::test::pdfText(pdfOfMars()).contains(QString::fromUtf8("Edité pour Paiement le 01/04/2004")));

    // Printed again: nothing asked, the stored date printed.
    QFile::remove(pdfOfMars());
    ModalScript modals;
    modals.then<FrmCopies>(copies(" 1", true)).then<FrmImprime>(tv::test::readNotice());
    frm->CmdImprime->click();
    EXPECT_TRUE(tv::test::pdfText(pdfOfMars()).contains(QString::fromUtf8("Edité pour Paiement le 01/04/2004")));
}

TEST_F(PrintCommands, APayslipOf2001PrintsFrancsAndEuros) {
    show(juin2001);
    ModalScript modals;
    modals.then<FrmCopies>(copies(" 1", true)).then<FrmImprime>(tv::test::readNotice());
    frm->CmdImprime->click();
    const QString pdf = QDir(state.CheminData).filePath("Bulletin DUPONT Marie JUIN 2001.pdf");
    const QString text = tv::test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QRegularExpression("heures +à +10,00 +Francs"))) << text.toStdString();
    EXPECT_TRUE(text.contains(frm->LblRetS->text().simplified())) << "[" << frm->LblRetS->text().toStdString() << "]";
    EXPECT_TRUE(text.contains(QRegularExpression("NET IMPOSABLE : +[0-9]+,[0-9]{2} +Francs")));
    EXPECT_TRUE(text.contains(QRegularExpression("\n +[0-9]+,[0-9]{2} Euros")));
}

TEST_F(PrintCommands, ThePrintThatStoresTheEditDateIsTheSameAsTheNext) {
    frm->mnuDate->setChecked(true);
    state.Options.PositionDateEdition = 1;
    sv.expectInput(QString::fromUtf8("La date choisie sera mémorisée et ne pourra plus être changée.\n\n"
                                     "Cliquez sur 'Annuler' pour ne pas imprimer, ni mémoriser, la date."),
                   "01/04/2004");
    const auto print = [&] {
        QFile::remove(pdfOfMars());
        ModalScript modals;
        modals.then<FrmCopies>(copies(" 1", true)).then<FrmImprime>(tv::test::readNotice());
        frm->CmdImprime->click();
        return tv::test::pdfText(pdfOfMars());
    };
    const QString first = print();
    EXPECT_EQ(frm->TxtRDS->text(), "0,50");
    EXPECT_EQ(frm->TxtP[0]->text(), "12,80");
    const QString second = print();
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first.contains(QRegularExpression("0,50 +%"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QRegularExpression("12,80 +%"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QString::fromUtf8("Edité pour Paiement le 01/04/2004")));
    // Only the date was stored: the shown texts did not go into the record.
    EXPECT_EQ(storedEditDate(mars2004), "01/04/2004");
    EXPECT_EQ(storedText(mars2004, tv::bulletin::Indemnites), "12,5");
}

// The data folder gone (moved, its drive unplugged): "Imprimer" and "Voir bulletin" say so at once,
// as the other commands do, and ask nothing (no edit date, no copies); the folder back, they work.
TEST_F(PrintCommands, WithTheDataFolderGoneThePrintAndThePreviewSayItAtOnce) {
    frm->mnuDate->setChecked(true); // the edit date, not yet fixed, would be asked
    const QString folder = state.CheminData;
    const QString elsewhere = folder + QStringLiteral("-ailleurs");
    for (tv::platform::XpButton *button : {frm->CmdImprime, frm->CmdVoir}) {
        SCOPED_TRACE(button->text().toStdString());
        ASSERT_TRUE(QDir().rename(folder, elsewhere));
        sv.expectMessageContaining(QString::fromUtf8("Le répertoire des données, qui contient la base de données"));
        {
            ModalScript none; // the copies dialog or the preview would fail the test
            button->click();
        }
        sv.verifyAllShown();
        ASSERT_TRUE(QDir().rename(elsewhere, folder));
        ASSERT_EQ(sv.messages().size(), 1) << sv.messageTexts().join('|').toStdString();
        EXPECT_EQ(sv.messages().at(0).icon, tv::platform::Icon::Critical);
        EXPECT_TRUE(sv.messages().at(0).text.contains(QString::fromUtf8("Rien n'a été fait ni enregistré")));
        EXPECT_TRUE(sv.inputs().isEmpty());
        EXPECT_TRUE(sv.printedJobs().isEmpty());
        EXPECT_EQ(storedEditDate(mars2004), "");
        sv.clearRecords();
    }

    sv.expectInput(QString::fromUtf8("La date choisie sera mémorisée et ne pourra plus être changée.\n\n"
                                     "Cliquez sur 'Annuler' pour ne pas imprimer, ni mémoriser, la date."),
                   "01/04/2004");
    ModalScript modals;
    modals.then<FrmCopies>(copies(" 1", true)).then<FrmImprime>(tv::test::readNotice());
    frm->CmdImprime->click();
    EXPECT_EQ(storedEditDate(mars2004), "01/04/2004");
    EXPECT_TRUE(QFile::exists(pdfOfMars()));
}

// The ordinary payslip and the leave payslip of one month: each printed to a PDF file of its own,
// the leave payslip's named as such, each holding its own figures; printing one again replaces its
// own file only.
TEST_F(PrintCommands, TheTwoPayslipsOfAMonthAreKeptInTwoPdfFilesEachWithItsOwnFigures) {
    namespace b = tv::bulletin;
    Fields leave = payslip("2004", "MARS");
    leave[b::Conges] = tv::platform::FieldValue::boolean(true);
    leave[b::Heure] = n("21");
    leave[b::HeureS] = n("0");
    leave[b::HeuresCP] = "21";
    const qint64 conges = add(QString::fromUtf8(tv::tables::Bulletin), leave);
    tv::tavelin::Remplit_Liste(*frm, state);

    // The leave payslip first: the ordinary one printed next must not replace its file.
    const PrintedPayslip leavePrint = print(conges);
    const PrintedPayslip ordinaryPrint = print(mars2004);
    EXPECT_EQ(leavePrint.file, dataFile(QString::fromUtf8("Bulletin DUPONT Marie MARS 2004 congés payés.pdf")));
    EXPECT_EQ(ordinaryPrint.file, pdfOfMars());
    ASSERT_NE(leavePrint.brut, ordinaryPrint.brut);
    for (const auto &[mine, other] : {std::pair(leavePrint, ordinaryPrint), std::pair(ordinaryPrint, leavePrint)}) {
        SCOPED_TRACE(mine.file.toStdString());
        const QString text = tv::test::pdfText(mine.file);
        EXPECT_TRUE(text.contains(QStringLiteral("MOIS de MARS 2004")));
        EXPECT_TRUE(text.contains(mine.brut)) << text.toStdString();
        EXPECT_TRUE(text.contains(mine.net)) << text.toStdString();
        EXPECT_FALSE(text.contains(other.brut)) << text.toStdString();
    }

    // Printed again: the leave payslip replaces its own file, the ordinary one's stays as it was.
    QFile ordinaryFile(ordinaryPrint.file);
    ASSERT_TRUE(ordinaryFile.open(QIODevice::ReadOnly));
    const QByteArray ordinaryBytes = ordinaryFile.readAll();
    ordinaryFile.close();
    EXPECT_EQ(print(conges).file, leavePrint.file);
    ASSERT_TRUE(ordinaryFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(ordinaryFile.readAll(), ordinaryBytes);
    EXPECT_EQ(QDir(state.CheminData).entryList({QStringLiteral("*.pdf")}).size(), 2);
}

// Two employees of the same name (a data base of the former version could hold both): their
// payslips of one month are told apart by the social-security number stored with each, which names
// the file of the second one printed; printed again, each replaces its own file.
TEST_F(PrintCommands, TwoEmployeesOfTheSameNameKeepAFileEach) {
    const auto [premiere, seconde] = namesakesOfAvril("2 75 03 75 001 002", "1 80 01 75 002 003");

    const QString plain = dataFile(QStringLiteral("Bulletin DUPONT Marie AVRIL 2004.pdf"));
    const QString numbered = dataFile(QStringLiteral("Bulletin DUPONT Marie (1 80 01 75 002 003) AVRIL 2004.pdf"));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const PrintedPayslip a = print(premiere);
        const PrintedPayslip c = print(seconde);
        EXPECT_EQ(a.file, plain);
        EXPECT_EQ(c.file, numbered);
        ASSERT_NE(a.brut, c.brut);
        EXPECT_TRUE(tv::test::pdfText(a.file).contains(a.brut));
        EXPECT_TRUE(tv::test::pdfText(c.file).contains(c.brut));
        EXPECT_FALSE(tv::test::pdfText(a.file).contains(c.brut));
    }
    EXPECT_EQ(QDir(state.CheminData).entryList({QStringLiteral("*.pdf")}).size(), 2);
}
