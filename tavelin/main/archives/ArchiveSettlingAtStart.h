#pragma once
// The step of the main window's load that settles the archives whose year is still in the live data
// base (an archiving cut short between its two files, see ArchiveSettling.h) and tells the user what
// was done or found.

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// Run once the live base is in place and the update check has passed, before the base is read.
// Nothing is done while the window shows an archive (a live base an earlier version set aside could
// not be put back: the file under its name is an archive's copy).
void regleArchivesInterrompues(FrmTavelin &frm, TavelinState &state);

} // namespace tv::tavelin
