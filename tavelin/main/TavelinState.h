#pragma once
// The module variables of the payslip program, gathered in one explicit object.
//
// One instance lives as long as the main window; every window and routine of the payslip program
// reaches it through the main window (FrmTavelin::state()) or is handed it. Names are those the
// program uses throughout; types follow their meaning: flags are bool, bytes quint8, 16-bit integers
// qint16, money, hours, rates and factors exact decimals.
//
// Other parts of the program may append members in their own clearly marked sections at the end.

#include "common/Decimal.h"
#include "common/OptionFiles.h"
#include "tavelin/compute/ComputeState.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/RecordSource.h"

#include <array>
#include <functional>
#include <optional>

namespace tv::tavelin {

class FrmTavelin;

struct TavelinState {
    // --- Folders --------------------------------------------------------------------------------
    QString ProgramFolder;    // folder of the running program (settings files, Mivrane, help files)
    QString CheminData;       // data folder, without trailing separator
    QString DossierSauvegarde; // backup folder used at close, "" for no copy
    QString FichierAide;      // the program's help file (set by the load)

    // --- Option files -----------------------------------------------------------------------------
    tv::OptionsCfg Options;   // the thirteen options of Options.cfg
    // Currency text written after amounts: the symbol, or the name without its "%" marker.
    QString TexteDevise = QStringLiteral("Euros");
    tv::PosIni Pos;           // Pos.ini: PosGauche, PosHaut, MemorisePosition, QuitterRapide, VitesseEffacement

    // --- Window size ----------------------------------------------------------------------------
    qint16 LargeurOrigine = 0;
    qint16 HauteurOrigine = 0;
    qint16 LargeurCible = 0;
    qint16 HauteurCible = 0;

    // --- Employer -------------------------------------------------------------------------------
    QString NomEmployeur;     // name and address joined by "  -  "; "" = no employer recorded
    QString Siret;
    QString NumUrssaf;
    QString CodeApe;

    // --- Current employee -----------------------------------------------------------------------
    QString NomSalarie;
    QString PrenomSalarie;
    QString AdresseSalarie;
    QString NumSecu;
    QString CoefSalarie;
    QString SecteurActivite;
    QString DateDebutSalarie;
    QStringList SalarieChoisi; // employee picked in the employee list: [0] surname, [1] first name
    // The lines of the employee list (surname, two blanks, first name), one per Salarié record in
    // table order, as the main window's load read them: the employee list's combo starts from them.
    QStringList LignesSalaries;

    // --- Shown payslip and list -----------------------------------------------------------------
    QString AnneeBulletin;    // four-digit year text
    QString MoisBulletin;     // month name in capitals
    QString SourceListe = QStringLiteral("Bulletin"); // record source of the payslip list
    qint16 IndexBulletin = -1; // line to select at the next refill, -1 = the last line
    bool BulletinConges = false;
    QString DateEdition;
    QString TexteCommentaire;
    quint8 IndemnitesImposables = 0;

    // --- Edit state -----------------------------------------------------------------------------
    bool NouveauEnCours = false;
    bool ModifEnCours = false;
    bool SalarieAReprendre = false;
    bool NouveauSalarie = false;
    quint8 MiseAJourInstallee = 0; // 1: the first activation opens the read-me

    // --- Computation: the factors (defaults until a payslip is computed), the amounts of the payslip
    // computed last (NetImposable, CumulImposable, ...), LignesBaseCSG and AvertissementCSG.
    tv::compute::ComputeState Calcul;

    // --- Names of the contribution lines as designed (lines 0 to 14) ----------------------------
    std::array<QString, 15> LibellesOrigine;

    // Derives TexteDevise from the currency options: the symbol when DeviseEnSymbole is not 0,
    // otherwise the name less a final "%" marker.
    void deriveTexteDevise();

    // Rewrites Options.cfg whole from Options; Pos.ini from Pos.
    tv::SettingsResult ecritOptions() const;
    tv::SettingsResult ecritPos() const;

    // The data base the windows show and every command, report and print reads: the consultation copy
    // while an archive is consulted (BaseConsultee), otherwise the live base.
    QString cheminBase() const;
    // The live data base, whatever is shown: CheminData + "/Tavelin.mdb". It never leaves its name.
    QString cheminBaseAnneeEnCours() const;

    // ============================================================================================
    // Sections appended by other parts of the program go below, each under its own heading.
    // ============================================================================================

    // --- Window utilities and close (scaling ratios, tooltips, close in progress) ---------------
    float RapportX = 0;                 // horizontal factor of the last rescaling (Redimensionne)
    float RapportY = 0;                 // vertical factor of the last rescaling
    bool InfoBullesCreees = false;      // HandlesInfoBulles has been started
    QPointer<QObject> HandleInfoBulle;  // the tooltip window created last
    QList<QPointer<QObject>> HandlesInfoBulles; // every tooltip window created, in creation order
    bool ActivationEnCours = false;     // the activation of the main window is running
    bool FermetureEnCours = false;      // the close of the main window has begun

