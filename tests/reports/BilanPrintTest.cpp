// The printed annual summary, read back from its PDF: the window's captions and first column, the
// boxed title and taxable pay, the quarters, the employer; the employee's own identity.

#include "ReportsFixture.h"

#include "tavelin/compute/ComputeState.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/reports/AnnualSummary.h"
#include "tavelin/reports/BilanPage.h"
#include "tavelin/reports/FrmBilan.h"

#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/PrintOutput.h"
#include "platform/TwipsPainter.h"
#include "support/BaseRecords.h"
#include "support/PdfText.h"
#include "support/ScriptedServices.h"

#include <QImage>
#include <QSet>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace tv::test::reports {
namespace {

using tv::reports::BilanPage;

// The page of the fixture year, as the summary window shows it.
BilanPage fixturePage(tv::reports::FrmBilan &w) {
    tv::compute::ComputeState state;
    EXPECT_TRUE(w.Calcul_Bilan(fixtureYear2005(), QStringLiteral("2005")));
    w.AnneeBilan = QStringLiteral("2005");
    w.salarie = QStringList{QStringLiteral("DURAND"), QStringLiteral("Anne")};
    return w.pageBilan();
}

QString printed(const BilanPage &page, const QString &pdf) {
    tv::platform::PrintJob job;
    job.documentName = QStringLiteral("Bilan");
    job.render = [page](tv::platform::PageSurface &s) {
        tv::platform::TwipsPainter p(s);
        tv::reports::ImprimeBilan(p, page);
    };
    EXPECT_TRUE(tv::platform::writePdf(pdf, job).printed);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    return pdfText(pdf).simplified();
}

class BilanPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Tavelin.mdb"));
        tv::platform::createEmptyBase(path);
        addRecord(path, QString::fromUtf8(tv::tables::Salarie),
                  {{tv::salarie::Nom, FieldValue(QStringLiteral("DURAND"))},
                   {tv::salarie::Prenom, FieldValue(QStringLiteral("Anne"))},
                   {tv::salarie::Matricule, FieldValue(QStringLiteral("2 75 03 75 001 002"))},
                   {tv::salarie::Coefficient, FieldValue(QStringLiteral("120"))},
                   {tv::salarie::Secteur, FieldValue(QString::fromUtf8("Ménage"))}});
        addRecord(path, QString::fromUtf8(tv::tables::Salarie),
                  {{tv::salarie::Nom, FieldValue(QStringLiteral("MARTIN"))},
                   {tv::salarie::Prenom, FieldValue(QStringLiteral("Paul"))}});
        frm = std::make_unique<tv::tavelin::FrmTavelin>(state);
        frm->Data1->setDatabaseName(path);
        frm->Data2->setDatabaseName(path);
        state.TexteDevise = QStringLiteral("Euros");
        state.NomEmployeur = QStringLiteral("LEGRAND Paul  -  12 rue Haute 75000 Paris");
        state.Siret = QStringLiteral("123 456 789 00012");
    }

    ScriptedServices sv;
    QTemporaryDir dir;
    QString path;
    tv::tavelin::TavelinState state;
    std::unique_ptr<tv::tavelin::FrmTavelin> frm;
};

TEST_F(BilanPrintTest, ThePageHoldsTheSummaryAsShown) {
    tv::reports::FrmBilan w(*frm, state);
    const BilanPage page = fixturePage(w);
    EXPECT_EQ(page.secteur, QString::fromUtf8("Ménage"));
    const QString text = printed(page, dir.filePath(QStringLiteral("bilan.pdf")));
    for (const char *expected : {
             "BILAN 2005 pour Anne DURAND",
             "N° sécurité sociale : 2 75 03 75 001 002",
             "Secteur d'activité : Ménage - Coefficient : 120",
             "NOMBRE D'HEURES TRAVAILLEES : ------------------------------- 1210,00",
             "SALAIRE BRUT : ------------------------------------------------------------ 12210,00 Euros",
             "SALAIRE NET : -------------------------------------------------------------- 10674,15 Euros",
             "TOTAL C.S.G. / R.D.S. : -------------------------- 932,20 Euros",
             "COTISATIONS PATRONALES : ---------------------------------------- 1173,96 Euros",
             "SALAIRE IMPOSABLE pour 2005 : 11062,07 Euros",
             "Total des cotisations sociales",
             "1er Trimestre 617,95 Euros",
             "4ème Trimestre 715,83 Euros",
             "ANNEE 2005 2709,81 Euros",
             "Employeur : LEGRAND Paul - 12 rue Haute 75000 Paris",
             "SIRET : 123 456 789 00012",
         })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\nin: " << text.toStdString();
    // The second column is not printed.
    EXPECT_FALSE(text.contains(QStringLiteral("80092,35")));
}

