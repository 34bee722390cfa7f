#pragma once
// The close of the main window, which is the end of the program: back from a consulted archive,
// data bases closed, the copy of the data base into the backup folder, Pos.ini, the closing effect
// unless the user chose to quit quickly, every window unloaded and the tooltips destroyed.

#include "common/BackupCopies.h"
#include "platform/DataError.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// The whole close, run once by the main window when it is closed for good (the "&Quitter" entry once
// it agreed, the window manager's close once it agreed, the repair command, the restart after a
// size change). It refuses nothing and asks nothing; a second call while it runs does nothing.
// No user input reaches any window of the program from the moment the data bases are closed.
void closeMainWindow(FrmTavelin &frm, TavelinState &state);

using tv::backupFileName; // the name of the day's copy: "Tavelin_<yyyymmdd>.mdb"

// Copies the data base `base` into `folder` under the day's name, replacing that day's earlier copy
// only once the new one is complete: a failed copy leaves the earlier one as it was. nullopt when
// done, otherwise the French message telling what failed, with its cause.
std::optional<tv::platform::Failure> copyBaseIntoBackupFolder(const QString &base, const QString &folder,
                                                              const QDate &day);

// The opacities of the fade-out, from 255 down by `step` to the smallest value not below 0; a step
// below 1 is taken as 10, so the fade always ends.
QList<int> fadeOpacities(int step);

} // namespace tv::tavelin
