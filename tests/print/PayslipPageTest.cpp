// The printed payslip page, drawn into PDF files and read back with poppler's pdftotext: every
// heading, line, rate, amount and total in its place and order, both table layouts, francs before
// 2002, the paid-leave wordings, the edit date and a comment long enough for a second page.
#include "tavelin/print/PayslipPage.h"
#include "SamplePayslip.h"

#include "platform/PrintOutput.h"
#include "platform/TwipsPainter.h"

#include "support/InkCompare.h"
#include "support/PdfText.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tv::tavelin;
using tv::Decimal;
using tv::tavelin::sample::mars2004;

namespace {

// Each test gets its own temporary folder, where every PDF is written.
class PayslipPageTest : public ::testing::Test {
protected:
    // The page drawn into a PDF; its text as pdftotext lays it out.
    static tv::platform::PrintJob job(const PayslipPage &b) { return payslipJob(b); }

    // Each call writes page.pdf again, over the last one. A failed print fails the test but still
    // lets the text be read, and the page count is read only when asked for.
    QString printed(const PayslipPage &b, int *pages = nullptr) {
        const QString path = dir.filePath("page.pdf");
        const auto r = tv::platform::writePdf(path, job(b));
        EXPECT_TRUE(r.printed) << r.error.toStdString();
        if (pages)
            *pages = tv::test::pdfPageCount(path);
        return tv::test::pdfText(path);
    }

    // The line of the text that matches; "" when none.
    static QString lineWith(const QString &text, const QString &pattern) {
        const QRegularExpression re(pattern);
        for (const QString &line : text.split('\n'))
            if (re.match(line).hasMatch())
                return line;
        return QString();
    }

    // Every piece in this order in the text.
    static void expectInOrder(const QString &text, const QStringList &pieces) {
        // Each search starts after the end of the previous piece. So pieces may not overlap, and
        // an amount listed twice, like 1378,47, must appear twice.
        qsizetype from = 0;
        for (const QString &piece : pieces) {
            const qsizetype at = text.indexOf(piece, from);
            // An ASSERT in this helper ends only the helper, not the test that called it.
            ASSERT_GE(at, 0) << "missing or out of order: " << piece.toStdString() << "\n" << text.toStdString();
            from = at + piece.size();
        }
    }

