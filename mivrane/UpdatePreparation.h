#pragma once
// What the update program does before it migrates anything: it finds the data folder through
// CheminData.cfg, checks that the main base and the update marker can be read, lists the bases to
// migrate, makes one copy of the marker for each of them, keeps a backup of the main base and
// removes an obsolete file. A failure throws DataError with a French message; the data bases are
// then untouched.

#include "platform/DataFolderWork.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tv::mivrane {

struct UpdatePlan {
    QString cheminData;          // the data folder
    QStringList anciennesBases;  // [0] "Tavelin.mdb", then the archives
    QStringList nouvellesBases;  // the copy that receives each: "Copie de Tavelin<index>.mdb"
    bool resumed = false;        // the main base already has the current layout: an update stopped half way
    // The update is one work on the data folder, from the preparation to the end of the run: held as long
    // as the plan, or until its holder lets it go once the run's last file is done, before the box that
    // tells the end (see platform/DataFolderWork.h).
    std::shared_ptr<tv::platform::WorkUnderWay> work;

    int nbArchives() const { return int(anciennesBases.size()) - 1; }
    QString pathOf(const QString &fileName) const;
};

// How long the preparation waits for a program that has a base open to release it: Tavelin, when it
// hands over, starts this program and then ends.
inline constexpr int kReleaseWaitMs = 3000;

// The preparation, in order:
// 1. CheminData.cfg read from the program folder; missing, without an item or naming a folder that
//    does not exist: refused, nothing touched (never a path of the root folder);
// 1a. the data folder's work lock taken, held by the plan: another program's work there still under way
//    after the wait is refused, nothing touched;
// 1b. a base to migrate (Tavelin.mdb or an archive), a Tavelin's consultation copy, or a live base an
//    earlier version set aside while it showed an archive, that another program (a Tavelin still
//    running) has open, and still has after releaseWaitMs: refused, nothing touched;
// 1c. the consultation copies of Tavelins that no longer run removed, and the kept answer a run killed
//    at its rename left under its temporary name (see removeKeptAnswerLeftovers); the live base that
//    an earlier version of Tavelin set aside while it showed an archive put back in place of the archive's copy,
//    as Tavelin's start does (platform/SetAsideBase.h); when it cannot be, refused, nothing touched;
//    another file of that name left as it is (the Tavelin started at the end of the run tells it);
// 2. Tavelin.mdb must be a base of the current layout, of an older one, or of a newer version of the
//    program (which the run leaves as it is), and the marker the empty base of the current layout;
// 3. the lists: Tavelin.mdb, then each archive (see listArchives), at most 32767 archives;
// 4. for every entry a fresh copy of the marker, replacing a copy left by an earlier run;
// 5. AncienneBase_Tavelin.mdb replaced by a copy of Tavelin.mdb, except when Tavelin.mdb already has
//    the current layout and a backup exists (an update stopped half way: the backup holds the base as
//    it was before that update), or comes from a newer version (the run does not touch it);
// 6. Ancien_Tavelin.mdb removed.
// When a step from 4 on fails (a full disk), the copies made are removed before the failure is thrown.
UpdatePlan prepareUpdate(const QString &programFolder, int releaseWaitMs = kReleaseWaitMs);

} // namespace tv::mivrane
