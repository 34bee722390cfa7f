#pragma once
// The step of the main window's load that settles the archives whose year is still in the live data
// base (an archiving cut short between its two files, see ArchiveSettling.h) and tells the user what
// was done or found.

class QDeadlineTimer;

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// Run once the live base is in place and the update check has passed, before the base is read.
// Nothing is done while the window shows an archive (a live base an earlier version set aside could
// not be put back: the file under its name is an archive's copy). Another program's work under way is
// waited for until `attente` (the start's one wait), then left alone.
void regleArchivesInterrompues(FrmTavelin &frm, TavelinState &state, const QDeadlineTimer &attente);

} // namespace tv::tavelin
