/*
 * Builds the window-size dialog and the command that runs it. The constructor places the slider
 * and labels at design positions in twips, then loads the slider's range from the screen height
 * and its value from the current TailleFenetre. Each slider move writes that value into
 * state.Options and resizes only the main window's height, as a preview. OK writes Options.cfg and
 * records whether the user wants a restart; Annuler and Escape restore the first value and height.
 * mnuTaille_Click runs the dialog modally and, only after the dialog is destroyed, unloads the
 * main window and starts a new process.
 */
#include "tavelin/main/options/FrmTaille.h"

#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"
#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/options/OptionWrites.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace tv::tavelin::options {

using tv::platform::designFont;
using tv::platform::rgbColor;
using tv::platform::services;
using tv::platform::twipsToPixels;

PlageTaille plageTaille(int hauteurEcranPixels) {
    PlageTaille plage;
    // The maximum never falls below the minimum of 9000: a screen whose height comes to 8000 twips
    // gives the range 9000 to 9000.
    plage.maximum = std::max(plage.minimum, int(tv::platform::pixelsToTwips(hauteurEcranPixels)));
    return plage;
}

int hauteurApercu(int hauteurOrigineTwips, qint32 taille) {
    // The design height is scaled by taille / 9000 and rounded to a whole twip before converting:
    // a design height of 9000 twips with a taille of 13500 gives 13500 twips, and a taille of 9000
    // leaves the design height as it is.
    return twipsToPixels(std::int32_t(std::lround(double(hauteurOrigineTwips) * double(taille) / 9000.0)));
}

FrmTaille::FrmTaille(FrmTavelin &frm, TavelinState &state)
    : QDialog(&frm, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_frm(frm), m_state(state) {
    using namespace design;
    setObjectName(QStringLiteral("FrmTaille"));
    setWindowTitle(QStringLiteral("Taille du programme à l'écran"));
    setModal(true);
    setFixedSize(twipsToPixels(DesignWidthTwips), twipsToPixels(DesignHeightTwips));
    setBackColour(this, rgbColor(224, 224, 224));
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));

    SLD = new QSlider(Qt::Vertical, this);
    SLD->setObjectName(QStringLiteral("SLD"));
    SLD->setInvertedAppearance(true); // the minimum at the top, as the labels say
    // The wheel and arrow keys are inverted too, so they move the handle the same way as the
    // reversed display.
    SLD->setInvertedControls(true);
    SLD->setTickPosition(QSlider::TicksBothSides);
    tv::platform::placeTwips(SLD, 360, 120, 240, 2175);

    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("Min : taille d'origine (résolution 800 x 600)"), 780,
                   120, 2760, 420);
    Label4 = label(this, QStringLiteral("Label4"),
                   QStringLiteral("Seule la hauteur est modifiée, pour aperçu, par la variation du curseur."), 780, 600,
                   2760, 600);
    setForeColour(Label4, rgbColor(128, 128, 128));
    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("Valeur"), 780, 1275, 615, 255);
    LBLValeur = label(this, QStringLiteral("LBLValeur"), QString(), 1440, 1230, 1020, 300);
    LBLValeur->setFont(designFont(QStringLiteral("Verdana"), 9.75, true));
    alignCentre(LBLValeur);
    setBordered(LBLValeur);
    setBackColour(LBLValeur, rgbColor(255, 255, 255));
    Label2 = label(this, QStringLiteral("Label2"),
                   QStringLiteral("Max : taille proportionnelle à votre résolution d'écran"), 780, 1980, 2760, 420);
    for (QLabel *l : {Label1, Label2, Label4})
        l->setWordWrap(true);
    CmdOK = button(this, QStringLiteral("CmdOK"), QStringLiteral("OK"), 780, 1620, 1215, 315, 1);
    Cmdann = button(this, QStringLiteral("Cmdann"), QStringLiteral("Annuler"), 2160, 1620, 1215, 315, 1);

    // Load.
    TailleInitiale = m_state.Options.TailleFenetre;
    const PlageTaille plage = plageTaille(services().screen->screenSize().height());
    SLD->setRange(plage.minimum, plage.maximum);
    // One step is 15 twips. The page step is a tenth of the range, but never under 15, so a range
    // with no width still has a positive step: for 9000 to 16200 it is 720.
    SLD->setSingleStep(15);
    SLD->setPageStep(std::max(15, (plage.maximum - plage.minimum) / 10));
    SLD->setTickInterval(SLD->pageStep());
    // A stored value outside this screen's range, for example one saved on a taller screen, is
    // moved to the nearer end.
    SLD->setValue(std::clamp(TailleInitiale, plage.minimum, plage.maximum));
    LBLValeur->setText(QString::number(SLD->value()));

    // These connections are made after the initial setValue, so loading neither writes the option
    // nor resizes the main window. A clamped value only reaches state once the slider moves.
    connect(SLD, &QSlider::valueChanged, this, &FrmTaille::SLD_Change);
    connect(SLD, &QSlider::sliderPressed, CmdOK, qOverload<>(&QWidget::setFocus));
    connect(SLD, &QSlider::actionTriggered, CmdOK, qOverload<>(&QWidget::setFocus));
    connect(CmdOK, &QPushButton::clicked, this, &FrmTaille::CmdOK_Click);
    connect(Cmdann, &QPushButton::clicked, this, &FrmTaille::Cmdann_Click);

    // The title bar shows the caption whole.
    widenForTitle(this);

    // The dialog is centred on the main window. Its size is already final at this point, because
    // setFixedSize and widenForTitle have run.
    if (QWidget *ecran = m_frm.window())
        move(ecran->geometry().center() - QPoint(width() / 2, height() / 2));
}

