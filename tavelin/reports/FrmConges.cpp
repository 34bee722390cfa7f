/*
 * Runs the modal paid-leave dialog. mnuCongesPayes_Click minimizes the main window, blocks in
 * exec, then restores the main window and re-runs its date-list handler. The constructor builds
 * the fixed layout and sets the captions to days or hours from the option; each showing proposes a
 * reference year, stamps the date and blends two buttons into the background. CmdCongesPayes_Click
 * clears the values, picks an employee, asks for and checks a year and writes the headings.
 * Calcul_Conges then reads all that employee's payslips and hands them to the leave computation.
 * Only CmdExit_Click accepts: reject does nothing.
 */
#include "tavelin/reports/FrmConges.h"
#include "tavelin/main/BaseGone.h"

#include "tavelin/reports/LeaveBalance.h"
#include "tavelin/reports/ReportWindow.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/WindowUtilsDegrade.h"
#include "tavelin/main/WindowUtilsPicture.h"

#include "common/FrenchText.h"
#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Selections.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLocale>

namespace tv::reports {

namespace design = tv::tavelin::design;
using tv::platform::designFont;
using tv::platform::rgbColor;

namespace {

// Light yellow, used both as the value boxes' background and as the date's text colour.
const QColor kJauneClair = QColor(255, 255, 192);

} // namespace

FrmConges::FrmConges(tv::tavelin::FrmTavelin &main, tv::tavelin::TavelinState &state)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_main(main), m_state(state) {
    // Application-modal: while exec runs, no other window of the program takes input.
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("FrmConges"));
    setWindowTitle(QStringLiteral("    Gestion des Congés Payés"));
    buildDesign();
    // Load.
    const QDate today = tv::platform::services().clock->today();
    // For example 15 May 2005 gives true; 1 June 2005 and later in that year give false.
    AvantJuin = today < QDate(today.year(), 6, 1);
    CmdExit->setBackColor(rgbColor(190, 69, 40));
    Img->setBackColor(rgbColor(230, 200, 130));
    tv::tavelin::Fond_Degrade(this);
    // Needs buildDesign first, since it rewrites Lbl1 to Lbl3; any non-zero option means days.
    setEnJours(m_state.Options.CongesEnJours != 0);
}

void FrmConges::buildDesign() {
    // 7695 by 4755 twips, converted to pixels; the dialog cannot be resized.
    setFixedSize(tv::platform::twipsToPixels(7695), tv::platform::twipsToPixels(4755));
    const QFont sans = designFont(QStringLiteral("MS Sans Serif"), 8.25);
    const QFont sansBold = designFont(QStringLiteral("MS Sans Serif"), 8.25, true);

    Label9 = design::label(this, QStringLiteral("Label9"),
                           QStringLiteral(" Par convention dans ce programme, les congés payés pour une année donnée "
                                          "sont ceux acquis du 01/06  de l'année précédente, au 31/05 de l'année "
                                          "considérée."),
                           360, 70, 7050, 435);
    Label9->setWordWrap(true);
    Label9->setFont(sans);
    design::alignCentre(Label9);
    design::setForeColour(Label9, QColor(Qt::red));
    design::setBackColour(Label9, rgbColor(255, 224, 192));

    CmdCongesPayes = design::button(this, QStringLiteral("CmdCongesPayes"),
                                    QStringLiteral("&Voir les congés payés pour l'année ..."), 480, 720, 3015, 375, 1);
    LblAnnee = design::label(this, QStringLiteral("LblAnnee"), QString(), 5160, 720, 1215, 330);
    LblAnnee->setFont(designFont(QStringLiteral("Arial"), 12, true));
    design::setBordered(LblAnnee);
    design::alignCentre(LblAnnee);
    Img = design::button(this, QStringLiteral("Img"), QString(), 6960, 600, 495, 495, 1);

    // Bordered, centred boxes for the period texts.
    auto bordered = [&](const char *name, int left, int top, int width) {
        QLabel *l = design::label(this, QString::fromLatin1(name), QString(), left, top, width, 255);
        l->setFont(sans);
        design::setBordered(l);
        design::alignCentre(l);
        return l;
    };
    // Figure boxes at left 3840 (the same left as the period boxes), light yellow and without
    // border.
    auto value = [&](const char *name, int top) {
        QLabel *l = design::label(this, QString::fromLatin1(name), QString(), 3840, top, 1215, 220);
        l->setFont(sansBold);
        design::alignCentre(l);
        design::setBackColour(l, kJauneClair);
        return l;
    };
    // Row captions at left 720, whose texts setEnJours may replace.
    auto caption = [&](const char *name, const QString &text, int top) {
        QLabel *l = design::label(this, QString::fromLatin1(name), text, 720, top, 3060, 255);
        l->setFont(sans);
        return l;
    };
    LblAnneeConges = bordered("LblAnneeConges", 3840, 1200, 3615);
    Lbl1 = caption("Lbl1", QStringLiteral("Heures de congés payés acquises"), 1560);
    LblHeuresAcquises = value("LblHeuresAcquises", 1560);
    Lbl2 = caption("Lbl2", QStringLiteral("Heures de congés payés utilisées"), 2160);
    LblHeuresUtilisees = value("LblHeuresUtilisees", 2160);
    // On the row of the leave used (2160), to the right of its figure: the period in which that
    // leave falls.
    LblAnneeUtilisee = bordered("LblAnneeUtilisee", 5160, 2160, 2295);
    Lbl3 = caption("Lbl3", QStringLiteral("Heures de congés payés restantes"), 2760);
    LblHeuresRestantes = value("LblHeuresRestantes", 2760);
    Lbl4 = caption("Lbl4", QStringLiteral("Congés  payés en cours d'acquisition"), 3360);
    LblHeuresEnCours = value("LblHeuresEnCours", 3360);
    // Under the figure of the leave being acquired (3360), the period it is acquired in.
    LblEnCours = bordered("LblEnCours", 3840, 3720, 3615);
    LblDate = design::label(this, QStringLiteral("LblDate"), QString(), 720, 4200, 2655, 255);
    LblDate->setFont(sans);
    design::setForeColour(LblDate, kJauneClair);
    CmdExit = design::button(this, QStringLiteral("CmdExit"), QStringLiteral("&Quitter les congés payés"), 4320, 4160,
                             2895, 375, 1);

    connect(CmdCongesPayes, &QPushButton::clicked, this, [this] { CmdCongesPayes_Click(); });
    connect(CmdExit, &QPushButton::clicked, this, [this] { CmdExit_Click(); });
}

