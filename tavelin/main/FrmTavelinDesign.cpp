// The controls of the main window in their design state: places and sizes in twips, captions,
// colours, fonts, the control arrays and the design's enabled and visible states.

#include "tavelin/main/FrmTavelin.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/DesignShapes.h"
#include "tavelin/main/EmployeeBox.h"

#include "common/Tables.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValidator>

namespace tv::tavelin {

using namespace tv::tavelin::design;
using tv::platform::designFont;
using tv::platform::placeTwips;
using tv::platform::rgbColor;
using tv::platform::vbColor;
using tv::platform::XpButton;
namespace syscolor = tv::platform::syscolor;

namespace {

// A limit on what the user types into a box, that never cuts a value the program puts there (a
// stored value longer than the limit is shown, and computed, whole).
class TypedLengthLimit final : public QValidator {
public:
    // The limit is kept as a count of UTF-16 units, the unit QString::size() counts. The box given
    // as parent owns the validator, so it is deleted with that box.
    TypedLengthLimit(int length, QObject *parent) : QValidator(parent), m_length(length) {}
    // Any text whose length is within the limit is Acceptable, and any longer text is Invalid.
    // There is no Intermediate state and no fixup, so a key or paste that would make the text too
    // long is refused outright. With the limit of 6 on TxtHeure, "151.67" is accepted and a
    // seventh character is rejected. The cursor position is not used.
    State validate(QString &input, int &) const override {
        return input.size() <= m_length ? Acceptable : Invalid;
    }

private:
    int m_length;
};

// The window's own face, for every control without a face of its own: Arial's metrics keep the
// captions within the widths the design gives them.
QFont defaultFont(bool bold = false, bool underline = false, double points = 8.25) {
    // Neither italic nor strike-through is ever set. Callers choose only bold, underline and size,
    // with 8.25 points when the size is left out.
    return designFont(QStringLiteral("Arial"), points, bold, false, underline);
}

// Colours of the design.
QColor darkRed() {
    // Each colour of the design is built through vbColor from the design's value. entryBack alone
    // is given as red, green and blue through rgbColor.
    return vbColor(0x000000C0);
}
QColor white() {
    return vbColor(0x00FFFFFF);
}
QColor black() {
    return vbColor(0x00000000);
}
QColor yellow() {
    return vbColor(0x0000FFFF);
}
QColor paleYellow() {
    return vbColor(0x00C0FFFF);
}
QColor grey() {
    return vbColor(0x00808080);
}
QColor lightGrey() {
    return vbColor(0x00C0C0C0);
}
QColor blue() {
    return vbColor(0x00FF0000);
}
QColor entryBack() {
    return rgbColor(238, 233, 213);
}

// An amount label of the pay entries: bordered, centred, Arial 8.25 bold, 1860 x 255 at x 7395.
QLabel *amountLabel(QWidget *parent, const QString &name, std::int32_t top) {
    // Every amount of the pay entries shares the same left edge and width, so the amounts form one
    // column and only the top changes. The tops run 375, 615, 855, 1095, 1335, 1620 and 1920, from
    // the base salary down to the exempt allowances.
    QLabel *l = label(parent, name, {}, 7395, top, 1860, 255);
    setBordered(l);
    alignCentre(l);
    l->setFont(designFont(QStringLiteral("Arial"), 8.25, true));
    return l;
}

// A text box of the pay entries: no border, pale background, centred, locked.
QLineEdit *entryBox(QWidget *parent, const QString &name, std::int32_t left, std::int32_t top, std::int32_t width,
                    std::int32_t height) {
    // These boxes are read-only in the design state, so nothing can be typed into them until
    // read-only is cleared. A validator set on one, such as TxtHeure's, only limits what is typed
    // after that.
    QLineEdit *t = textBox(parent, name, left, top, width, height, false);
    setBackColour(t, entryBack());
    t->setAlignment(Qt::AlignCenter);
    t->setReadOnly(true);
    return t;
}

// The small picture heading the CSG check-box column: a tick in a box.
QPixmap tickPicture() {
    // The transparent fill leaves only the drawn box and tick visible. The 12-pixel square at 1,1
    // with a 1-pixel pen fits inside the 15-pixel picture. The tick is two segments that meet at
    // 6, 10.5.
    QPixmap pm(15, 15);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 60, 30), 1));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 12, 12);
    p.setPen(QPen(QColor(0, 100, 200), 2));
    p.drawLine(QPointF(3.5, 7.5), QPointF(6, 10.5));
    p.drawLine(QPointF(6, 10.5), QPointF(11, 3.5));
    return pm;
}

