#include "mivrane/PayslipRules.h"

#include "common/FrenchText.h"
#include "common/Months.h"
#include "common/OlderLayouts.h"
#include "common/Tables.h"
#include "platform/DataError.h"

#include <QDate>

#include <array>

namespace tv::mivrane {

using tv::platform::FieldValue;
namespace b = tv::bulletin;

namespace {

// A payslip being built from one old record. Every write converts the value to the new field's type;
// a value the field does not take is not written (the field keeps what it holds).
class NewPayslip {
public:
    explicit NewPayslip(const Record &old) : old_(old), rec_(startingRecord()) {}

    const FieldValue &field(int ordinal) const { return rec_[ordinal]; }
    bool isNull(int ordinal) const { return rec_[ordinal].isNull(); }
    bool hasOld(int oldOrdinal) const { return oldOrdinal < old_.size(); }
    // Old field by ordinal; a missing field reads as Null for the tests made on it.
    FieldValue old(int oldOrdinal) const { return hasOld(oldOrdinal) ? old_[oldOrdinal] : FieldValue(); }

    bool write(int ordinal, const FieldValue &value) {
        try {
            rec_[ordinal] = tv::platform::convertForField(value, bulletinLayout().fieldType(ordinal),
                                                          bulletinLayout().fieldName(ordinal));
            return true;
        } catch (const tv::platform::DataError &) {
            return false;
        }
    }
    // New field `ordinal` receives old field `oldOrdinal`; a missing old field writes nothing.
    void copy(int ordinal, int oldOrdinal) {
        if (hasOld(oldOrdinal)) write(ordinal, old_[oldOrdinal]);
    }
    void copy(int ordinal) { copy(ordinal, ordinal); }
    // The default of a step, written only into a field left Null.
    void defaultIfNull(int ordinal, const FieldValue &value) {
        if (isNull(ordinal)) write(ordinal, value);
    }
    // An allowance amount: the old value as text with every "." turned into ","; Null writes nothing.
    void copyWithDecimalComma(int ordinal, int oldOrdinal) {
        if (hasOld(oldOrdinal) && !old_[oldOrdinal].isNull()) write(ordinal, decimalComma(old_[oldOrdinal].toText()));
    }
    // A Null CSG base share takes the run's answer, when it reads as a number.
    void baseCSGDefault(const QString &reponseBaseCSG) {
        if (!isNull(b::BaseCSG)) return;
        if (const auto share = baseCSGOfAnswer(reponseBaseCSG)) write(b::BaseCSG, FieldValue(*share));
    }
    // A Null hourly minimum wage takes the one of the payslip's date.
    void datedSmicDefault() {
        if (!isNull(b::Smic)) return;
        if (const auto smic = datedSmic(old(b::Mois), old(b::Annee))) write(b::Smic, FieldValue(*smic));
    }
    void cleanName(int ordinal) {
        if (rec_[ordinal].kind() == FieldValue::Kind::Text) rec_[ordinal] = FieldValue(cleanLineName(rec_[ordinal].toText()));
    }

