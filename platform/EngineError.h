#pragma once
// The reason of a failure of the data-base engine or of the file system, in French, for the messages
// shown to the user. The engine's and the system's own texts (English) never reach a message: every
// failure is told by what the user can see and act on (a base held by another program, a file
// replaced while open, a read-only or vanished folder, a full disk, a damaged base).

#include "platform/DataError.h"

#include <QString>

class QFileDevice;

#include <exception>
#include <system_error>

namespace SQLite {
class Exception;
}

struct sqlite3;

namespace tv::platform {

// The reason of a failure of the engine. `path`, when given, is the data base (or the file being
// written) the failure concerns: a file that could not be opened or written is then told by what its
// folder shows (gone, read-only, full).
// `systemError`, when known (sqlite3_system_errno), is what the system said of the failure: a write
// refused for want of room (a full disk, a full quota) is told as a full disk whatever code the engine
// gave it.
QString engineErrorText(const SQLite::Exception &e, const QString &path = {}, int systemError = 0);
// The same from the engine's result code (an extended code or a primary one).
QString engineErrorText(int resultCode, const QString &path = {});
// The same reasons with what each is owed to.
Failure engineFailure(const SQLite::Exception &e, const QString &path = {}, int systemError = 0);
Failure engineFailure(int resultCode, const QString &path = {});

// A data base another program is writing (another Tavelin, the maintenance program, a backup), in the
// one wording every message uses; without what to do, which depends on where it is told. `path`,
// when given, names the base.
QString baseInUseText(const QString &path = {});

// The reason of a failure of the file system on `path` (a copy, a rename, a removal).
QString fileErrorText(const std::error_code &error, const QString &path = {});

// The reason of a failed open, read, write or removal of `file`.
QString fileErrorText(const QFileDevice &file);

// The same reasons with what each is owed to.
Failure fileFailure(const std::error_code &error, const QString &path = {});
Failure fileFailure(const QFileDevice &file);

// Whether the system error `systemError` (an errno) refused a write for want of room: no space left on
// the disk, the user's quota or the largest file allowed reached.
bool isNoRoomLeft(int systemError);

// What the system said of the last failure of the engine on the connection `db` (the `systemError`
// of engineErrorText and engineFault): the error of its last failed statement, else that of the last
// failed write of its base file (the engine keeps none for a commit that failed); 0 when none is known.
int systemErrorOf(sqlite3 *db);

// What a failure of the engine is owed to, for the choices offered after it (see DataError.h).
DataFault engineFault(const SQLite::Exception &e, int systemError = 0);

// The reason of any failure caught as an exception: a DataError's own French message, a failure of
// the engine or of the file system as above, the program's own text for any other.
QString failureText(const std::exception &e, const QString &path = {});
// The same reason with what it is owed to.
Failure failureOf(const std::exception &e, const QString &path = {});

} // namespace tv::platform
