#include "platform/ColumnValues.h"

#include "platform/DataError.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <exception>

namespace tv::platform {

namespace {

// A stored REAL as an exact decimal; nullopt for a value no decimal holds (infinite, beyond 10^26).
std::optional<Decimal> decimalOf(double value) {
    try {
        return Decimal::fromDouble(value);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

FieldValue readFieldValue(const SQLite::Column &c, FieldType type) {
    if (c.isNull()) return {};
    const bool isText = c.isText() || c.isBlob();
    switch (type) {
    case FieldType::Text:
        if (c.isInteger()) return FieldValue(QString::number(c.getInt64()));
        if (c.isFloat()) {
            const auto d = decimalOf(c.getDouble());
            return FieldValue(d ? QString::fromStdString(d->toShortText()) : QString::number(c.getDouble()));
        }
        if (c.isText()) return FieldValue(QString::fromUtf8(c.getText(), c.getBytes()));
        return FieldValue(QString::fromStdString(c.getString()));
    case FieldType::Number:
        if (c.isInteger()) return FieldValue(Decimal(static_cast<long long>(c.getInt64())));
        if (c.isFloat()) {
            if (const auto d = decimalOf(c.getDouble())) return FieldValue(*d);
        }
        break;
    case FieldType::Boolean:
        if (c.isInteger()) return FieldValue::boolean(c.getInt64() != 0);
        if (c.isFloat()) return FieldValue::boolean(c.getDouble() != 0);
        break;
    case FieldType::AutoNumber:
        if (c.isInteger()) return FieldValue::integer(c.getInt64());
        break;
    }
    // A value the engine holds in another class than its field's (a file not written by this
    // program): the conversion of a typed text, or the text as it stands when it does not convert.
    const QString text = isText ? QString::fromStdString(c.getString()) : QString::number(c.getDouble());
    try {
        return convertForField(FieldValue(text), type, {});
    } catch (const DataError &) {
        return FieldValue(text);
    }
}

void bindFieldValue(SQLite::Statement &statement, int index, const FieldValue &value) {
    switch (value.kind()) {
    case FieldValue::Kind::Null: statement.bind(index); break;
    case FieldValue::Kind::Text: statement.bind(index, value.toText().toStdString()); break;
    case FieldValue::Kind::Number: statement.bind(index, value.toNumber()->toDouble()); break;
    case FieldValue::Kind::Boolean: statement.bind(index, value.toBool() ? 1 : 0); break;
    case FieldValue::Kind::Integer: statement.bind(index, static_cast<int64_t>(value.toInteger())); break;
    }
}

} // namespace tv::platform
