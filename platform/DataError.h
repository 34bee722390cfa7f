#pragma once
// The one exception of the data layer: a failed open, read or write of a data base, with a French
// message that can be shown to the user as it stands.

#include <QString>

#include <stdexcept>

namespace tv::platform {

// What a failed write is owed to: the values written (correcting them helps), a full disk (room must
// be made first), the base file replaced or moved since its connection opened it (another program
// renamed or replaced it: its caller knows which), the record written no longer in its table (another
// program deleted it), or anything else (a file, a folder, another program: the message says what to
// do).
enum class DataFault { Other, Values, DiskFull, Moved, Gone };

class DataError : public std::runtime_error {
public:
    explicit DataError(const QString &message, DataFault fault = DataFault::Other)
        : std::runtime_error(message.toStdString()), message_(message), fault_(fault) {}
    QString message() const { return message_; }
    DataFault fault() const { return fault_; }

private:
    QString message_;
    DataFault fault_;
};

} // namespace tv::platform
