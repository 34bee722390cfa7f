#pragma once
// The data-base commands of the main window's menus: "Archiver une année", "Consulter une archive"
// and "Revenir à l'année en cours" (menu "&Options"); "Copie des données", "Copie des données à la
// fermeture du programme" and "Restauration des données" (menu "&Sauvegarde"); and the start that
// finds the live data base still set aside.
//
// The file work is in ArchiveFiles.h; these handlers ask, close the data controls, call it, re-open
// the data controls on Tavelin.mdb whatever happened, and tell the outcome.

class QDeadlineTimer;

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

void mnuArchive_Click(FrmTavelin &frm, TavelinState &state);
void mnuConsulte_Click(FrmTavelin &frm, TavelinState &state);
// Also run by the close while an archive is consulted. When the live base could not be put back,
// "Revenir à l'année en cours" stays enabled (the archive is still shown) and the failure is told.
void mnuRevenir_Click(FrmTavelin &frm, TavelinState &state);

void mnuDisquette_Click(FrmTavelin &frm, TavelinState &state);
void mnuFermeture_Click(FrmTavelin &frm, TavelinState &state);
void mnuRestaure_Click(FrmTavelin &frm, TavelinState &state);

// First step of the main window's load, before the update check: a live base left set aside by a run
// that ended while an archive was shown is put back. When that fails, the user is told and the window
// starts as if consulting (its return command enabled), so that nothing is lost. Another program's work
// under way is waited for until `attente` (the start's one wait), then left alone.
void remetBaseAuDemarrage(FrmTavelin &frm, TavelinState &state, const QDeadlineTimer &attente);

// Connects the six menu entries above, once.
void wireArchiveCommands(FrmTavelin &frm, TavelinState &state);

} // namespace tv::tavelin
