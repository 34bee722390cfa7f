#pragma once
// The dialog that asks whom a new payslip concerns: the current employee ("le même salarié"), an
// employee picked in the employee list ("un salarié enregistré") or a new employee entered in the
// employee dialog ("un nouveau salarié"). Shown modally by the new-payslip command, which reads the
// answer from the state: NouveauEnCours false means cancel; otherwise the current-employee variables
// name the employee (the employee windows set them through the state's hooks).

#include <QDialog>

class QLabel;
class QRadioButton;

namespace tv::platform {
class XpButton;
}

namespace tv::tavelin {

class FrmTavelin;
class ShapeControl;
struct TavelinState;

class FrmChoix : public QDialog {
    Q_OBJECT
public:
    // The load: sets NouveauEnCours, the colours and the caption of "le même salarié".
    FrmChoix(FrmTavelin &frm, TavelinState &state);

    // Click of "OK ..." and of "Annuler".
    void cmdChoix_Click();
    void CmdStop_Click();

    QLabel *Lbl = nullptr;
    ShapeControl *Shape = nullptr;
    QRadioButton *Opt1 = nullptr;
    QRadioButton *Opt2 = nullptr;
    QRadioButton *Opt3 = nullptr;
    QLabel *LblSal1 = nullptr;
    QLabel *LblSal2 = nullptr;
    QLabel *LblSal3 = nullptr;
    tv::platform::XpButton *cmdChoix = nullptr;
    tv::platform::XpButton *CmdStop = nullptr;

    static constexpr int DesignWidthTwips = 3255;
    static constexpr int DesignHeightTwips = 2280;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // Escape: the same as "Annuler"

private:
    void activate();
    void optionClicked(QRadioButton *option);
    void layoutForName();

    FrmTavelin &m_frm;
    TavelinState &m_state;
    QString m_sameEmployee; // the caption of LblSal1 at load
    QString m_caption1;     // what LblSal1 says, before it is fitted to its place (see layoutForName)
    bool m_activated = false;
};

} // namespace tv::tavelin
