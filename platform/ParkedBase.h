#pragma once
// The live data base set aside while the payslip program shows an archive: during that time the data
// folder's Tavelin.mdb is a copy of the archive shown, and the live base lies beside it as
// Tavelin_tmp.mdb. A run that ended while an archive was shown (a crash, a kill, a power cut) leaves
// them so. Every program that works on the main base puts the live base back first, through this one
// unit: the payslip program at its start, the update and maintenance programs before they touch a
// base, so that none of them takes the archive's copy for the live data.

#include <QString>

#include <optional>

namespace tv::platform {

// The live base set aside while an archive is shown.
inline const QString kParkedBaseName = QStringLiteral("Tavelin_tmp.mdb");

// True while the live base is set aside (an archive is shown, or a run ended while it was).
bool liveBaseSetAside(const QString &dataFolder);

// Puts the live base back from Tavelin_tmp.mdb over the archive's copy, in one rename. nullopt when
// done, otherwise why not (in French; the live base then stays set aside, as it was).
std::optional<QString> returnToLiveBase(const QString &dataFolder);

// At the payslip program's start, before anything opens a data base: removes what a copy cut short
// left beside its target, and puts back a live base left set aside. nullopt when nothing was to be
// done or it was done.
std::optional<QString> putLiveBaseBackAtStart(const QString &dataFolder);

// The same for the update and maintenance programs, before they touch a base: refused, with nothing
// touched, while a program (a Tavelin still showing the archive) has the copy or the live base open.
// nullopt when nothing was to be done or it was done, otherwise why not: the caller says what to do
// and touches no base.
std::optional<QString> putLiveBaseBackBeforeWork(const QString &dataFolder);

} // namespace tv::platform
