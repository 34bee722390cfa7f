#pragma once
// The copies dialog: how many copies to print and whether to see the page first. Shared by the
// payslip and the annual summary; its results go to TavelinState::NbCopies and ChoixImpression.
//
// Shown modally (exec). A caller may set the caption of Label1 before showing it (the annual
// summary: "Nombre de bilans à imprimer :"); each dialog starts with its design caption. The choice
// of the two option buttons is kept in Imprime.ini as soon as one is clicked.

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;

namespace tv::platform {
class XpButton;
}

namespace tv::tavelin {

struct TavelinState;

class FrmCopies : public QDialog {
    Q_OBJECT
public:
    explicit FrmCopies(TavelinState &state, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *CboNb = nullptr;
    QWidget *Pct = nullptr;
    QRadioButton *Opt1 = nullptr;
    QRadioButton *Opt2 = nullptr;
    tv::platform::XpButton *CmdOK = nullptr;
    tv::platform::XpButton *CmdAnnule = nullptr;

    // The copies count of a text of CboNb: a whole number from 1 to 99, blanks around it ignored;
    // 0 for anything else.
    static int nombreDeCopies(const QString &text);

    void reject() override; // Escape: as "&Annuler"

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void choisir(quint8 impressionDirecte);
    void CmdOK_Click();

    TavelinState &m_state;
};

} // namespace tv::tavelin
