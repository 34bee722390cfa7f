// The PDF file of a payslip follows the payslip, printed with no printer installed, as a user goes
// about it: the payslip of a month deleted and made again is printed over the month's file; a
// payslip turned into the leave payslip of its month, and back, leaves no file under its earlier
// name; two employees of the same name keep a file each; a file of an older print and a file put
// there by hand are never taken for another payslip's. Each file is read back with pdftotext.
#include "PrintFixture.h"

#include "tavelin/main/road/FrmMess.h"

#include "platform/PrintOutput.h"
#include "support/ModalDriver.h"
#include "support/NewPayslipDialogs.h"
#include "support/PdfText.h"
#include "support/Utf8.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace tv::tavelin;
using tv::test::Answer;
using tv::test::u;

namespace {

class PrintedFiles : public tv::test::PrintFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PrintFixture::SetUp());
        frm->mnuDate->setChecked(false); // no edit-date question at print
    }

    // The payslip shown.
    qint64 shown() const { return indexOfLine(*frm, frm->LstDate->currentRow()); }

    // "Nouveau bulletin" for the employee shown ("le même salarié"), of the month at `monthRow` of the
    // month list in `annee`, with `heures` hours typed, "Enregistrer": the new payslip.
    qint64 newPayslip(const char *annee, int monthRow, const char *heures) {
        tv::test::answerEmployeeChoice(driver, "Opt1");
        tv::test::answerMonthDialog(driver, sv, annee, monthRow);
        frm->CmdNouveau->click();
        EXPECT_TRUE(state.NouveauEnCours);
        frm->TxtHeure->setText(QString::fromLatin1(heures));
        // The comment editor, when its menu entry asks for it: the comment kept as it is.
        if (frm->mnuMess->isChecked())
            driver.on(QStringLiteral("FrmMess"), [](QWidget *w) { static_cast<FrmMess *>(w)->CmdQuitEnr->click(); });
        frm->CmdEnrBul->click();
        EXPECT_FALSE(state.NouveauEnCours);
        return shown();
    }

    // "Supprimer", "Oui", for the payslip shown: its question names `moisAnnee`.
    void deleteShown(const char *moisAnnee) {
        sv.expectMessage(u("Supprimer le bulletin de %1 ?").arg(QString::fromLatin1(moisAnnee)), Answer::Yes);
        frm->CmdSupprime->click();
    }

    // "Modifier bulletin" on the payslip shown: "Congés payés" ticked with `heuresConges` hours of
    // leave, or unticked (nullptr), `heures` hours worked, "Enregistrer".
    void modifyShown(const char *heuresConges, const char *heures) {
        frm->CmdModifie->click();
        ASSERT_TRUE(state.ModifEnCours);
        if (frm->ChkCP->isChecked() != (heuresConges != nullptr))
            QTest::mouseClick(frm->ChkCP, Qt::LeftButton);
        if (heuresConges)
            frm->TxtHCP->setText(QString::fromLatin1(heuresConges));
        frm->TxtHeure->setText(QString::fromLatin1(heures));
        frm->CmdEnrMod->click();
        ASSERT_FALSE(state.ModifEnCours);
    }

    // The PDF files of the data folder, by name.
    QStringList pdfFiles() const {
        return QDir(state.CheminData).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    // The file holds this print's figures and none of `earlier`'s.
    static void holds(const PrintedPayslip &print, const QString &heading, const PrintedPayslip &earlier = {}) {
        SCOPED_TRACE(print.file.toStdString());
        const QString text = tv::test::pdfText(print.file);
        EXPECT_TRUE(text.contains(heading)) << text.toStdString();
        EXPECT_TRUE(text.contains(print.net)) << print.net.toStdString() << "\n" << text.toStdString();
        if (!earlier.net.isEmpty()) {
            EXPECT_NE(earlier.net, print.net);
            EXPECT_FALSE(text.contains(earlier.net)) << earlier.net.toStdString() << "\n" << text.toStdString();
        }
    }

    tv::test::ModalDriver driver;
};

} // namespace

