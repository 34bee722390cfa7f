#pragma once
// Whole data-base files copied and replaced so that a power cut or a kill at any moment leaves every
// file either as it was or complete: a copy is written under a temporary name in the target's own
// folder, flushed to disk and only then renamed to its name; a replacement is one rename over the
// old name, the replacing file and the folder flushed around it.
//
// Every connection to a file must be closed before it is replaced or renamed (see Database.h).

#include <QString>

namespace tv::platform {

// Copies the data base at `source` to `target`, replacing a file of that name. The copy is made by
// the engine from an open connection (a journal left by an interrupted write is rolled back first),
// so it is consistent even if the source was left mid-write. Refuses, like Database, a source that
// is missing or not an SQLite data base. Throws DataError with a French message; the target is then
// left as it was.
void copyBaseReplacing(const QString &source, const QString &target);

// Puts the complete file `source` in place of `target` in one step: `source` is flushed to disk,
// renamed over `target` (an existing file of that name is replaced, never deleted first), then the
// folder is flushed. Both must be in the same folder. Throws DataError with a French message; both
// files are then as they were.
void replaceByRename(const QString &source, const QString &target);

// Flushes a file's content to the disk. false when the file cannot be opened or flushed.
bool flushFileToDisk(const QString &path);
// Flushes a folder's entries (names created, renamed or removed) to the disk.
bool flushFolderToDisk(const QString &folder);

} // namespace tv::platform
