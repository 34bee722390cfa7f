// The load of the main window, once per run before it is first shown: the update check (which may
// hand the run over to the update program), the option files, the window's size and place, the
// colours of its controls, the employer, the employees and the payslips, the backup folder, and the
// selected payslip shown.
//
// From the update check on, a step that fails is passed over and the load goes on with the next
// one; a data base that cannot be read is told to the user once, as such.

#include "tavelin/main/FrmTavelin.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/DesignShapes.h"
#include "tavelin/main/MainLoadSteps.h"
#include "tavelin/main/PasseOutre.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/StartBaseCheck.h"
#include "tavelin/main/WindowUtilsDegrade.h"
#include "tavelin/main/WindowUtilsInfoBulle.h"
#include "tavelin/main/WindowUtilsRedimensionne.h"
#include "tavelin/main/archives/ArchiveCommands.h"
#include "tavelin/main/archives/ArchiveFiles.h"
#include "tavelin/main/archives/ArchiveSettlingAtStart.h"
#include "tavelin/main/archives/WorkWaitAtStart.h"

#include "common/OptionFiles.h"
#include "platform/BaseFiles.h"
#include "platform/DataControl.h"
#include "platform/DataFolderWork.h"
#include "platform/Database.h"
#include "platform/DataError.h"
#include "platform/Selections.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace tv::tavelin {

using tv::platform::pixelsToTwips;
using tv::platform::rgbColor;
using tv::platform::twipsToPixels;

namespace {

// A position in twips as held in Pos.ini, in pixels (far beyond any screen when absurd).
int enPixels(const tv::Decimal &twips) {
    const long long t = twips.rounded(0).toLongLong();
    const long long borne = std::numeric_limits<std::int32_t>::max() / 2;
    return twipsToPixels(std::int32_t(std::clamp(t, -borne, borne)));
}

// Places a window by its outer size: centred, or at its stored place kept wholly on the screen.
// Before the window manager has framed it, a window's outer size is its inner one (centred, it would
// sit half a title bar low; at its stored place, its frame could cross the screen's edge): once
// shown, the window is placed again as soon as its frame is known, then left where the user puts it.
class PlaceByOuterSize final : public QObject {
public:
    // `voulue`: the stored place; none to centre the window.
    PlaceByOuterSize(QWidget *window, std::optional<QPoint> voulue)
        : QObject(window), m_window(window), m_voulue(voulue) {
        place();
        m_poll.setInterval(25);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (m_window->pos() != m_placed) { // moved since by the user or the program: its place now
                deleteLater();
                return;
            }
            if (!m_window->isVisible())
                return;
            if (m_window->frameGeometry().size() != m_window->size()) {
                place();
                deleteLater();
            } else if (++m_ticks > 80) { // no frame after 2 s: no window manager frames it
                deleteLater();
            }
        });
        m_poll.start();
    }

private:
    void place() {
        const QSize screen = tv::platform::services().screen->screenSize();
        const QSize outer = m_window->frameGeometry().size();
        if (m_voulue)
            m_window->move(placeSurEcran(*m_voulue, outer, screen));
        else
            m_window->move(screen.width() / 2 - outer.width() / 2, screen.height() / 2 - outer.height() / 2);
        m_placed = m_window->pos();
    }

    QWidget *m_window;
    std::optional<QPoint> m_voulue;
    QPoint m_placed;
    QTimer m_poll;
    int m_ticks = 0;
};

} // namespace

