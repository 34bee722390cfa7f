#pragma once
// An archive shown in the main window in place of the live data base ("Consulter une archive"): the
// copy of the archive is only read. Looking, printing and the reports work on it as on the live data,
// while every command that would write into the data base refuses, in one information box that names
// the archive and the way back to the current year: what the copy would receive is thrown away at
// that return, and a change reported saved, then lost, is no save. The same refusal holds while
// another Tavelin running on the same data folder shows an archive: the live base is then set aside
// under this one.
//
// The state of consulting: "Revenir à l'année en cours" enabled and "Archiver une année" disabled,
// the archive's name kept in TavelinState::ArchiveAffichee, and the window's title naming it. Every
// command that enters or leaves it (the consult, the return, the close, the start that finds the live
// base set aside) goes through montreArchive and montreAnneeEnCours.

#include <QString>

class QWidget;

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// Enters the state of consulting `archive` (the file name of the archive shown; "" when it is not
// known, as at a start that could not put the live base back).
void montreArchive(FrmTavelin &frm, TavelinState &state, const QString &archive);
// Back to the live data.
void montreAnneeEnCours(FrmTavelin &frm, TavelinState &state);

// True while this window shows an archive.
bool archiveAffichee(const FrmTavelin &frm);

// True while an archive stands in place of the live data base, shown by this window or by another
// Tavelin running on the same data folder.
bool archiveEnPlace(const FrmTavelin &frm, const TavelinState &state);

// Asked first by every command that would write into the data base: while an archive stands in place
// of the live base, the user is told so in one information box (owned by `owner`, the main window
// when null) and true is returned: the command stops there, having done nothing.
bool ecritureRefuseeArchive(FrmTavelin &frm, TavelinState &state, QWidget *owner = nullptr);

// The texts: the main window's title, and the refusal while this window shows `archive` ("" unknown)
// or while another Tavelin shows one (`impossible`: what cannot be done to the live data meanwhile,
// as a past participle).
QString titreFenetre(bool consultation, const QString &archive);
QString refusArchiveAffichee(const QString &archive);
QString refusArchiveAutreTavelin(const QString &impossible = QStringLiteral("modifiées"));

} // namespace tv::tavelin
