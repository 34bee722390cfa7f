/*
 * Converts a field value, held as a variant of null, text, exact decimal, Boolean or 64-bit
 * integer, into text, number, Boolean, integer or QVariant for reading, and into the stored form
 * of a field type for writing. Reading is lenient: a text that does not parse gives nullopt, false
 * or 0 rather than an error. convertForField is strict: Null stays Null, a blank text becomes Null
 * for non-text fields, and any value that cannot be converted throws DataError through mismatch.
 * Both paths share parseNumber and parseBoolean, so a text is understood the same way whether it
 * is read or stored.
 */
#include "platform/FieldValue.h"

#include "platform/DataError.h"

#include <stdexcept>

namespace tv::platform {

namespace {

std::optional<Decimal> parseNumber(const QString &text) { return Decimal::parse(text.toStdString()); }

// The words are compared after trimming and lowercasing, so " OUI " is true. Any other text is
// tried as a number, so "0" gives false and "3" gives true. A text that is neither, such as
// "peut-être", gives nullopt.
std::optional<bool> parseBoolean(const QString &text) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("vrai") || t == QLatin1String("true") || t == QLatin1String("oui")) return true;
    if (t == QLatin1String("faux") || t == QLatin1String("false") || t == QLatin1String("non")) return false;
    if (auto d = parseNumber(t)) return !d->isZero();
    return std::nullopt;
}

QString shortText(Decimal d) { return QString::fromStdString(d.toShortText()); }

// Never returns, so a branch may end on it with no return value after it.
[[noreturn]] void mismatch(const QString &fieldName) {
    throw DataError(QStringLiteral("Type de données incompatible dans le champ « %1 ».").arg(fieldName));
}

} // namespace

FieldValue FieldValue::boolean(bool b) {
    FieldValue v;
    v.v_ = b;
    return v;
}

FieldValue FieldValue::integer(qint64 i) {
    FieldValue v;
    v.v_ = i;
    return v;
}

QString FieldValue::toText() const {
    switch (kind()) {
    case Kind::Null: return QString(QLatin1String(""));
    case Kind::Text: return std::get<QString>(v_);
    case Kind::Number: return shortText(std::get<Decimal>(v_));
    case Kind::Boolean: return std::get<bool>(v_) ? QStringLiteral("Vrai") : QStringLiteral("Faux");
    case Kind::Integer: return QString::number(std::get<qint64>(v_));
    }
    return {};
}

std::optional<Decimal> FieldValue::toNumber() const {
    switch (kind()) {
    case Kind::Null: return std::nullopt;
    case Kind::Text: return parseNumber(std::get<QString>(v_));
    case Kind::Number: return std::get<Decimal>(v_);
    case Kind::Boolean: return Decimal(std::get<bool>(v_) ? -1 : 0);
    case Kind::Integer: return Decimal(static_cast<long long>(std::get<qint64>(v_)));
    }
    return std::nullopt;
}

bool FieldValue::toBool() const {
    switch (kind()) {
    case Kind::Null: return false;
    case Kind::Text: return parseBoolean(std::get<QString>(v_)).value_or(false);
    case Kind::Number: return !std::get<Decimal>(v_).isZero();
    case Kind::Boolean: return std::get<bool>(v_);
    case Kind::Integer: return std::get<qint64>(v_) != 0;
    }
    return false;
}

// Goes through toNumber, so a true Boolean gives -1, while Null or an unparseable text gives 0.
qint64 FieldValue::toInteger() const {
    auto d = toNumber();
    return d ? d->toLongLong() : 0;
}

QVariant FieldValue::toVariant() const {
    switch (kind()) {
    case Kind::Null: return {};
    case Kind::Text: return std::get<QString>(v_);
    case Kind::Number: return std::get<Decimal>(v_).toDouble();
    case Kind::Boolean: return std::get<bool>(v_);
    case Kind::Integer: return QVariant::fromValue(static_cast<qlonglong>(std::get<qint64>(v_)));
    }
    return {};
}

QVariantList toVariantList(const QList<FieldValue> &values) {
    QVariantList list;
    for (const FieldValue &v : values) list << v.toVariant();
    return list;
}

FieldValue convertForField(const FieldValue &value, FieldType type, const QString &fieldName) {
    using Kind = FieldValue::Kind;
    // Checked before the type, so Null passes through unchanged for every field type.
    if (value.isNull()) return {};
    switch (type) {
    case FieldType::Text:
        // Goes through toText, so a Boolean is stored as "Vrai" or "Faux" and a number in its
        // short form.
        return FieldValue(value.toText());
    case FieldType::Number:
        // Only a text can fail here. A Number, Boolean or Integer always has a toNumber value, and
        // Null has already returned, so the dereference below always finds a value.
        if (value.kind() == Kind::Text) {
            const QString text = value.toText();
            if (text.trimmed().isEmpty()) return {};
            if (auto d = parseNumber(text)) return FieldValue(*d);
            mismatch(fieldName);
        }
        return FieldValue(*value.toNumber());
    case FieldType::Boolean:
        // A non-text value goes through toBool, so a number 0 gives false and any other number
        // gives true.
        if (value.kind() == Kind::Text) {
            const QString text = value.toText();
            if (text.trimmed().isEmpty()) return {};
            if (auto b = parseBoolean(text)) return FieldValue::boolean(*b);
            mismatch(fieldName);
        }
        return FieldValue::boolean(value.toBool());
    // A Boolean is refused even though toNumber would give -1 or 0. A blank text gives Null. A
    // text "3" becomes the integer 3, while "2,5" fails because its truncation differs from it.
    case FieldType::AutoNumber: {
        if (value.kind() == Kind::Boolean) mismatch(fieldName);
        auto d = value.toNumber();
        if (!d && value.kind() == Kind::Text && value.toText().trimmed().isEmpty()) return {};
        if (!d || d->truncated() != *d) mismatch(fieldName);
        try {
            return FieldValue::integer(d->toLongLong());
        } catch (const std::overflow_error &) {
            mismatch(fieldName); // beyond a 64-bit key
        }
    }
    }
    // Reached only for a FieldType value no case handles; the throw keeps the function from ending
    // without a value.
    mismatch(fieldName);
}

} // namespace tv::platform