void FrmTaille::SLD_Change(int valeur) {
    LBLValeur->setText(QString::number(valeur));
    // The option is written on every move, so state always holds the previewed value. For that
    // reason, cancelling has to restore it.
    m_state.Options.TailleFenetre = valeur;
    // The main window keeps its width; only its height follows the slider.
    m_frm.resize(m_frm.width(), hauteurApercu(m_state.HauteurOrigineTavelin, valeur));
}

// The height and the option are put back before rejecting, because SLD_Change has already written
// each intermediate value into state.
void FrmTaille::Cmdann_Click() {
    m_frm.resize(m_frm.width(), hauteurApercu(m_state.HauteurOrigineTavelin, TailleInitiale));
    m_state.Options.TailleFenetre = TailleInitiale;
    QDialog::reject();
}

// Escape and closing the window both go through Cmdann_Click. That method calls QDialog::reject
// directly, so the call does not come back here.
void FrmTaille::reject() { Cmdann_Click(); }

void FrmTaille::CmdOK_Click() {
    // The value written is the one SLD_Change already put into state. A failed write is told, but
    // the question still follows.
    ecritOptionsSignale(m_state, this);
    // The new Tavelin starts once this one has closed (mnuTaille_Click).
    if (services().messages->question(QStringLiteral("Appliquer les modifications maintenant (recommandé) ?"), this))
        m_relance = true;
    else
        services().messages->information(
            QStringLiteral("Ce paramètre sera pris en compte lors du prochain lancement du programme."), this);
    // The dialog is accepted whichever answer is given; only "yes" sets m_relance.
    accept();
}

void mnuTaille_Click(FrmTavelin &frm, TavelinState &state) {
    {
        // The inner scope destroys the dialog, which is a child of frm and holds references to it,
        // before frm is unloaded.
        FrmTaille dialogue(frm, state);
        dialogue.exec();
        if (!dialogue.relanceAcceptee())
            return;
    }
    // The whole close first (back from a consulted archive, copy into the backup folder, Pos.ini):
    // the new instance then finds the data folder and the settings as this one left them.
    frm.unload();
    // Events queued by the close are handled before the new process starts.
    QCoreApplication::processEvents();
    const QString tavelin = QDir(state.ProgramFolder).filePath(QStringLiteral("Tavelin"));
    // If the start fails, the warning has no owner, because the main window has already been
    // unloaded.
    if (!services().process->startProgram(tavelin))
        services().messages->warning(
            QStringLiteral("Tavelin n'a pas pu être relancé (« %1 »).\nLa nouvelle taille sera appliquée au "
                           "prochain lancement du programme.")
                .arg(QDir::toNativeSeparators(tavelin)));
}

} // namespace tv::tavelin::options
