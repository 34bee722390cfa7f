#pragma once
// Whole data-base files: a consistent copy taken through the engine, a check that a file is a data
// base of the current layout, and the replacement of a file in one step.
//
// A copy is never a byte copy of a file another program may be writing: the engine reads the source
// inside one read transaction (SQLite's online backup), so the copy holds a committed state of the
// base and nothing of a write in progress. It is written beside its target under a hidden temporary
// name, flushed to the disk, opened again and checked, and only then renamed over the target: a
// failure at any step (full disk, read-only medium, source locked or damaged) removes the partial
// file and leaves the target as it was.

#include <QString>

#include <functional>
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

    // The hidden temporary file beside the target: "." + target's name + ".partiel". Its name never
    // starts with "Archive", so the update and maintenance programs never take it for an archive.
    QString partialPath() const { return partial_; }
    QString target() const { return target_; }

    // Copies `source` (which must be an SQLite data base) into the partial file through the engine.
    // nullopt when done, otherwise the French reason.
    std::optional<QString> copyFrom(const QString &source);

    // Flushes the partial file, opens it again and checks it (PRAGMA quick_check), then renames it
    // to the target: over an existing target when `replace`, else refused when the target exists.
    // The folder is flushed after the rename. nullopt when done, otherwise the French reason (the
    // partial file is then removed and the target left as it was).
    std::optional<QString> commit(bool replace = true);

private:
    QString target_;
    QString partial_;
    bool committed_ = false;
};

// copyFrom then commit(true): the whole consistent copy of `source` to `target`.
std::optional<QString> copyBaseConsistently(const QString &source, const QString &target);

// nullopt when `path` is a data base of the current layout (an SQLite file holding the three tables
// with their fields in order and of their types); otherwise the French reason. Reads the file only.
std::optional<QString> checkCurrentLayout(const QString &path);

// Renames `from` to `to` in one step, replacing `to` when it exists, then flushes the folder.
// False when the rename failed (both files are then as they were).
bool replaceFileWith(const QString &from, const QString &to);

// Flushes a file's contents to the disk. False when it cannot be opened or flushed.
bool syncFileToDisk(const QString &path);

// A path for a message: whole when it is at most `maxLength` characters long, else its beginning
// and its end around "…", so that a message never grows with a path of any length.
QString shortenedPath(const QString &path, int maxLength = 120);

} // namespace tv::platform
