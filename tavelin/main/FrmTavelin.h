#pragma once
// The main window of the payslip program: the shown payslip (boxes and labels bound to the payslip
// data control Data1), the list of saved payslips, the rates sheet, the month summary, the comment
// panel, the command buttons and the whole menu bar.
//
// Every control is a public member named as the window's design names it, so that the routines of
// the program (list, display, computation, printing, reports) reach them as they reach the window.
// Control arrays are fixed arrays indexed as designed: TxtP[0..13], Lbl[0..14] and Lbl[40..42] (the
// elements 15..39 of Lbl are null), LblFR[0..3], ...; their object names are "TxtP(3)", "Lbl(40)".
// Menu entries are QActions named as designed ("mnuArchive"); an entry that opens a submenu is the
// submenu's own action (its QMenu is reached through menu()). An entry that carries a check mark
// keeps it when clicked: its handler sets or clears it (a handler connected to triggered() sees the
// mark as it stood before the click).
// FrameDate and Label9 size themselves to their caption: after setting FrameDate's text, call
// design::fitToCaption (DesignHelpers.h).
//
// Life: construct (the design state), load() once (the start of a run: update check, option files,
// size and place, data bases, lists), show. The activation and the close run the program's routines
// for them; the window manager's close goes through the same path as the menu entry "&Quitter".

// Qt's headers come first: the meta-object compiler reads the standard headers behind the exact
// decimal type only after them.
#include <QMainWindow>

#include "tavelin/main/TavelinState.h"

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace tv::platform {
class DataControl;
class XpButton;
} // namespace tv::platform

namespace tv::tavelin {

class ActivationWatch;
class LineControl;
class ShapeControl;

class FrmTavelin : public QMainWindow {
    Q_OBJECT
public:
    // The window in its design state. `state` (the program's module variables) must outlive the
    // window; its ProgramFolder and CheminData are those of the run.
    explicit FrmTavelin(TavelinState &state, QWidget *parent = nullptr);
    ~FrmTavelin() override;

    TavelinState &state() { return m_state; }

    // How the load ended.
    enum class LoadResult {
        Ready,     // the window is ready to be shown
        HandedOver, // the update program was started (or could not be) and the program ends
        Ended       // the user chose to leave while another program worked on the data folder: the
                    // program ends, nothing of the data folder read
    };
    // The load of the window, once per run, before it is first shown.
    LoadResult load();

    // Closes the window for good (the menu entry "&Quitter" once it has agreed, the repair command,
    // the restart after a size change): the close routine runs, nothing is refused.
    void unload();

    // Reads again, from the data base now in place, everything the load read from it (employer,
    // employees, payslip list and the buttons that need payslips), as after a restore.
    void reloadFromBase();

    // True when the user may leave: no payslip is being created or modified. Otherwise tells the
    // user to save first and returns false.
    bool quitterAutorise();

    // Client-area size of the design, in twips.
    static constexpr int DesignWidthTwips = 11130;
    static constexpr int DesignHeightTwips = 7515;

    // ==== Controls placed on the window ==========================================================
    tv::platform::XpButton *CmdNouveau = nullptr;
    tv::platform::XpButton *CmdModifie = nullptr;
    tv::platform::XpButton *CmdEnrBul = nullptr;
    tv::platform::XpButton *CmdEnrMod = nullptr;
    tv::platform::XpButton *CmdSupprime = nullptr;
    tv::platform::XpButton *CmdVoir = nullptr;
    tv::platform::XpButton *CmdImprime = nullptr;
    tv::platform::XpButton *CmdFrame = nullptr;
    QPushButton *CmdFocus = nullptr;
    tv::platform::DataControl *Data1 = nullptr;
    tv::platform::DataControl *Data2 = nullptr;
    QListWidget *LstDate = nullptr;
    QListWidget *Lst = nullptr;
    QListWidget *LstS = nullptr;
    tv::platform::XpButton *CmdDebut = nullptr;
    tv::platform::XpButton *CmdAvant = nullptr;
    tv::platform::XpButton *CmdApres = nullptr;
    tv::platform::XpButton *CmdFin = nullptr;
    QLabel *LblNom = nullptr;
    QLabel *LblPrenom = nullptr;
    QLabel *LblSecu = nullptr;
    ShapeControl *Shape2 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *LblRemise = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *LblBaseCSG = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *LblBaseRet = nullptr;
    QLabel *Label47 = nullptr;
    QLabel *LblRetP = nullptr;
    QLabel *Label52 = nullptr;
    QLabel *LblRetS = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *LblDevise = nullptr;
    QLabel *LblEdite = nullptr;
    QLabel *LblVersion = nullptr;
    QLabel *LblEmployeur = nullptr;
    std::array<QLabel *, 4> LblFR{}; // 0, 1 on the window; 2, 3 on Frame1

