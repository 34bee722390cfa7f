#pragma once
// The reason of a failure of the data-base engine or of the file system, in French, for the messages
// shown to the user. The engine's and the system's own texts (English) never reach a message: every
// failure is told by what the user can see and act on (a base held by another program, a file
// replaced while open, a read-only or vanished folder, a full disk, a damaged base).

#include <QString>

class QFileDevice;

#include <exception>
#include <system_error>

namespace SQLite {
class Exception;
}

namespace tv::platform {

// The reason of a failure of the engine. `path`, when given, is the data base (or the file being
// written) the failure concerns: a file that could not be opened or written is then told by what its
// folder shows (gone, read-only, full).
QString engineErrorText(const SQLite::Exception &e, const QString &path = {});
// The same from the engine's result code (an extended code or a primary one).
QString engineErrorText(int resultCode, const QString &path = {});

// The reason of a failure of the file system on `path` (a copy, a rename, a removal).
QString fileErrorText(const std::error_code &error, const QString &path = {});

// The reason of a failed open, read, write or removal of `file`.
QString fileErrorText(const QFileDevice &file);

// The reason of any failure caught as an exception: a DataError's own French message, a failure of
// the engine or of the file system as above, the program's own text for any other.
QString failureText(const std::exception &e, const QString &path = {});

} // namespace tv::platform
