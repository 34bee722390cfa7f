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

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>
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
        // Every caption whole in its control, the controls within the dialog.
        for (QRadioButton *o : {d.Opt1, d.Opt2}) {
            EXPECT_GE(o->width(), o->sizeHint().width()) << o->text().toStdString();
            EXPECT_TRUE(d.Pct->rect().contains(o->geometry())) << o->text().toStdString();
        }
        EXPECT_FALSE(d.Opt1->geometry().intersects(d.Opt2->geometry()));
        EXPECT_LE(QFontMetrics(d.Label1->font()).horizontalAdvance(d.Label1->text()), d.Label1->width());
        EXPECT_LE(d.Label1->geometry().right(), d.CboNb->geometry().left());
        EXPECT_TRUE(d.rect().contains(d.Pct->geometry()));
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

// A PDF file written in place of a printer: the notice names the file and its folder and waits for
// the user, whatever the timer; a key or a click closes it, a key held from the window before or a
// modifier alone does not.
TEST_F(PrintWindows, NoticeOfAFileWaitsUntilTheUserHasSeenIt) {
    const QString folder = QDir::temp().filePath("DataCorbane/DataTavelin");
    const QString path = folder + "/Bilan 2005 DUPONT Marie.pdf";
    struct Case {
        const char *what;
        std::function<void(QWidget *)> act;
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](QWidget *w) { QTest::keyClick(w, k, m); };
    };
    const Case cases[] = {
        {"space", key(Qt::Key_Space)},
        {"return", key(Qt::Key_Return)},
        {"escape", key(Qt::Key_Escape)},
        {"letter", key(Qt::Key_A)},
        {"click", [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10)); }},
    };
    for (const Case &c : cases) {
        FrmImprime notice(path, true);
        EXPECT_EQ(notice.LblImprime->accessibleName(),
                  QString::fromUtf8("Impression sur\n\nBilan 2005 DUPONT Marie.pdf\n\ndans le dossier\n") +
                      QDir::toNativeSeparators(folder));
        EXPECT_TRUE(notice.LblSuite->isVisibleTo(&notice));
        bool openAfterWait = false, openAfterHeldKeys = false;
        QTimer::singleShot(50, &notice, [&] { // many times the notice's timer in the tests
            openAfterWait = notice.isVisible();
            QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(&notice, &held);
            QTest::keyClick(&notice, Qt::Key_Shift);
            openAfterHeldKeys = notice.isVisible();
            c.act(&notice);
        });
        notice.exec();
        EXPECT_TRUE(openAfterWait) << c.what;
        EXPECT_TRUE(openAfterHeldKeys) << c.what;
        EXPECT_FALSE(notice.isVisible()) << c.what;
        // Every line is shown whole.
        EXPECT_GE(notice.LblImprime->height(), notice.LblImprime->heightForWidth(notice.LblImprime->width()));
        EXPECT_LE(notice.LblSuite->geometry().bottom(), notice.height());
    }
    // On a printer, the device's name alone and nothing to do.
    FrmImprime printer("Bureau");
    EXPECT_FALSE(printer.LblSuite->isVisibleTo(&printer));
}

namespace {

// The lines the notice shows: its label's text laid out at its width, as the label draws it.
QStringList shownLines(const QLabel *label) {
    QStringList lines;
    for (const QString &paragraph : label->text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label->font());
        QTextOption option(label->alignment());
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            lines << paragraph.mid(line.textStart(), line.textLength()).remove(QChar(0x200B)).trimmed();
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            lines << QString();
    }
    return lines;
}

// What a screen reader reads of a label.
QString readAloud(QLabel *label) {
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(label);
    if (!a)
        return QStringLiteral("<none>");
    QString said = a->text(QAccessible::Name);
    if (QAccessibleTextInterface *text = a->textInterface())
        said += QStringLiteral("|") + text->text(0, text->characterCount());
    return said;
}

} // namespace

