/*
 * Gives a path native separators, then shortens it for messages or encodes it for system calls.
 */
#include "platform/PathText.h"

#include "platform/BaseFiles.h"

#include <QDir>
#include <QFile>

namespace tv::platform {

QString shown(const QString &path) {
    return shortenedPath(QDir::toNativeSeparators(path));
}

std::string nativePath(const QString &path) {
    return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}

} // namespace tv::platform
