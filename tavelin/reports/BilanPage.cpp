#include "tavelin/reports/BilanPage.h"

#include "tavelin/compute/ComputeSteps.h"
#include "tavelin/main/LabelFitting.h"

#include "platform/TwipsPainter.h"

#include <algorithm>

namespace tv::reports {

using tv::platform::TwipsPainter;

namespace {

const QColor kNoir(0, 0, 0);

// A text centred on the page's outer width (400 twips to the left), left open on its line.
void printCentred(TwipsPainter &p, const QString &text) {
    p.currentX = (p.width() - p.textWidth(text)) / 2 - 400;
    p.print(text);
}

// How far a box reaches above and below its reference height.
constexpr double kBoxAbove = 50;
constexpr double kBoxBelow = 400;

// How far a box reaches left and right of its text.
constexpr double kBoxAside = 200;
// Room kept between a box and the edges of what the page can print.
constexpr double kPageAir = 400;

// The box from `top` to `bottom` around a text that ends at `right` and is `width` wide.
void drawBox(TwipsPainter &p, double right, double width, double top, double bottom) {
    const double x2 = right + kBoxAside;
    const double x1 = x2 - width - 2 * kBoxAside;
    p.line(x2, bottom, x1, bottom, kNoir);
    p.line(x2, top, x1, top, kNoir);
    p.line(x2, top, x2, bottom, kNoir);
    p.line(x1, top, x1, bottom, kNoir);
}

// The box around a centred text just printed, its line still open; y: the reference height.
void boxText(TwipsPainter &p, const QString &text, double y) {
    drawBox(p, p.currentX, p.textWidth(text), y - kBoxAbove, y + kBoxBelow);
}

// The widest text that, centred as the titles are on the page's outer width, keeps its box within
// what the page can print, with some air to its edges.
double titleRoom(const TwipsPainter &p) {
    return std::min(p.width(), 2 * p.scaleWidth() - p.width()) - 2 * kBoxAside - 2 * kPageAir;
}

void blankLines(TwipsPainter &p, int n) {
    for (int i = 0; i < n; ++i)
        p.endLine();
}

} // namespace

QString deviseBilan(const BilanPage &page) {
    return tv::compute::steps::leadingNumber(page.AnneeBilan.trimmed()) < 2002 ? QStringLiteral("Francs")
                                                                               : page.TexteDevise;
}

void ImprimeBilan(TwipsPainter &p, const BilanPage &page) {
    const QString devise = deviseBilan(page);
    auto text = [&page](const char *name) { return page.texts.value(QString::fromLatin1(name)); };
    auto amount = [&](const char *name) { return text(name) + QStringLiteral("  ") + devise; };

    // 1. Set-up.
    p.setScaleLeft(-400);
    p.setDrawWidth(p.isPrinter() ? 4 : 1);
    if (p.isPrinter())
        p.setFontName(QStringLiteral("arial"));
    p.setFontSize(14);
    p.setFontBold(true);
    p.setFontUnderline(false);
    p.endLine();

    // 2. Title, boxed. A name too wide for the page takes a smaller size, then more lines (the rule of
    // the payslip's employee box); the box encloses them all.
    const QString titre = QStringLiteral("BILAN  ") + page.AnneeBilan + QStringLiteral("   pour  ") + page.prenom +
                          QStringLiteral(" ") + page.nom;
    // The room the box keeps under the title's last line, whatever its size.
    const double airBelow = kBoxBelow - p.lineHeight();
    const tv::tavelin::design::FittedText fitted =
        tv::tavelin::design::fitText(titre, 14, titleRoom(p), [&p](const QString &line, double points) {
            p.setFontSize(points);
            return p.textWidth(line);
        });
    p.setFontSize(fitted.points);
    const double yTitre = p.currentY;
    double yLast = yTitre;
    double widest = 0;
    double right = 0;
    for (qsizetype i = 0; i < fitted.lines.size(); ++i) {
        if (i > 0)
            p.endLine();
        yLast = p.currentY;
        printCentred(p, fitted.lines.at(i));
        if (p.textWidth(fitted.lines.at(i)) >= widest) {
            widest = p.textWidth(fitted.lines.at(i));
            right = p.currentX;
        }
    }
    const double bottom = yLast + p.lineHeight() + airBelow;
    drawBox(p, right, widest, yTitre - kBoxAbove, bottom);
    p.endLine();
    // The box reaches below the title's last line: what follows starts clear of its bottom line.
    p.currentY = std::max(p.currentY, bottom + 40);

    // 3. Identity of the employee.
    p.setFontBold(false);
    p.setFontSize(8);
    if (!page.matricule.isEmpty()) {
        printCentred(p, QStringLiteral("N° sécurité sociale : ") + page.matricule);
        p.endLine();
    }
    p.endLine();
    p.setFontBold(true);
    if (!page.secteur.isEmpty()) {
        QString s = QStringLiteral("Secteur d'activité : ") + page.secteur;
        if (!page.coefficient.isEmpty())
            s += QStringLiteral(" - Coefficient : ") + page.coefficient;
        printCentred(p, s);
        p.endLine();
    }
    blankLines(p, 6);

    // 4. Body: the window's captions, column 69, the amounts.
    p.setFontUnderline(false);
    p.setFontSize(10);
    p.setFontBold(false);
    const struct {
        const char *caption, *value;
        bool withCurrency;
        int blanks;
    } rows[] = {
        {"Label1", "LblNH", false, 1},  {"Label2", "LblSB", true, 1},    {"Label3", "LblRS", true, 1},
        {"Label4", "LblSN", true, 1},   {"Label17", "LblInd", true, 2},  {"Label5", "LblCSGnd", true, 1},
        {"Label6", "LblCSGd", true, 1}, {"Label7", "LblCSG", true, 2},   {"Label9", "LblCP", true, 5},
    };
    for (const auto &r : rows) {
        p.setFontBold(false);
        if (QLatin1String(r.caption) == QLatin1String("Label7"))
            p.column(17);
        p.print(text(r.caption));
        p.column(69);
        p.setFontBold(true);
        p.printLine(r.withCurrency ? amount(r.value) : text(r.value));
        blankLines(p, r.blanks);
    }

    // 5. Taxable pay, boxed.
    const QString imposable = text("Label8").chopped(text("Label8").isEmpty() ? 0 : 1) + QStringLiteral(" pour  ") +
                              page.AnneeBilan + QStringLiteral("  :   ") + amount("LblSI");
    printCentred(p, imposable);
    boxText(p, imposable, p.currentY - 50);
    blankLines(p, 5);

    // 6. Quarters.
    p.setFontUnderline(true);
    p.printLine(QStringLiteral("Total des cotisations sociales"));
    p.setFontUnderline(false);
    p.endLine();
    const char *trimestres[4][2] = {{"Label11", "LblCS1"}, {"Label12", "LblCS2"}, {"Label13", "LblCS3"},
                                    {"Label14", "LblCS4"}};
    for (const auto &t : trimestres) {
        p.setFontBold(false);
        p.print(text(t[0]));
        p.column(25);
        p.setFontBold(true);
        p.printLine(amount(t[1]));
    }
    blankLines(p, 2);

    // 7. Year.
    p.setFontUnderline(true);
    p.print(text("Label15") + QStringLiteral("   ") + page.AnneeBilan);
    p.column(25);
    p.printLine(amount("LblCSA"));
    p.setFontUnderline(false);
    p.setFontBold(false);
    blankLines(p, 8);

    // 8. Employer.
    p.setFontBold(true);
    p.print(QStringLiteral("Employeur :   "));
    p.setFontBold(false);
    p.printLine(page.NomEmployeur);
    p.setFontBold(true);
    if (!page.Siret.isEmpty()) {
        p.print(QStringLiteral("SIRET :   "));
        p.setFontBold(false);
        p.printLine(page.Siret);
    }
}

} // namespace tv::reports
