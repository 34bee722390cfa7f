#pragma once
// The paid-leave balance of one employee for a reference year: leave acquired, used, remaining and
// being acquired, in hours or in days as the main window's option says. Modal; "&Quitter les
// congés payés" is its only way out.

#include <QDialog>
#include <QString>

class QLabel;

namespace tv::platform {
class XpButton;
}

namespace tv::tavelin {
class FrmTavelin;
struct TavelinState;
} // namespace tv::tavelin

namespace tv::reports {

class FrmConges : public QDialog {
    Q_OBJECT
public:
    FrmConges(tv::tavelin::FrmTavelin &main, tv::tavelin::TavelinState &state);

    // Load state: today lies before 1 June of its year; the reference year proposed.
    bool AvantJuin = false;
    QString AnneeConges;

    QLabel *Label9 = nullptr;
    tv::platform::XpButton *CmdCongesPayes = nullptr;
    QLabel *LblAnnee = nullptr;
    tv::platform::XpButton *Img = nullptr;
    QLabel *LblAnneeConges = nullptr;
    QLabel *Lbl1 = nullptr, *Lbl2 = nullptr, *Lbl3 = nullptr, *Lbl4 = nullptr;
    QLabel *LblHeuresAcquises = nullptr;
    QLabel *LblHeuresUtilisees = nullptr;
    QLabel *LblAnneeUtilisee = nullptr;
    QLabel *LblHeuresRestantes = nullptr;
    QLabel *LblHeuresEnCours = nullptr;
    QLabel *LblEnCours = nullptr;
    QLabel *LblDate = nullptr;
    tv::platform::XpButton *CmdExit = nullptr;

    // The captions of Lbl1 to Lbl3 for leave counted in days (true) or hours.
    void setEnJours(bool jours);

    void CmdCongesPayes_Click();
    void Calcul_Conges();
    void CmdExit_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // no close box: Escape does not leave either
    void closeEvent(QCloseEvent *event) override; // the window manager's close: "&Quitter les congés payés"

private:
    void buildDesign();
    void clearValues();
    tv::tavelin::FrmTavelin &m_main;
    tv::tavelin::TavelinState &m_state;
};

// "Congés &Payés" of the main window.
void mnuCongesPayes_Click(tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state);

} // namespace tv::reports