    // ==== Pay entries: FrameDateFF ================================================================
    QWidget *FrameDateFF = nullptr;
    ShapeControl *Shape1 = nullptr; // frames FrameDateFF (on the window)
    QLabel *FrameDate = nullptr;
    QLabel *LblCP = nullptr;
    QCheckBox *ChkCP = nullptr;
    QLineEdit *TxtHCP = nullptr;
    ShapeControl *Shape4 = nullptr;
    QLabel *LblHJ = nullptr;
    QLabel *Label37 = nullptr;
    QLineEdit *TxtHeure = nullptr;
    QLabel *Label38 = nullptr;
    QLabel *LblPrix = nullptr;
    QLineEdit *TxtPrix = nullptr;
    QLabel *LblPrixConv = nullptr;
    QLabel *Label41 = nullptr;
    QLabel *LblMontant = nullptr;
    QLabel *Label12 = nullptr;
    QLineEdit *TxtHeureS = nullptr;
    QLabel *LblHS = nullptr;
    QLabel *Label15 = nullptr;
    QLineEdit *TxtPrixS = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *LblMontantHS = nullptr;
    QLabel *Label42 = nullptr;
    QLineEdit *TxtAnciennete = nullptr;
    ShapeControl *Shape5 = nullptr;
    QLabel *LblMontAnc = nullptr;
    QLabel *Label17 = nullptr;
    QCheckBox *ChkCPM = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *LblMontantConges = nullptr;
    QLabel *Label24 = nullptr;
    tv::platform::XpButton *CmdIndDiv = nullptr;
    QLabel *LblDiv = nullptr;
    QLabel *Label29 = nullptr;
    QLabel *LblIndDiv = nullptr;
    QLabel *Label45 = nullptr;
    QLabel *LblSalBrut = nullptr;
    QLabel *Label23 = nullptr;
    tv::platform::XpButton *CmdInd = nullptr;
    QLabel *LblIndImp = nullptr;
    QLabel *Label26 = nullptr;
    QLabel *LblInd = nullptr;

    // ==== Month summary: Frame1 ===================================================================
    QWidget *Frame1 = nullptr;
    ShapeControl *Shape3 = nullptr; // frames Frame1 (on the window)
    QLabel *Label9 = nullptr;
    tv::platform::XpButton *CmdComment = nullptr;
    QLabel *Label22 = nullptr;
    QLabel *LblSalNet = nullptr;
    QLabel *Label25 = nullptr;
    QLabel *LblIndAP = nullptr;
    QLabel *Label53 = nullptr;
    QLabel *Label54 = nullptr;
    QLabel *LblImpF = nullptr;
    QLabel *LblSalNetF = nullptr;
    QLabel *LblImpotAnnee = nullptr;
    QLabel *LblImpot = nullptr;
    QLabel *LblDateImpot = nullptr;
    QLabel *LblImpotFr = nullptr;

    // ==== Comment panel: PctCom ===================================================================
    QWidget *PctCom = nullptr;
    QPlainTextEdit *TxtComment = nullptr;
    QLabel *LblLire = nullptr;

    // ==== Rates sheet: FrameTaux and its panel Frame3 =============================================
    QWidget *FrameTaux = nullptr;
    QLabel *LblDate = nullptr;
    QLabel *LblD = nullptr;
    tv::platform::XpButton *CMdD = nullptr;
    tv::platform::XpButton *CmdAv = nullptr;
    tv::platform::XpButton *CmdAp = nullptr;
    tv::platform::XpButton *CmdF = nullptr;
    QWidget *Frame3 = nullptr;
    tv::platform::XpButton *TauxCSG = nullptr;
    QLabel *LblTauxCSG = nullptr;
    QLabel *Label20 = nullptr;
    tv::platform::XpButton *TauxHS = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *LblTauxHS = nullptr;
    QLabel *Label21 = nullptr;
    tv::platform::XpButton *CmdP = nullptr;
    QLabel *LBlSmicH = nullptr;
    tv::platform::XpButton *Img = nullptr;
    tv::platform::XpButton *BasePrel = nullptr;
    QLabel *LblBasePrel = nullptr;
    QLabel *Label27 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label28 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *TxtRDS = nullptr;
    QLineEdit *TxtCSG = nullptr;
    QLineEdit *TxtCSGD = nullptr;
    QLabel *LblRDS = nullptr;
    QLabel *LblCSG = nullptr;
    QLabel *LblCSGD = nullptr;
    LineControl *Line1 = nullptr;
    LineControl *Line3 = nullptr;
    QLineEdit *TxtRetPatF = nullptr;
    QLineEdit *TxtRetSalF = nullptr;
    std::array<QCheckBox *, 15> ChkBaseCSG{};
    std::array<QLabel *, 14> LblP{};
    std::array<QLineEdit *, 14> TxtP{};
    std::array<QLabel *, 43> Lbl{}; // 0..14 and 40..42; 15..39 null
    std::array<QLineEdit *, 14> TxtS{};
    std::array<QLabel *, 14> LblS{};
    std::array<QLabel *, 31> lblpp{}; // 0..13 employer side, 14..27 employee side, 28..30 RDS/CSG rows