FrmTavelin::LoadResult FrmTavelin::load() {
    TavelinState &st = m_state;

    // The focus button out of sight; the rates sheet in its place, still hidden.
    CmdFocus->move(twipsToPixels(20000), CmdFocus->y());
    FrameTaux->move(0, twipsToPixels(830));

    st.NouveauEnCours = false;
    st.ModifEnCours = false;
    st.SalarieAReprendre = false;
    st.MiseAJourInstallee = 0;
    st.IndexBulletin = -1;

    // The factors of the computation start from the program's defaults.
    const tv::compute::ComputeState defauts;
    st.Calcul.TauxBaseCSG = defauts.TauxBaseCSG;
    st.Calcul.TauxMajorationHS = defauts.TauxMajorationHS;
    st.Calcul.SmicHoraire = defauts.SmicHoraire;
    st.Calcul.TauxBasePrel = defauts.TauxBasePrel;

    for (std::size_t i = 0; i < st.LibellesOrigine.size(); ++i)
        st.LibellesOrigine[i] = Lbl[i]->text();

    // Nothing of the data folder is read while another program works there (it may be about to replace
    // the base): its end is waited for, as long as the user chooses to.
    if (!archives::waitForOtherWorksAtStart(this, st.CheminData)) {
        tv::platform::services().process->endProgram(0);
        return LoadResult::Ended;
    }
    // What a run cut short left in the data folder is settled while no other program works there:
    // a work begun since is waited for once for the whole start, then left alone.
    const QDeadlineTimer attenteTravaux(tv::platform::kWorkWaitMs);
    // A live data base left set aside by a run that ended while an archive was shown goes back in
    // place before anything (the update program included) opens a data base; what was found is told
    // by the start that opens the base (the update program, handed over to, starts Tavelin again).
    tv::platform::SetAsideBase miseDeCote;
    passeOutre([&] { miseDeCote = archives::settleDataFolderAtStart(st.CheminData, int(attenteTravaux.remainingTime())); });
    if (handOverIfUpdatePending())
        return LoadResult::HandedOver;
    passeOutre([&] { ditBaseMiseDeCote(*this, st, miseDeCote); });
    // A base of an older layout goes to the update program in the same way; a file that is no data
    // base of this program is not opened at all (see below).
    const BaseAuDemarrage examen = verifieBaseAuDemarrage(st.CheminData, st.ProgramFolder, this);
    if (examen.suite == BaseAuDemarrage::Suite::PasseeAMivrane)
        return LoadResult::HandedOver;
    // The read-me and the removal of the update program follow an update that happened, whose base
    // this start opens. A base left as it was (still of an older layout, which the update program is
    // kept for; of a newer version; damaged, in use or no base of this program) had no update: nothing
    // is said of one, and the update program stays.
    if (examen.suite != BaseAuDemarrage::Suite::Ouvrir)
        st.MiseAJourInstallee = 0;
    // An archiving cut short between its two files: settled before the payslips are read (only in a
    // base the program opens).
    if (examen.suite == BaseAuDemarrage::Suite::Ouvrir)
        passeOutre([&] { regleArchivesInterrompues(*this, st, attenteTravaux); });

    passeOutre([&] { applyOptions(); });
    passeOutre([&] { scaleWindow(); });
    passeOutre([&] { applyCongesEnJours(); });
    passeOutre([&] { placeWindow(); });
    passeOutre([&] { setLoadColours(); });

    // The list and its buttons behind everything else (the rates sheet covers them).
    for (QWidget *w :
         {static_cast<QWidget *>(CmdAvant), static_cast<QWidget *>(CmdApres), static_cast<QWidget *>(CmdDebut),
          static_cast<QWidget *>(CmdFin), static_cast<QWidget *>(LstDate)})
        w->lower();

    for (QWidget *w : {CmdEnrMod, CmdEnrBul, CmdInd, CmdIndDiv, TauxCSG, TauxHS, BasePrel, CmdP})
        w->setEnabled(false);

    passeOutre([&] { Fond_Degrade(this); });
    passeOutre([&] {
        Init_ControlesCommuns(4);
        Cree_InfoBulle(st, this, true);
        Ajoute_InfoBulle(st, Img, QStringLiteral("Taux au 23/03/2004"), rgbColor(255, 255, 175), rgbColor(0, 100, 200),
                         80, 200, 5000, true);
    });

    m_erreurBase.clear();
    // The advice to restore a copy or repair is for a damaged base only.
    m_conseilRestaurer = examen.suite != BaseAuDemarrage::Suite::NePasOuvrir || examen.conseilRestaurer;
    if (examen.suite == BaseAuDemarrage::Suite::NePasOuvrir)
        m_erreurBase = examen.raison; // told below as a base that cannot be read, and left as it is
    passeOutre([&] { loadEmployer(); });
    passeOutre([&] { loadEmployees(); });
    passeOutre([&] { loadPayslips(); });

    st.FichierAide = QDir(st.ProgramFolder).filePath(QStringLiteral("Tavelin.htm"));
    passeOutre([&] { applySauvegarde(); });
    // No close command of the window's own: the program is left through "&Quitter" (a close asked by
    // the window manager all the same goes the same way, see closeEvent).
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    passeOutre([&] { afficheBulletinSelectionne(); });
    return LoadResult::Ready;
}

