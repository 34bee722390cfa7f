#include "tavelin/main/FrmTavelin.h"

#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/DesignShapes.h"
#include "tavelin/main/MainActivation.h"
#include "tavelin/main/MainClose.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/archives/ArchiveCommands.h"
#include "tavelin/main/employees/EmployeeCommands.h"
#include "tavelin/main/options/OptionsWiring.h"
#include "tavelin/main/rates/RatesWiring.h"
#include "tavelin/main/road/RoadWiring.h"
#include "tavelin/print/PayslipPrinting.h"
#include "tavelin/reports/ReportCommands.h"

#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/FocusTranslation.h"
#include "platform/OpenerActivation.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace tv::tavelin {

FrmTavelin::FrmTavelin(TavelinState &state, QWidget *parent) : QMainWindow(parent), m_state(state) {
    setObjectName(QStringLiteral("FrmTavelin"));
    setWindowTitle(QStringLiteral("            TAVELIN"));
    // Sizable, no maximise button. The load removes the close command.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    Data1 = new tv::platform::DataControl(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setRecordSource(QString::fromUtf8(tv::tables::Bulletin));
    Data2 = new tv::platform::DataControl(this);
    Data2->setObjectName(QStringLiteral("Data2"));

    buildDesign();
    buildMenus();
    connectEvents();
    m_activation = new ActivationWatch(*this);
    // A dialog or box that closes gives the activation back to the window that opened it: the main
    // window's activation then runs as its rules have it, and keys reach the program again.
    tv::platform::keepOpenersActive();
    // The focus events of the boxes translated once, an access key pressed as the user moving to its
    // button and pressing it, Alt with a letter nothing carries typing nothing, in every window.
    tv::platform::translateFocusAndKeys();

    // The design size: a client area of 11130 x 7515 twips below the menu bar, at 270, 855.
    resize(tv::platform::twipsToPixels(DesignWidthTwips),
           tv::platform::twipsToPixels(DesignHeightTwips) + menuBar()->sizeHint().height());
    move(tv::platform::twipsToPixels(270), tv::platform::twipsToPixels(855));
}

FrmTavelin::~FrmTavelin() = default;

void FrmTavelin::bindPayslipFields() {
    using tv::platform::FieldFormat;
    auto field = [](int ordinal) { return tv::bulletinLayout().fieldName(ordinal); };
    Data1->bind(LblNom, field(tv::bulletin::Nom));
    Data1->bind(LblPrenom, field(tv::bulletin::Prenom));
    Data1->bind(TxtHeure, field(tv::bulletin::Heure));
    Data1->bind(TxtPrix, field(tv::bulletin::PrixHeure), FieldFormat{2});
    Data1->bind(TxtAnciennete, field(tv::bulletin::Anciennete));
    Data1->bind(ChkCP, field(tv::bulletin::Conges));
    Data1->bind(TxtRDS, field(tv::bulletin::TauxRDS));
    Data1->bind(TxtCSG, field(tv::bulletin::TauxCSG));
    Data1->bind(TxtCSGD, field(tv::bulletin::TauxCSGd));
    for (int i = 0; i < 14; ++i) {
        Data1->bind(TxtP[std::size_t(i)], field(tv::bulletin::TauxP0 + i));
        Data1->bind(TxtS[std::size_t(i)], field(tv::bulletin::TauxS0 + i));
    }
    Data1->bind(ChkCPM, field(tv::bulletin::CongesMensuels));
    Data1->bind(TxtHeureS, field(tv::bulletin::HeureS));
    Data1->bind(LblTauxHS, field(tv::bulletin::PourcentHS));
    Data1->bind(LblTauxCSG, field(tv::bulletin::BaseCSG));
    Data1->bind(LblRemise, field(tv::bulletin::RemiseBS));
    Data1->bind(LblInd, field(tv::bulletin::Indemnites));
    Data1->bind(LBlSmicH, field(tv::bulletin::Smic));
    Data1->bind(TxtComment, field(tv::bulletin::Commentaire));
    Data1->bind(LblIndDiv, field(tv::bulletin::IndemnitesDiv));
    Data1->bind(LblDiv, field(tv::bulletin::TxtIndDiv));
    Data1->bind(LblBasePrel, field(tv::bulletin::PrelBase));
    Data1->bind(TxtRetPatF, field(tv::bulletin::TxFixeP));
    Data1->bind(TxtRetSalF, field(tv::bulletin::TxFixeS));
}

void FrmTavelin::connectEvents() {
    bindPayslipFields();
    // The payslip list: selection (the display), guard, navigation buttons, filters.
    wirePayslipList(*this, m_state);
    // Archives, copy, backup folder and restore of the data base.
    wireArchiveCommands(*this, m_state);
    // The employee and employer commands, and the hooks that reach the employee windows.
    wireEmployeeCommands(*this, m_state);
    // The road of a payslip: new, save, modify, delete, pay entries.
    wirePayslipRoad(*this, m_state);

    // Reduction of employer contributions on low wages: ticked, the reduction is computed and shown.
    connect(mnuRBS, &QAction::triggered, this, [this] { mnuRBS_Click(*this); });
    // The yearly reports.
    tv::reports::wireReportCommands(*this, m_state);

    // Rates sheet, per-payslip options and the input boxes' checks.
    rates::wireRatesSheet(*this, m_state);

    // Option menus, exit preferences, window size, help, calculator, about box and repair.
    options::wireOptionCommands(*this, m_state);

    // Printing and preview of the shown payslip.
    wirePrintCommands(*this, m_state);

    connect(mnuQuitter, &QAction::triggered, this, [this] {
        if (quitterAutorise())
            unload();
    });
}

bool FrmTavelin::quitterAutorise() {
    if ((CmdEnrBul && CmdEnrBul->isEnabled()) || (CmdEnrMod && CmdEnrMod->isEnabled())) {
        tv::platform::services().messages->information(
            QString::fromUtf8("Vous devez enregistrer votre travail.\n\nS'il s'agit d'un nouveau bulletin "
                              "indésiré, vous pourrez ensuite le supprimer."),
            this);
        return false;
    }
    return true;
}

void FrmTavelin::unload() {
    m_unloading = true;
    close();
}

void FrmTavelin::closeEvent(QCloseEvent *event) {
    if (m_closed) {
        event->accept();
        return;
    }
    // The window manager's close is the program's own quit command, with its refusal.
    if (!m_unloading && !quitterAutorise()) {
        event->ignore();
        return;
    }
    m_closed = true;
    closeMainWindow(*this, m_state);
    event->accept();
}

bool FrmTavelin::event(QEvent *event) {
    const bool handled = QMainWindow::event(event);
    // Its activation belongs to its return from another of the program's windows, not to the end of one
    // of its message boxes: after a warning the focus stays in the box the warning names.
    if (event->type() == QEvent::WindowActivate && !m_closed && m_activation && m_activation->backFromAnotherWindow())
        activateMainWindow(*this, m_state);
    return handled;
}

} // namespace tv::tavelin
