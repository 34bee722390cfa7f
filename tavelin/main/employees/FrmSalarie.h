#pragma once
// The identity dialog of an employee ("  Identification du Salarié :"): enters a new employee,
// rewrites the data of an existing one, or shows the employee of the payslip on screen.
//
// Always modal, made afresh for each opening and left only through "&OK", whose mode is decided by
// the edit flags: modification (ModifEnCours), new (NouveauSalarie, set by "&Nouveau"), view (neither).
// The boxes take typing only where something can be written: in a dialog opened for a new employee
// they stay read-only until "&Nouveau" is pressed, and the view of the shown employee is read-only.

#include <QDialog>

#include "tavelin/main/employees/EmployeeRecords.h"

class QLineEdit;
class QPlainTextEdit;

namespace tv::platform {
class XpButton;
}

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

class FrmSalarie : public QDialog {
    Q_OBJECT
public:
    FrmSalarie(FrmTavelin &frm, TavelinState &state);
    ~FrmSalarie() override;

    // Prepared for a new employee: "&Nouveau" enabled, the surname box "Clickez sur Nouveau ......",
    // the other boxes empty, the start date "jj/mm/aaaa", nothing typeable until "&Nouveau".
    void prepareNew();
    // Shows a record's fields 0 to 7 ("&Nouveau" disabled; an empty start date shows "jj/mm/aaaa"):
    // for modification of the employee at `row` (the boxes typeable), or for view (read-only).
    void prepareModification(const employees::EmployeeFields &fields, const employees::EmployeeEntry &row);
    void prepareView(const employees::EmployeeFields &fields);

    // ==== Controls =============================================================================
    QLineEdit *TxtN = nullptr;
    QLineEdit *TxtP = nullptr;
    QPlainTextEdit *TxtA = nullptr;
    QLineEdit *TxtM = nullptr;
    QLineEdit *TxtSA = nullptr;
    QLineEdit *TxtCoef = nullptr;
    QLineEdit *TxtDA = nullptr;
    QPlainTextEdit *TxtNotes = nullptr;
    QLineEdit *Text1 = nullptr;
    tv::platform::XpButton *CmdNouveau = nullptr;
    tv::platform::XpButton *CmdExit = nullptr;

    // Click handlers, public so that the program and the tests run them as a click does.
    void CmdNouveau_Click();
    void CmdExit_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildDesign();
    void setTypeable(bool typeable);
    // The rule of a name box when it is left: the surname in capitals, the first name capitalised.
    void leaveNameBox(QLineEdit *box);
    void fillBoxes(const employees::EmployeeFields &fields);
    employees::EmployeeFields boxes() const;
    void setCurrentEmployee(const employees::EmployeeFields &fields);
    // The writes of "&OK"; false when the dialog stays open.
    bool saveModification(const employees::EmployeeFields &fields);
    bool saveNew(const employees::EmployeeFields &fields);
    void closeByCode();

    FrmTavelin &m_frm;
    TavelinState &m_state;
    employees::EmployeeEntry m_row; // the employee being modified
    bool m_closing = false;
};

} // namespace tv::tavelin
