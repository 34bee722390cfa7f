#pragma once
// A file's path as a message shows it and as the engine and the system take it.

#include <QString>

#include <string>

namespace tv::platform {

// For a message: native separators, shortened when long (see shortenedPath in BaseFiles.h).
QString shown(const QString &path);

// For the data-base engine and the system's calls: native separators, in the file names' encoding.
std::string nativePath(const QString &path);

} // namespace tv::platform
