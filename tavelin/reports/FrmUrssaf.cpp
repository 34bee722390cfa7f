/*
 * Builds a modeless window that shows the URSSAF figures of one employee for one year as a fixed
 * grid of labels: the hours of each month across the top, then ten rows of values in each of four
 * quarter columns, separated by eight line controls. The constructor builds every control at its
 * design position, then scales the window to the window-size option, paints the gradient, shrinks
 * captions that overflow and centres the window. mnuURSSAF_Click asks for the year and the
 * employee and reads that year's payslips. It then creates the window, hides the main window and
 * computes the figures on a copy of the compute state before filling and showing the window.
 * Closing the window in any way goes through leaveReportWindow, which brings the main window back
 * on the whole payslip list.
 */
#include "tavelin/reports/FrmUrssaf.h"
#include "tavelin/main/BaseGone.h"

#include "tavelin/reports/ReportRecords.h"
#include "tavelin/reports/ReportWindow.h"
#include "tavelin/reports/UrssafSummary.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/DesignShapes.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/WindowUtilsDegrade.h"

#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>

namespace tv::reports {

namespace design = tv::tavelin::design;
using tv::platform::designFont;

namespace {

// Left position of each month column, January to December, in the same design units as every other
// position here. It is shared by the month caption and the hours label below it; month index m
// belongs to quarter m / 3.
constexpr int kMonthLefts[12] = {2660, 3210, 3760, 4330, 4890, 5440, 6020, 6570, 7120, 7690, 8250, 8800};
// Left position of each quarter's value column, used by every row except the hours row, which has
// lefts of its own.
constexpr int kQuarterLefts[4] = {2880, 4560, 6240, 7920};
// Name prefixes of the ten value rows, top to bottom. showFigures fills them in this same order
// from the UrssafQuarter fields. The quarter's digit is appended, so the gross pay of the third
// quarter is "LblSB3".
constexpr const char *kQuarterNames[10] = {"LblNH", "LblSH", "LblSHN", "LblSB", "LblRS",
                                           "LblSN", "LblCP", "LblRBS", "LblRCT", "LblCS"};
// Top of each value row. Row 0 is placed by its own branch in buildDesign, and row 7 of the first
// quarter sits at 5160 instead.
constexpr int kQuarterTops[10] = {1640, 2160, 2640, 3120, 3600, 4080, 4620, 5145, 5640, 6120};

// Every caption and most value labels share this 8.25 pt face; only the bold and italic flags
// vary.
QFont sansSerif(bool bold = false, bool italic = false) {
    return designFont(QStringLiteral("MS Sans Serif"), 8.25, bold, italic);
}

// Names are Latin-1 and texts UTF-8, so accented captions such as "Travaillées" come through.
// Captions are bold unless told otherwise.
QLabel *caption(QWidget *w, const char *name, const char *text, int left, int top, int width, int height,
                bool bold = true, bool italic = false) {
    QLabel *l = design::label(w, QString::fromLatin1(name), QString::fromUtf8(text), left, top, width, height);
    l->setFont(sansSerif(bold, italic));
    return l;
}

// A value label of the grid: window colour, centred text.
QLabel *valueLabel(QWidget *w, const QString &name, int left, int top, int width, int height, bool bordered,
                   const QFont &font) {
    // Created with no text; showFigures fills it later.
    QLabel *l = design::label(w, name, QString(), left, top, width, height);
    // Uses the palette's Base colour, so the values sit on the text-field background instead of
    // the gradient.
    design::setBackColour(l, QApplication::palette().color(QPalette::Base));
    if (bordered)
        design::setBordered(l);
    design::alignCentre(l);
    l->setFont(font);
    return l;
}

// The points given here are design coordinates. scaleReportWindow rescales them later, so every
// rule built here must reach that call through m_rules.
tv::tavelin::LineControl *rule(QWidget *w, const char *name, int x1, int y1, int x2, int y2, const QColor &colour) {
    auto *line = new tv::tavelin::LineControl(w);
    line->setObjectName(QString::fromLatin1(name));
    line->setBorderColor(colour);
    line->setPoints(x1, y1, x2, y2);
    return line;
}

} // namespace

// With the customize hint and only the title hint, the window asks for a title bar without the
// default minimise, maximise and close buttons.
FrmUrssaf::FrmUrssaf(tv::tavelin::FrmTavelin &main, tv::tavelin::TavelinState &state)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_main(main), m_state(state) {
    setObjectName(QStringLiteral("FrmUrssaf"));
    // The window has no parent, so it is deleted once it closes. The object that mnuURSSAF_Click
    // allocates with new ends there.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    // Must run before scaling: scaleReportWindow reads m_rules, and the resizing acts on the
    // children built here.
    buildDesign();
    // Load: the size of the window-size option, the gradient background.
    scaleReportWindow(this, m_state, DesignWidth, DesignHeight,
                      {m_rules[0], m_rules[1], m_rules[2], m_rules[3], m_rules[4], m_rules[5], m_rules[6], m_rules[7]});
    // Painted after the resize so the gradient covers the final size.
    tv::tavelin::Fond_Degrade(this);
    // Runs after scaling because captions whose boxes were resized may no longer fit their text.
    fitCaptions(this);
    // Centres the window on the usable area of the primary screen. A null screen leaves it where
    // it is.
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void FrmUrssaf::buildDesign() {
    // Sets the design size in pixels first; scaling later moves from this size to the target size.
    resize(tv::platform::twipsToPixels(DesignWidth), tv::platform::twipsToPixels(DesignHeight));
    CmdExit = design::button(this, QStringLiteral("CmdExit"), QStringLiteral("&Quitter URSSAF"), 240, 300, 2175, 375, 1);
    CmdExit->setFont(sansSerif());
    connect(CmdExit, &QPushButton::clicked, this, [this] { CmdExit_Click(); });

    const char *trimestres[4] = {"     1er      TRIMESTRE", "   2ème    TRIMESTRE", "   3ème    TRIMESTRE",
                                 "   4ème    TRIMESTRE"};
    // Left edges of the four quarter headings. Each heading spans one quarter column between two
    // vertical rules.
    const int trimestreLefts[4] = {2640, 4320, 6000, 7680};
    for (int q = 0; q < 4; ++q) {
        QLabel *l = valueLabel(this, QStringLiteral("Label%1").arg(q + 1), trimestreLefts[q], 580, 1695, 495, true,
                               sansSerif(true));
        l->setText(QString::fromUtf8(trimestres[q]));
        l->setWordWrap(true);
    }
    const char *mois[12] = {"Jan", "Fév", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout", "Sept", "Oct", "Nov", "Déc"};
    const QFont arialBold = designFont(QStringLiteral("Arial"), 8.25, true);
    for (int m = 0; m < 12; ++m) {
        // Passes an empty name, then sets Label15 to Label26 from the month index.
        QLabel *l = caption(this, "", mois[m], kMonthLefts[m], 1080, 550, 255, false);
        l->setObjectName(QStringLiteral("Label%1").arg(15 + m));
        design::alignCentre(l);
        // The digits are quarter, then month within the quarter. For example m = 4 gives "LblNH22"
        // and m = 9 gives "LblNH41", the only one of them that is 555 wide instead of 550.
        const QString name = QStringLiteral("LblNH%1%2").arg(m / 3 + 1).arg(m % 3 + 1);
        LblNHMois[std::size_t(m)] =
            valueLabel(this, name, kMonthLefts[m], 1320, name == QLatin1String("LblNH41") ? 555 : 550, 255, true,
                       arialBold);
    }
    caption(this, "Label5", "NB d'heures Travaillées", 120, 1560, 2415, 255);
    design::alignCentre(caption(this, "Label27", "(dont congés payés)", 120, 1750, 2055, 255, false));
    caption(this, "Label11", "SALAIRE HORAIRE ", 240, 2205, 2055, 330);
    caption(this, "Label14", "SALAIRE HORAIRE NET", 240, 2685, 2295, 255);
    caption(this, "Label6", "SALAIRE BRUT", 240, 3165, 2175, 255);
    caption(this, "Label7", "RETENUES SALARIE", 240, 3645, 2055, 255);
    caption(this, "Label8", "SALAIRE NET", 240, 4125, 2175, 255);
    caption(this, "Label9", "Cotisations Patronales (hors remise bas salaire)", 240, 4500, 2295, 495)->setWordWrap(true);
    caption(this, "Label12", "- Remise sur bas salaires", 240, 5160, 2295, 255);
    caption(this, "Label13", "soit Cotisations Patronales", 240, 5640, 2295, 255);
    caption(this, "Label10", "Total Cotisations Sociales", 120, 6120, 2415, 255, true, true);

    // Builds the ten rows of each quarter. Row 0, the hours, is a taller word-wrapped label in
    // Arial bold at lefts of its own. Rows 2 and 5 (LblSHN, LblSN) are bold.
    for (int q = 0; q < 4; ++q) {
        for (int k = 0; k < 10; ++k) {
            const QString name = QString::fromLatin1(kQuarterNames[k]) + QString::number(q + 1);
            QLabel *l;
            if (k == 0) {
                const int lefts[4] = {2760, 4440, 6120, 7800};
                l = valueLabel(this, name, lefts[q], 1640, 1455, 415, false, arialBold);
                l->setWordWrap(true);
            } else {
                // Only the first quarter's LblRBS is moved, to 5160, level with the "- Remise sur
                // bas salaires" caption.
                const int top = (k == 7 && q == 0) ? 5160 : kQuarterTops[k];
                const bool bold = k == 2 || k == 5;
                l = valueLabel(this, name, kQuarterLefts[q], top, 1215, 255, false, sansSerif(bold));
            }
            quarterLabels[std::size_t(q)][std::size_t(k)] = l;
        }
    }

    // All the rules take the window text colour, except Line10, which is gray.
    const QColor texte = QApplication::palette().color(QPalette::WindowText);
    // The order here is the order handed to scaleReportWindow. The array holds exactly eight
    // rules, and all of them are passed.
    m_rules = {rule(this, "Line1", 4320, 1080, 4320, 6480, texte), rule(this, "Line2", 2640, 1080, 2640, 6480, texte),
               rule(this, "Line3", 6000, 1080, 6000, 6480, texte), rule(this, "Line4", 7680, 1080, 7680, 6480, texte),
               rule(this, "Line7", 9360, 1080, 9360, 6480, texte), rule(this, "Line8", 0, 6000, 2640, 6000, texte),
               rule(this, "Line9", 2640, 6480, 9360, 6480, texte),
               rule(this, "Line10", 2580, 1320, 2580, 2040, QColor(Qt::gray))};
}

// Fills the twelve month labels, then the ten rows of each quarter. The texts array must follow
// the order of kQuarterNames, or values land in the wrong rows.
void FrmUrssaf::showFigures(const UrssafFigures &f) {
    for (std::size_t m = 0; m < 12; ++m)
        LblNHMois[m]->setText(f.LblNHMois[m]);
    for (std::size_t q = 0; q < 4; ++q) {
        const UrssafQuarter &v = f.quarters[q];
        const QString texts[10] = {v.LblNH, v.LblSH, v.LblSHN, v.LblSB, v.LblRS,
                                   v.LblSN, v.LblCP, v.LblRBS, v.LblRCT, v.LblCS};
        for (std::size_t k = 0; k < 10; ++k)
            quarterLabels[q][k]->setText(texts[k]);
    }
    // Refits after filling because the new texts may be wider than the empty labels were.
    // fitCaptions only ever shrinks fonts.
    fitCaptions(this);
}

// close() runs closeEvent, so the button and the window manager's close take the same path.
void FrmUrssaf::CmdExit_Click() {
    close();
}

// Restores the main window on the whole list before accepting. The window is then closed and,
// through WA_DeleteOnClose, deleted.
void FrmUrssaf::closeEvent(QCloseEvent *event) {
    leaveReportWindow(this, m_main, m_state);
    event->accept();
}

void mnuURSSAF_Click(tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state) {
    // Stops at once when the data base cannot be found.
    if (tv::tavelin::baseIntrouvable(frm))
        return;
    auto &sv = tv::platform::services();
    // Proposes the current year. An empty answer, whether cancelled or blank, stops before any
    // employee is asked for.
    const QString annee = sv.input->ask(&frm, QStringLiteral("Déclaration pour l'année : "),
                                        QStringLiteral("Déclaration URSSAF"),
                                        QString::number(sv.clock->today().year()));
    if (annee.isEmpty())
        return;
    // Stops when no employee was chosen or the choice lacks first and last names.
    if (!pickReportEmployee(frm, state))
        return;
    // Lets the closed dialogs repaint before the data base is read.
    QApplication::processEvents();

    // payslipsOfYear has already shown its own message on a read error or an empty year. A list
    // returned here is never empty, so first() below always has a record.
    const std::optional<QList<Record>> records = payslipsOfYear(frm, annee, state.SalarieChoisi);
    if (!records)
        return;

    // Created only once payslips exist, so a cancelled command never builds a window.
    auto *w = new FrmUrssaf(frm, state);
    namespace b = tv::bulletin;
    // The title names the year and the employee from the first payslip. setReportTitle may widen
    // the window to fit it.
    setReportTitle(w, QStringLiteral("   Déclarations à l'URSSAF pour l'année  ") + annee + QStringLiteral(" :  ") +
                          records->first()[b::Prenom].toText() + QStringLiteral("  ") + records->first()[b::Nom].toText());
    // Hidden only: a window minimised then hidden comes back minimised under some window managers
    // (the hidden state stays on it), and the summary's exit could not bring it back.
    frm.hide();
    // Processes the hide before the computation starts.
    QApplication::processEvents();

    // A copy, so that Calcul_Urssaf, which steps the factors payslip by payslip, leaves
    // state.Calcul untouched.
    tv::compute::ComputeState calcul = state.Calcul; // the factors as the payslip shown left them
    const UrssafFigures figures = Calcul_Urssaf(*records, calcul);
    w->showFigures(figures);
    // Shown after the figures are filled in, so the window keeps the values computed before the
    // error.
    if (!figures.error.isEmpty())
        sv.messages->show(nullptr, {figures.error, QString(), tv::platform::Icon::Critical});
    w->show();
}

} // namespace tv::reports
