#pragma once
// The live base that an earlier version of Tavelin set aside as "Tavelin_tmp.mdb" while it showed an
// archive, putting the archive's copy under the live base's name; a run of that version that ended
// while it showed the archive (a crash, a kill, a power cut) left the two files so. This version never
// sets the live base aside (see ConsultationCopy.h): a file found under that name is examined before
// anything is done with it, never renamed over a sound base.
//
// It is put back under the live base's name only when it is a sound base of this program and the file
// under that name is the copy of an archive that such a consultation made: a file whose every table
// holds exactly the rows of one archive of the data folder (the archive stays, so nothing is lost), or
// no file at all. A file under that name that is no archive's copy is the live base itself, and stays
// the live base whatever is found beside it: a Tavelin_tmp.mdb that cannot be examined now (another
// program holds it open, a write cut short in it cannot be rolled back here) and anything that is no
// live base to put back (a text file, an empty file, a damaged or foreign file, a stale base beside a
// live base of other payslips) is left where it is, both files kept, and the user told what was found
// and what to do. Every program settles it first, through this one unit: the payslip program at its
// start and at its return to the current year, the update and maintenance programs before they touch
// a base.

#include <QString>

#include <functional>
#include <optional>

namespace tv::platform {

inline const QString kSetAsideBaseName = QStringLiteral("Tavelin_tmp.mdb");

struct SetAsideBase {
    enum class Outcome {
        None,      // no such file
        PutBack,   // it was the live base: it is back under its name
        NotPutBack, // it is the live base, but could not be put back now (a file in use, a read-only
                    // folder): nothing was touched; `message` says why and what to do. The file under
                    // the live base's name, when there is one, is the copy of an archive
        Left,      // it is no live base to put back: left where it is; `message` says what was found
                   // and what to do
    };
    Outcome outcome = Outcome::None;
    QString message; // French; empty for None and PutBack
    // NotPutBack: the file under the live base's name is the copy of an archive that an earlier
    // version showed, or may be (not examined, see settleDataFolderAtStart); false: there is no file
    // under that name.
    bool archiveCopyInPlace = false;
};

// Examines a Tavelin_tmp.mdb of `dataFolder` and puts it back when it is due (see above), only while
// the file under the live base's name is still as it was examined (or there is still none): what a
// program saved there meanwhile is never replaced (the outcome is then NotPutBack). With `mayNotAct` (a
// program that may not change the data folder now, another program's work being under way there: why,
// as a clause), the same rule decides, and what it would put back is told NotPutBack for that reason;
// nothing is moved.
SetAsideBase settleSetAsideBase(const QString &dataFolder, const std::optional<QString> &mayNotAct = std::nullopt);

// For the tests that run another program's step between the examination and the put-back: `observer`
// is called with the data folder once both files were examined, before Tavelin_tmp.mdb takes the live
// base's name. An empty one (the default) is never called.
void observeSetAsideExamined(std::function<void(const QString &dataFolder)> observer);

} // namespace tv::platform