    // --- Payslip list and display ----------------------------------------------------------------
    // The selection a filter of "&Consulter bulletins" put in force, its values bound as parameters.
    // The payslip list reads it while SourceListe holds its text (selectSql()); SourceListe
    // "Bulletin" (or any other table name) is that whole table (listSourceOf, PayslipList.h).
    tv::platform::RecordSource SelectionListe;
    // Computes the payslip of Data1's current record into the main window, with the variant of its
    // year (francs before 2002), and returns the net taxable pay it leaves; nullopt when it computed
    // nothing. Empty until the computation is plugged in: the amounts then stay unwritten.
    std::function<std::optional<tv::Decimal>(FrmTavelin &, bool francs)> computeShownPayslip;
    // Shows the employee list as a picker (delete button disabled) and leaves the employee picked in
    // SalarieChoisi; false when none was picked. Empty until the employee list is plugged in.
    std::function<bool(FrmTavelin &)> pickEmployee;

    // --- Employee windows, as the new-payslip road reaches them -------------------------------
    // Installed by the employee windows; empty until then (the road then offers no registered or
    // new employee).
    // Number of registered employees (the items of the employee list's combo).
    std::function<int(FrmTavelin &)> employeeCount;
    // Shows the employee list modally with SalarieAReprendre set: its "&OK / Quitter" copies the
    // picked employee into the current-employee variables.
    std::function<void(FrmTavelin &)> showEmployeeListForNewPayslip;
    // Shows the employee dialog prepared for a new employee, modally: its "&Nouveau" then "&OK" add
    // the employee and make it the current one; its refusal clears NouveauEnCours.
    std::function<void(FrmTavelin &)> enterNewEmployee;

    // --- New-payslip road: the values taken from the template payslip -------------------------------
    // Set by the new-payslip command; each keeps its value from one new payslip to the next, so a
    // value that cannot be taken stays as the previous new payslip left it (texts empty, numbers 0 at
    // start). HeureModele also serves the paid-leave balance as a scratch sum.
    std::array<QString, 14> TauxPModele;   // employer rates of lines 0..13, as the boxes showed them
    std::array<QString, 14> TauxSModele;   // employee rates of lines 0..13
    QString TxFixePModele;                 // fixed amounts of line 14
    QString TxFixeSModele;
    QString TauxRDSModele;
    QString TauxCSGModele;
    QString TauxCSGdModele;
    tv::Decimal HeureModele;               // hours worked
    tv::Decimal PrixHeureModele;           // hourly wage
    tv::Decimal AncienneteModele;          // seniority figure
    QString TxtIndDivModele;               // nature of the miscellaneous allowances
    QString IndemnitesDivModele;           // their amount
    QString IndemnitesModele;              // amount of the exempt allowances
    bool CongesMensuelsModele = false;     // leave settled monthly

    // --- Pay entries of the payslip created or modified ---------------------------------------------
    // The leave taken that unticking "Congés payés" emptied: ticking the box again in the same
    // creation or modification gives it back. Emptied when a creation or a modification begins.
    QString CongesOtes;

    // --- Rates sheet and per-payslip options ------------------------------------------------------
    // The "salaire réel" points in force when that option was last switched off (0 until then): the
    // points question gives them back when it is cancelled.
    tv::Decimal PointsMemorises;

    // --- Printing and preview ---------------------------------------------------------------------
    // Results of the copies dialog (FrmCopies), read by the print commands of the payslip and of the
    // annual summary right after it closes.
    qint16 NbCopies = 1;          // copies chosen, 1 to 99
    quint8 ChoixImpression = 0;   // 0 cancelled, 1 preview first, 2 print directly
    quint8 ImpressionDirecte = 0; // the choice kept in Imprime.ini: 0 preview first, 1 print directly

    // --- Archives, copies and restore of the data base --------------------------------------------
    // The data base in place could not be opened or read by the load: the close then makes no copy
    // of it into the backup folder (it would replace the last good copy). A restore that succeeds
    // clears it.
    bool BaseIllisibleAuChargement = false;
    // The file name of the archive the main window shows in place of the live data base ("" when none
    // is shown, or when the one shown is not known: a start that could not put the live base back).
    // Set with the consulting state (ConsultedArchive.h).
    QString ArchiveAffichee;
    // The copy of the archive shown, read in place of the live base (platform/ConsultationCopy.h); ""
    // when none: the live base is shown, or, at a start that could not put back a live base an earlier
    // version set aside, the archive's copy that version left under the live base's name.
    QString BaseConsultee;
    // The file chooser: its mode (0 yearly archives ".bds", 1 data-base copies ".mdb") set by the
    // caller, and its results: the folder of the picked file ending with a separator ("" when nothing
    // was picked) and the file's name.
    quint8 ModeFichier = 0;
    QString DossierChoisi;
    QString FichierChoisi;
    // Passed each step of the file work of "Archiver une année" and "Consulter une archive" (empty:
    // nothing is passed). A test stops a command there: an exception is a failure of that step.
    std::function<void(int step)> EtapesFichiersBase;

    // --- Window-size dialog -----------------------------------------------------------------------
    // The main window's own design height (twips), kept by its load: the report windows reuse
    // HauteurOrigine for their own heights, while the size dialog always previews the main window.
    qint16 HauteurOrigineTavelin = 0;
};

} // namespace tv::tavelin