// Lbl4 reads the same in both units, so only Lbl1 to Lbl3 change; fitCaptions follows because the
// day and hour captions differ in length.
void FrmConges::setEnJours(bool jours) {
    Lbl1->setText(jours ? QStringLiteral("Jours de congés payés acquis") : QStringLiteral("Heures de congés payés acquises"));
    Lbl2->setText(jours ? QStringLiteral("Jours de congés payés utilisés") : QStringLiteral("Heures de congés payés utilisées"));
    Lbl3->setText(jours ? QStringLiteral("Jours de congés payés restants") : QStringLiteral("Heures de congés payés restantes"));
    fitCaptions(this);
}

void FrmConges::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Activate: the year proposed, today's date and time, the buttons blended into the gradient.
    AnneeConges = QString::number(anneeCongesParDefaut(tv::platform::services().clock->today()));
    const QLocale fr(QLocale::French, QLocale::France);
    LblDate->setText(QStringLiteral("Le  ") + fr.toString(tv::platform::services().clock->today(), QLocale::ShortFormat)
                     + QStringLiteral("  à  ") + fr.toString(QTime::currentTime(), QLocale::ShortFormat));
    // The colour of the background picture itself, not of the window as drawn, buttons included.
    const QImage fond = tv::tavelin::persistentPicture(this).toImage();
    for (tv::platform::XpButton *b : {Img, CmdCongesPayes}) {
        const QPoint centre = b->geometry().center();
        if (fond.valid(centre))
            b->setBackColor(fond.pixelColor(centre));
    }
}

// Left empty so Escape and any reject() call keep the dialog open; exec returns only through
// CmdExit_Click's accept.
void FrmConges::reject() {}

void FrmConges::closeEvent(QCloseEvent *event) {
    // Closing a visible dialog clears and accepts as the exit button does; once it is hidden the
    // event is only accepted.
    if (isVisible())
        CmdExit_Click();
    event->accept();
}

void FrmConges::clearValues() {
    // Only the four figures and the year box; the three period boxes are cleared where a whole
    // reset is meant (exit, failed computation).
    for (QLabel *l : {LblHeuresAcquises, LblHeuresUtilisees, LblHeuresRestantes, LblHeuresEnCours, LblAnnee})
        l->clear();
}

void FrmConges::CmdCongesPayes_Click() {
    // Done before anything is asked, so every early return below leaves the figure boxes empty.
    clearValues();
    if (!pickReportEmployee(m_main, m_state))
        return;
    const QString reponse =
        tv::platform::services().input->ask(this, QStringLiteral("Consulter congés payés de l'année ....(AAAA)"),
                                            QStringLiteral("Gestion des congés payés ..."), AnneeConges);
    if (reponse.isEmpty()) {
        // A cancelled answer puts the default year back as the next proposal.
        AnneeConges = QString::number(anneeCongesParDefaut(tv::platform::services().clock->today()));
        return;
    }
    bool ok = false;
    const int y = reponse.trimmed().toInt(&ok);
    // Accepts 1 to 9998 after trimming, so " 2005 " passes. A rejected answer keeps the previous
    // AnneeConges.
    if (!ok || y < 1 || y > 9998) {
        tv::platform::services().messages->show(
            this, {QStringLiteral("Année sous forme 'aaaa'"), QString(), tv::platform::Icon::Critical});
        return;
    }
    AnneeConges = QString::number(y);
    // For 2005 this reads "Congés acquis du 01/06/2004 au 31/05/2005".
    LblAnneeConges->setText(QStringLiteral("Congés acquis du 01/06/") + QString::number(y - 1)
                            + QStringLiteral(" au 31/05/") + AnneeConges);
    setReportTitle(this, QStringLiteral("   Gestion des congés payés du salarié :  ") + m_state.SalarieChoisi.value(0) +
                             QStringLiteral(" ") + m_state.SalarieChoisi.value(1));
    Calcul_Conges();
}

