#pragma once
// The value of one field of a record: Null, a text, a number (exact decimal), a Boolean or an integer
// (the automatic number Index).
//
// Reading converts loosely, as the programs read fields: toText() of Null is "", toNumber() parses a
// text with a decimal comma or a period. Storing converts as the Jet engine did, see
// convertForField().

#include "common/Decimal.h"
#include "common/Tables.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <variant>

namespace tv::platform {

class FieldValue {
public:
    enum class Kind { Null, Text, Number, Boolean, Integer };

    FieldValue() = default;                                  // Null
    FieldValue(const QString &text) : v_(text) {}            // NOLINT: a text is a value
    FieldValue(const char *utf8) : v_(QString::fromUtf8(utf8)) {} // NOLINT
    FieldValue(Decimal number) : v_(number) {}               // NOLINT: a number is a value

    static FieldValue null() { return {}; }
    static FieldValue text(const QString &t) { return FieldValue(t); }
    static FieldValue number(Decimal d) { return FieldValue(d); }
    static FieldValue boolean(bool b);
    static FieldValue integer(qint64 i);

    Kind kind() const { return Kind(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Null -> ""; a number in short French form ("12,5"); a Boolean "Vrai" / "Faux"; an integer in digits.
    QString toText() const;
    // Null -> nullopt; a text with a decimal comma or a period ("" and other texts -> nullopt);
    // a Boolean -> -1 / 0 as the original programs counted True.
    std::optional<Decimal> toNumber() const;
    Decimal toNumberOr(Decimal fallback) const { return toNumber().value_or(fallback); }
    // Null -> false; a number -> not zero; a text -> "Vrai"/"True"/"Oui" or a number not zero.
    bool toBool() const;
    // Whole part of toNumber(); 0 when there is none.
    qint64 toInteger() const;

    // For code that reads records as QVariant: Null -> invalid QVariant, a text -> QString, a number
    // -> double (its shortest form gives the same decimal back), a Boolean -> bool, an integer ->
    // qlonglong.
    QVariant toVariant() const;

    bool operator==(const FieldValue &o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, QString, Decimal, bool, qint64> v_;
};

// The value as it is stored in a field of the given type, converted as the Jet engine did:
// - text field: a text as it stands, a number in short French form, a Boolean "Vrai"/"Faux";
// - number field: a text with a decimal comma (a period is accepted too), blanks around it ignored;
//   an empty text gives Null; a Boolean gives -1 / 0;
// - Boolean field: Vrai/Faux/True/False/Oui/Non or a number (not zero = true); an empty text gives Null;
// - automatic number: a whole number.
// Null stays Null. A value that does not fit throws DataError
// "Type de données incompatible dans le champ « <field> »."
QVariantList toVariantList(const QList<FieldValue> &values);

FieldValue convertForField(const FieldValue &value, FieldType type, const QString &fieldName);

} // namespace tv::platform
