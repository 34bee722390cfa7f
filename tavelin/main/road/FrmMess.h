#pragma once
// The comment editor that the save of a new payslip opens: it proposes the template's comment
// (TexteCommentaire) and, on its one button "Quitter / Enregistrer", writes its text into the main
// window's comment box, which the save then stores with the payslip.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace tv::platform {
class XpButton;
}

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

class FrmMess : public QDialog {
    Q_OBJECT
public:
    // The load: the text box takes TexteCommentaire.
    FrmMess(FrmTavelin &frm, TavelinState &state);

    // Click of "Quitter / Enregistrer": the main window's TxtComment takes the text; the window closes.
    void CmdQuitEnr_Click();

    QLabel *Label1 = nullptr;
    QLabel *LblLire = nullptr;
    QPlainTextEdit *Txt = nullptr;
    tv::platform::XpButton *CmdQuitEnr = nullptr;

    static constexpr int DesignWidthTwips = 4440;
    static constexpr int DesignHeightTwips = 1785;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // the button is the only way out

private:
    FrmTavelin &m_frm;
};

} // namespace tv::tavelin