// The picture of the rates-sheet button Img: an "i" of information.
QPixmap infoPicture() {
    // The 18-pixel circle at 1.5 leaves a margin of 1.5 pixels inside the 21-pixel picture. The
    // "i" is centred on the whole picture rather than on the circle's rectangle; both share the
    // same centre.
    QPixmap pm(21, 21);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 70, 150), 1));
    p.setBrush(QColor(255, 255, 175));
    p.drawEllipse(QRectF(1.5, 1.5, 18, 18));
    QFont f = designFont(QStringLiteral("Times New Roman"), 11, true, true);
    p.setFont(f);
    p.setPen(QColor(0, 70, 150));
    p.drawText(QRectF(0, 0, 21, 21), Qt::AlignCenter, QStringLiteral("i"));
    return pm;
}

} // namespace

void FrmTavelin::buildDesign() {
    // Widgets made later are painted above their earlier siblings, so the order of creation here
    // is also the stacking order. The frames Shape1 and Shape3 come before the panels they
    // surround so that the panels lie on top of them. Shape1 (810, 825, 9555 x 2325) leaves 30
    // twips around FrameDateFF (840, 840, 9495 x 2280) on three sides and 15 above it. Shape3 and
    // Frame1 keep the same margins.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("FrmTavelinClient"));
    // The window's back colour shows through the client area, under the background the load paints.
    QPalette back = palette();
    // The colour and the face are set once, on the window and on the client area. Every control
    // that sets no colour or face of its own inherits them from there.
    back.setColor(QPalette::Window, vbColor(syscolor::GrayText));
    setPalette(back);
    client->setFont(defaultFont());
    setCentralWidget(client);
    QWidget *c = client;

    // Command buttons.
    const QColor buttonBack = vbColor(syscolor::GrayText);
    // All command buttons are 330 twips high. The two Enregistrer buttons sit 345 twips below
    // Nouveau and Modifier, which share their x, and the four other commands sit between the two
    // rows at y 240 or 255.
    auto command = [&](const char *name, const char *caption, int x, int y, int w) {
        XpButton *b = button(c, QString::fromLatin1(name), QString::fromUtf8(caption), x, y, w, 330, 1);
        b->setBackColor(buttonBack);
        return b;
    };
    CmdNouveau = command("CmdNouveau", "&Nouveau bulletin", 360, 60, 1500);
    CmdModifie = command("CmdModifie", "&Modifier bulletin", 2040, 60, 1500);
    CmdEnrBul = command("CmdEnrBul", "En&registrer", 360, 405, 1500);
    CmdEnrMod = command("CmdEnrMod", "&Enregistrer", 2040, 405, 1500);
    CmdSupprime = command("CmdSupprime", "&Supprimer", 3720, 240, 1500);
    CmdVoir = command("CmdVoir", "Voir bulletin", 5400, 255, 1500);
    CmdImprime = command("CmdImprime", "&Imprimer", 7080, 240, 1500);
    CmdFrame = command("CmdFrame", "&Voir et modifier les taux", 8760, 240, 1995);

    // This plain button is 255 x 195 twips at x 10800, so its right edge (11055) stays inside the
    // 11130-twip client width.
    CmdFocus = new QPushButton(QStringLiteral("Command1"), c);
    CmdFocus->setObjectName(QStringLiteral("CmdFocus"));
    placeTwips(CmdFocus, 10800, 120, 255, 195);

    // Frames drawn around the panels (on the window, behind them).
    Shape1 = new ShapeControl(c);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setBorderWidth(2);
    placeTwips(Shape1, 810, 825, 9555, 2325);
    Shape3 = new ShapeControl(c);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->setBorderWidth(2);
    placeTwips(Shape3, 3585, 4905, 6780, 2175);

    // The two panels are built here, after Shape1 and Shape3, which puts them above those frames.
    buildPayEntries();
    buildMonthSummary();

    // The payslip list and its copies.
    LstDate = new QListWidget(c);
    LstDate->setObjectName(QStringLiteral("LstDate"));
    LstDate->setFont(designFont(QStringLiteral("Verdana"), 8.25));
    LstDate->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LstDate->setTextElideMode(Qt::ElideNone);
    placeTwips(LstDate, 380, 4515, 1700, 1980);
    // Lst and LstS are created hidden, at a tiny size. Nothing in the design ever shows them.
    Lst = new QListWidget(c);
    Lst->setObjectName(QStringLiteral("Lst"));
    placeTwips(Lst, 2640, 5160, 375, 225);
    Lst->hide();
    LstS = new QListWidget(c);
    LstS->setObjectName(QStringLiteral("LstS"));
    // A sorted list, its lines in ascending order without regard to letter case: the list's refill
    // adds them in that order (Qt's own sorting would heed the case).
    placeTwips(LstS, 2640, 5520, 375, 225);
    LstS->hide();

    // Navigation under the list.
    auto navigation = [&](const char *name, const char *caption, int x, int w) {
        // The buttons sit at y 6540, just below LstDate, which ends at 4515 + 1980 = 6495. They
        // run left to right: << from 480 to 810, < from 840 to 1095, > from 1380 to 1635 and >>
        // from 1680 to 2010.
        XpButton *b = button(c, QString::fromLatin1(name), QString::fromLatin1(caption), x, 6540, w, 255, 3, 0);
        b->setBackColor(buttonBack);
        return b;
    };
    CmdDebut = navigation("CmdDebut", "<<", 480, 330);
    CmdAvant = navigation("CmdAvant", "<", 840, 255);
    CmdApres = navigation("CmdApres", ">", 1380, 255);
    CmdFin = navigation("CmdFin", ">>", 1680, 330);

    // The shown employee.
    LblNom = label(c, QStringLiteral("LblNom"), {}, 360, 3705, 1800, 390);
    LblNom->setFont(designFont(QStringLiteral("Verdana"), 8.25, true));
    setForeColour(LblNom, darkRed());
    setBackColour(LblNom, white());
    LblPrenom = label(c, QStringLiteral("LblPrenom"), {}, 360, 3900, 1800, 450);
    LblPrenom->setFont(designFont(QStringLiteral("Verdana"), 8.25));
    setForeColour(LblPrenom, darkRed());
    setBackColour(LblPrenom, white());
    LblSecu = label(c, QStringLiteral("LblSecu"), {}, 360, 4110, 1800, 255);
    setBackColour(LblSecu, white());
    Shape2 = new ShapeControl(c);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    placeTwips(Shape2, 340, 3675, 1855, 705);

    // Reduction, bases and totals.
    Label14 = label(c, QStringLiteral("Label14"), QStringLiteral("Remise cotisations patronales sur bas salaires"),
                    1060, 3240, 3375, 255);
    // The value starts just past the end of its caption Label14, which ends at 1060 + 3375 = 4435.
    LblRemise = label(c, QStringLiteral("LblRemise"), {}, 4440, 3240, 900, 225);
    alignCentre(LblRemise);
    setBackColour(LblRemise, paleYellow());
    Label1 = label(c, QStringLiteral("Label1"), QStringLiteral("Base des cotisations :"), 6600, 3345, 2010, 255);
    Label1->setFont(defaultFont(true, true));
    Label7 = label(c, QStringLiteral("Label7"), QStringLiteral("CSG/RDS ="), 4920, 3645);
    // The CSG/RDS base and the charges base are drawn alike: both are 1455 wide, bordered and
    // centred, at y 3630, each just right of its caption.
    LblBaseCSG = label(c, QStringLiteral("LblBaseCSG"), {}, 5880, 3630, 1455, 255);
    setBordered(LblBaseCSG);
    alignCentre(LblBaseCSG);
    Label8 = label(c, QStringLiteral("Label8"), QStringLiteral("Charges ="), 7680, 3645);
    LblBaseRet = label(c, QStringLiteral("LblBaseRet"), {}, 8520, 3630, 1455, 255);
    setBordered(LblBaseRet);
    alignCentre(LblBaseRet);

    // Label47 heads LblRetP and LblFR[0]; Label52 heads LblRetS and LblFR[1]. LblFR elements get
    // their object names from elementName, in the array form the header gives.
    Label47 = label(c, QStringLiteral("Label47"), QStringLiteral(" COTISATIONS PATRONALES (hors remise bas salaires)"),
                    3600, 4080, 4605, 255);
    LblRetP = label(c, QStringLiteral("LblRetP"), {}, 5520, 4320, 1095, 225);
    LblRetP->setFont(designFont(QStringLiteral("Arial"), 9, true));
    alignCentre(LblRetP);
    LblFR[0] = label(c, elementName("LblFR", 0), {}, 5280, 4560, 1695, 255);
    alignCentre(LblFR[0]);
    Label52 = label(c, QStringLiteral("Label52"), QStringLiteral("RETENUES SALARIE"), 8400, 4080, 1695, 255);
    alignCentre(Label52);
    LblRetS = label(c, QStringLiteral("LblRetS"), {}, 8760, 4320, 1095, 225);
    LblRetS->setFont(designFont(QStringLiteral("Arial"), 9, true));
    alignCentre(LblRetS);
    LblFR[1] = label(c, elementName("LblFR", 1), {}, 8280, 4560, 1815, 255);
    alignCentre(LblFR[1]);

    Label10 = label(c, QStringLiteral("Label10"), QStringLiteral("DEVISE"), 2160, 4365, 1335, 225);
    Label10->setFont(designFont(QStringLiteral("Verdana"), 8.25, true));
    alignCentre(Label10);
    // The currency is shown yellow on black, under its heading Label10. The two spaces are its
    // design caption.
    LblDevise = label(c, QStringLiteral("LblDevise"), QStringLiteral("  "), 2310, 4560, 1035, 225);
    alignCentre(LblDevise);
    setForeColour(LblDevise, yellow());
    setBackColour(LblDevise, black());

    LblEdite = label(c, QStringLiteral("LblEdite"), {}, 480, 6900, 1590, 225);
    // This caption is a fixed text set in the design.
    LblVersion = label(c, QStringLiteral("LblVersion"), QStringLiteral("Version 1.11.1"), 600, 7240, 1335, 255);
    setForeColour(LblVersion, grey());
    LblEmployeur = label(c, QStringLiteral("LblEmployeur"), {}, 3240, 7240, 7695, 255);

    // Long names widen the employee box towards the contributions, or wrap (EmployeeBox.h).
    keepEmployeeBoxLaidOut({LblNom, LblPrenom, LblSecu, Shape2, {Label14}, {Label47, Label7}, {Label10}});

    // The comment panel and the rates sheet are built last, so they lie above everything else.
    // PctCom (top 2640) overlaps the bottom of FrameDateFF (which ends at 3120) and covers it
    // whenever it is shown.
    buildCommentPanel();
    buildRatesSheet();

    // The data controls, created with the window, are never seen: they lie under the command buttons.

    // The window's own icon: a payslip.
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(120, 50, 20), 1.5));
        p.setBrush(QColor(255, 250, 235));
        p.drawRect(QRectF(6.5, 2.5, 19, 27));
        p.setPen(QPen(QColor(190, 90, 40), 2));
        for (int y = 9; y <= 24; y += 5)
            p.drawLine(10, y, 22, y);
    }
    setWindowIcon(QIcon(icon));
}