    // ==== Menu bar =================================================================================
    QAction *mnuCalcule = nullptr;
    QAction *mnuEmployeur = nullptr;
    QAction *mnuURSSAF = nullptr;
    QAction *mnuOPT = nullptr;
    QAction *mnuIntBaseCSG = nullptr;
    QAction *mnuRBS = nullptr;
    QAction *mnuMess = nullptr;
    QAction *mnusep7 = nullptr;
    QAction *mnuSR = nullptr;
    QAction *mnuBF = nullptr;
    QAction *mnusep8 = nullptr;
    QAction *mnuFrancsPrg = nullptr;
    QAction *mnuFrancs = nullptr;
    QAction *mnusep9 = nullptr;
    QAction *mnuDevise = nullptr;
    QAction *mnuInsDevise = nullptr;
    QAction *mnuInsDeviseTexte = nullptr;
    QAction *mnuInsDeviseSymbole = nullptr;
    QAction *mnusep12 = nullptr;
    QAction *mnuICP = nullptr;
    QAction *mnusep11 = nullptr;
    QAction *mnuIndDiv = nullptr;
    QAction *mnuIndExo = nullptr;
    QAction *mnusep10 = nullptr;
    QAction *mnuCPnepas = nullptr;
    QAction *mnuConsulter = nullptr;
    QAction *mnuanneeTT = nullptr;
    QAction *mnuannee = nullptr;
    QAction *mnuanneeT = nullptr;
    QAction *mnuCongesTT = nullptr;
    QAction *mnuConges = nullptr;
    QAction *mnuCongesT = nullptr;
    QAction *mnuTousTT = nullptr;
    QAction *mnuTous = nullptr;
    QAction *mnuTousT = nullptr;
    QAction *mnuListeSalaries = nullptr;
    QAction *mnuNouveau = nullptr;
    QAction *mnuModifDonnees = nullptr;
    QAction *mnuIdentité = nullptr;
    QAction *mnuListe = nullptr;
    QAction *mnuCongesPayes = nullptr;
    QAction *mnuBilan = nullptr;
    QAction *mnuOption = nullptr;
    QAction *mnuArchive = nullptr;
    QAction *mnuConsulte = nullptr;
    QAction *mnuRevenir = nullptr;
    QAction *mnusep5 = nullptr;
    QAction *mnuDate = nullptr;
    std::array<QAction *, 2> mnuHB{};
    QAction *mnuSep2 = nullptr;
    std::array<QAction *, 2> mnuHJ{};
    QAction *mnusep4 = nullptr;
    QAction *mnuRepare = nullptr;
    QAction *mnusep6 = nullptr;
    QAction *mnuMemorise = nullptr;
    QAction *mnusep1 = nullptr;
    QAction *mnuRapide = nullptr;
    QAction *mnuVitesse = nullptr;
    QAction *mnuSep3 = nullptr;
    QAction *mnuTaille = nullptr;
    QAction *mnuSauve = nullptr;
    QAction *mnuDisquette = nullptr;
    QAction *mnuFermeture = nullptr;
    QAction *mnusep0 = nullptr;
    QAction *mnuRestaure = nullptr;
    QAction *mnuap = nullptr;
    QAction *mnuLire = nullptr;
    QAction *mnuAide = nullptr;
    QAction *mnuCP = nullptr;
    QAction *mnuInfosCSG = nullptr;
    QAction *mnuAPropos = nullptr;
    QAction *mnuQuitter = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildDesign();
    void buildPayEntries();
    void buildMonthSummary();
    void buildCommentPanel();
    void buildRatesSheet();
    void buildMenus();
    void bindPayslipFields();
    void connectEvents();

    // Steps of the load.
    bool handOverIfUpdatePending();
    void applyOptions();
    void scaleWindow();
    void applyCongesEnJours();
    void placeWindow();
    void setLoadColours();
    void loadEmployer();
    void loadEmployees();
    void loadPayslips();
    void setEmptyBaseState();
    void applySauvegarde();
    void afficheBulletinSelectionne();

    TavelinState &m_state;
    QString m_erreurBase; // why the data base could not be read at load ("" when it could)
    bool m_conseilRestaurer = true; // the message of that base advises a copy or a repair (a damaged base)
    bool m_unloading = false;
    bool m_closed = false;
    ActivationWatch *m_activation = nullptr; // when the activation runs
};

} // namespace tv::tavelin