bool FrmTavelin::handOverIfUpdatePending() {
    TavelinState &st = m_state;
    tv::platform::Services &sv = tv::platform::services();
    const QDir programme(st.ProgramFolder);
    const QString mivrane = programme.filePath(QStringLiteral("Mivrane"));

    switch (verifieMiseAJour(st.CheminData, st.ProgramFolder)) {
    case MiseAJour::PasseAMivrane:
        // The update program migrates the data bases and starts Tavelin again: this run ends here,
        // before any file of the data folder is opened.
        if (!sv.process->startProgram(mivrane))
            sv.messages->error(messageMivraneImpossible(mivrane), this);
        sv.process->endProgram(0);
        return true;
    case MiseAJour::PremiereInstallation: {
        const QDir data(st.CheminData);
        // One rename, which never lets the new base find a journal left under its name by a base
        // since removed; a failure meets the same situation at the next start.
        passeOutre([&] {
            tv::platform::replaceByRename(data.filePath(QStringLiteral("Copie de Tavelin.mdb")),
                                          data.filePath(QStringLiteral("Tavelin.mdb")));
        });
        st.MiseAJourInstallee = 1;
        QFile::remove(mivrane);
        break;
    }
    case MiseAJour::ApresMiseAJour:
        st.MiseAJourInstallee = 1;
        QCoreApplication::processEvents();
        break;
    case MiseAJour::Rien:
        break;
    }
    return false;
}

void FrmTavelin::applyOptions() {
    TavelinState &st = m_state;
    tv::OptionsCfg &o = st.Options;
    QStringList problems;
    o = tv::loadOptions(st.ProgramFolder, &problems);
    // An older option file that could not be moved into Options.cfg stays where it is: said once.
    if (!problems.isEmpty())
        tv::platform::services().messages->warning(problems.join(QStringLiteral("\n\n")), this);

    // Currency written after amounts, as text or as symbol.
    mnuInsDeviseTexte->setChecked(o.DeviseEnSymbole == 0);
    mnuInsDeviseSymbole->setChecked(o.DeviseEnSymbole != 0);
    st.deriveTexteDevise();

    mnuICP->setChecked(o.ImprimeCotisPatronales == 1);

    // The labels show the singular: the name less its last character, its "%" marker when it has one
    // ("Lats%" gives "Lats", "Euros" gives "Euro"). The marker stays in memory, so that the next
    // rewrite of Options.cfg keeps it.
    if (const auto singulier = tv::currencySingularName(o.NomDevise)) {
        LblDevise->setText(*singulier);
        LblD->setText(*singulier);
    }

    mnuFrancs->setChecked(o.FrancsBulletins != 0);
    mnuIndDiv->setChecked(o.MemoIndemDiv != 0);
    mnuIndExo->setChecked(o.MemoIndemExo != 0);
    mnuFrancsPrg->setChecked(o.FrancsProgramme != 0);

    // Franc equivalents only beside the euro.
    if (!tv::applyEuroRule(o)) {
        for (QAction *a : {mnuFrancs, mnuFrancsPrg}) {
            a->setChecked(false);
            a->setEnabled(false);
        }
    }

    // Edit date and its place on the payslip.
    mnuDate->setChecked(o.ImprimeDateEdition != 0);
    if (mnuDate->isChecked()) {
        mnuHB[0]->setEnabled(true);
        mnuHB[1]->setEnabled(true);
        if (o.PositionDateEdition < mnuHB.size())
            mnuHB[o.PositionDateEdition]->setChecked(true);
    } else {
        for (QAction *a : mnuHB) {
            a->setEnabled(false);
            a->setChecked(false);
        }
    }
}

void FrmTavelin::scaleWindow() {
    TavelinState &st = m_state;
    st.LargeurOrigine = qint16(pixelsToTwips(width()));
    st.HauteurOrigine = qint16(pixelsToTwips(height()));
    st.HauteurOrigineTavelin = st.HauteurOrigine;
    const auto cible = tailleCible(st.LargeurOrigine, st.HauteurOrigine, st.Options.TailleFenetre);
    if (!cible) // a size no window can take: the design size stays
        return;
    st.LargeurCible = cible->largeur;
    st.HauteurCible = cible->hauteur;
    resize(twipsToPixels(st.LargeurCible), twipsToPixels(st.HauteurCible));

    const float avantX = st.RapportX, avantY = st.RapportY;
    st.RapportX = 0;
    st.RapportY = 0;
    Redimensionne(this, st);
    if (st.RapportX == 0 && st.RapportY == 0) {
        // Not rescaled (a small screen): the controls and the two lines keep their design places.
        st.RapportX = avantX;
        st.RapportY = avantY;
        return;
    }
    for (LineControl *line : {Line1, Line3}) {
        line->setPoints(
            tv::platform::scaleTwips(line->X1(), st.RapportX), tv::platform::scaleTwips(line->Y1(), st.RapportY),
            tv::platform::scaleTwips(line->X2(), st.RapportX), tv::platform::scaleTwips(line->Y2(), st.RapportY));
    }
}

