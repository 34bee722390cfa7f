/*
 * Runs the annual summary window. It is built from a table of caption rows and a table of value
 * cells, and every label is registered by name in `labels`, where Calcul_Bilan writes the texts
 * and pageBilan reads them. mnuBilan_Click checks the data folder, picks the employee, asks for
 * the year and fetches its payslips. Only then does it create, title and show the window, fill it,
 * and hide the main window. CmdNouveau_Click repeats that request from inside the window and
 * replaces the year, employee and title only once the new figures are computed. Every close goes
 * through leaveReportWindow.
 */
#include "tavelin/reports/FrmBilan.h"
#include "tavelin/main/BaseGone.h"

#include "tavelin/reports/ReportWindow.h"
#include "tavelin/reports/UrssafSummary.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/DesignShapes.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/WindowUtilsDegrade.h"

#include "common/Tables.h"
#include "tavelin/compute/ComputeSteps.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>

namespace tv::reports {

namespace design = tv::tavelin::design;
using tv::platform::designFont;
using tv::platform::rgbColor;

namespace {

// Rows of the window: caption label, its text, caption left, top in the window, top in the frame.
struct Row {
    const char *name;
    const char *caption;
    // Positions are in twips, the unit that design::label and placeTwips convert to pixels.
    int left;
    int top;
};

// The dash runs of the captions are part of the texts (the printout prints them as they stand).
const Row kRows[] = {
    {"Label1", "NOMBRE D'HEURES TRAVAILLEES : -------------------------------", 840, 840},
    {"Label2", "SALAIRE BRUT : ------------------------------------------------------------", 840, 1200},
    {"Label3", "RETENUES SALARIE : ----------------------------------------------------", 840, 1560},
    {"Label4", "SALAIRE NET : --------------------------------------------------------------", 840, 1920},
    {"Label17", "Indemnités exonérées de charges : -----------------------------------", 840, 2280},
    {"Label5", "C.S.G. et R.D.S. non déductibles : -----------------------------------", 840, 2640},
    {"Label6", "C.S.G. DEDUCTIBLE : ----------------------------------------------------", 840, 3000},
    {"Label7", "TOTAL C.S.G. / R.D.S. : --------------------------", 2160, 3360},
    {"Label8", "SALAIRE IMPOSABLE :", 3240, 3720},
    {"Label9", "COTISATIONS PATRONALES : ----------------------------------------", 840, 4200},
    {"Label11", "1er Trimestre", 4560, 5040},
    {"Label12", "2ème Trimestre", 4560, 5400},
    {"Label13", "3ème Trimestre", 4560, 5760},
    {"Label14", "4ème Trimestre", 4560, 6120},
    {"Label15", "ANNEE", 4560, 6480},
};

} // namespace

// For "2003" this gives "BILAN RECAPITULATIF de L'ANNEE  2003", with two spaces before the year.
QString titreBilan(const QString &annee) { return QStringLiteral("BILAN RECAPITULATIF de L'ANNEE  ") + annee; }

// For year 2003, first name P and surname N this gives "   Bilan pour l'année 2003 de P  N": first
// name first, with two spaces before the surname.
QString legendeBilan(const QString &annee, const QString &prenom, const QString &nom) {
    return QStringLiteral("   Bilan pour l'année ") + annee + QStringLiteral(" de ") + prenom + QStringLiteral("  ") + nom;
}

FrmBilan::FrmBilan(tv::tavelin::FrmTavelin &main, tv::tavelin::TavelinState &state)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_main(main), m_state(state) {
    setObjectName(QStringLiteral("FrmBilan"));
    // The window frees itself when closed, so the `new` in mnuBilan_Click needs no matching delete
    // and no pointer to it may be kept after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("  "));
    // Must run first: the gradient and fitCaptions work on the widgets it creates, and centring
    // uses the fixed size it sets.
    buildDesign();
    // Load: the gradient, the frames' and buttons' colours; the window keeps its design size.
    tv::tavelin::Fond_Degrade(this);
    fitCaptions(this);
    // With no primary screen the window keeps its default position.
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void FrmBilan::buildDesign() {
    setFixedSize(tv::platform::twipsToPixels(DesignWidth), tv::platform::twipsToPixels(DesignHeight));
    const QFont sans = designFont(QStringLiteral("MS Sans Serif"), 8.25);
    const QFont sansBold = designFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    const QColor window = QApplication::palette().color(QPalette::Base);

    // Left empty here; the caller writes titreBilan into it.
    LblBilan = design::label(this, QStringLiteral("LblBilan"), QString(), 1560, 120, 6495, 350);
    LblBilan->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    design::setBackColour(LblBilan, window);
    design::setBordered(LblBilan);
    LblBilan->setAlignment(Qt::AlignCenter);

    // Both frames sit at left 6120 with width 2775; their "Francs / Euros" title is replaced by
    // the currency caption that Calcul_Bilan computes.
    auto frame = [&](const char *name, int top, int height) {
        auto *f = new QGroupBox(QStringLiteral("Francs / Euros"), this);
        f->setObjectName(QString::fromLatin1(name));
        tv::platform::placeTwips(f, 6120, top, 2775, height);
        f->setFont(sansBold);
        f->setStyleSheet(QStringLiteral("QGroupBox { background-color: rgb(212,156,123); border: 1px solid gray; "
                                        "margin-top: 6px; } QGroupBox::title { color: rgb(192,0,0); "
                                        "subcontrol-origin: margin; left: 6px; }"));
        return f;
    };
    Frame1 = frame("Frame1", 600, 3975);
    Frame2 = frame("Frame2", 4800, 2175);

    // Each value box is 1095 by 255 twips inside its frame and is registered in `labels`, so
    // Calcul_Bilan and pageBilan reach it by name like any caption.
    auto value = [&](QWidget *parent, const char *name, int left, int top, bool bold) {
        QLabel *l = design::label(parent, QString::fromLatin1(name), QString(), left, top, 1095, 255);
        l->setFont(bold ? sansBold : sans);
        design::setBackColour(l, window);
        design::setBordered(l);
        design::alignCentre(l);
        labels.insert(QString::fromLatin1(name), l);
        return l;
    };
    // A caption's dashes lead to its values and stop short of their frame.
    const int leadersEnd = 6120 - 60;
    for (const Row &r : kRows) {
        const QString caption = QString::fromUtf8(r.caption);
        const QString name = QString::fromLatin1(r.name);
        // Only captions ending in '-' get leaders stretched to leadersEnd; "SALAIRE IMPOSABLE :"
        // and the quarter and "ANNEE" rows are plain labels at their own size.
        QLabel *c = caption.endsWith(QLatin1Char('-'))
                        ? design::leaderCaption(this, name, caption, r.left, r.top, leadersEnd)
                        : design::label(this, name, caption, r.left, r.top);
        c->setFont(sansBold);
        labels.insert(name, c);
    }
    // Rows not bold, and the taxable pay's own look.
    for (const char *n : {"Label11", "Label12", "Label13", "Label14"})
        labels[QString::fromLatin1(n)]->setFont(sans);
    QLabel *imposable = labels[QStringLiteral("Label8")];
    // Given an explicit width of 2535 twips so the bordered, centred box is wider than its text.
    tv::platform::placeTwips(imposable, 3240, 3720, 2535, 255);
    imposable->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    design::setBordered(imposable);
    imposable->setAlignment(Qt::AlignCenter);
    design::setForeColour(imposable, rgbColor(192, 0, 0));
    design::setBackColour(imposable, rgbColor(212, 156, 123));

    // First and second columns, in the frames, in the order of the rows.
    const struct {
        const char *first, *second;
        int top;
        bool secondFrame, bold;
    } cells[] = {
        {"LblSB", "LblSBE", 600, false, false},     {"LblRS", "LblRSE", 960, false, false},
        {"LblSN", "LblSNE", 1320, false, false},    {"LblInd", "LblIndE", 1680, false, false},
        {"LblCSGnd", "LblCSGndE", 2040, false, false}, {"LblCSGd", "LblCSGdE", 2400, false, false},
        {"LblCSG", "LblCSGE", 2760, false, false},  {"LblSI", "LblSIE", 3120, false, true},
        {"LblCP", "LblCPE", 3480, false, false},    {"LblCS1", "LblCS1E", 240, true, false},
        {"LblCS2", "LblCS2E", 600, true, false},    {"LblCS3", "LblCS3E", 960, true, false},
        {"LblCS4", "LblCS4E", 1320, true, false},   {"LblCSA", "LblCSAE", 1680, true, true},
    };
    for (const auto &c : cells) {
        QWidget *parent = c.secondFrame ? Frame2 : Frame1;
        // The first column starts at 240 in the frame and the second at 1440; the two are shown or
        // hidden separately by Calcul_Bilan.
        value(parent, c.first, 240, c.top, c.bold);
        value(parent, c.second, 1440, c.top, c.bold);
    }
    // The hours worked have only a first-column box (840 in the frame, 840 + 600 = 1440 left in
    // the window) and no equivalent.
    value(Frame1, "LblNH", 840, 240, false);

    QLabel *total = design::label(this, QStringLiteral("Label10"), QStringLiteral(" TOTAL COTISATIONS SOCIALES :"), 1200,
                                  5760, 3135, 255);
    total->setFont(sansBold);
    design::setBordered(total);
    labels.insert(QStringLiteral("Label10"), total);

    auto *line1 = new tv::tavelin::LineControl(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setBorderWidth(2);
    // A vertical rule at x 4440 beside the quarter rows (tops 5040 to 6480).
    line1->setPoints(4440, 4920, 4440, 6720);
    auto *line2 = new tv::tavelin::LineControl(this);
    line2->setObjectName(QStringLiteral("Line2"));
    // A horizontal rule across the whole width at 4680, between Frame1's bottom (600 + 3975 =
    // 4575) and Frame2's top (4800).
    line2->setPoints(0, 4680, 9480, 4680);

    const QColor bouton = rgbColor(190, 69, 40);
    CmdPrint = design::button(this, QStringLiteral("CmdPrint"), QStringLiteral("&Imprimer"), 360, 5085, 1575, 345, 1);
    CmdNouveau =
        design::button(this, QStringLiteral("CmdNouveau"), QStringLiteral("&Nouveau bilan"), 360, 6240, 1575, 345, 1);
    CmdExit = design::button(this, QStringLiteral("CmdExit"), QStringLiteral("&Quitter bilan"), 360, 6720, 1575, 345, 1);
    for (tv::platform::XpButton *b : {CmdPrint, CmdNouveau, CmdExit})
        b->setBackColor(bouton);
    // The window is the context object, so these connections end when it is deleted on close.
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    connect(CmdNouveau, &QPushButton::clicked, this, [this] { CmdNouveau_Click(); });
    connect(CmdExit, &QPushButton::clicked, this, [this] { CmdExit_Click(); });
}

QString FrmBilan::text(const char *name) const {
    const QLabel *l = labels.value(QString::fromLatin1(name));
    // An unknown name gives an empty string rather than a null dereference.
    return l ? l->text() : QString();
}

bool FrmBilan::Calcul_Bilan(const QList<Record> &records, const QString &annee) {
    // The computation gets a local copy, so nothing it changes reaches m_state.Calcul.
    tv::compute::ComputeState calcul = m_state.Calcul; // the factors as the payslip shown left them
    const AnnualResult r = tv::reports::Calcul_Bilan(records, calcul);
    // On failure nothing has been written yet, so the labels keep their previous texts.
    if (!r.ok()) {
        tv::platform::services().messages->show(this, {r.error, QString(), tv::platform::Icon::Critical});
        return false;
    }
    const AnnualLabels l = annualLabels(r.sums, r.euros, annee, m_state.Options.NomDevise);
    Frame1->setTitle(l.frameCaption);
    Frame2->setTitle(l.frameCaption);
    // Only keys that name an existing label are written; others are ignored.
    for (auto it = l.texts.begin(); it != l.texts.end(); ++it)
        if (QLabel *label = labels.value(it.key()))
            label->setText(it.value());
    // A pair whose second name is empty has no equivalent label to show or hide.
    for (const AnnualLabelPair &p : annualLabelPairs())
        if (*p.second)
            labels[QString::fromLatin1(p.second)]->setVisible(l.secondColumnVisible);
    // Run again because the new texts may be wider than the ones measured at construction.
    fitCaptions(this);
    return true;
}

void FrmBilan::CmdNouveau_Click() {
    // The employee picked here is m_state.SalarieChoisi; `salarie` is what the page prints, and it
    // changes only after a successful computation.
    if (!pickReportEmployee(m_main, m_state))
        return;
    auto &sv = tv::platform::services();
    // The year proposed is the one before the shown payslip's: an AnneeBulletin of "2004" proposes
    // 2003.
    const int annee = tv::compute::steps::leadingNumber(m_state.AnneeBulletin) - 1;
    const QString reponse =
        sv.input->ask(this, QStringLiteral("Bilan de l'année : "), QStringLiteral("Bilan annuel"), QString::number(annee));
    // An empty answer (a cancelled dialog) leaves the window as it is.
    if (reponse.isEmpty())
        return;
    // A request that finds nothing keeps the summary shown, its year and its employee.
    const std::optional<QList<Record>> records = payslipsOfYear(m_main, reponse, m_state.SalarieChoisi);
    if (!records)
        return;
    // A failed computation has already shown its message and leaves the labels, year and employee
    // as they were.
    if (!Calcul_Bilan(*records, reponse))
        return;
    AnneeBilan = reponse;
    salarie = m_state.SalarieChoisi;
    LblBilan->setText(titreBilan(reponse));
    fitCaptions(this);
    namespace b = tv::bulletin;
    // The caption takes the names from the first payslip of the year rather than from the
    // selection.
    setReportTitle(this, legendeBilan(reponse, records->first()[b::Prenom].toText(), records->first()[b::Nom].toText()));
}

void FrmBilan::CmdExit_Click() {
    close();
}

void FrmBilan::closeEvent(QCloseEvent *event) {
    // Runs for every close, the exit button's included.
    leaveReportWindow(this, m_main, m_state);
    event->accept();
}

void mnuBilan_Click(tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state) {
    if (tv::tavelin::baseIntrouvable(frm))
        return;
    if (!pickReportEmployee(frm, state))
        return;
    auto &sv = tv::platform::services();
    const QString annee = sv.input->ask(&frm, QStringLiteral("Bilan de l'année : "), QStringLiteral("Bilan annuel"),
                                        QString::number(sv.clock->today().year() - 1));
    if (annee.isEmpty())
        return;
    const std::optional<QList<Record>> records = payslipsOfYear(frm, annee, state.SalarieChoisi);
    if (!records)
        return;
    // The window is created only once payslips were found, so a cancelled or empty request opens
    // nothing.
    auto *w = new FrmBilan(frm, state);
    w->AnneeBilan = annee;
    w->salarie = state.SalarieChoisi;
    w->LblBilan->setText(titreBilan(annee));
    namespace b = tv::bulletin;
    setReportTitle(w, legendeBilan(annee, records->first()[b::Prenom].toText(), records->first()[b::Nom].toText()));
    w->show();
    // Runs after show. Its result is not checked: on failure the message is shown and the value
    // boxes stay empty as built.
    w->Calcul_Bilan(*records, annee);
    frm.hide();
}

} // namespace tv::reports
