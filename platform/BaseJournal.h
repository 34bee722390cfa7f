#pragma once
// The journal beside a data base ("Tavelin.mdb-journal"): while the engine writes a base, it keeps
// there what the write replaces, so that a write cut short (a power cut, a crash, a kill) is rolled
// back by the next read-write open and the base is the sound one of before. A base and its journal
// belong together:
// - a base read while its journal holds an unfinished write is read only after that write is rolled
//   back (a read-only connection cannot do it and fails);
// - a base's bytes are never copied, renamed or moved while its journal holds an unfinished write:
//   the copy would hold half a write, and the journal left under the old name would later be rolled
//   back into whatever file takes that name;
// - a file that takes the name of a base never finds that base's journal beside it.
//
// A journal is taken as holding an unfinished write as the engine takes it: when its first byte is
// not zero, and when it cannot be opened to read that byte. Rolling the write back takes the base
// file, its journal and its folder (the journal is removed) writable; where one of them is not, the
// base is left untouched and the reason names it.
//
// A journal is only "cut short" when no program is writing the base any more: a program that holds
// the base locked for writing owns the journal beside it, whoever that program's user is.
//
// How a base is opened and held with all this: BaseOpening.h and BaseHold.h.

#include <QString>
#include <QStringList>

#include <optional>

namespace tv::platform {

// The journal of a base: its path followed by "-journal".
QString journalPath(const QString &base);

// Whether the journal beside `base` holds an unfinished write (see above); false when there is none.
bool holdsUnfinishedWrite(const QString &base);

// Removes the journal beside `base` when it holds no write. Only while the base is held as a writer
// holds it: no program is writing the base then, and such a journal is nobody's.
void removeEmptyJournal(const QString &base);

// Whether this program may remove the file `path` from its folder (and so rename it there): the
// folder can be written and, in a folder where only a file's owner removes it (the "sticky"
// permission), the file is its own.
bool removableHere(const QString &path);

// What keeps the unfinished write in the base `path` from being rolled back where it lies, told
// before the engine touches the file: its folder or the file itself cannot be written. nullopt when
// neither (the journal's own permissions show when the engine opens it).
std::optional<QString> unwritablePlaceOf(const QString &path);

// Whether the journal beside `base` holds an unfinished write that this program cannot roll back
// where it lies, whole (its folder, the file or the journal cannot be written, the journal cannot be
// removed): the engine is then never let near it, so that it writes no half of the rollback.
bool rollbackCannotFinishHere(const QString &base);

// The French reason given for a base whose journal holds an unfinished write that cannot be rolled
// back where it lies, naming what stops it (its folder, the file, a journal of another user) and
// what to do.
QString unfinishedWriteReason(const QString &path);

// Whether a program holds the base `path` locked for writing (a write begun, its journal made yet or
// not), still after waiting up to `waitMs` for it to end. A file that cannot be opened is not seen
// locked.
bool lockedForWriting(const QString &path, int waitMs = 0);

// The journal of a base being replaced, set aside under a name no base takes before the new file
// takes the base's name (see ReplacedBase in BaseHold.h): "." + the base's name + "-journal." + what
// tells the base's file from any other + ".ecarte", in the base's folder. What tells the file is the
// number of the file on its disk, followed by its time of birth where the disk keeps it (a number a
// file freed may give to a new one): after a run cut short, a journal set aside goes back only beside
// the very file it was taken from.
QString setAsideJournalPath(const QString &base);

// The journals set aside by an earlier version of the programs, named by their base's file number only,
// that the opens of the bases of `folder` leave where they are (see JournalsSettled): the file bearing
// their base's name and number now was made after them (a disk gives a freed number to a new file), and
// rolling an old write into it would damage it. Their paths, for the user to be told.
QStringList journalsLeftAside(const QString &folder);

// The box telling the journals `left` (journalsLeftAside) of the data folder `folder`: what they are,
// that they were left, and what to do. "" when there is none.
QString journalsLeftAsideNotice(const QString &folder, const QStringList &left);

// A replacement of `base` under way, its journal about to be set aside: holds the base's folder
// against every open of a base there until destroyed, so that no open puts that journal back nor reads
// the base without it (see JournalsSettled). held() is false when the opens still under way did not
// end within `waitMs`: the journal must then stay where it is.
class ReplacementUnderWay {
public:
    ReplacementUnderWay(const QString &base, int waitMs);
    ~ReplacementUnderWay();
    ReplacementUnderWay(const ReplacementUnderWay &) = delete;
    ReplacementUnderWay &operator=(const ReplacementUnderWay &) = delete;

    bool held() const { return held_; }

private:
    int folder_ = -1;
    bool held_ = false;
};

// What an open of `base` does before the engine touches it, and holds until its first read is done
// (this object destroyed): the journal set aside by a replacement cut short is settled, back beside its
// base when the file under that name is the one it was taken from (the replacement never happened),
// else removed (it belongs to no file any more); one set aside by an earlier version (named by the
// file's number only) goes back only beside a file of that number made before it, and is otherwise
// left where it is (see journalsLeftAside); meanwhile no replacement sets a journal aside in the
// folder. replacementUnderWay() when a replacement of a base of that folder still held it after
// `waitMs`: nothing is settled then, and the base is in use (its journal may be set aside).
class JournalsSettled {
public:
    JournalsSettled(const QString &base, int waitMs);
    ~JournalsSettled();
    JournalsSettled(const JournalsSettled &) = delete;
    JournalsSettled &operator=(const JournalsSettled &) = delete;

    bool replacementUnderWay() const { return underWay_; }

private:
    int folder_ = -1;
    bool underWay_ = false;
};

} // namespace tv::platform
