#pragma once
// Whole data-base files copied and replaced so that a power cut, a full disk or a kill at any moment
// leaves every file either as it was or complete: a copy is written under a hidden temporary name in
// the target's own folder, flushed to disk, checked, and only then renamed to its name; a replacement
// is one rename over the old name, the replacing file and the folder flushed around it.
//
// A copy is never a byte copy of a file another program may be writing: the engine reads the source
// inside one read transaction (SQLite's online backup), so the copy holds a committed state of the
// base and nothing of a write in progress (the source is opened the one way, see BaseOpening.h: a
// journal left by an interrupted write is rolled back first where that can finish, and the copy
// refused with the reason where it cannot).
//
// Every connection to a file must be closed before it is replaced or renamed (see Database.h).

#include "platform/BaseStamp.h"
#include "platform/DataError.h"

#include <QString>

#include <optional>

namespace tv::platform {

// A copy of a data base on its way to its target. The partial file is removed by the destructor
// unless commit() put it in place.
class BaseCopy {
public:
    explicit BaseCopy(const QString &target);
    ~BaseCopy();
    BaseCopy(const BaseCopy &) = delete;
    BaseCopy &operator=(const BaseCopy &) = delete;

    // The hidden temporary file beside the target: "." + target's name + ".tmp". Its name never
    // starts with "Archive", so no listing of archives or data bases takes it for a file of its own.
    QString partialPath() const { return partial_; }
    // The same for a copy to `target` (a pattern of names gives the pattern of their partial files).
    static QString partialPathOf(const QString &target);
    QString target() const { return target_; }

    // Copies `source` (which must be an SQLite data base) into the partial file through the engine;
    // while another program holds the source locked for a write, waits as long as a connection waits
    // (Database::BusyTimeoutMs). nullopt when done, otherwise the French reason with its cause.
    std::optional<Failure> copyFrom(const QString &source);

    // Flushes the partial file, opens it again and checks it (PRAGMA quick_check), then renames it
    // to the target: over an existing target when `replace`, else refused when the target exists;
    // with `expected`, only while the target is still the one so stamped (see replaceByRename).
    // The folder is flushed after the rename. nullopt when done, otherwise the French reason with its
    // cause (the partial file is then removed and the target left as it was).
    std::optional<Failure> commit(bool replace = true, const std::optional<BaseStamp> &expected = std::nullopt);

private:
    QString target_;
    QString partial_;
    bool committed_ = false;
};

// copyFrom then commit(true): the whole consistent copy of `source` to `target`. nullopt when done,
// otherwise the French reason with its cause; the target is then as it was.
std::optional<Failure> copyBaseConsistently(const QString &source, const QString &target);

// The same, throwing DataError with the French reason.
void copyBaseReplacing(const QString &source, const QString &target);

// Puts the complete file `source` in place of `target` in one step: `source` is flushed to disk,
// renamed over `target` (an existing file of that name is replaced, never deleted first), then the
// folder is flushed. A journal beside either is settled first (see BaseHold.h) and both files are
// held until the rename is done: a write interrupted in `source` is rolled back into it, one in
// `target` too when it can be; a journal of `target` that could not be is set aside before the
// rename and removed once it succeeded, so that the file under the name `target` never finds a
// journal that is not its own, whenever the run is cut short. Both must be in the same folder.
// With `expected`, the target must still be the one so stamped (see BaseStamp.h) when it is held, that
// is when no other program can commit into it any more until the rename is done: a target written,
// replaced or removed since (or one put where there was none) is left as it is, with
// DataFault::ChangedMeanwhile, and `source` too (its caller removes it, or keeps it).
// Throws DataError with a French message and its cause; both files, and their journals, are then as they were (but
// for a write rolled back), or, when the journal set aside could not be removed, the message says so.
void replaceByRename(const QString &source, const QString &target,
                     const std::optional<BaseStamp> &expected = std::nullopt);

// A path for a message: whole when it is at most `maxLength` characters long, else its beginning
// and its end around "…", so that a message never grows with a path of any length.
QString shortenedPath(const QString &path, int maxLength = 120);

} // namespace tv::platform