// DECEMBRE 2003 printed, deleted, made again with other hours and printed: the month's file holds the
// new payslip, under the month's plain name (no other employee of the name has payslips), and no
// other file of the month is left.
TEST_F(PrintedFiles, APayslipDeletedAndMadeAgainIsPrintedOverTheMonthsFile) {
    show(mars2004);
    const qint64 first = newPayslip("2003", 11, "70");
    EXPECT_EQ(storedText(first, tv::bulletin::MatriculeSal), u("2 75 03 75 001 002"));
    const PrintedPayslip before = print(first);
    const QString month = dataFile(u("Bulletin DUPONT Marie DECEMBRE 2003.pdf"));
    EXPECT_EQ(before.file, month);

    deleteShown("DECEMBRE 2003");
    ASSERT_EQ(storedText(first, tv::bulletin::Nom), u("<none>"));
    show(mars2004);
    const qint64 again = newPayslip("2003", 11, "61");
    ASSERT_NE(again, first);
    const PrintedPayslip after = print(again);
    EXPECT_EQ(after.file, month);
    holds(after, u("MOIS de DECEMBRE 2003"), before);
    EXPECT_EQ(pdfFiles(), QStringList{u("Bulletin DUPONT Marie DECEMBRE 2003.pdf")});
}

// MARS 2004 printed, modified into the leave payslip of its month and printed, then back into the
// ordinary payslip and printed: each print leaves the one file of what the payslip now is, with its
// figures; the file under the earlier name is gone. A file the user put under the ordinary name is
// never replaced nor removed: the ordinary payslip then takes the name numbered.
TEST_F(PrintedFiles, APayslipTurnedIntoTheLeavePayslipAndBackLeavesNoFileUnderItsEarlierName) {
    const QString ordinary = dataFile(u("Bulletin DUPONT Marie MARS 2004.pdf"));
    const QString leave = dataFile(u("Bulletin DUPONT Marie MARS 2004 congés payés.pdf"));
    const PrintedPayslip first = print(mars2004);
    EXPECT_EQ(first.file, ordinary);

    show(mars2004);
    modifyShown("8", "52,5");
    const PrintedPayslip asLeave = print(mars2004);
    EXPECT_EQ(asLeave.file, leave);
    holds(asLeave, u("MOIS de MARS 2004"), first);
    EXPECT_EQ(pdfFiles(), QStringList{u("Bulletin DUPONT Marie MARS 2004 congés payés.pdf")});

    QFile userFile(ordinary);
    ASSERT_TRUE(userFile.open(QIODevice::WriteOnly));
    userFile.write("%PDF-1.4\n% the user's own copy\n");
    userFile.close();
    show(mars2004);
    modifyShown(nullptr, "100");
    const PrintedPayslip asOrdinary = print(mars2004);
    EXPECT_EQ(asOrdinary.file, dataFile(u("Bulletin DUPONT Marie MARS 2004 (2).pdf")));
    holds(asOrdinary, u("MOIS de MARS 2004"), asLeave);
    EXPECT_EQ(pdfFiles(),
              (QStringList{u("Bulletin DUPONT Marie MARS 2004 (2).pdf"), u("Bulletin DUPONT Marie MARS 2004.pdf")}));
    ASSERT_TRUE(userFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(userFile.readAll(), QByteArray("%PDF-1.4\n% the user's own copy\n"));
}

// Two employees of the same name, neither with a social-security number, each with a payslip of
// AVRIL 2004 (a base of the former version could hold them): each payslip keeps a file of its own,
// printed again as often as may be. Once one is deleted, the other's file is the month's.
TEST_F(PrintedFiles, TwoEmployeesOfTheSameNameWithoutNumbersKeepAFileEach) {
    const auto [premiere, seconde] = namesakesOfAvril(nullptr, nullptr);

    const QString plain = dataFile(u("Bulletin DUPONT Marie AVRIL 2004.pdf"));
    const QString numbered = dataFile(u("Bulletin DUPONT Marie AVRIL 2004 (2).pdf"));
    PrintedPayslip a, c;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        a = print(premiere);
        c = print(seconde);
        EXPECT_EQ(a.file, plain);
        EXPECT_EQ(c.file, numbered);
        holds(a, u("MOIS de AVRIL 2004"), c);
        holds(c, u("MOIS de AVRIL 2004"), a);
    }

    show(premiere);
    deleteShown("AVRIL 2004");
    const PrintedPayslip alone = print(seconde);
    EXPECT_EQ(alone.file, plain);
    holds(alone, u("MOIS de AVRIL 2004"), a);
    EXPECT_FALSE(QFile::exists(numbered));
}

