#pragma once
// The data-base commands of the main window's menus: "Archiver une année", "Consulter une archive"
// and "Revenir à l'année en cours" (menu "&Options"); "Copie des données", "Copie des données à la
// fermeture du programme" and "Restauration des données" (menu "&Sauvegarde"); and the start that
// finds the live data base still set aside.
//
// The file work is in ArchiveFiles.h; these handlers ask, close the data controls, call it, re-open
// the data controls on Tavelin.mdb whatever happened, and tell the outcome.

#include "platform/SetAsideBase.h"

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

// Tells what the start's settling of the data folder found of a live base set aside by an earlier
// version (archives::settleDataFolderAtStart), once the update check lets the load go on: a start that
// hands over to the update program says nothing of it, since the update program starts Tavelin again
// when it ends, and that start tells it. When the live base could not be put back and the archive's
// copy an earlier version left bears its name (or may: another program's work under way kept it from
// being examined), the window starts as if consulting that archive (its return command enabled, every
// write refused), so that nothing is lost.
void ditBaseMiseDeCote(FrmTavelin &frm, TavelinState &state, const tv::platform::SetAsideBase &settled);

// Connects the six menu entries above, once.
void wireArchiveCommands(FrmTavelin &frm, TavelinState &state);

} // namespace tv::tavelin
