// The annual summary's "&Imprimer" as a user drives it: the shared copies dialog and printing notice,
// the PDF file written in the data folder when no printer is installed, and its refusals.

#include "ReportWindowsFixture.h"
#include "print/PrintScript.h"

#include "tavelin/print/FrmCopies.h"
#include "tavelin/print/FrmImprime.h"
#include "tavelin/reports/FrmBilan.h"

#include "platform/XpButton.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tv::test::reports {
namespace {

using tv::reports::FrmBilan;
using tv::tavelin::FrmCopies;
using tv::tavelin::FrmImprime;

class BilanPrintCommand : public ReportWindowsFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ReportWindowsFixture::SetUp());
        ASSERT_TRUE(programFolder.isValid());
        state.ProgramFolder = programFolder.path(); // Imprime.ini
    }
    void TearDown() override {
        if (FrmBilan *w = topLevel<FrmBilan>())
            w->CmdExit->click();
    }

    // The summary of `year` for the employee picked, shown.
    FrmBilan *openSummary(const char *year) {
        sv.expectInput(QStringLiteral("Bilan de l'année : "), QString::fromLatin1(year));
        frm->mnuBilan->trigger();
        return topLevel<FrmBilan>();
    }

    // "&Imprimer", one copy printed directly, the notice read.
    void printDirectly(FrmBilan &w, QString *notice = nullptr) {
        ModalScript modals;
        modals
            .then<FrmCopies>([](FrmCopies &d) {
                d.Opt2->click();
                d.CmdOK->click();
            })
            .then<FrmImprime>(readNotice(notice));
        w.CmdPrint->click();
    }

    QTemporaryDir programFolder;
};

} // namespace

// The data folder gone: the summary's "&Imprimer" says so at once, as the main window's commands do,
// and opens nothing; the folder back, it prints.
TEST_F(BilanPrintCommand, WithTheDataFolderGoneItSaysItAtOnce) {
    FrmBilan *w = openSummary("2005");
    ASSERT_NE(w, nullptr);
    const QString folder = dir.path();
    const QString elsewhere = folder + QStringLiteral("-ailleurs");
    ASSERT_TRUE(QDir().rename(folder, elsewhere));
    sv.expectMessageContaining(QString::fromUtf8("Le répertoire des données, qui contient la base de données"));
    {
        ModalScript none; // the copies dialog would fail the test
        w->CmdPrint->click();
    }
    sv.verifyAllShown();
    ASSERT_TRUE(QDir().rename(elsewhere, folder));
    ASSERT_EQ(sv.messages().size(), 1) << sv.messageTexts().join('|').toStdString();
    EXPECT_TRUE(sv.printedJobs().isEmpty());
    EXPECT_TRUE(w->isVisible());

    printDirectly(*w);
    ASSERT_EQ(sv.printedJobs().size(), 1);
    EXPECT_TRUE(QFile::exists(sv.printedJobs().at(0).pdfFile));
}

// The printed summary is a PDF file of its own: printed again it replaces that file; a file under its
// name that holds something else (here another program's document) is kept, and the summary goes to
// a numbered name.
TEST_F(BilanPrintCommand, ThePrintedSummaryReplacesOnlyItsOwnFile) {
    const QString plain = QDir(state.CheminData).filePath(QStringLiteral("Bilan 2005 DURAND Anne.pdf"));
    QFile foreign(plain);
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("%PDF-1.4\n% a letter to Anne DURAND, written with another program\n");
    foreign.close();

    FrmBilan *w = openSummary("2005");
    ASSERT_NE(w, nullptr);
    QString said;
    printDirectly(*w, &said);
    const QString numbered = QDir(state.CheminData).filePath(QStringLiteral("Bilan 2005 DURAND Anne (2).pdf"));
    EXPECT_EQ(said.section(QLatin1Char('\n'), 2, 2), QStringLiteral("Bilan 2005 DURAND Anne (2).pdf"));
    EXPECT_TRUE(pdfText(numbered).contains(QStringLiteral("11062,07")));
    ASSERT_TRUE(foreign.open(QIODevice::ReadOnly));
    EXPECT_TRUE(foreign.readAll().contains("another program"));
    foreign.close();

    // Printed again: its own file replaced, nothing more.
    ASSERT_TRUE(QFile::remove(numbered));
    printDirectly(*w, &said);
    EXPECT_EQ(said.section(QLatin1Char('\n'), 2, 2), QStringLiteral("Bilan 2005 DURAND Anne (2).pdf"));
    printDirectly(*w, &said);
    EXPECT_EQ(said.section(QLatin1Char('\n'), 2, 2), QStringLiteral("Bilan 2005 DURAND Anne (2).pdf"));
    EXPECT_EQ(QDir(state.CheminData).entryList({QStringLiteral("*.pdf")}).size(), 2);
}

} // namespace tv::test::reports