// Two employees of the same name, each with a payslip of AVRIL 2004 under their own social-security
// number: the second printed takes the name with its number. Once the other employee has no payslip
// left, the name with the number is no longer given: the payslip goes to the next name free (the
// month's file stays the other employee's), and its file under the name with the number is removed.
TEST_F(PrintedFiles, TheNameWithTheNumberLastsAsLongAsTheOtherEmployeeHasPayslips) {
    const auto [premiere, seconde] = namesakesOfAvril("2 75 03 75 001 002", "1 80 01 75 002 003");

    const PrintedPayslip a = print(premiere);
    const PrintedPayslip c = print(seconde);
    EXPECT_EQ(a.file, dataFile(u("Bulletin DUPONT Marie AVRIL 2004.pdf")));
    EXPECT_EQ(c.file, dataFile(u("Bulletin DUPONT Marie (1 80 01 75 002 003) AVRIL 2004.pdf")));

    show(premiere);
    deleteShown("AVRIL 2004");
    const PrintedPayslip alone = print(seconde);
    EXPECT_EQ(alone.file, dataFile(u("Bulletin DUPONT Marie AVRIL 2004 (2).pdf")));
    holds(alone, u("MOIS de AVRIL 2004"), a);
    holds(a, u("MOIS de AVRIL 2004"), c);
    EXPECT_EQ(pdfFiles(),
              (QStringList{u("Bulletin DUPONT Marie AVRIL 2004 (2).pdf"), u("Bulletin DUPONT Marie AVRIL 2004.pdf")}));
}

// A file an older print made carries a key that named its payslip's record: printed again, the
// payslip of that record replaces it; the file of a payslip since deleted is kept as it is, and the
// payslip of the month goes to the next name.
TEST_F(PrintedFiles, AFileOfAnOlderPrintIsReplacedOnlyByThePayslipOfItsRecord) {
    const struct {
        const char *what;
        bool sameRecord;
        const char *expected;
    } cases[] = {
        {"its own payslip's", true, "Bulletin DUPONT Marie MARS 2004.pdf"},
        {"a payslip since deleted", false, "Bulletin DUPONT Marie MARS 2004 (2).pdf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &file : pdfFiles())
            ASSERT_TRUE(QFile::remove(dataFile(file)));
        // As the older prints named the payslip's file: its record in its key.
        tv::platform::PrintJob older;
        older.documentName = u("Bulletin DUPONT Marie MARS 2004");
        older.documentKey = u("Bulletin\n%1\nDUPONT\nMarie\n\n2004\nMARS\n0").arg(c.sameRecord ? mars2004 : 999);
        older.render = [](tv::platform::PageSurface &) {};
        const QString plain = dataFile(u("Bulletin DUPONT Marie MARS 2004.pdf"));
        ASSERT_TRUE(tv::platform::writePdf(plain, older).printed);
        QFile olderFile(plain);
        ASSERT_TRUE(olderFile.open(QIODevice::ReadOnly));
        const QByteArray olderBytes = olderFile.readAll();
        olderFile.close();

        const PrintedPayslip p = print(mars2004);
        EXPECT_EQ(p.file, dataFile(u(c.expected)));
        holds(p, u("MOIS de MARS 2004"));
        if (!c.sameRecord) {
            ASSERT_TRUE(olderFile.open(QIODevice::ReadOnly));
            EXPECT_EQ(olderFile.readAll(), olderBytes);
            olderFile.close();
        }
    }
}
