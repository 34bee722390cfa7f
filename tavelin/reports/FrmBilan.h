#pragma once
// The annual summary of one employee and one year: the yearly amounts in two columns (the year's
// currency and its equivalent), the social contributions of each quarter and of the year; a new
// summary, the printout and the way back to the main window. Shown modeless while the main window is
// hidden.

#include "tavelin/reports/AnnualSummary.h"
#include "tavelin/reports/BilanPage.h"

#include "platform/PageSurface.h"

#include <QMap>
#include <QString>
#include <QWidget>

class QGroupBox;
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

class FrmBilan : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 9480;
    static constexpr int DesignHeight = 7170;

    FrmBilan(tv::tavelin::FrmTavelin &main, tv::tavelin::TavelinState &state);

    // The summary of `records` (the employee's payslips of the year `annee`): the figures are
    // computed and written; false (with the failure message shown, the labels as they were) when a
    // payslip cannot be computed.
    bool Calcul_Bilan(const QList<Record> &records, const QString &annee);

    QString AnneeBilan;           // the year of the summary shown
    QStringList salarie;          // its employee: surname, first name

    QLabel *LblBilan = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QMap<QString, QLabel *> labels; // every caption and value label by name ("Label2", "LblSB", ...)
    tv::platform::XpButton *CmdPrint = nullptr;
    tv::platform::XpButton *CmdNouveau = nullptr;
    tv::platform::XpButton *CmdExit = nullptr;

    QString text(const char *name) const;

    // "&Nouveau bilan", "&Quitter bilan", "&Imprimer".
    void CmdNouveau_Click();
    void CmdExit_Click();
    void CmdPrint_Click();

    // The printed page of the summary shown, and the document that prints it.
    BilanPage pageBilan() const;
    tv::platform::PrintJob jobBilan() const;

protected:
    // Every close of the window, the window manager's too, is "&Quitter bilan".
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDesign();
    tv::tavelin::FrmTavelin &m_main;
    tv::tavelin::TavelinState &m_state;
};

// Heading and caption of a summary.
QString titreBilan(const QString &annee);
QString legendeBilan(const QString &annee, const QString &prenom, const QString &nom);

// "&Bilan Annuel" of the main window.
void mnuBilan_Click(tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state);

} // namespace tv::reports