    Record take() { return std::move(rec_); }

private:
    const Record &old_;
    Record rec_;
};

const FieldValue kEmpty{QString(QLatin1String(""))};
const FieldValue kFalse = FieldValue::boolean(false);
FieldValue integer(int i) { return FieldValue(Decimal(i)); }

bool isText(const FieldValue &v, const char *text) {
    return v.kind() == FieldValue::Kind::Text && v.toText() == QLatin1String(text);
}

} // namespace

PayslipLayout payslipLayoutOf(int oldFieldCount) {
    return oldFieldCount < kNewerLayoutMinFields ? PayslipLayout::Oldest : PayslipLayout::Newer;
}

bool needsBaseCSGAnswer(int oldFieldCount, qint64 payslipCount) {
    return payslipLayoutOf(oldFieldCount) == PayslipLayout::Oldest && payslipCount > 0 &&
           oldFieldCount <= kOldestBaseCSGOrdinal;
}

Record startingRecord() {
    Record rec(kWrittenFields);
    for (int i = 0; i < kWrittenFields; ++i)
        if (bulletinLayout().fieldType(i) == FieldType::Boolean) rec[i] = kFalse;
    return rec;
}

QString payslipProgressText(const Record &old) {
    const auto text = [&old](int ordinal) { return ordinal < old.size() ? old[ordinal].toText() : QString(); };
    return text(b::Mois) + QLatin1Char(' ') + text(b::Annee);
}

QString decimalComma(const QString &text) {
    QString result = text;
    result.replace(QLatin1Char('.'), QLatin1Char(','));
    return result;
}

QString cleanLineName(const QString &name) {
    if (name.size() >= 6 && (name.front() == QLatin1Char('%') || name.front() == QLatin1Char(' ')))
        return name.mid(6);
    return name;
}

std::optional<Decimal> datedSmic(const FieldValue &mois, const FieldValue &annee) {
    static const Decimal smic2003 = Decimal::of("7.19");
    static const Decimal smic2004 = Decimal::of("7.61");
    if (mois.isNull()) return smic2003; // no month name: no date can be made
    const auto date = parseFrenchDate(QStringLiteral("01/") + Change_Mois(mois.toText()) + QLatin1Char('/') + annee.toText());
    if (!date) return smic2003;
    if (*date >= QDate(2003, 7, 1) && *date < QDate(2004, 7, 1)) return smic2003;
    if (*date >= QDate(2004, 7, 1) && *date < QDate(2005, 7, 1)) return smic2004;
    return std::nullopt;
}

std::optional<Decimal> baseCSGOfAnswer(const QString &answer) { return parseFrenchNumber(answer); }

namespace {

// The default a step writes into new field `ordinal` when the field is Null right after it; the
// fields without one are left as they are.
void nullDefault(NewPayslip &p, int ordinal, const QString &reponseBaseCSG) {
    switch (ordinal) {
    case b::HeureS: case b::RemiseBS: case b::Abattement: p.defaultIfNull(ordinal, integer(0)); break;
    case b::PourcentHS: p.defaultIfNull(ordinal, integer(10)); break;
    case b::PrelBase: p.defaultIfNull(ordinal, integer(100)); break;
    case b::BaseCSG: p.baseCSGDefault(reponseBaseCSG); break;
    case b::Smic: p.datedSmicDefault(); break;
    case b::SalaireReel: case b::BaseForfaitaire: p.defaultIfNull(ordinal, kFalse); break;
    case b::TxFixeP: case b::TxFixeS: p.defaultIfNull(ordinal, FieldValue("0")); break;
    case b::Indemnites: case b::DateEdite: case b::LibellePlvtFixe: p.defaultIfNull(ordinal, kEmpty); break;
    default:
        if (ordinal >= b::CoefficientSal && ordinal <= b::Libelle13) p.defaultIfNull(ordinal, kEmpty);
        break;
    }
}

bool isAllowance(int ordinal) { return ordinal == b::Indemnites || ordinal == b::IndemnitesDiv; }
bool isLineName(int ordinal) { return (ordinal >= b::Libelle0 && ordinal <= b::Libelle13) || ordinal == b::LibellePlvtFixe; }

} // namespace

const QStringList &oldestLayoutNames() { return tv::oldestBulletinFieldNames(); }

int oldestOrdinalOf(int newOrdinal) {
    static const std::array<int, b::FieldCount> ordinals = [] {
        std::array<int, b::FieldCount> o{};
        for (int k = 0; k < b::FieldCount; ++k) o[k] = int(oldestLayoutNames().indexOf(bulletinLayout().fieldName(k)));
        return o;
    }();
    return newOrdinal >= 0 && newOrdinal < b::FieldCount ? ordinals[newOrdinal] : -1;
}

Record migrateNewerPayslip(const Record &old, const QString &reponseBaseCSG) {
    NewPayslip p(old);
    for (int k = 0; k < kWrittenFields; ++k) {
        if (isAllowance(k)) {
            p.copyWithDecimalComma(k, k);
        } else if (k == b::HeuresCP) {
            // Paid leave: "M" (the monthly settlement) and "" are no leave taken with the payslip; a
            // Null takes the hours of a paid-leave payslip.
            if (p.hasOld(k)) {
                if (isText(old[k], "M")) p.write(k, kEmpty);
                else p.copy(k);
            }
            if (isText(p.field(k), "")) p.write(b::Conges, kFalse);
            if (p.isNull(k) && !p.isNull(b::Conges)) p.write(k, p.field(b::Conges).toBool() ? p.field(b::Heure) : kEmpty);
            continue;
        } else {
            p.copy(k);
        }
        nullDefault(p, k, reponseBaseCSG);
        if (isLineName(k)) p.cleanName(k);
    }
    if (isText(p.field(b::HeuresCP), "M")) {
        p.write(b::HeuresCP, kEmpty);
        p.write(b::Conges, kFalse);
    }
    return p.take();
}

Record migrateOldestPayslip(const Record &old, const QString &reponseBaseCSG) {
    NewPayslip p(old);
    for (int k = 0; k <= b::PrelBase; ++k) {
        const int from = oldestOrdinalOf(k); // -1: no source in this layout
        if (k == b::HeuresCP) {
            // A paid-leave payslip takes its hours as the leave taken; any other payslip none.
            if (p.isNull(k) && !p.isNull(b::Conges) && p.field(b::Conges).toBool()) p.write(k, p.field(b::Heure));
            else p.write(k, kEmpty);
            continue;
        }
        if (from >= 0) {
            if (isAllowance(k)) p.copyWithDecimalComma(k, from);
            else p.copy(k, from);
        }
        nullDefault(p, k, reponseBaseCSG);
    }
    return p.take();
}

Record migratePayslip(const Record &old, const QString &reponseBaseCSG) {
    return payslipLayoutOf(int(old.size())) == PayslipLayout::Oldest ? migrateOldestPayslip(old, reponseBaseCSG)
                                                                     : migrateNewerPayslip(old, reponseBaseCSG);
}

} // namespace tv::mivrane