void FrmTavelin::applyCongesEnJours() {
    const bool jours = m_state.Options.CongesEnJours != 0;
    mnuHJ[0]->setChecked(!jours);
    mnuHJ[1]->setChecked(jours);
    LblHJ->setText(jours ? QStringLiteral("Jour(s)") : QStringLiteral("Heure(s)"));
    // The paid-leave window words its labels in days from CongesEnJours when it loads.
}

void FrmTavelin::placeWindow() {
    TavelinState &st = m_state;
    st.Pos.QuitterRapide = 0;
    st.Pos.VitesseEffacement = 10;

    auto centre = [this] { new PlaceByOuterSize(this, std::nullopt); };
    if (tv::readPosIni(st.ProgramFolder, st.Pos)) {
        // The stored place, kept wholly on the screen (a window enlarged since, or a smaller screen).
        if (st.Pos.MemorisePosition == 1)
            new PlaceByOuterSize(this, QPoint(enPixels(st.Pos.PosGauche), enPixels(st.Pos.PosHaut)));
        else
            centre();
        mnuRapide->setChecked(st.Pos.QuitterRapide != 0);
        mnuVitesse->setEnabled(st.Pos.QuitterRapide == 0);
    } else {
        centre();
    }
    mnuMemorise->setChecked(st.Pos.MemorisePosition != 0);
}

void FrmTavelin::setLoadColours() {
    using tv::tavelin::design::setBackColour;
    const QColor brun = rgbColor(190, 90, 40);
    const QColor clair = rgbColor(235, 225, 210);
    const QColor fauve = rgbColor(212, 156, 123);
    const QColor sable = rgbColor(230, 190, 160);

    for (tv::platform::XpButton *b : {CmdAvant, CmdApres, CmdDebut, CmdFin, CMdD, CmdAv, CmdAp, CmdF})
        b->setBackColor(brun);
    for (tv::platform::XpButton *b :
         {CmdEnrBul, CmdEnrMod, CmdNouveau, CmdModifie, CmdImprime, CmdVoir, CmdSupprime, CmdFrame})
        b->setBackColor(clair);
    setBackColour(ChkCP, fauve);
    setBackColour(ChkCPM, fauve);
    CmdP->setBackColor(sable);
    setBackColour(FrameDateFF, rgbColor(212, 156, 120));
    setBackColour(Frame1, fauve);
    CmdInd->setBackColor(fauve);
    CmdIndDiv->setBackColor(fauve);
    setBackColour(FrameTaux, brun);
    setBackColour(Frame3, sable);
    for (QCheckBox *c : ChkBaseCSG)
        setBackColour(c, sable);
    setBackColour(TxtRetPatF, sable);
    setBackColour(TxtRetSalF, sable);
    for (tv::platform::XpButton *b : {TauxCSG, TauxHS, BasePrel})
        b->setBackColor(sable);
}

void FrmTavelin::loadEmployer() {
    TavelinState &st = m_state;
    if (!m_erreurBase.isEmpty())
        return;
    try {
        Data2->setDatabaseName(st.cheminBase());
        Data2->setRecordSource(tv::platform::selections::employerRecord());
        Data2->refresh();
    } catch (const tv::platform::DataError &e) {
        m_erreurBase = e.message();
        return;
    }
    tv::platform::Recordset &rs = Data2->recordset();
    if (rs.recordCount() == 0)
        return;
    auto lis = [&rs](int ordinal, QString &variable) {
        passeOutre([&] {
            const tv::platform::FieldValue v = rs.value(ordinal);
            if (!v.isNull())
                variable = v.toText();
        });
    };
    lis(tv::employeur::NomAdresse, st.NomEmployeur);
    lis(tv::employeur::NumeroSiret, st.Siret);
    lis(tv::employeur::NumeroUrssaf, st.NumUrssaf);
    lis(tv::employeur::NumeroApe, st.CodeApe);
    if (const auto legende = legendeEmployeur(st.NomEmployeur, st.Siret, st.NumUrssaf, st.CodeApe))
        LblEmployeur->setText(*legende);
}

