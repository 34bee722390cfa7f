#pragma once
// The window-size dialog ("Taille du programme à l'écran"): a vertical slider sets the size
// reference TailleFenetre that the main window's load scales the whole window by; while it moves,
// only the main window's height follows, as a preview. "OK" stores the value in Options.cfg and
// offers to restart the program at once; "Annuler" puts the previous value and height back.

#include <QDialog>

class QLabel;
class QSlider;

namespace tv::platform {
class XpButton;
}

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace options {

// The slider's range: from the design size 9000 to the screen's height in twips; a screen lower than
// the design size gives a range of the design size alone.
struct PlageTaille {
    int minimum = 9000;
    int maximum = 9000;
};
PlageTaille plageTaille(int hauteurEcranPixels);

// The main window's height in pixels for a size reference: its design height (twips) x taille / 9000.
int hauteurApercu(int hauteurOrigineTwips, qint32 taille);

class FrmTaille : public QDialog {
    Q_OBJECT
public:
    FrmTaille(FrmTavelin &frm, TavelinState &state);

    // After the dialog closed: the user accepted the restart; the caller then unloads the main
    // window and, once its close is over, starts the new Tavelin.
    bool relanceAcceptee() const { return m_relance; }

    // ==== Controls ===============================================================================
    QSlider *SLD = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *LBLValeur = nullptr;
    tv::platform::XpButton *CmdOK = nullptr;
    tv::platform::XpButton *Cmdann = nullptr;

    static constexpr int DesignWidthTwips = 3660;
    static constexpr int DesignHeightTwips = 2415;

protected:
    void reject() override; // Escape is "Annuler"

private:
    void SLD_Change(int valeur);
    void CmdOK_Click();
    void Cmdann_Click();

    FrmTavelin &m_frm;
    TavelinState &m_state;
    qint32 TailleInitiale = 9000;
    bool m_relance = false;
};

// "Taille du programme à l'écran": shows the dialog; when the restart was accepted, unloads the main
// window (its whole close) and then starts the new Tavelin.
void mnuTaille_Click(FrmTavelin &frm, TavelinState &state);

} // namespace options
} // namespace tv::tavelin
