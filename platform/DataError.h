#pragma once
// The one exception of the data layer: a failed open, read or write of a data base, with a French
// message that can be shown to the user as it stands.

#include <QString>

#include <stdexcept>

namespace tv::platform {

class DataError : public std::runtime_error {
public:
    explicit DataError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace tv::platform
