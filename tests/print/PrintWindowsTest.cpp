// The dialogs of printing: the copies dialog and Imprime.ini, the preview window (scroll, zoom view,
// page images Img.bmp / Img.jpg), the printing notice; and the preview's picture against the page
// printed into a PDF.
#include "tavelin/print/FrmCopies.h"
#include "tavelin/print/FrmImprime.h"
#include "tavelin/print/FrmVueAI.h"
#include "tavelin/print/ImprimeIni.h"
#include "tavelin/main/TavelinState.h"

#include "platform/PrintOutput.h"
#include "platform/TwipsPainter.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"
#include "support/PdfText.h"
#include "support/ScriptedServices.h"
#include "support/TempProgramFolder.h"

#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tv::tavelin;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

// A page with a bold title, a table of ruled lines and a filled bar, drawn the way the payslip is.
tv::platform::PrintJob samplePage(int lines = 40) {
    tv::platform::PrintJob job;
    job.documentName = "Essai";
    job.render = [lines](tv::platform::PageSurface &s) {
        tv::platform::TwipsPainter p(s);
        p.setScaleLeft(-400);
        p.setPageBreakMargin(400);
        p.setFontSize(14);
        p.setFontBold(true);
        p.printLine("TAVELIN");
        p.setFontBold(false);
        p.setFontSize(8);
        for (int i = 0; i < lines; ++i) {
            p.print(QStringLiteral("Ligne %1").arg(i));
            p.column(62);
            p.printLine("12,80 %");
            p.line(0, p.currentY, p.scaleWidth() - 800, p.currentY, Qt::black);
        }
        p.box(0, p.currentY, p.scaleWidth() - 800, p.currentY + 150, QColor(100, 100, 100));
    };
    return job;
}

class PrintWindows : public ::testing::Test {
protected:
    void SetUp() override { state.ProgramFolder = tmp.programFolder(); }
    TempProgramFolder tmp;
    ScriptedServices sv;
    TavelinState state;
};

} // namespace

TEST_F(PrintWindows, CopiesDialogKeepsItsChoiceInImprimeIniAndChecksTheCount) {
    {
        FrmCopies d(state);
        EXPECT_TRUE(d.Opt1->isChecked()); // no Imprime.ini: preview first
        EXPECT_EQ(d.Label1->text(), QString::fromUtf8("Nombre de bulletins à imprimer"));
        EXPECT_EQ(d.CboNb->count(), 5);
        EXPECT_EQ(d.CboNb->itemText(2), " 3");
        EXPECT_EQ(d.CboNb->currentText(), " 1");
        d.Opt2->click();
        d.reject();
    }
    EXPECT_EQ(TempProgramFolder::readFile(tmp.programFile("Imprime.ini")), QByteArray("1\r\n"));
    EXPECT_EQ(state.ChoixImpression, 0);
    {
        FrmCopies d(state);
        EXPECT_TRUE(d.Opt2->isChecked());
        d.CboNb->setEditText(" 3");
        d.CmdOK->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(state.NbCopies, 3);
    EXPECT_EQ(state.ChoixImpression, 2);

    // A file that holds no byte opens as if it were missing.
    for (const char *content : {"", "abc\r\n", "300\r\n", "-1\r\n"}) {
        TempProgramFolder::writeFile(tmp.programFile("Imprime.ini"), content);
        EXPECT_EQ(readImprimeIni(state.ProgramFolder), 0) << content;
        FrmCopies d(state);
        EXPECT_TRUE(d.Opt1->isChecked()) << content;
    }

    // Counts: whole numbers from 1 to 99 only.
    const struct {
        const char *text;
        int count;
    } counts[] = {{" 1", 1}, {" 5", 5}, {"12", 12}, {" 99 ", 99}, {"0", 0}, {"100", 0},
                  {"-2", 0}, {"2,5", 0}, {"", 0},    {"deux", 0}, {"99999999999", 0}};
    for (const auto &c : counts)
        EXPECT_EQ(FrmCopies::nombreDeCopies(c.text), c.count) << c.text;
    state.NbCopies = 4;
    FrmCopies d(state);
    d.CboNb->setEditText("0");
    sv.expectMessage(QString::fromUtf8("Le nombre de copies doit être un nombre entier de 1 à 99."));
    d.CmdOK->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(state.NbCopies, 4);
}

TEST_F(PrintWindows, NoticeNamesTheDeviceAndClosesItself) {
    FrmImprime notice("Bureau");
    EXPECT_EQ(notice.LblImprime->text(), "Impression sur\n\nBureau");
    EXPECT_EQ(notice.exec(), QDialog::Accepted); // the timer closed it
}

TEST_F(PrintWindows, PreviewScrollsToTheBottomZoomsAndRemovesItsImages) {
    FrmVueAI vue(state.ProgramFolder);
    EXPECT_EQ(vue.windowTitle(), FrmVueAI::designCaption());
    vue.PctPic1->draw(samplePage());
    // Exactly the A4 page.
    EXPECT_EQ(vue.PctPic1->heightTwips(), 1123 * 15);
    QString jpgDuringShow;
    QSize jpgSize;
    bool bmpLeft = true;
    QTimer::singleShot(0, [&] {
        // The showing makes the page images; it lets pending events run on its way.
        for (int i = 0; i < 500 && vue.ImgZoom->pixmap().isNull(); ++i)
            QTest::qWait(10);
        jpgDuringShow = QFile::exists(vue.FichierJpg) ? vue.FichierJpg : QString();
        jpgSize = QImageReader(vue.FichierJpg).size();
        bmpLeft = QFile::exists(vue.FichierBmp);
        // The largest scroll value shows the last 8355 twips of the page.
        EXPECT_EQ(vue.VScroll1->maximum(), vue.PctPic1->heightTwips() - 8355);
        vue.VScroll1->setValue(vue.VScroll1->maximum());
        EXPECT_EQ(vue.PctPic1->y(), -tv::platform::twipsToPixels(vue.VScroll1->maximum()));
        EXPECT_EQ(vue.PctPic1->y() + vue.PctPic1->height(), vue.PctCont->height());
        // The zoom view brings the page back to its top; closing it keeps it there.
        vue.CmdZ->click();
        EXPECT_EQ(vue.VScroll1->value(), 0);
        EXPECT_FALSE(vue.VScroll1->isEnabled());
        EXPECT_TRUE(vue.Frame->isVisible());
        EXPECT_FALSE(vue.ImgZoom->pixmap().isNull());
        vue.cmdFerme->click();
        EXPECT_TRUE(vue.VScroll1->isEnabled());
        EXPECT_FALSE(vue.Frame->isVisible());
        EXPECT_EQ(vue.VScroll1->value(), 0);
        vue.close();
    });
    vue.exec();
    EXPECT_EQ(jpgDuringShow, tmp.programFile("Img.jpg"));
    EXPECT_EQ(jpgSize, QSize(794, 1123));
    EXPECT_FALSE(bmpLeft);
    EXPECT_FALSE(QFile::exists(tmp.programFile("Img.jpg")));
    EXPECT_FALSE(QFile::exists(tmp.programFile("Img.bmp")));
}
