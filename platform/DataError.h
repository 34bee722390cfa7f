#pragma once
// The one exception of the data layer: a failed open, read or write of a data base, with a French
// message that can be shown to the user as it stands and what the failure is owed to.

#include <QString>

#include <stdexcept>

namespace tv::platform {

// What a failure is owed to, carried with its message so that what to do next is chosen from it, never
// read back from the message's words.
enum class DataFault {
    Other,            // anything else: the message names the cause (a file, a folder, a read-only disk)
    Values,           // the values written (correcting them helps)
    DiskFull,         // a full disk (room must be made first)
    Moved,            // the base file replaced or moved since its connection opened it (another program
                      // renamed or replaced it: its caller knows which; the message says what to do)
    Gone,             // the record written no longer in its table (another program deleted it)
    Missing,          // a file or a folder no longer there (moved, removed, its disk taken out)
    Damaged,          // the engine finds the base damaged
    NotOfThisVersion, // no data base of this program, or one of an older layout
    NewerVersion,     // a base a newer version of the program changed (the message says what to do)
    InUse,            // another program is writing the base (the message says what to do)
    WorkUnderWay,     // another program works in the data folder (the message says to wait and try again)
    NotWritable,      // this user may not read or write a file or a folder (the message says what to do)
    UnfinishedWrite,  // a write cut short that cannot be rolled back where it lies (the message says what to do)
    ChangedMeanwhile, // a base a work read, then meant to replace, written, replaced or removed by another
                      // program since: left as it is, the work's new file not put in its place
};

// A failure told as a value: its French message, shown to the user as it stands, and what it is owed to.
struct Failure {
    QString message;
    DataFault fault = DataFault::Other;
};

class DataError : public std::runtime_error {
public:
    explicit DataError(const QString &message, DataFault fault = DataFault::Other)
        : std::runtime_error(message.toStdString()), message_(message), fault_(fault) {}
    explicit DataError(const Failure &failure) : DataError(failure.message, failure.fault) {}
    QString message() const { return message_; }
    DataFault fault() const { return fault_; }
    Failure failure() const { return {message_, fault_}; }

private:
    QString message_;
    DataFault fault_;
};

} // namespace tv::platform
