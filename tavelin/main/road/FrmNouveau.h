#pragma once
// The dialog that asks the year and the month of a new payslip. Shown modally by the new-payslip
// command: on return NouveauEnCours false means cancel; otherwise AnneeBulletin and MoisBulletin hold
// the payslip's year and month and the headings of the main window (FrameDate, LblDate) show them.
//
// The year is asked first in an input box (four digits, asked again until it is; empty ends the
// road); the month is picked from the list of the twelve months, never typed. A month in which the
// employee already has an ordinary payslip is told at "OK", the dialog staying open for another
// month; when only its paid-leave payslip is still to be made, the user may make that one instead.
// Escape and the close box end the road, as the year prompt cancelled does.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

namespace tv::platform {
class XpButton;
}

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

class FrmNouveau : public QDialog {
    Q_OBJECT
public:
    // The load: the gradient, the twelve months, the month before the current one selected.
    FrmNouveau(FrmTavelin &frm, TavelinState &state);

    // The year prompt of the activation, repeated until it ends.
    void askYear();
    // Click of "OK".
    void CmdExit_Click();
    // True when the user chose, for a month whose ordinary payslip exists, to make its paid-leave
    // payslip: the new payslip is then one.
    bool leavePayslip() const { return m_leavePayslip; }

    QLabel *LblAnnee = nullptr;
    // The month combo of the simple kind: its text area (read-only: the month picked) and its list.
    QLineEdit *CboMois = nullptr;
    QListWidget *CboMoisList = nullptr;
    QLabel *Image1 = nullptr;
    tv::platform::XpButton *CmdExit = nullptr;

    static constexpr int DesignWidthTwips = 2910;
    static constexpr int DesignHeightTwips = 2880;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // Escape and the close box: the road ends, nothing is added

private:
    // A month picked in the list: named in the box above it; the selection taken off the month
    // picked is put back on it.
    void CboMois_Click();
    // The month picked: the selected line of the list, -1 when none. The list's current line alone
    // does not count: the list makes its first line current when it gets the focus with none.
    int moisChoisi() const;
    // False when the month "OK" takes (the one the box names) is one the employee already has and
    // the user chose another.
    bool monthFree();
    void unload();

    FrmTavelin &m_frm;
    TavelinState &m_state;
    bool m_activated = false;
    bool m_unloading = false;
    bool m_leavePayslip = false;
};

} // namespace tv::tavelin
