#pragma once
// The reason of a failure of the data-base engine, in French, for the messages shown to the user.

#include <QString>

namespace SQLite {
class Exception;
}

namespace tv::platform {

// A French sentence for the failures a user can meet and act on (a base held by another program, a
// file replaced while open, a read-only file, a full disk, a damaged base); the engine's own text for
// any other.
QString engineErrorText(const SQLite::Exception &e);

} // namespace tv::platform
