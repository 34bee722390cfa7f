#pragma once
// A real process killed in the middle of a commit, as a power cut or a kill -9 leaves a data base:
// part of the write already in the file, the rest of it only in the journal beside it (a "hot"
// journal, which the next read-write open rolls back).
//
// The operation runs in a forked child whose data-base engine writes through a file layer of ours;
// once the given number of pages of one write have reached the base's file, the child kills itself
// (SIGKILL): nothing of the program runs after that, no destructor, no rollback.

#include <QByteArray>
#include <QString>

#include <functional>

namespace tv::test {

// Runs `operation` in a child process killed while it writes into the file `base` with its journal
// beside it (a commit, or a write transaction whose pages spill out of the cache): after `pages`
// pages have been written into the file. True when the child was killed so; the base then lies
// with its journal as the kill left them.
bool killedInCommit(const QString &base, const std::function<void()> &operation, int pages = 1);

// The journal of a base: its name followed by "-journal".
QString journalOf(const QString &base);

// Whether a journal beside the base holds a write to roll back: it exists and its header is the one
// written when the journal was made safe on the disk (the first byte is not zero).
bool hasHotJournal(const QString &base);

} // namespace tv::test