// Long names in the file the notice names: the notice shows it whole, broken at blanks and after
// hyphens (and a path after its separators); a word wider than the notice is broken within, the
// other words never; a screen reader reads the notice as it is said, nothing put in for the breaks.
TEST_F(PrintWindows, NoticeBreaksLongNamesBetweenWordsAndIsReadAsSaid) {
    const QString folder = QDir::temp().filePath("DataCorbane/DataTavelin");
    const struct {
        const char *what;
        QString name;
        QStringList widerThanTheNotice; // the words that may be broken within
    } cases[] = {
        {"names joined by hyphens",
         QString::fromUtf8("Bulletin CASTELNAU-VILLENEUVE-MONTBRISON DE LA ROCHEFOUCAULD Marie-Hélène JANVIER "
                           "2025 congés payés.pdf"),
         {}},
        // The longest names the employee form takes, as one word each.
        {"one word wider than the notice",
         "Bulletin " + QString("MW").repeated(25) + " " + QString::fromUtf8("Hélène-") + QString(43, QChar('w')) +
             " NOVEMBRE 2026.pdf",
         {QString("MW").repeated(25), QString(43, QChar('w'))}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FrmImprime notice(folder + "/" + c.name, true);
        QLabel *label = notice.LblImprime;
        const QString said = "Impression sur\n\n" + c.name + "\n\ndans le dossier\n" + QDir::toNativeSeparators(folder);
        const QString read = readAloud(label);
        EXPECT_EQ(read.section(QLatin1Char('|'), 0, 0), said);
        if (read.contains(QLatin1Char('|'))) {
            EXPECT_EQ(read.section(QLatin1Char('|'), 1), said);
        }

        const QStringList lines = shownLines(label);
        // Whole: the lines give the text back, but for the blanks where they break.
        EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')), QString(said).remove(QLatin1Char(' ')).remove('\n'));
        // Every word of the file's name and of the folder whole on a line, but for the ones wider
        // than the notice.
        const QStringList words = (c.name + " " + folder).split(QRegularExpression("[ /-]"), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            if (c.widerThanTheNotice.contains(word))
                continue;
            const auto holdsWhole = [&](const QString &line) {
                return line.split(QRegularExpression("[ /-]"), Qt::SkipEmptyParts).contains(word);
            };
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), holdsWhole))
                << word.toStdString() << " broken in\n" << lines.join('\n').toStdString();
        }
        const QRect room = label->contentsRect();
        const QRect needed =
            QFontMetrics(label->font()).boundingRect(room, Qt::TextWordWrap | int(label->alignment()), label->text());
        EXPECT_LE(needed.width(), room.width());
        EXPECT_LE(needed.height(), room.height());
        EXPECT_LE(notice.LblSuite->geometry().bottom(), notice.height());
    }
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
        // The window's outer size is its design size, centred on the screen; the page view fills its
        // inside, the scroll bar and "?" at the right.
        EXPECT_EQ(vue.frameGeometry().size(), QSize(818, 558));
        EXPECT_LE((vue.frameGeometry().center() - vue.screen()->geometry().center()).manhattanLength(), 2);
        EXPECT_EQ(vue.PctCont->geometry(), vue.rect().intersected(QRect(0, 0, 817, 557)));
        EXPECT_EQ(vue.CmdZ->geometry().bottomRight(), vue.PctCont->geometry().bottomRight());
        EXPECT_EQ(vue.VScroll1->geometry().right(), vue.PctCont->geometry().right());
        // The largest scroll value shows the last visible height of the page.
        EXPECT_EQ(vue.VScroll1->maximum(),
                  vue.PctPic1->heightTwips() - tv::platform::pixelsToTwips(vue.PctCont->height()));
        // The wheel over the page scrolls it, down then up (the page leaves the wheel to the window,
        // as a turned wheel goes from a widget to its parents).
        const QPoint over = vue.rect().center();
        const auto wheel = [&](int delta) {
            QWheelEvent e(over, vue.mapToGlobal(over), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(&vue, &e);
        };
        wheel(-120);
        EXPECT_GT(vue.VScroll1->value(), 0);
        EXPECT_EQ(vue.PctPic1->y(), -tv::platform::twipsToPixels(vue.VScroll1->value()));
        wheel(120);
        EXPECT_EQ(vue.VScroll1->value(), 0);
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

TEST_F(PrintWindows, CreateJpgToldWhyThePageImageCouldNotBeMade) {
    FrmVueAI vue(state.ProgramFolder);
    // A small page image as the window saves it, and the same file damaged in various ways.
    QImage page(120, 170, QImage::Format_RGB32);
    page.fill(QColor(255, 255, 235));
    ASSERT_TRUE(page.save(vue.FichierBmp, "BMP"));
    const QByteArray bmp = TempProgramFolder::readFile(vue.FichierBmp);
    QByteArray huge = bmp; // the header says 60000 x 60000 pixels
    for (int at : {18, 22}) {
        huge[at] = char(0x60);
        huge[at + 1] = char(0xEA);
        huge[at + 2] = 0;
        huge[at + 3] = 0;
    }
    const QString trouver = QStringLiteral("Impossible de trouver le fichier : ") + vue.FichierBmp;
    const QString memoire = QString::fromUtf8("Pas assez de mémoire pour effectuer l'opération !!");
    const QString charger = QStringLiteral("Impossible de charger le fichier : ") + vue.FichierBmp;
    const struct {
        const char *what;
        QByteArray content; // "<none>": no file
        QString message;
    } cases[] = {
        {"no file", "<none>", trouver},
        {"not a bitmap", "Ceci n'est pas une image.\r\n", trouver},
        {"a header only", bmp.left(54), charger},
        {"pixels cut short", bmp.left(bmp.size() / 2), charger},
        // Checked in the order of the steps: the size comes before the pixels.
        {"too large and cut short", huge.left(bmp.size() / 2), memoire},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(vue.FichierBmp);
        QFile::remove(vue.FichierJpg);
        if (c.content != "<none>")
            TempProgramFolder::writeFile(vue.FichierBmp, c.content);
        sv.clearRecords();
        sv.expectMessage(c.message);
        qint16 erreur = 0;
        vue.create_jpg(erreur);
        EXPECT_EQ(erreur, 1);
        ASSERT_EQ(sv.messages().size(), 1) << sv.messageTexts().join('|').toStdString();
        EXPECT_EQ(sv.messages().first().text, c.message);
        EXPECT_EQ(sv.messages().first().icon, tv::platform::Icon::None);
        EXPECT_EQ(sv.messages().first().buttons, tv::platform::Buttons::Ok);
        EXPECT_FALSE(QFile::exists(vue.FichierJpg));
    }

    // A good bitmap: no message, Erreur left as it was, the JPEG written.
    TempProgramFolder::writeFile(vue.FichierBmp, bmp);
    sv.clearRecords();
    qint16 erreur = 7;
    vue.create_jpg(erreur);
    EXPECT_EQ(erreur, 7);
    EXPECT_TRUE(sv.messages().isEmpty());
    EXPECT_EQ(QImageReader(vue.FichierJpg).size(), QSize(120, 170));

    // A JPEG that can't be written is not told (the library's result isn't looked at); the zoom
    // view then stays empty.
    QFile::remove(vue.FichierJpg);
    ASSERT_TRUE(QDir().mkpath(vue.FichierJpg));
    erreur = 0;
    vue.create_jpg(erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_TRUE(sv.messages().isEmpty());
    EXPECT_TRUE(QFileInfo(vue.FichierJpg).isDir());
}