void FrmTavelin::buildPayEntries() {
    QWidget *c = centralWidget();
    // Every control below is placed in twips relative to this panel, not to the window.
    FrameDateFF = panel(c, QStringLiteral("FrameDateFF"), 840, 840, 9495, 2280, vbColor(syscolor::ButtonFace));
    QWidget *f = FrameDateFF;

    // Heading and paid leave.
    FrameDate = label(f, QStringLiteral("FrameDate"), QStringLiteral("Mois"), 120, 30);
    FrameDate->setFont(defaultFont(true));
    setForeColour(FrameDate, white());
    setBackColour(FrameDate, darkRed());
    setBordered(FrameDate);
    FrameDate->setMargin(1);
    fitToCaption(FrameDate);
    LblCP = label(f, QStringLiteral("LblCP"), QString::fromUtf8("Congés payés"), 4425, 45, 3135, 225);
    alignRight(LblCP);
    setForeColour(LblCP, grey());
    LblCP->setFont(designFont(QStringLiteral("Arial"), 8.25, true, true));
    // The hours box sits inside Shape4 with 15 twips on every side: Shape4 is at 8070, 35, 600 x
    // 250 and the box at 8085, 50, 570 x 220. TxtAnciennete and Shape5 below use the same 15-twip
    // margin.
    ChkCP = checkBox(f, QStringLiteral("ChkCP"), 7680, 50, 255, 225);
    TxtHCP = entryBox(f, QStringLiteral("TxtHCP"), 8085, 50, 570, 220);
    Shape4 = new ShapeControl(f);
    Shape4->setObjectName(QStringLiteral("Shape4"));
    placeTwips(Shape4, 8070, 35, 600, 250);
    LblHJ = label(f, QStringLiteral("LblHJ"), QStringLiteral("Heure(s)"), 8760, 45, 700, 225);

    // Base salary.
    Label37 = label(f, QStringLiteral("Label37"), QStringLiteral("Salaire de base pour"), 240, 390);
    TxtHeure = entryBox(f, QStringLiteral("TxtHeure"), 2085, 390, 700, 220);
    // TxtHeure alone among the pay entries gets a typed limit: 6 characters.
    TxtHeure->setValidator(new TypedLengthLimit(6, TxtHeure));
    Label38 = label(f, QStringLiteral("Label38"), QString::fromUtf8("heures à "), 2865, 390);
    // This light-grey heading stands above TxtPrix, 210 twips higher, and shows the currency of
    // the hourly price.
    LblPrix = label(f, QStringLiteral("LblPrix"), QStringLiteral("Euros"), 3720, 180, 700, 195);
    alignCentre(LblPrix);
    setForeColour(LblPrix, lightGrey());
    TxtPrix = entryBox(f, QStringLiteral("TxtPrix"), 3720, 390, 700, 220);
    LblPrixConv = label(f, QStringLiteral("LblPrixConv"), {}, 4485, 400, 1920, 225);
    setForeColour(LblPrixConv, lightGrey());
    Label41 = label(f, QStringLiteral("Label41"), QStringLiteral("Montant"), 6480, 390);
    LblMontant = amountLabel(f, QStringLiteral("LblMontant"), 375);

    // Overtime.
    Label12 = label(f, QStringLiteral("Label12"), QString::fromUtf8("Heures supplémentaires"), 240, 660);
    TxtHeureS = entryBox(f, QStringLiteral("TxtHeureS"), 2085, 670, 615, 220);
    LblHS = label(f, QStringLiteral("LblHS"), {}, 2760, 675, 630, 225);
    setForeColour(LblHS, white());
    Label15 = label(f, QStringLiteral("Label15"), QString::fromUtf8("à"), 3405, 650);
    TxtPrixS = entryBox(f, QStringLiteral("TxtPrixS"), 3720, 670, 700, 220);
    Label18 = label(f, QStringLiteral("Label18"), QStringLiteral("Montant"), 6480, 630);
    LblMontantHS = amountLabel(f, QStringLiteral("LblMontantHS"), 615);

    // Seniority.
    Label42 = label(f, QStringLiteral("Label42"), QString::fromUtf8("Ancienneté : %"), 5520, 870);
    TxtAnciennete = entryBox(f, QStringLiteral("TxtAnciennete"), 6720, 865, 315, 220);
    Shape5 = new ShapeControl(f);
    Shape5->setObjectName(QStringLiteral("Shape5"));
    placeTwips(Shape5, 6705, 850, 345, 250);
    LblMontAnc = amountLabel(f, QStringLiteral("LblMontAnc"), 855);

    // Monthly paid leave.
    Label17 =
        label(f, QStringLiteral("Label17"), QString::fromUtf8("Congés payés règlés mensuellement  (+ 10%)"), 240, 1080);
    ChkCPM = checkBox(f, QStringLiteral("ChkCPM"), 3960, 1050, 255, 255);
    Label19 = label(f, QStringLiteral("Label19"), QStringLiteral("Montant"), 6480, 1110);
    LblMontantConges = amountLabel(f, QStringLiteral("LblMontantConges"), 1095);

    // Miscellaneous allowances.
    Label24 = label(f, QStringLiteral("Label24"), QString::fromUtf8("Indemnités diverses"), 240, 1380);
    // Both Inscrire buttons, this one and CmdInd, start disabled in the design state.
    CmdIndDiv = button(f, QStringLiteral("CmdIndDiv"), QStringLiteral("Inscrire"), 2040, 1320, 735, 285, 1);
    CmdIndDiv->setBackColor(vbColor(syscolor::GrayText));
    CmdIndDiv->setEnabled(false);
    LblDiv = label(f, QStringLiteral("LblDiv"), {}, 2880, 1380, 3375, 255);
    setBackColour(LblDiv, paleYellow());
    LblDiv->setFont(designFont(QStringLiteral("Times New Roman"), 9.75, true));
    Label29 = label(f, QStringLiteral("Label29"), QStringLiteral("Montant"), 6480, 1350);
    LblIndDiv = amountLabel(f, QStringLiteral("LblIndDiv"), 1335);

    // Gross pay.
    Label45 = label(f, QStringLiteral("Label45"), QStringLiteral("SALAIRE BRUT"), 5640, 1665);
    // The caption is bold and underlined before it is fitted, so the fitted width takes both into
    // account. Label26's 12-point "+" is fitted in the same way.
    Label45->setFont(defaultFont(true, true));
    fitToCaption(Label45);
    LblSalBrut = amountLabel(f, QStringLiteral("LblSalBrut"), 1620);
    LblSalBrut->setFont(designFont(QStringLiteral("Arial"), 9, true));
    setBackColour(LblSalBrut, white());

    // Exempt allowances.
    Label23 = label(f, QStringLiteral("Label23"), QString::fromUtf8("Indemnités exonérées de charges"), 240, 1995);
    CmdInd = button(f, QStringLiteral("CmdInd"), QStringLiteral("Inscrire"), 3000, 1935, 735, 285, 1);
    CmdInd->setBackColor(vbColor(syscolor::GrayText));
    CmdInd->setEnabled(false);
    LblIndImp = label(f, QStringLiteral("LblIndImp"), {}, 3840, 1980, 1500, 225);
    setForeColour(LblIndImp, paleYellow());
    Label26 = label(f, QStringLiteral("Label26"), QStringLiteral("+"), 7180, 1940);
    Label26->setFont(defaultFont(true, false, 12));
    fitToCaption(Label26);
    LblInd = amountLabel(f, QStringLiteral("LblInd"), 1920);
}