TEST_F(BilanPrintTest, FrancYearsAndAnEmployeeWithoutIdentity) {
    tv::reports::FrmBilan w(*frm, state);
    BilanPage page = fixturePage(w);
    page.AnneeBilan = QStringLiteral("2001");
    // The other employee's record has no number, sector nor coefficient: none is printed.
    w.salarie = QStringList{QStringLiteral("MARTIN"), QStringLiteral("Paul")};
    const BilanPage martin = w.pageBilan();
    EXPECT_EQ(martin.matricule, QString());
    EXPECT_EQ(martin.secteur, QString());
    page.matricule = martin.matricule;
    page.secteur = martin.secteur;
    page.coefficient = martin.coefficient;
    state.Siret.clear();
    page.Siret.clear();
    const QString text = printed(page, dir.filePath(QStringLiteral("bilan2001.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("12210,00 Francs")));
    EXPECT_FALSE(text.contains(QStringLiteral("Secteur")));
    EXPECT_FALSE(text.contains(QString::fromUtf8("sécurité sociale")));
    EXPECT_FALSE(text.contains(QStringLiteral("SIRET")));
    EXPECT_TRUE(text.contains(QStringLiteral("Employeur :")));
}

// The box's lines of the title: the rows of the page's top where a dark run is wider than `width`
// pixels, with the run's ends.
struct Rule {
    int y, left, right;
};
QList<Rule> wideRules(const QImage &page, int width) {
    QList<Rule> rules;
    for (int y = 0; y < page.height() / 6; ++y) {
        int start = -1;
        for (int x = 0; x <= page.width(); ++x) {
            const bool ink = x < page.width() && qGray(page.pixel(x, y)) < 160;
            if (ink && start < 0)
                start = x;
            if (!ink && start >= 0) {
                if (x - start > width)
                    rules.append({y, start, x - 1});
                start = -1;
            }
        }
    }
    return rules;
}

// An employer's address of several lines prints on as many lines; the title's box runs clear of the
// identity printed below it.
TEST_F(BilanPrintTest, EmployerAddressLinesAndTitleBoxClearOfTheIdentity) {
    tv::reports::FrmBilan w(*frm, state);
    BilanPage page = fixturePage(w);
    page.NomEmployeur = QStringLiteral("LEGRAND Paul  -  12 rue des Lilas\n75011 Paris");
    const QString pdf = dir.filePath(QStringLiteral("bilan.pdf"));
    const QString text = printed(page, pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Employeur : LEGRAND Paul - 12 rue des Lilas 75011 Paris"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Lilas75011")));

    const QImage image = pdfPageImage(pdf, 1, 150);
    ASSERT_FALSE(image.isNull());
    const QList<Rule> rules = wideRules(image, 300);
    ASSERT_FALSE(rules.isEmpty());
    // The bottom line: the last wide rows; nothing else is drawn just above or below it inside the box.
    const Rule bottom = rules.last();
    int top = bottom.y;
    while (std::any_of(rules.begin(), rules.end(), [top](const Rule &r) { return r.y == top - 1; }))
        --top;
    for (int y : {top - 3, top - 2, top - 1, bottom.y + 1, bottom.y + 2, bottom.y + 3})
        for (int x = bottom.left + 6; x < bottom.right - 6; ++x)
            ASSERT_GE(qGray(image.pixel(x, y)), 160) << "ink at " << x << "," << y << " beside the box's bottom line at "
                                                      << top << "-" << bottom.y;
}

// A name too wide for the page: the title takes a smaller size, then more lines broken at blanks and
// hyphens (the payslip's rule), the whole name within the page and within its box, and the identity
// below the box; a name that fits keeps its one line at 14 points.
TEST_F(BilanPrintTest, ALongNameIsPrintedWholeWithinThePageAndItsTitleBox) {
    tv::reports::FrmBilan w(*frm, state);
    const BilanPage fixture = fixturePage(w);
    const struct {
        const char *what;
        QString prenom, nom;
        int lines; // 0: more than one
    } cases[] = {
        {"fits", QStringLiteral("Anne"), QStringLiteral("DURAND"), 1},
        {"smaller", QString::fromUtf8("Marie-Hélène"),
         QStringLiteral("CASTELNAU-VILLENEUVE-MONTBRISON DE LA ROCHEFOUCAULD"), 1},
        // The longest names the employee form takes, as one word each.
        {"lines", QString::fromUtf8("Hélène-") + QString(43, QChar('w')), QString("MW").repeated(25), 0},
    };
    constexpr double dpi = 150;
    const auto px = [](double points) { return points * dpi / 72; };
    double heightAt14 = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        BilanPage page = fixture;
        page.prenom = c.prenom;
        page.nom = c.nom;
        const QString pdf = dir.filePath(QStringLiteral("bilan-%1.pdf").arg(QLatin1String(c.what)));
        printed(page, pdf);
        // The title's words: those before the identity's first line.
        const QList<PdfWord> words = pdfWords(pdf, 1);
        const auto identity = std::find_if(words.begin(), words.end(),
                                           [](const PdfWord &w) { return w.text == QString::fromUtf8("N°"); });
        ASSERT_NE(identity, words.end());
        const QList<PdfWord> title(words.begin(), identity);
        QString shown;
        QSet<int> lineTops;
        for (const PdfWord &word : title) {
            shown += word.text;
            lineTops.insert(qRound(word.box.top()));
            EXPECT_GE(word.box.left(), 0) << word.text.toStdString();
            EXPECT_LE(word.box.right(), 595.3) << word.text.toStdString();
        }
        EXPECT_EQ(shown, QString(QStringLiteral("BILAN2005pour") + c.prenom + c.nom).remove(QLatin1Char(' ')));
        if (c.lines > 0)
            EXPECT_EQ(lineTops.size(), c.lines);
        else
            EXPECT_GT(lineTops.size(), 1);
        const double height = title.first().box.height();
        if (heightAt14 == 0)
            heightAt14 = height;
        else if (c.lines == 1)
            EXPECT_LT(height, heightAt14);

        // The box: its top and bottom lines hold the title's words between them, within the page;
        // the identity starts below it.
        const QImage image = pdfPageImage(pdf, 1, int(dpi));
        ASSERT_FALSE(image.isNull());
        QList<Rule> rules = wideRules(image, 300);
        rules.erase(
            std::remove_if(rules.begin(), rules.end(), [&](const Rule &r) { return r.y >= px(identity->box.top()); }),
            rules.end());
        ASSERT_GE(rules.size(), 2);
        const Rule top = rules.first();
        const Rule bottom = rules.last();
        EXPECT_GT(top.left, 0);
        EXPECT_LT(top.right, image.width() - 1);
        for (const PdfWord &word : title) {
            EXPECT_GT(px(word.box.left()), top.left) << word.text.toStdString();
            EXPECT_LT(px(word.box.right()), top.right) << word.text.toStdString();
            EXPECT_GT(px(word.box.top()), top.y) << word.text.toStdString();
            EXPECT_LT(px(word.box.bottom()), bottom.y) << word.text.toStdString();
        }
        EXPECT_GT(px(identity->box.top()), bottom.y + 2);
    }
}

} // namespace
} // namespace tv::test::reports
