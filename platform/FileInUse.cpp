/*
 * Tells whether any process holds a file open by comparing the file's device and inode with what
 * each descriptor under /proc/<pid>/fd leads to. isFileOpen stats the path once, walks the numeric
 * entries of /proc and asks processHolds for each; the first match stops both loops. A path that
 * cannot be stat'ed, a missing /proc, or a descriptor folder that cannot be opened counts as not
 * held.
 */
#include "platform/FileInUse.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace tv::platform {

namespace {

// An empty name gives false. This skips ".", ".." and every /proc entry that is not a process
// number.
bool allDigits(const char *name) {
    if (!*name)
        return false;
    for (; *name; ++name)
        if (*name < '0' || *name > '9')
            return false;
    return true;
}

// Whether one of the process's open files is the file (device, inode).
bool processHolds(const std::string &fdFolder, dev_t device, ino_t inode) {
    DIR *fds = ::opendir(fdFolder.c_str());
    if (!fds)
        return false; // another user's process, or gone meanwhile
    bool found = false;
    while (const dirent *entry = ::readdir(fds)) {
        if (!allDigits(entry->d_name))
            continue;
        // stat follows the descriptor's link to the file it names, so the match is by identity: a
        // base opened through another path or hard link still counts.
        struct stat held {};
        if (::stat((fdFolder + '/' + entry->d_name).c_str(), &held) == 0 && held.st_dev == device &&
            held.st_ino == inode) {
            found = true;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

} // namespace

bool isFileOpen(const QString &path) {
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return false;
    DIR *processes = ::opendir("/proc");
    if (!processes)
        return false;
    bool open = false;
    while (const dirent *entry = ::readdir(processes)) {
        if (!allDigits(entry->d_name))
            continue;
        if (processHolds(std::string("/proc/") + entry->d_name + "/fd", file.st_dev, file.st_ino)) {
            open = true;
            break;
        }
    }
    ::closedir(processes);
    return open;
}

// The journal test comes second and runs only when the base file itself is found held by no
// process.
bool isBaseOpen(const QString &path) { return isFileOpen(path) || isFileOpen(path + QStringLiteral("-journal")); }

} // namespace tv::platform