void FrmTavelin::loadEmployees() {
    TavelinState &st = m_state;
    st.LignesSalaries.clear();
    if (!m_erreurBase.isEmpty()) {
        mnuListeSalaries->setEnabled(false);
        return;
    }
    try {
        Data2->setRecordSource(tv::platform::selections::allEmployees());
        Data2->refresh();
    } catch (const tv::platform::DataError &e) {
        m_erreurBase = e.message();
        mnuListeSalaries->setEnabled(false);
        return;
    }
    tv::platform::Recordset &rs = Data2->recordset();
    if (rs.recordCount() == 0) {
        mnuListeSalaries->setEnabled(false);
        return;
    }
    // Every record once, first to last: the loop ends with the records, whatever a field holds.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        st.LignesSalaries.append(
            ligneSalarie(rs.value(tv::salarie::Nom).toText(), rs.value(tv::salarie::Prenom).toText()));
}

void FrmTavelin::loadPayslips() {
    TavelinState &st = m_state;
    st.SourceListe = QStringLiteral("Bulletin");
    if (m_erreurBase.isEmpty()) {
        try {
            tv::platform::addSearchIndexes(st.cheminBase());
            Data1->setDatabaseName(st.cheminBase());
            Remplit_Liste(*this, st);
            // An empty list is read again, so that a base that cannot be read says why; a list that
            // was read needs no second reading of the whole table (the display of its selected line
            // follows).
            if (LstDate->count() == 0) {
                Data1->setRecordSource(st.SourceListe);
                Data1->refresh();
            }
        } catch (const tv::platform::DataError &e) {
            m_erreurBase = e.message();
        }
    }
    if (!m_erreurBase.isEmpty()) {
        // Not an empty data base: one that cannot be read. Say so, and leave only what needs no
        // payslip (the data-base commands can restore or repair it).
        st.BaseIllisibleAuChargement = true;
        setEmptyBaseState();
        // Nor can a payslip be created or shown in a base that cannot be read.
        CmdNouveau->setEnabled(false);
        CmdVoir->setEnabled(false);
        // Nor is the employer written into it.
        mnuEmployeur->setEnabled(false);
        tv::platform::services().messages->error(
            messageBaseIllisible(st.cheminBase(), m_erreurBase, m_conseilRestaurer), this);
        return;
    }
    if (LstDate->count() == 0) {
        setEmptyBaseState();
        tv::platform::services().messages->information(messageBaseVide(), this);
    }
}

void FrmTavelin::reloadFromBase() {
    TavelinState &st = m_state;
    m_erreurBase.clear();
    st.NomEmployeur.clear();
    st.Siret.clear();
    st.NumUrssaf.clear();
    st.CodeApe.clear();
    LblEmployeur->clear();
    for (QWidget *w : {CmdFrame, CmdSupprime, CmdImprime, CmdModifie, CmdNouveau, CmdVoir})
        w->setEnabled(true);
    for (QAction *a : {mnuURSSAF, mnuConsulter, mnuListeSalaries, mnuEmployeur})
        a->setEnabled(true);
    m_conseilRestaurer = true;
    st.IndexBulletin = -1;
    passeOutre([&] { loadEmployer(); });
    passeOutre([&] { loadEmployees(); });
    passeOutre([&] { loadPayslips(); });
    st.BaseIllisibleAuChargement = !m_erreurBase.isEmpty();
    // As at the end of the load: the payslip data control and the boxes on the payslip shown.
    passeOutre([&] { afficheBulletinSelectionne(); });
}

void FrmTavelin::setEmptyBaseState() {
    for (QWidget *w : {CmdAvant, CmdApres, CmdFin, CmdDebut, CmdFrame, CmdSupprime, CmdImprime, CmdModifie})
        w->setEnabled(false);
    mnuURSSAF->setEnabled(false);
    mnuConsulter->setEnabled(false);
}

void FrmTavelin::applySauvegarde() {
    TavelinState &st = m_state;
    st.DossierSauvegarde.clear(); // stays empty when the file cannot be read
    st.DossierSauvegarde = tv::readSauvegardeCfg(st.ProgramFolder);
    mnuFermeture->setChecked(!st.DossierSauvegarde.isEmpty());
}

void FrmTavelin::afficheBulletinSelectionne() {
    LstDate_Click(*this, m_state);
}

} // namespace tv::tavelin
