#include "mivrane/StaffRules.h"

#include "common/Tables.h"

namespace tv::mivrane {

using tv::platform::FieldValue;

namespace {

// Fields 0..count-1 copied by ordinal; from `firstWithDefault` on a Null (or a missing old field)
// becomes "". Every field of both tables is text.
Record copyWithEmptyDefaults(const Record &old, int count, int firstWithDefault) {
    Record rec(count);
    for (int k = 0; k < count; ++k) {
        if (k < old.size() && !old[k].isNull()) rec[k] = FieldValue(old[k].toText());
        if (k >= firstWithDefault && rec[k].isNull()) rec[k] = FieldValue(QString(QLatin1String("")));
    }
    return rec;
}

QString textAt(const Record &old, int ordinal) { return ordinal < old.size() ? old[ordinal].toText() : QString(); }

} // namespace

Record migrateEmployer(const Record &old) {
    return copyWithEmptyDefaults(old, employeur::FieldCount, employeur::NumeroSiret);
}

Record migrateEmployee(const Record &old) {
    return copyWithEmptyDefaults(old, salarie::FieldCount, salarie::Coefficient);
}

std::optional<QString> employerProgressText(const Record &old) {
    if (old.isEmpty() || old[employeur::NomAdresse].isNull()) return std::nullopt;
    return old[employeur::NomAdresse].toText();
}

QString employeeProgressText(const Record &old) {
    return textAt(old, salarie::Prenom) + QLatin1Char(' ') + textAt(old, salarie::Nom);
}

} // namespace tv::mivrane