void FrmTavelin::buildMonthSummary() {
    // The month summary has the window-background colour, not the button face of the pay entries.
    Frame1 =
        panel(centralWidget(), QStringLiteral("Frame1"), 3600, 4920, 6735, 2130, vbColor(syscolor::WindowBackground));
    QWidget *f = Frame1;

    Label9 = label(f, QStringLiteral("Label9"), QStringLiteral(" Bilan du mois "), 45, 45);
    setForeColour(Label9, paleYellow());
    setBackColour(Label9, darkRed());
    CmdComment = button(f, QStringLiteral("CmdComment"), QStringLiteral("Notes"), 5940, 45, 735, 300, 1);
    CmdComment->setBackColor(vbColor(syscolor::GrayText));

    Label22 = label(f, QStringLiteral("Label22"), QStringLiteral("Salaire net :"), 120, 360);
    LblSalNet = label(f, QStringLiteral("LblSalNet"), {}, 1200, 390, 1215, 225);
    Label25 = label(f, QStringLiteral("Label25"), QString::fromUtf8("Indemnités exonérées de charges : "), 2640, 360);
    LblIndAP = label(f, QStringLiteral("LblIndAP"), {}, 5520, 390, 1095, 225);

    Label53 = label(f, QStringLiteral("Label53"), QStringLiteral("NET IMPOSABLE"), 600, 750, 2370, 210);
    alignCentre(Label53);
    Label54 = label(f, QStringLiteral("Label54"), QString::fromUtf8("SALAIRE  NET à  PAYER"), 3840, 750, 2370, 210);
    alignCentre(Label54);
    // The two totals use the same x and the same 2370 width as their headings, Label53 and
    // Label54, so each total stands under its heading. LblFR[2] and LblFR[3] continue the same two
    // columns at y 1245.
    auto total = [&](const char *name, int x) {
        QLabel *l = label(f, QString::fromLatin1(name), {}, x, 975, 2370, 255);
        setBackColour(l, white());
        setBordered(l);
        alignCentre(l);
        l->setFont(designFont(QStringLiteral("Arial"), 9, true));
        return l;
    };
    LblImpF = total("LblImpF", 600);
    LblSalNetF = total("LblSalNetF", 3840);
    LblFR[2] = label(f, elementName("LblFR", 2), {}, 600, 1245, 2370, 255);
    alignCentre(LblFR[2]);
    LblFR[3] = label(f, elementName("LblFR", 3), {}, 3840, 1245, 2370, 255);
    alignCentre(LblFR[3]);

    LblImpotAnnee = label(f, QStringLiteral("LblImpotAnnee"), QStringLiteral("Montant total imposable pour "), 510,
                          1560, 3645, 225);
    setForeColour(LblImpotAnnee, white());
    setBackColour(LblImpotAnnee, darkRed());
    LblImpot = label(f, QStringLiteral("LblImpot"), {}, 4320, 1560, 2325, 255);
    LblImpot->setFont(designFont(QStringLiteral("Arial"), 9, true));
    LblDateImpot = label(f, QStringLiteral("LblDateImpot"), {}, 600, 1800, 3555, 225);
    LblImpotFr = label(f, QStringLiteral("LblImpotFr"), {}, 4320, 1800, 2325, 225);
}