void FrmConges::Calcul_Conges() {
    auto &sv = tv::platform::services();
    // The cursor is restored before any message, on both the success and the DataError path, since
    // the catch does not rethrow.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<LeaveFigures> f;
    QString cause; // the payslip whose leave amount stops the balance
    try {
        const QList<Record> records =
            readRecords(m_main.Data1->databaseName(), tv::platform::selections::payslipsOfEmployee(
                                                         m_state.SalarieChoisi.value(0), m_state.SalarieChoisi.value(1)));
        f = tv::reports::Calcul_Conges(records, AnneeConges, m_state.Options.CongesEnJours != 0,
                                       m_state.Options.JoursCongesAnnuels, &cause);
    } catch (const tv::platform::DataError &) {
        // A read failure counts the same as figures that cannot be computed.
        f.reset();
    }
    QApplication::restoreOverrideCursor();
    if (!f) {
        clearValues();
        for (QLabel *l : {LblAnneeUtilisee, LblEnCours, LblAnneeConges})
            l->clear();
        const QString message = QStringLiteral("Pas de congés payés calculables pour cette période");
        // When the computation names the payslip that stopped it, that cause follows the message
        // after a blank line.
        sv.messages->show(this, {cause.isEmpty() ? message : message + QStringLiteral("\n\n") + cause,
                                 QStringLiteral("Information"), tv::platform::Icon::Information});
        return;
    }
    // The figures were already cleared by CmdCongesPayes_Click; LblAnneeConges keeps the period
    // that was asked.
    if (f->aucunBulletin) {
        // No balance: nothing of the year shown before stays beside the year asked.
        LblAnneeUtilisee->clear();
        LblEnCours->clear();
        sv.messages->show(this, {QStringLiteral("Aucun bulletin n'est enregistré pour cette année"),
                                 QStringLiteral("Pour information"), tv::platform::Icon::Information});
        return;
    }
    LblHeuresAcquises->setText(f->LblHeuresAcquises);
    LblAnnee->setText(AnneeConges);
    LblHeuresUtilisees->setText(f->LblHeuresUtilisees);
    LblHeuresRestantes->setText(f->LblHeuresRestantes);
    LblHeuresEnCours->setText(f->LblHeuresEnCours);
    // For "2005" this gives "2006": LblEnCours reads "Du 01/06/2005 au 31/05/2006".
    const QString suivante = QString::number(AnneeConges.toInt() + 1);
    LblEnCours->setText(QStringLiteral("Du 01/06/") + AnneeConges + QStringLiteral(" au 31/05/") + suivante);
    LblAnneeUtilisee->setText(QStringLiteral("01/06/") + AnneeConges + QStringLiteral(" au 31/05/") + suivante);
    fitCaptions(this); // the periods written now must fit their boxes too
    const QDate debut(AnneeConges.toInt(), 6, 1);
    // Asked on 10 March 2005 for 2005, the notice says the leave is to be taken from 1 June 2005.
    if (sv.clock->today() < debut)
        sv.messages->show(this, {QStringLiteral("Ces congés seront à prendre à partir du ") +
                                     tv::formatFrenchDate(debut) + QStringLiteral(" !"),
                                 QString(), tv::platform::Icon::Information});
}

void FrmConges::CmdExit_Click() {
    // Every box is cleared before accept, so nothing of this employee is left if the dialog object
    // is shown again.
    clearValues();
    for (QLabel *l : {LblAnneeUtilisee, LblEnCours, LblAnneeConges})
        l->clear();
    accept();
}

void mnuCongesPayes_Click(tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state) {
    if (tv::tavelin::baseIntrouvable(frm))
        return;
    // The main window is minimized while the dialog runs; exec blocks until CmdExit_Click accepts.
    frm.showMinimized();
    FrmConges w(frm, state);
    w.exec();
    frm.showNormal();
    // Re-runs the main window's date-list handler with the state as the dialog left it; picking an
    // employee here may have changed m_state.SalarieChoisi.
    tv::tavelin::LstDate_Click(frm, state);
}

} // namespace tv::reports
