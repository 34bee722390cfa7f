#pragma once
// The employee list ("   Liste des Salariés"): one employee at a time, chosen in a drop-down list of
// employee lines (surname, two blanks, first name); deletes employees; and is the employee picker of
// the new-payslip road, of the payslip-list filters and of the yearly reports.
//
// Made once, hidden, the first time it is needed (employeeList()), and kept until the program ends:
// hidden by "&OK / Quitter", it keeps its selection and labels for the readers of LblN, LblP, LblS and
// LblSA. Each line of CboSalarie carries its employee's row and names, so a pick never re-reads the
// text shown. Its data control Data2 is named so, on the data base of the data folder.

#include <QDialog>

#include "tavelin/main/employees/EmployeeRecords.h"

class QComboBox;
class QLabel;

namespace tv::platform {
class DataControl;
class XpButton;
} // namespace tv::platform

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

class FrmListe : public QDialog {
    Q_OBJECT
public:
    FrmListe(FrmTavelin &frm, TavelinState &state);
    ~FrmListe() override;

    // Reads table Salarié again: one line per record in table order; "&Salariés" enabled when there
    // is at least one. Throws DataError (the list is then empty).
    void reload();
    // A line appended for an employee just added; the line of an employee renamed.
    void appendLine(const employees::EmployeeEntry &employee);
    void replaceLine(const employees::EmployeeEntry &before, const employees::EmployeeEntry &after);
    // The employee of a line (row and names as stored); an invalid entry (row -1) for none.
    employees::EmployeeEntry entryAt(int line) const;

    // Modal display; returns when "&OK / Quitter" hid the list. A list shown beside the main window
    // (modeless) turns modal.
    void showModal();
    // Modeless display beside the main window.
    void showModeless();
    // Modal display for "&Modifier les données d'un salarié" (delete disabled): its "&OK / Quitter"
    // opens the identity dialog on the employee shown, for modification. Only this display does: the
    // list shown beside the main window while a payslip is modified hands nothing over.
    void showForModification();

    // ==== Controls =============================================================================
    QComboBox *CboSalarie = nullptr;
    QLabel *LblN = nullptr;
    QLabel *LblP = nullptr;
    QLabel *LblA = nullptr;
    QLabel *LblM = nullptr;
    QLabel *LblS = nullptr;
    QLabel *LblSA = nullptr;
    QLabel *Lblda = nullptr;
    tv::platform::XpButton *CmdSupprime = nullptr;
    tv::platform::XpButton *CmdFerme = nullptr;
    tv::platform::DataControl *Data2 = nullptr;

    // Handlers, public so that the program and the tests run them as the events do.
    void Form_Activate();
    void CboSalarie_Click();
    void CmdFerme_Click();
    void CmdSupprime_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildDesign();
    void layoutForNames();
    void syncStateLines();
    void clearLabels();

    FrmTavelin &m_frm;
    TavelinState &m_state;
    bool m_forModification = false; // shown by showForModification()
};

// The employee list of the main window, made (hidden, its lines read) the first time it is asked for.
FrmListe &employeeList(FrmTavelin &frm);
// The list when it has been made, else null.
FrmListe *existingEmployeeList(FrmTavelin &frm);

} // namespace tv::tavelin
