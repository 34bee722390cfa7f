#pragma once
// The URSSAF quarterly summary: a fixed grid of labels, month hours across the top, one column per
// quarter. Shown modeless while the main window is hidden; "&Quitter URSSAF" is the only way back.

#include <QWidget>

#include <array>

class QLabel;

namespace tv::platform {
class XpButton;
}

namespace tv::tavelin {
class FrmTavelin;
class LineControl;
struct TavelinState;
} // namespace tv::tavelin

namespace tv::reports {

struct UrssafFigures;

class FrmUrssaf : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 9480;
    static constexpr int DesignHeight = 6840;

    FrmUrssaf(tv::tavelin::FrmTavelin &main, tv::tavelin::TavelinState &state);

    // Writes the figures into the value labels (an empty text leaves a label empty).
    void showFigures(const UrssafFigures &figures);

    tv::platform::XpButton *CmdExit = nullptr;
    std::array<QLabel *, 12> LblNHMois{}; // LblNH11 .. LblNH43
    // Value labels of quarter q (0..3): LblNH, LblSH, LblSHN, LblSB, LblRS, LblSN, LblCP, LblRBS,
    // LblRCT, LblCS followed by the quarter's digit.
    std::array<std::array<QLabel *, 10>, 4> quarterLabels{};

    // "&Quitter URSSAF": the main window back on the whole list of payslips, this window closed.
    void CmdExit_Click();

protected:
    // Every close of the window, the window manager's too, is "&Quitter URSSAF".
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDesign();
    tv::tavelin::FrmTavelin &m_main;
    tv::tavelin::TavelinState &m_state;
    std::array<tv::tavelin::LineControl *, 8> m_rules{};
};

// "&URSSAF" of the main window.
void mnuURSSAF_Click(tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state);

} // namespace tv::reports