void FrmTavelin::buildCommentPanel() {
    // The panel has the same colour as Frame3 of the rates sheet. It starts hidden, as the last
    // step of this method shows.
    PctCom = panel(centralWidget(), QStringLiteral("PctCom"), 3840, 2640, 3975, 1160, rgbColor(242, 213, 70));
    TxtComment = new QPlainTextEdit(PctCom);
    TxtComment->setObjectName(QStringLiteral("TxtComment"));
    placeTwips(TxtComment, 120, 280, 3735, 735);
    // The vertical scroll bar is always shown, and the text is read-only in the design state.
    TxtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtComment->setTabChangesFocus(true); // Tab goes to the next control, as from every other box
    TxtComment->setReadOnly(true);
    TxtComment->setFont(designFont(QStringLiteral("Tahoma"), 8.25));
    setForeColour(TxtComment, blue());
    setBackColour(TxtComment, paleYellow());
    LblLire = label(PctCom, QStringLiteral("LblLire"), QStringLiteral("A lire ..."), 1680, 50, 975, 200);
    LblLire->setFont(designFont(QStringLiteral("Arial"), 8.25, true));
    setForeColour(LblLire, blue());
    // The pointing-hand cursor is the only setting that sets LblLire apart from the other labels
    // as something to click.
    LblLire->setCursor(Qt::PointingHandCursor);
    PctCom->hide();
}

