// The printing output layer: the twips print model, PDF files, page pictures, copies as repeated
// pages, and the printer service of the tests.
#include "platform/PrintOutput.h"
#include "platform/Services.h"
#include "platform/TwipsPainter.h"

#include "support/OrdinaryUser.h"
#include "support/PdfText.h"
#include "support/TempProgramFolder.h"
#include "support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tv::platform;

namespace {

// A job whose one page is drawn by `draw`.
PrintJob jobOf(const QString &name, std::function<void(TwipsPainter &)> draw, int copies = 1) {
    PrintJob job;
    job.documentName = name;
    job.copies = copies;
    job.render = [draw](PageSurface &surface) {
        TwipsPainter page(surface);
        page.setScaleLeft(-400);
        draw(page);
    };
    return job;
}

// Runs `check` on a TwipsPainter over a preview picture.
void onPicture(const std::function<void(TwipsPainter &)> &check) {
    renderImagePages(jobOf("t", check), 96, Qt::white);
}

int darkPixels(const QImage &image, const QRect &area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

} // namespace

TEST(PrintModel, PrintStaysOnTheLineEndLineGoesDownAndColumnsFollowTheFont) {
    onPicture([](TwipsPainter &p) {
        p.setFontName("Arial");
        p.setFontSize(10);
        // Arial's average character width: 0,441 em, 88 twips at 10 points, 71 at 8.
        EXPECT_NEAR(p.columnWidth(), 88.3, 1.5);
        p.setFontSize(8);
        EXPECT_NEAR(p.columnWidth(), 70.6, 1.2);
        p.setFontSize(10);
        // Line height of Arial 10: ascent, descent and leading, about 230 twips.
        EXPECT_NEAR(p.lineHeight(), 230, 10);

        const double w = p.textWidth("BASE");
        EXPECT_GT(w, 0);
        p.print("BASE");
        EXPECT_DOUBLE_EQ(p.currentX, w);
        EXPECT_DOUBLE_EQ(p.currentY, 0);
        p.column(15);
        EXPECT_DOUBLE_EQ(p.currentX, 14 * p.columnWidth());
        p.print("Taux");
        // A column already passed: the item goes to that column of the next line.
        p.column(2);
        EXPECT_DOUBLE_EQ(p.currentX, p.columnWidth());
        EXPECT_DOUBLE_EQ(p.currentY, p.lineHeight());
        p.endLine();
        EXPECT_DOUBLE_EQ(p.currentX, 0);
        EXPECT_DOUBLE_EQ(p.currentY, 2 * p.lineHeight());
        // An empty print on an empty line makes a blank line.
        p.endLine();
        EXPECT_DOUBLE_EQ(p.currentY, 3 * p.lineHeight());

        // A carriage return ends the line; the width of such a text is that of its widest line.
        EXPECT_DOUBLE_EQ(p.textWidth("ab\r\nabcdef"), p.textWidth("abcdef"));
        const double y = p.currentY;
        p.print("3 rue des Lilas\r\n75000 Paris");
        EXPECT_DOUBLE_EQ(p.currentY, y + p.lineHeight());
        EXPECT_DOUBLE_EQ(p.currentX, p.textWidth("75000 Paris"));

        // Bold text is wider; the scale's left moves x = 0 into the page.
        const double plain = p.textWidth("TOTAL");
        p.setFontBold(true);
        EXPECT_GT(p.textWidth("TOTAL"), plain);
        EXPECT_EQ(p.scaleLeft(), -400);
        EXPECT_EQ(p.width(), kA4WidthTwips);
        EXPECT_FALSE(p.isPrinter());
    });
}

TEST(PrintModel, TextLandsAtItsTwipsOnThePicture) {
    const QList<QImage> pages = renderImagePages(jobOf("t",
                                                       [](TwipsPainter &p) {
                                                           p.setFontSize(14);
                                                           p.setFontBold(true);
                                                           p.currentY = 1500; // 100 pixels down
                                                           p.print("XXXX");
                                                           p.box(0, 3000, 1500, 3150, QColor(0, 0, 0));
                                                       }),
                                                 96, QColor(255, 255, 235));
    ASSERT_EQ(pages.size(), 1);
    const QImage &page = pages.first();
    EXPECT_EQ(page.size(), QSize(794, 1123)); // A4 at 96 dots per inch
    EXPECT_EQ(page.pixelColor(700, 1000), QColor(255, 255, 235));
    // The text starts 400 twips (27 pixels) from the left, 100 pixels down; nothing above it.
    EXPECT_GT(darkPixels(page, QRect(27, 100, 80, 25)), 50);
    EXPECT_EQ(darkPixels(page, QRect(0, 0, 794, 95)), 0);
    EXPECT_EQ(darkPixels(page, QRect(0, 100, 25, 25)), 0);
    // The box: 0..1500 x 3000..3150 twips, i.e. 27..127 x 200..210 pixels, filled.
    EXPECT_GT(darkPixels(page, QRect(30, 201, 90, 8)), 700);
}

TEST(PrintOutput, PdfHoldsTheTextAndCopiesAreRepeatedPages) {
    QTemporaryDir dir;
    const QString path = dir.filePath("essai.pdf");
    auto draw = [](TwipsPainter &p) {
        p.setFontSize(10);
        p.print("BASE");
        p.column(57);
        p.printLine("Taux");
        p.line(0, p.currentY, p.scaleWidth() - 800, p.currentY, Qt::black);
        p.printLine(QString::fromUtf8("Congés payés règlés"));
    };
    PrintResult r = writePdf(path, jobOf("Essai", draw));
    ASSERT_TRUE(r.printed) << r.error.toStdString();
    EXPECT_TRUE(r.pdf);
    EXPECT_EQ(r.device, path);
    EXPECT_EQ(r.pages, 1);
    EXPECT_EQ(tv::test::pdfPageCount(path), 1);
    const QString text = tv::test::pdfText(path);
    EXPECT_TRUE(text.contains(QRegularExpression("BASE +Taux"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Congés payés règlés"))) << text.toStdString();

    r = writePdf(path, jobOf("Essai", draw, 3));
    ASSERT_TRUE(r.printed);
    EXPECT_EQ(r.pages, 3);
    EXPECT_EQ(tv::test::pdfPageCount(path), 3);
    EXPECT_EQ(tv::test::pdfText(path).count("Taux"), 3);
}

TEST(PrintOutput, AFailedPdfKeepsTheOlderFileAndSaysWhy) {
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("absent/essai.pdf");
    const PrintResult r = writePdf(missingFolder, jobOf("Essai", [](TwipsPainter &p) { p.printLine("x"); }));
    EXPECT_FALSE(r.printed);
    EXPECT_TRUE(r.error.startsWith(QString::fromUtf8("Impossible d'écrire le fichier « "))) << r.error.toStdString();
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST(PrintOutput, TextPastTheBottomContinuesOnANewPage) {
    auto draw = [](TwipsPainter &p) {
        p.setPageBreakMargin(400);
        p.setFontSize(10);
        for (int i = 1; i <= 100; ++i)
            p.printLine(QStringLiteral("Ligne %1").arg(i));
    };
    const QList<QImage> pictures = renderImagePages(jobOf("t", draw), 48, Qt::white);
    EXPECT_EQ(pictures.size(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath("long.pdf");
    ASSERT_TRUE(writePdf(path, jobOf("Long", draw)).printed);
    EXPECT_EQ(tv::test::pdfPageCount(path), 2);
    const QStringList pages = tv::test::pdfText(path).split(QChar(u'\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages.at(0).contains("Ligne 1\n") || pages.at(0).contains("Ligne 1 "));
    EXPECT_TRUE(pages.at(1).contains("Ligne 100"));
    EXPECT_FALSE(pages.at(0).contains("Ligne 100"));
}

TEST(PrintOutput, PdfFileNamesHoldNoCharacterAFileNameCannotHold) {
    EXPECT_EQ(pdfPathFor("/d", "Bulletin DUPONT Marie MARS 2004"), "/d/Bulletin DUPONT Marie MARS 2004.pdf");
    EXPECT_EQ(pdfPathFor("/d", "Bulletin O'BRIEN A/B: \"x\"?"), "/d/Bulletin O'BRIEN A_B_ _x__.pdf");
    EXPECT_EQ(pdfPathFor("/d", "../../etc"), "/d/Document.._.._etc.pdf");
    EXPECT_EQ(pdfPathFor("/d", ""), "/d/Document.pdf");
}

// The PDF file of a document: the first of its names whose file is missing or holds the same
// document (its key); a file holding another document, or one that cannot be told (another program's
// PDF, a folder), is never replaced.
TEST(PrintOutput, APdfFileIsReplacedOnlyByAPrintOfItsOwnDocument) {
    const auto keyed = [](const char *name, const char *key, const QStringList &others = {}) {
        PrintJob job = jobOf(QString::fromUtf8(name), [key](TwipsPainter &p) { p.printLine(QString::fromUtf8(key)); });
        job.documentKey = QString::fromUtf8(key);
        job.otherFileNames = others;
        return job;
    };
    const QStringList others{QStringLiteral("Doc (2 75 03)")};
    enum Kind { Ours, Other, Foreign, Folder };
    const struct {
        const char *what;
        QList<QPair<const char *, Kind>> present; // files already in the folder
        const char *expected;
    } cases[] = {
        {"nothing there", {}, "Doc.pdf"},
        {"its own earlier print", {{"Doc", Ours}}, "Doc.pdf"},
        {"another document", {{"Doc", Other}}, "Doc (2 75 03).pdf"},
        {"another program's file", {{"Doc", Foreign}}, "Doc (2 75 03).pdf"},
        {"a folder", {{"Doc", Folder}}, "Doc (2 75 03).pdf"},
        {"its own under its other name", {{"Doc", Other}, {"Doc (2 75 03)", Ours}}, "Doc (2 75 03).pdf"},
        {"every name taken", {{"Doc", Other}, {"Doc (2 75 03)", Foreign}, {"Doc (2)", Other}}, "Doc (3).pdf"},
        {"its own numbered", {{"Doc", Other}, {"Doc (2 75 03)", Other}, {"Doc (2)", Ours}}, "Doc (2).pdf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QMap<QString, QByteArray> before;
        for (const auto &[name, kind] : c.present) {
            const QString path = pdfPathFor(dir.path(), QString::fromUtf8(name));
            if (kind == Folder) {
                ASSERT_TRUE(QDir().mkpath(path));
                continue;
            }
            if (kind == Foreign) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("%PDF-1.4\n% a document of another program\n");
            } else {
                ASSERT_TRUE(writePdf(path, keyed(name, kind == Ours ? "Bulletin 7" : "Bulletin 8")).printed);
            }
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            before.insert(path, file.readAll());
        }
        const PrintJob job = keyed("Doc", "Bulletin 7", others);
        const QString expected = dir.filePath(QString::fromUtf8(c.expected));
        EXPECT_EQ(pdfFileFor(dir.path(), job), expected);
        const PrintResult r = printToPdfFolder(dir.path(), job);
        ASSERT_TRUE(r.printed) << r.error.toStdString();
        EXPECT_EQ(r.device, QDir::toNativeSeparators(expected));
        EXPECT_EQ(pdfDocumentKey(expected), pdfDocumentKey(pdfFileFor(dir.path(), job)));
        EXPECT_FALSE(pdfDocumentKey(expected).isEmpty());
        // Every other file as it was.
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (it.key() == expected)
                continue;
            QFile file(it.key());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << it.key().toStdString();
            EXPECT_EQ(file.readAll(), it.value()) << it.key().toStdString();
        }
    }
}

namespace {

// A document of key "K" printed from record "r1" for person "p1", while record "r2" holds another
// document of the key; its record was printed before as the document of key "Kc" ("Doc cp"), and
// older prints stamped it "old r1" (and "old cp r1" as that document).
PrintJob recordJob() {
    PrintJob job = jobOf("Doc", [](TwipsPainter &p) { p.printLine("r1"); });
    job.documentKey = "K";
    job.documentRecord = "r1";
    job.documentPerson = "p1";
    job.otherRecords = {"r2"};
    job.olderKeys = {"old r1"};
    job.otherFileNames = {"Doc (p1)"};
    job.formerDocuments = {{{"Doc cp", "Doc cp (p1)"}, "Kc", {"old cp r1"}}};
    return job;
}

// The files a folder may hold under the document's names.
enum class Held {
    Record,        // this document from its record
    Deleted,       // this document from a record since deleted
    Unnamed,       // the same, for no one said
    Twin,          // the other document of the key, there now
    OtherPerson,   // the same key, for another person
    Older,         // an older print of this record
    OlderOther,    // an older print of another record
    Foreign,       // another program's PDF
    Folder,        // a folder
    FormerRecord,  // this record, as the document it was before
    FormerOther,   // another record, as that document
    FormerOlder,   // an older print of this record, as that document
};

// Puts `held` at `path`.
void put(const QString &path, Held held) {
    const struct {
        Held held;
        const char *key, *record, *person;
    } stamps[] = {
        {Held::Record, "K", "r1", "p1"},     {Held::Deleted, "K", "r9", "p1"},  {Held::Unnamed, "K", "r9", ""},
        {Held::Twin, "K", "r2", "p1"},       {Held::OtherPerson, "K", "r9", "p2"}, {Held::Older, "old r1", "", ""},
        {Held::OlderOther, "old r9", "", ""}, {Held::FormerRecord, "Kc", "r1", "p1"},
        {Held::FormerOther, "Kc", "r3", "p1"}, {Held::FormerOlder, "old cp r1", "", ""},
    };
    if (held == Held::Folder) {
        ASSERT_TRUE(QDir().mkpath(path));
        return;
    }
    if (held == Held::Foreign) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n% a document of another program\n");
        return;
    }
    for (const auto &s : stamps) {
        if (s.held != held)
            continue;
        PrintJob job = jobOf("x", [](TwipsPainter &p) { p.printLine("earlier"); });
        job.documentKey = QString::fromLatin1(s.key);
        job.documentRecord = QString::fromLatin1(s.record);
        job.documentPerson = QString::fromLatin1(s.person);
        ASSERT_TRUE(writePdf(path, job).printed);
    }
}

QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A document printed again from a new record goes over its own file, never over the file of another
// document of its key there now, of another person, of an older print of another record, or of
// another program; once written, the copies of it under its other names and the files of its record
// as the document it was before are removed, and nothing else.
TEST(PrintOutput, ADocumentPrintedAnewGoesOverItsOwnFileAndLeavesNoCopyOfItAsItWas) {
    using enum Held;
    const struct {
        const char *what;
        QList<QPair<const char *, Held>> present;
        const char *expected;
        QStringList removed;
        bool recordsKnown = true;
    } cases[] = {
        {"nothing there", {}, "Doc.pdf", {}},
        {"its own record's", {{"Doc", Record}}, "Doc.pdf", {}},
        {"made again from another record", {{"Doc", Deleted}}, "Doc.pdf", {}},
        {"made again, no person said", {{"Doc", Unnamed}}, "Doc.pdf", {}},
        {"the other document of the key", {{"Doc", Twin}}, "Doc (p1).pdf", {}},
        {"another person's", {{"Doc", OtherPerson}}, "Doc (p1).pdf", {}},
        {"an older print of its record", {{"Doc", Older}}, "Doc.pdf", {}},
        {"an older print of another record", {{"Doc", OlderOther}}, "Doc (p1).pdf", {}},
        {"its copy under another name", {{"Doc", Deleted}, {"Doc (2)", Record}}, "Doc.pdf", {"Doc (2).pdf"}},
        {"every name taken but one",
         {{"Doc", Foreign}, {"Doc (p1)", Twin}, {"Doc (2)", Folder}, {"Doc (4)", Older}, {"Doc (5)", OlderOther}},
         "Doc (3).pdf",
         {"Doc (4).pdf"}},
        {"the document its record was",
         {{"Doc cp", FormerRecord}, {"Doc cp (p1)", FormerOlder}, {"Doc cp (2)", FormerOther}, {"Doc cp (3)", Foreign}},
         "Doc.pdf",
         {"Doc cp.pdf", "Doc cp (p1).pdf"}},
        {"the other documents not told: only its record's", {{"Doc", Deleted}}, "Doc (p1).pdf", {}, false},
        {"the other documents not told, its record's", {{"Doc", Record}, {"Doc (2)", Deleted}}, "Doc.pdf", {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QMap<QString, QByteArray> before;
        for (const auto &[name, held] : c.present) {
            const QString path = pdfPathFor(dir.path(), QString::fromUtf8(name));
            ASSERT_NO_FATAL_FAILURE(put(path, held));
            before.insert(path, bytesOf(path));
        }
        PrintJob job = recordJob();
        job.otherRecordsKnown = c.recordsKnown;
        const QString expected = dir.filePath(QString::fromUtf8(c.expected));
        EXPECT_EQ(pdfFileFor(dir.path(), job), expected);
        const PrintResult r = printToPdfFolder(dir.path(), job);
        ASSERT_TRUE(r.printed) << r.error.toStdString();
        EXPECT_EQ(r.device, QDir::toNativeSeparators(expected));
        EXPECT_TRUE(r.leftBehind.isEmpty()) << r.leftBehind.toStdString();
        EXPECT_TRUE(tv::test::pdfText(expected).contains("r1"));
        // Printed again at once: the same file.
        EXPECT_EQ(pdfFileFor(dir.path(), job), expected);
        for (auto it = before.begin(); it != before.end(); ++it) {
            const QString name = QFileInfo(it.key()).fileName();
            if (it.key() == expected)
                continue;
            if (c.removed.contains(name)) {
                EXPECT_FALSE(QFileInfo::exists(it.key())) << name.toStdString();
                continue;
            }
            EXPECT_TRUE(QFileInfo::exists(it.key())) << name.toStdString();
            EXPECT_EQ(bytesOf(it.key()), it.value()) << name.toStdString();
        }
    }
}

// A copy of the document under another name that the user may not remove (a shared folder whose
// sticky bit keeps each user's files to their owner): the new file is written all the same, and the
// copy left is named with why.
TEST(PrintOutput, ACopyThatCannotBeRemovedIsTold) {
    if (tv::test::runsAsOrdinaryUser())
        GTEST_SKIP() << "the administrator's copy in the administrator's shared folder";
    tv::test::TempProgramFolder tmp;
    ASSERT_TRUE(tv::test::giveToOrdinaryUser(tmp.root()));
    // The administrator's folder, open to all, and the administrator's copy in it.
    const QString folder = tmp.path("Partage");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    ASSERT_NO_FATAL_FAILURE(put(pdfPathFor(folder, "Doc (2)"), Held::Record));
    tv::test::asOrdinaryUser([&] {
        const PrintResult r = printToPdfFolder(folder, recordJob());
        ASSERT_TRUE(r.printed) << r.error.toStdString();
        EXPECT_EQ(r.device, QDir::toNativeSeparators(pdfPathFor(folder, "Doc")));
        EXPECT_TRUE(QFileInfo::exists(pdfPathFor(folder, "Doc (2)")));
        EXPECT_TRUE(r.leftBehind.startsWith(QString::fromUtf8(
            "Ces fichiers montrent encore ce document tel qu'il était, et n'ont pas pu être supprimés :\n« ")))
            << r.leftBehind.toStdString();
        EXPECT_TRUE(r.leftBehind.contains("Doc (2).pdf")) << r.leftBehind.toStdString();
    });
}

TEST(ScriptedPrinter, NoPrinterWritesThePdfANamedOneCapturesAFailingOneSaysWhy) {
    tv::test::ScriptedServices sv;
    QTemporaryDir data;
    const PrintJob job = jobOf("Bulletin X", [](TwipsPainter &p) { p.printLine("Bonjour"); }, 2);

    PrintResult r = services().printer->print(job, data.path());
    EXPECT_TRUE(r.printed);
    EXPECT_TRUE(r.pdf);
    EXPECT_EQ(r.device, data.filePath("Bulletin X.pdf"));
    EXPECT_EQ(tv::test::pdfPageCount(data.filePath("Bulletin X.pdf")), 2);

    sv.setPrinter("Bureau");
    r = services().printer->print(job, data.path());
    EXPECT_TRUE(r.printed);
    EXPECT_FALSE(r.pdf);
    EXPECT_EQ(r.device, "Bureau");
    ASSERT_EQ(sv.printedJobs().size(), 2);
    EXPECT_EQ(sv.printedJobs().at(1).copies, 2);
    EXPECT_TRUE(tv::test::pdfText(sv.printedJobs().at(1).pdfFile).contains("Bonjour"));

    sv.setPrinterFailure("Imprimante en panne");
    r = services().printer->print(job, data.path());
    EXPECT_FALSE(r.printed);
    EXPECT_EQ(r.error, "Imprimante en panne");
}