    // "<text> 1", "<text> 2" ... "<text> <count>", joined by the separator.
    static QString numberedLines(const char *text, int count, const char *separator) {
        // For instance ("L", 3, "$") gives "L 1$L 2$L 3".
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QString::fromUtf8(text) + QStringLiteral(" %1").arg(i);
        return lines.join(QString::fromUtf8(separator));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(PayslipPageTest, EveryPieceOfThePayslipInTheOrderOfThePage) {
    int pages = 0;
    // The sample payslip of March 2004 fits on one page.
    const QString text = printed(mars2004(), &pages);
    EXPECT_EQ(pages, 1);
    // Every heading and amount of the page, from top to bottom; because each search moves past the
    // piece before it, each amount must come after its label.
    expectInOrder(text, {
                            "TAVELIN",
                            "MOIS de MARS 2004", // pdftotext shows two blanks as one
                            "EMPLOYEUR",
                            "LEBLANC Anne - 12 rue Haute 75001 Paris",
                            QString::fromUtf8("Numéro SIRET : 123 456 789 00012"),
                            QString::fromUtf8("Numéro URSSAF : 750 1234567"),
                            "Code APE : 950Z",
                            "Salaire de base pour",
                            "1516,70",
                            QString::fromUtf8("Heures supplémentaires (+10%)"),
                            "44,00",
                            QString::fromUtf8("Ancienneté :"),
                            "46,82",
                            QString::fromUtf8("Congés payés règlés mensuellement (+ 10%)"),
                            QString::fromUtf8("Autres indemnités diverses"),
                            "3,00",
                            "SALAIRE BRUT :",
                            "1610,52",
                            "BASE",
                            "R.D.S.",
                            "C.S.G.",
                            QString::fromUtf8("C.S.G. déductible"),
                            QString::fromUtf8("Malad. Matern. Invalid. Décès"),
                            "Vieillesse",
                            "Veuvage",
                            "Mutuelle",
                            "TOTAL COTISATIONS PATRONALES :",
                            "363,98",
                            "TOTAL RETENUES SALARIE :",
                            "244,55",
                            QString::fromUtf8("Indemnités exonérées de charges :"),
                            "12,50",
                            "(non imposables)",
                            "Salaire net :",
                            "1365,97",
                            "NET IMPOSABLE :",
                            "1411,27",
                            "SALAIRE NET A PAYER :",
                            "1378,47",
                            "NET A PAYER :",
                            "1378,47",
                            "Montant Total imposable pour",
                            "2004 :",
                            "4233,81",
                            "Prime de fin de trimestre",
                            "Merci",
                        });
    // The employee box, beside the net amounts.
    expectInOrder(text, {"DUPONT Marie", "3 rue des Lilas", "75000 Paris", "2 75 03 75 001 002",
                         QString::fromUtf8("Activité"), QString::fromUtf8("Ménage"), "Coefficient : 120"});
    // Columns: the pay lines' prices and the employer and employee cells of the table rows.
    EXPECT_FALSE(lineWith(text, "Salaire de base pour +151,67 +heures +à +10,00 +Euros +1516,70$").isEmpty())
        << text.toStdString();
    // The patterns put " +" between columns, because pdftotext spaces them by position, and "$"
    // where the amount must end the line.
    EXPECT_FALSE(lineWith(text, "Ancienneté : +3 % +46,82$").isEmpty());
    EXPECT_FALSE(lineWith(text, "SALAIRE BRUT : +1610,52 +Euros").isEmpty());
    EXPECT_FALSE(lineWith(text, "^ *BASE +Taux +Cotisations Patronales +Taux +Retenues Salarié").isEmpty());
    // The R.D.S. row carries its base and its employee rate and amount, with no employer cells
    // between them.
    EXPECT_FALSE(lineWith(text, "^ *1562,20 +R\\.D\\.S\\. +0,50 % +7,81$").isEmpty());
    EXPECT_FALSE(lineWith(text, "^ *1610,52 +12,80 % +206,15 +Malad\\. Matern\\. Invalid\\. Décès +0,75 % +12,08$")
                     .isEmpty());
    // Rows after the first carry no base: the line starts with blanks, then the employer rate.
    EXPECT_FALSE(lineWith(text, "^ +8,30 % +133,67 +Vieillesse +6,55 % +105,49$").isEmpty());
    EXPECT_FALSE(lineWith(text, "^ +1,50 % +24,16 +Prévoyance +0,13 % +2,01$").isEmpty());
    // Lines named "Votre choix" and the unnamed fixed deduction are left out.
    EXPECT_FALSE(text.contains("Votre choix"));
    EXPECT_FALSE(text.contains(QString::fromUtf8("Prélèvement fixe")));
    // Net to pay: net taxable less RDS and non-deductible CSG plus the exempt allowances.
    EXPECT_FALSE(lineWith(text, "SALAIRE NET A PAYER : +1378,47 +Euros").isEmpty());
    EXPECT_FALSE(lineWith(text, "NET IMPOSABLE : +1411,27 +Euros").isEmpty());
}

TEST_F(PayslipPageTest, WithoutEmployerColumnsTheTableCarriesTheEmployeeSideOnly) {
    PayslipPage b = mars2004();
    // With employer columns off, the header and every row lose the employer rate and amount, so
    // 206,15 and the heading "Cotisations Patronales" are gone.
    b.ImprimeCotisPatronales = false;
    b.Lbl[14] = "Mutuelle bis";
    b.TxtRetSalF = "15,00";
    const QString text = printed(b);
    EXPECT_FALSE(lineWith(text, "^ *BASE +Taux +Retenues Salarié$").isEmpty()) << text.toStdString();
    EXPECT_FALSE(lineWith(text, "^ *1610,52 +Malad\\. Matern\\. Invalid\\. Décès +0,75 % +12,08$").isEmpty());
    EXPECT_FALSE(lineWith(text, "^ +Vieillesse +6,55 % +105,49$").isEmpty());
    EXPECT_FALSE(text.contains("206,15"));
    EXPECT_FALSE(text.contains("Cotisations Patronales"));
    // A named line 14 prints its fixed employee amount alone.
    EXPECT_FALSE(lineWith(text, "^ +Mutuelle bis +15,00$").isEmpty());
}

TEST_F(PayslipPageTest, APayslipOf2001ShowsFrancsAndEuros) {
    PayslipPage b = mars2004();
    // Before 2002 the amounts are in francs. Strings given ready-made print as they are, while the
    // net lines are converted: 9256,00 francs at 6,55957 to the euro are 1411,07 euros.
    b.AnneeBulletin = "2001";
    b.TxtPrix = "50";
    b.LblMontant = "7583,50  /  1156,09";
    b.LblRetP = "2387,40  /  363,96";
    b.LblRetS = "1604,51  /  244,61";
    b.NetImposable = Decimal::of("9256,00");
    b.MontantRDS = Decimal::of("51.23");
    b.MontantCSGNonDed = Decimal::of("245.91");
    b.CumulImposable = Decimal::of("27768");
    const QString text = printed(b);
    EXPECT_FALSE(lineWith(text, "heures +à +50 +Francs +7583,50 / 1156,09$").isEmpty()) << text.toStdString();
    // Totals from the computed francs, each with its euros.
    EXPECT_FALSE(lineWith(text, "TOTAL COTISATIONS PATRONALES : +2387,40 / 363,96 +TOTAL RETENUES SALARIE : +"
                                "1604,51 / 244,61")
                     .isEmpty());
    // Net amounts: francs, then euros (on a line of their own).
    EXPECT_FALSE(lineWith(text, "NET IMPOSABLE : +9256,00 +Francs").isEmpty());
    EXPECT_FALSE(lineWith(text, "^ +1411,07 Euros").isEmpty()) << text.toStdString();
    // The net to pay in francs is 9256,00 less 51,23 and 245,91, which gives 8958,86, that is
    // 1365,77 euros.
    EXPECT_FALSE(lineWith(text, "SALAIRE NET A PAYER : +8958,86 +Francs").isEmpty());
    EXPECT_FALSE(lineWith(text, " +1365,77 +Euros").isEmpty());
    // The yearly taxable total of 27768 francs is shown as 4233,20 euros.
    EXPECT_FALSE(lineWith(text, "27768,00 +Francs").isEmpty());
    EXPECT_FALSE(lineWith(text, "^ +4233,20 +Euros").isEmpty());
}

TEST_F(PayslipPageTest, FrancEquivalentsFrom2002AndTheReductions) {
    PayslipPage b = mars2004();
    // mnuFrancs adds the francs equivalent of the net pay, and mnuSR and mnuRBS add the two
    // reductions under the employer total.
    b.mnuFrancs = true;
    b.mnuSR = true;
    b.mnuRBS = true;
    b.PointsAbattement = Decimal(15);
    b.MontantAbattement = Decimal::of("22.75");
    b.LblRetP = "341,23";
    b.LblRemise = "40,5";
    const QString text = printed(b);
    // The employer total before the abatement, then the abatement, the reduction and the total.
    EXPECT_FALSE(lineWith(text, "TOTAL COTISATIONS PATRONALES : +363,98").isEmpty()) << text.toStdString();
    EXPECT_FALSE(lineWith(text, "- Remise de +15 +points \\(Emploi familial : option salaire réel\\) : +22,75$").isEmpty());
    EXPECT_FALSE(lineWith(text, "- Remise sur bas salaires : +40,50$").isEmpty());
    // The total is the employer total less both reductions: 363,98 − 22,75 = 341,23, less 40,50
    // gives 300,73. The reduction given as "40,5" prints with two decimals.
    EXPECT_FALSE(lineWith(text, "soit +TOTAL = +300,73$").isEmpty());
    EXPECT_FALSE(lineWith(text, " +\\(9042,17 +Francs\\)$").isEmpty()) << text.toStdString(); // 1378,47 x 6,55957
}

TEST_F(PayslipPageTest, PaidLeaveWordings) {
    // With monthly leave ("M"), a fixed wording is printed. With leave used this month, a count is
    // printed with "utilisées" or "utilisés" by unit. Otherwise, hours fewer than the paid 155,67
    // are shown as part of them, and an equal count, or a count in days, stands alone.
    struct Case {
        bool cp, cpm;
        const char *hcp, *unit, *expected;
    } cases[] = {
        {true, false, "M", "Heure(s)", "Congés payés mensualisés"},
        {true, true, "35", "Heure(s)", "35 +Heure\\(s\\) de CONGES PAYES utilisées"},
        {true, true, "5", "Jour(s)", "5 +Jour\\(s\\) de CONGES PAYES utilisés"},
        {true, false, "35", "Heure(s)", "155,67 heure\\(s\\) rémunérée\\(s\\), dont +35 +Heure\\(s\\) de CONGES PAYES"},
        {true, false, "155,67", "Heure(s)", "^ +155,67 +Heure\\(s\\) de CONGES PAYES"},
        // Days are not compared with hours.
        {true, false, "5", "Jour(s)", "^ +5 +Jour\\(s\\) de CONGES PAYES +SALAIRE"},
    };
    for (const Case &c : cases) {
        PayslipPage b = mars2004();
        b.ChkCP = c.cp;
        b.ChkCPM = c.cpm;
        b.TxtHCP = c.hcp;
        b.LblHJ = c.unit;
        const QString text = printed(b);
        EXPECT_FALSE(lineWith(text, QString::fromUtf8(c.expected)).isEmpty()) << c.expected << "\n" << text.toStdString();
    }
    // The sample has no paid leave, so no leave wording shows.
    const QString none = printed(mars2004());
    EXPECT_FALSE(none.contains("CONGES"));
}

TEST_F(PayslipPageTest, EditDateAtTheTopOrAtTheBottom) {
    PayslipPage b = mars2004();
    // At the top, the edit date comes between the month and the employer, and only once.
    b.dateEnHaut = true;
    b.DateEdition = "31/03/2004";
    QString text = printed(b);
    expectInOrder(text, {"MOIS de MARS", QString::fromUtf8("Edité pour Paiement le 31/03/2004"), "EMPLOYEUR"});
    EXPECT_EQ(text.count(QString::fromUtf8("Edité pour")), 1);

    // Moved to the bottom, the date comes after the closing "Merci".
    b.dateEnHaut = false;
    b.dateEnBas = true;
    text = printed(b);
    expectInOrder(text, {"EMPLOYEUR", "Merci", QString::fromUtf8("Edité pour Paiement le 31/03/2004")});

    // With no date, no edit line prints at all, even with dateEnBas set.
    b.DateEdition.clear();
    EXPECT_FALSE(printed(b).contains(QString::fromUtf8("Edité pour")));
}

TEST_F(PayslipPageTest, ALongCommentGoesOnOnASecondPage) {
    PayslipPage b = mars2004();
    // Each "$" ends a line of the comment, which prints on a line of its own; 60 such lines cannot
    // fit under the payslip.
    b.TexteCommentaire = numberedLines("Ligne de commentaire", 60, "$");
    b.dateEnBas = true;
    b.DateEdition = "31/03/2004";
    int pages = 0;
    const QString text = printed(b, &pages);
    EXPECT_EQ(pages, 2);
    // pdftotext ends each page with a form feed, so splitting on it gives the text of each page.
    const QStringList byPage = text.split(QChar(u'\f'));
    ASSERT_GE(byPage.size(), 2);
    EXPECT_TRUE(byPage.at(0).contains("Ligne de commentaire 1\n"));
    EXPECT_TRUE(byPage.at(1).contains("Ligne de commentaire 60"));
    // The bottom edit date follows the comment's end onto the second page.
    EXPECT_TRUE(byPage.at(1).contains(QString::fromUtf8("Edité pour Paiement le 31/03/2004")));
    // Nothing is lost between the pages.
    for (int i = 1; i <= 60; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Ligne de commentaire %1\n").arg(i))) << i;
}

TEST_F(PayslipPageTest, ThePreviewPictureIsThePrintedPage) {
    // The preview's picture and the PDF page rasterised at the preview's 96 dpi: the same texts and
    // lines at the same places, whatever the paper colour, the smoothing and the line widths.
    const QString path = dir.filePath("page.pdf");
    ASSERT_TRUE(tv::platform::writePdf(path, job(mars2004())).printed);
    const QImage printedPage = tv::test::pdfPageImage(path, 1, 96);
    const QList<QImage> preview = tv::platform::renderImagePages(job(mars2004()), 96, QColor(255, 255, 235));
    ASSERT_EQ(preview.size(), 1);
    // An A4 sheet at 96 dpi: 210 mm and 297 mm at 96 dots per inch give 794 by 1123 pixels.
    ASSERT_EQ(printedPage.size(), QSize(794, 1123));
    // Lists the top-left corner of each differing cell, for the failure message.
    const auto toText = [](const QList<QRect> &cells) {
        QStringList out;
        for (const QRect &c : cells)
            out << QStringLiteral("(%1,%2)").arg(c.x()).arg(c.y());
        return out.join(' ').toStdString();
    };
    const QList<QRect> differences = tv::test::inkDifferences(preview.first(), printedPage);
    EXPECT_TRUE(differences.isEmpty()) << toText(differences);

    // The comparison sees a block moved by two pixels (30 twips): the pay lines, shifted right.
    QImage moved = preview.first();
    const QRect payLines(100, 155, 420, 80);
    {
        // The block is copied before its place is painted over in the paper colour, then drawn
        // back 2 pixels to the right. The painter ends at the brace, before the image is compared.
        QPainter painter(&moved);
        const QImage block = moved.copy(payLines);
        painter.fillRect(payLines, QColor(255, 255, 235));
        painter.drawImage(payLines.topLeft() + QPoint(2, 0), block);
    }
    const QList<QRect> seen = tv::test::inkDifferences(moved, printedPage);
    EXPECT_FALSE(seen.isEmpty());
    // Every difference found must touch the block's old place, widened by the 2 pixels it moved.
    for (const QRect &cell : seen)
        EXPECT_TRUE(cell.intersects(payLines.adjusted(0, 0, 2, 0))) << toText({cell});
}

TEST_F(PayslipPageTest, AReductionThatIsNoNumberPrintsNoTotal) {
    PayslipPage b = mars2004();
    b.mnuRBS = true;
    // An empty reduction still prints its line, but with no number to subtract, the "soit TOTAL"
    // line is left out and the page goes on with the exempt allowances.
    b.LblRemise = "";
    const QString text = printed(b);
    EXPECT_FALSE(lineWith(text, "- Remise sur bas salaires :").isEmpty()) << text.toStdString();
    EXPECT_FALSE(text.contains("soit")) << text.toStdString();
    expectInOrder(text, {"Remise sur bas salaires", QString::fromUtf8("Indemnités exonérées")});
}

TEST_F(PayslipPageTest, AnEmployeeBoxThatWouldCrossThePageGoesWholeToTheNext) {
    PayslipPage b = mars2004();
    // 25 address lines make the employee box too tall for what remains of the first page.
    b.AdresseSalarie = numberedLines("Ligne d'adresse", 25, "\r\n");
    b.TexteCommentaire.clear();
    int pages = 0;
    const QString text = printed(b, &pages);
    EXPECT_EQ(pages, 2);
    const QStringList byPage = text.split(QChar(u'\f'));
    ASSERT_GE(byPage.size(), 2);
    // Neither the name nor any address line stays on the first page, so the box is not split.
    EXPECT_FALSE(byPage.at(0).contains("DUPONT")) << byPage.at(0).toStdString();
    EXPECT_FALSE(byPage.at(0).contains("Ligne d'adresse"));
    expectInOrder(byPage.at(1), {"DUPONT Marie", "Ligne d'adresse 1\n", "Ligne d'adresse 25\n", "2 75 03 75 001 002",
                                 QString::fromUtf8("Activité"), QString::fromUtf8("Ménage"), "Coefficient : 120"});

    // On the second page the frame's left edge (grey ink left of the text) runs from the box's first
    // text line to its bottom edge.
    const QList<QImage> images = tv::platform::renderImagePages(job(b), 96, QColor(255, 255, 235));
    ASSERT_EQ(images.size(), 2);
    const QImage &page = images.at(1);
    // The frame is looked for in pixel columns 24 to 30, where a grey level under 180 counts as
    // ink.
    const auto frameAt = [&page](int y) {
        for (int x = 24; x <= 30; ++x)
            if (qGray(page.pixel(x, y)) < 180)
                return true;
        return false;
    };
    // firstText and lastText are the first and last rows of the second page with dark ink in
    // columns 40 to 259; the scan of each row stops at its first dark pixel.
    int firstText = -1, lastText = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 40; x < 260; ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                if (firstText < 0)
                    firstText = y;
                lastText = y;
                break;
            }
    ASSERT_GE(firstText, 0);
    // Every row from the first text to the last needs frame ink, so any gap in the box's left edge
    // fails.
    for (int y = firstText; y <= lastText; ++y)
        ASSERT_TRUE(frameAt(y)) << "no frame at y = " << y << " (text " << firstText << " to " << lastText << ")";
}

// Names of the longest length the employee form takes (50 and 50 characters): the name shows whole,
// in the employee box, left of the net lines and over no other text, and the box's frame stops
// before the net pay's column; a name that fits keeps its one line at its size.
TEST_F(PayslipPageTest, TheLongestNamesStayWholeInTheEmployeeBox) {
    struct Case {
        const char *nom, *prenom;
        int lines; // at least, of the name
    };
    const Case cases[] = {
        {"DE LA ROCHEFOUCAULD-MONTMORENCY D'ARGENSON-VILLARS", "Marie-Bernadette Anne-Sophie Eleonore-Gabrielle Jo", 2},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "Mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm", 2},
        {"DUPONT", "Marie", 1},
    };
    for (const Case &c : cases) {
        // Each name is printed both with and without an activity sector.
        for (const bool secteur : {true, false}) {
            PayslipPage b = mars2004();
            b.NomSalarie = QString::fromUtf8(c.nom);
            b.PrenomSalarie = QString::fromUtf8(c.prenom);
            if (!secteur)
                b.SecteurActivite.clear();
            const QString path = dir.filePath("names.pdf");
            ASSERT_TRUE(tv::platform::writePdf(path, job(b)).printed);
            // pdfWords gives each word of the first page with its box in PDF points.
            const QList<tv::test::PdfWord> words = tv::test::pdfWords(path, 1);
            const auto find = [&words](const QString &text) {
                for (const auto &w : words)
                    if (w.text == text)
                        return w.box;
                return QRectF();
            };
            // "IMPOSABLE", "Indemnités" and "Lilas" mark the net lines, the allowances line above
            // the box and the address below the name. The net column's left edge is taken from the
            // first word "NET" found.
            const QRectF net = find("IMPOSABLE"), salaire = find("Indemnités"), adresse = find("Lilas");
            ASSERT_FALSE(net.isNull() || salaire.isNull() || adresse.isNull());
            const double netLeft = find("NET").left();
            // The name's words: between the allowances line and the address, left of the net lines.
            QList<tv::test::PdfWord> name, others;
            // A word is part of the name when it lies wholly below the allowances line, above the
            // address and left of the net lines; every other word goes to others.
            for (const auto &w : words)
                (w.box.top() > salaire.bottom() && w.box.bottom() < adresse.top() && w.box.right() < netLeft ? name
                                                                                                              : others)
                    .append(w);
            // Words are ordered by line, with tops within 2 points counting as one line, then from
            // left to right.
            std::stable_sort(name.begin(), name.end(), [](const auto &a, const auto &b) {
                return a.box.top() + 2 < b.box.top() || (std::abs(a.box.top() - b.box.top()) <= 2 && a.box.left() < b.box.left());
            });
            QString joined;
            QList<double> lineTops;
            // Words are joined without blanks, so the expected name also has its blanks removed. A
            // new line is counted when a word's top differs by more than 2 points from the last
            // line's top.
            for (const auto &w : name) {
                joined += w.text;
                if (lineTops.isEmpty() || std::abs(lineTops.last() - w.box.top()) > 2)
                    lineTops << w.box.top();
            }
            const QString whole = QString(b.NomSalarie + b.PrenomSalarie).remove(' ');
            EXPECT_EQ(joined, whole) << c.nom << " secteur " << secteur;
            EXPECT_GE(lineTops.size(), c.lines) << c.nom;
            if (c.lines == 1)
                EXPECT_EQ(lineTops.size(), 1) << c.nom;
            // No word of the name may overlap any other word of the page.
            for (const auto &w : name)
                for (const auto &o : others)
                    EXPECT_FALSE(w.box.intersects(o.box))
                        << w.text.toStdString() << " over " << o.text.toStdString() << " secteur " << secteur;

            // The frame's top edge: the grey rule just above the name, from the box's left edge; it
            // ends before the net lines.
            const QImage page = tv::test::pdfPageImage(path, 1, 96);
            ASSERT_FALSE(page.isNull());
            // A PDF point is 1/72 inch, so this factor turns points into pixels of the 96 dpi
            // image.
            const double px = 96.0 / 72.0;
            const int nameTop = int(name.first().box.top() * px);
            int ruleEnd = -1;
            // Rows are scanned upward from just above the name, for up to 19 rows. At x 27, a grey
            // of 160 or less starts a run, and a run longer than 40 pixels is the frame's top
            // rule, whose end is kept in ruleEnd.
            for (int y = nameTop - 1; y > nameTop - 20 && ruleEnd < 0; --y) {
                if (qGray(page.pixel(27, y)) > 160)
                    continue;
                int x = 27;
                while (x < page.width() && qGray(page.pixel(x, y)) <= 160)
                    ++x;
                if (x - 27 > 40)
                    ruleEnd = x;
            }
            ASSERT_GE(ruleEnd, 0) << c.nom;
            // The rule must end before the left edge of the net lines.
            EXPECT_LT(ruleEnd, netLeft * px) << c.nom << " secteur " << secteur;
        }
    }
}