void FrmTavelin::buildRatesSheet() {
    const QColor sheet = rgbColor(218, 176, 134);
    // The sheet is placed at x 24000, far past the 11130-twip client width, and it is hidden at
    // the end of this method. Nothing of it shows where it was built.
    FrameTaux = panel(centralWidget(), QStringLiteral("FrameTaux"), 24000, 720, 12000, 6375, sheet);
    QWidget *t = FrameTaux;

    LblDate = label(t, QStringLiteral("LblDate"), QStringLiteral(" "), 240, 150, 3855, 195);
    LblD = label(t, QStringLiteral("LblD"), QStringLiteral("devise"), 4200, 150, 2400, 195);
    // The sheet's navigation buttons take the sheet's own colour, whereas the window's navigation
    // buttons use the grey button colour.
    auto navigation = [&](const char *name, const char *caption, int x, int w) {
        XpButton *b = button(t, QString::fromLatin1(name), QString::fromLatin1(caption), x, 45, w, 255, 3, 0);
        b->setBackColor(sheet);
        return b;
    };
    CMdD = navigation("CMdD", "<<", 8520, 375);
    CmdAv = navigation("CmdAv", "<", 9000, 255);
    CmdAp = navigation("CmdAp", ">", 9555, 255);
    CmdF = navigation("CmdF", ">>", 9915, 330);

    Frame3 = panel(t, QStringLiteral("Frame3"), 220, 360, 10695, 6045, rgbColor(242, 213, 70));
    QWidget *f = Frame3;
    const QColor buttonBack = vbColor(syscolor::GrayText);
    // The sheet's buttons are 300 twips high and start disabled. The value labels are 225 twips
    // high, white and centred.
    auto sheetButton = [&](const char *name, const char *caption, int x, int y, int w) {
        XpButton *b = button(f, QString::fromLatin1(name), QString::fromUtf8(caption), x, y, w, 300, 3);
        b->setBackColor(buttonBack);
        b->setEnabled(false);
        return b;
    };
    auto valueLabel = [&](const char *name, int x, int y, int w) {
        QLabel *l = label(f, QString::fromLatin1(name), {}, x, y, w, 225);
        alignCentre(l);
        setBackColour(l, white());
        return l;
    };

    // Factors of the payslip.
    TauxCSG = sheetButton("TauxCSG", "Base CSG / RDS", 120, 120, 1875);
    LblTauxCSG = valueLabel("LblTauxCSG", 2085, 180, 525);
    LblTauxCSG->setEnabled(false);
    Label20 = label(f, QStringLiteral("Label20"), QStringLiteral("%"), 2655, 165);
    TauxHS = sheetButton("TauxHS", "Majoration heures sup", 3120, 120, 1875);
    Label13 = label(f, QStringLiteral("Label13"), QStringLiteral("+"), 5055, 180);
    LblTauxHS = valueLabel("LblTauxHS", 5205, 165, 420);
    LblTauxHS->setEnabled(false);
    Label21 = label(f, QStringLiteral("Label21"), QStringLiteral("%"), 5655, 165);
    CmdP = sheetButton("CmdP", "SMIC horaire", 6135, 120, 1035);
    LBlSmicH = label(f, QStringLiteral("LBlSmicH"), {}, 7335, 165, 915, 225);
    LBlSmicH->setFont(defaultFont(false, true));
    setForeColour(LBlSmicH, darkRed());
    alignCentre(LBlSmicH);
    // Img is a 405-twip square that carries the drawn picture instead of a caption. Unlike the
    // sheet buttons made by sheetButton, it is left enabled.
    Img = button(f, QStringLiteral("Img"), {}, 10245, 120, 405, 405, 2, 0);
    Img->setBackColor(buttonBack);
    Img->setPicture(infoPicture());
    BasePrel = sheetButton("BasePrel", "Base des prélèvements", 120, 465, 1875);
    LblBasePrel = valueLabel("LblBasePrel", 2085, 525, 525);
    LblBasePrel->setEnabled(false);
    Label27 = label(f, QStringLiteral("Label27"), QStringLiteral("%"), 2655, 525);

    // Column headings.
    Label3 = label(f, QStringLiteral("Label3"), QStringLiteral("TAUX"), 7815, 375);
    Label5 = label(f, QStringLiteral("Label5"), QString::fromUtf8("Retenues Salarié"), 8655, 360);
    Label28 = label(f, QStringLiteral("Label28"), QString::fromUtf8("Intégrer base CSG"), 120, 885);
    Image1 = label(f, QStringLiteral("Image1"), {}, 135, 1125, 255, 255);
    Image1->setPixmap(tickPicture());
    Label4 = label(f, QStringLiteral("Label4"), QStringLiteral("Cotisations Patronales"), 615, 1155);
    Label2 = label(f, QStringLiteral("Label2"), QStringLiteral("TAUX"), 2415, 1365);

    // Lines of the contributions.

    auto rateBox = [&](const QString &name, int x, int y) {
        QLineEdit *b = textBox(f, name, x, y, 525, 285);
        b->setAlignment(Qt::AlignCenter);
        b->setEnabled(false);
        return b;
    };
    auto amount = [&](const QString &name, int x, int y) {
        QLabel *l = label(f, name, {}, x, y, 1425, 285);
        setBordered(l);
        alignCentre(l);
        return l;
    };
    // The percent sign is placed 45 twips below the row top, on the text line of the 285-twip rate
    // box. Indexes 0..13 are employer-side signs at x 2940, 14..27 are employee-side signs at x
    // 8325, and 28..30 belong to the RDS and CSG rows.
    auto percent = [&](int index, int x, int rowTop) {
        lblpp[std::size_t(index)] = label(f, elementName("lblpp", index), QStringLiteral("%"), x, rowTop + 45);
    };
    for (int i = 0; i <= 14; ++i) {
        const int row = 1605 + 285 * i;
        const int top = i == 14 ? 5640 : row;
        ChkBaseCSG[std::size_t(i)] = checkBox(f, elementName("ChkBaseCSG", i), 135, top, 255, 255);
        ChkBaseCSG[std::size_t(i)]->setEnabled(false);
        const int nameTop = i <= 11 ? 1660 + 285 * i : (i == 12 ? 5095 : (i == 13 ? 5380 : 5680));
        QLabel *n = label(f, elementName("Lbl", i), QString::fromUtf8(tv::DefaultLineNames[std::size_t(i)]), 3645,
                          nameTop, 4095, 200);
        setBackColour(n, rgbColor(245, 219, 198));
        if (i >= 11)
            setForeColour(n, rgbColor(192, 192, 192));
        Lbl[std::size_t(i)] = n;
        if (i == 14)
            break;
        LblP[std::size_t(i)] = amount(elementName("LblP", i), 690, row);
        TxtP[std::size_t(i)] = rateBox(elementName("TxtP", i), 2415, row);
        percent(i, 2940, row);
        TxtS[std::size_t(i)] = rateBox(elementName("TxtS", i), 7800, row);
        percent(14 + i, 8325, row);
        LblS[std::size_t(i)] = amount(elementName("LblS", i), 8760, row);
    }
    ChkBaseCSG[14]->hide();

    // RDS and CSG lines.
    static const char *const fixedNames[3] = {"R.D.S.", "C.S.G.", "C.S.G. déductible"};
    // These rows also step by 285 (615, 900, 1185), above the first contribution row at 1605.
    // Their names go into Lbl[40..42], and their percent signs into lblpp[28..30].
    const int fixedNameTops[3] = {680, 950, 1240};
    const int fixedRowTops[3] = {615, 900, 1185};
    for (int k = 0; k < 3; ++k) {
        QLabel *n =
            label(f, elementName("Lbl", 40 + k), QString::fromUtf8(fixedNames[k]), 3645, fixedNameTops[k], 4095, 200);
        setBackColour(n, rgbColor(247, 229, 216));
        Lbl[std::size_t(40 + k)] = n;
        percent(28 + k, 8325, fixedRowTops[k]);
    }
    // The RDS and CSG rates are disabled boxes in the employee column only; these lines have no
    // employer column.
    TxtRDS = rateBox(QStringLiteral("TxtRDS"), 7800, 615);
    TxtCSG = rateBox(QStringLiteral("TxtCSG"), 7800, 900);
    TxtCSGD = rateBox(QStringLiteral("TxtCSGD"), 7800, 1185);
    LblRDS = amount(QStringLiteral("LblRDS"), 8760, 615);
    LblCSG = amount(QStringLiteral("LblCSG"), 8760, 900);
    LblCSGD = amount(QStringLiteral("LblCSGD"), 8760, 1185);

    // Fixed amounts of line 14.
    TxtRetPatF = textBox(f, QStringLiteral("TxtRetPatF"), 690, 5640, 1425, 285);
    TxtRetPatF->setAlignment(Qt::AlignCenter);
    TxtRetPatF->setReadOnly(true);
    TxtRetPatF->hide();
    TxtRetSalF = textBox(f, QStringLiteral("TxtRetSalF"), 8760, 5640, 1425, 285);
    TxtRetSalF->setAlignment(Qt::AlignCenter);
    TxtRetSalF->setReadOnly(true);

    // Separators.
    Line1 = new LineControl(f);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setBorderWidth(2);
    Line1->setPoints(3375, 720, 3375, 5880);
    Line3 = new LineControl(f);
    Line3->setObjectName(QStringLiteral("Line3"));
    Line3->setPoints(3375, 1530, 10215, 1530);

    FrameTaux->hide();
}

} // namespace tv::tavelin
