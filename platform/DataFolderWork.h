#pragma once
// A work of several steps on a data folder, known as under way from its first file to its last by
// every program of the set: the payslip program's archiving of a year (and its settling of an
// archiving cut short), its consultation of an archive and its return to the current year, its
// restore, the settling at the start of each of the three programs, the maintenance program's run and
// the update program's preparation and migration.
//
// Each holds the one lock of its data folder for its whole run: an exclusive lock on the hidden file
// ".Tavelin.travail" of the folder, taken before its first file and released after its last. So a
// start settles what a work cut short left (a partial copy, an archive whose year is still in the
// base, a consultation copy) only while it holds that lock itself: whatever a running program is doing
// belongs to a work that holds it, and is never taken for a work cut short. Two works never interleave:
// the second waits for the first, as an open waits for a replacement, and is refused when the first is
// still under way after the wait.
//
// The lock belongs to the process that took it, not to one of its opens: a work inside a work of the
// same process (a settling inside a start) has it at once, and the work's own opens of its bases (which
// take the folder's own lock, see BaseJournal.h) never wait for it. A lock the system drops with its
// process (a crash, a kill) never outlives its work; the work that releases it removes the file, and so
// does every way out of the program (an end through ProcessService::endProgram included); one left by
// a work cut short holds no lock and the next work takes it. A work holds the lock for its files, not
// for the boxes that report it: it is released before they are shown.
//
// The lock's file is only ever a plain file of its own: a link under its name is never followed (nor
// written through), and a name that cannot be opened as such a file (a link, a folder, another user's
// file this user may not read) is no lock: every work is then refused, with what the file is and what
// to do, so that two works never interleave. Where the lock cannot be made at all (a read-only folder
// without the file, a disk that takes no lock), the work goes on as it does without it: nothing in
// such a folder can be written.

#include "platform/BaseOpening.h"

#include <QString>

#include <functional>
#include <optional>

namespace tv::platform {

// The works on a data folder; the holder of the lock writes which one it runs into the lock's file, so
// that a work refused can tell what the other program is doing.
enum class FolderWork { Archiving, Consultation, Return, Restore, StartSettling, Maintenance, Update };

// The lock's file in `dataFolder`.
QString workLockPath(const QString &dataFolder);

// How long a work waits for another program's work to end before it is refused (a start: before it
// leaves that work alone).
inline constexpr int kWorkWaitMs = kBaseWaitMs;

// A work of this program under way on a data folder, from this object's making to its end.
class WorkUnderWay {
public:
    // `waiting`, when given, is called once with the account of the other program's work (otherWork())
    // when this work begins to wait for it: a window says what it waits for meanwhile.
    WorkUnderWay(const QString &dataFolder, FolderWork work, int waitMs = kWorkWaitMs,
                 const std::function<void(const QString &otherWork)> &waiting = {});
    ~WorkUnderWay();
    WorkUnderWay(const WorkUnderWay &) = delete;
    WorkUnderWay &operator=(const WorkUnderWay &) = delete;

    // false when another program's work was still under way after the wait, or the lock's file cannot
    // be used: this work must do nothing.
    bool held() const { return held_; }
    // When !held(): the French reason, as a clause told after a colon, naming what the other program
    // is doing (as far as it can be told truly) and saying to wait for it and try again; or, for a lock's
    // file that cannot be used, what it is and what to do.
    QString refusal() const { return refusal_; }
    // When !held() for another program's work: its account, "<program> travaille en ce moment dans le
    // répertoire des données <folder> (<work>)" (the refusal without what to do); "" otherwise.
    QString otherWork() const { return otherWork_; }
    // When !held() because the lock's file cannot be used (no other work seen).
    bool lockUnusable() const { return !held_ && otherWork_.isEmpty(); }
    // Ends the work before the object is destroyed.
    void release();

private:
    QString key_;
    bool held_ = false;
    bool registered_ = false;
    QString refusal_;
    QString otherWork_;
};

// The account of another program's work under way in the data folder now, as otherWork() tells it,
// without waiting and without taking the lock; nullopt when none is (or this process's own work is).
std::optional<QString> workUnderWayIn(const QString &dataFolder);

// For the tests that start a second program in the middle of a work: `observer` is called with the
// data folder when a work finds another program's work under way there and begins to wait for it. An
// empty one (the default) is never called.
void observeWorkWait(std::function<void(const QString &dataFolder)> observer);

} // namespace tv::platform
