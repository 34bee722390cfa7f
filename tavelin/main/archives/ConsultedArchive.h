#pragma once
// An archive shown in the main window in place of the live data base ("Consulter une archive"): the
// copy of the archive is only read. Looking, printing and the reports work on it as on the live data,
// while every command that would write into the data base refuses, in one information box that names
// the archive and the way back to the current year: what the copy would receive is thrown away at
// that return, and a change reported saved, then lost, is no save. The live base keeps its name
// meanwhile: another Tavelin running on the same data folder works on it as usual.
//
// The state of consulting: "Revenir à l'année en cours" enabled and "Archiver une année" disabled,
// the archive's name kept in TavelinState::ArchiveAffichee, the copy read in TavelinState::BaseConsultee,
// and the window's title naming the archive. Every command that enters or leaves it (the consult, the
// return, the close, the start that cannot put back a live base an earlier version set aside) goes
// through montreArchive and montreAnneeEnCours.

#include <QString>

class QWidget;

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// Enters the state of consulting `archive` (the file name of the archive shown; "" when it is not
// known, as at a start that could not put the live base back) read from `copy` ("": the file under
// the live base's name, left there by an earlier version).
void montreArchive(FrmTavelin &frm, TavelinState &state, const QString &archive, const QString &copy);
// Back to the live data.
void montreAnneeEnCours(FrmTavelin &frm, TavelinState &state);

// True while this window shows an archive.
bool archiveAffichee(const FrmTavelin &frm);

// Asked first by every command that would write into the data base: while this window shows an
// archive, the user is told so in one information box (owned by `owner`, the main window when null)
// and true is returned: the command stops there, having done nothing.
bool ecritureRefuseeArchive(FrmTavelin &frm, TavelinState &state, QWidget *owner = nullptr);

// The texts: the main window's title, the refusal while this window shows `archive` ("" unknown),
// and the refusal of the copy of the data meanwhile (it copies the live data only).
QString titreFenetre(bool consultation, const QString &archive);
QString refusArchiveAffichee(const QString &archive);
QString refusCopieArchiveAffichee(const QString &archive);

} // namespace tv::tavelin
