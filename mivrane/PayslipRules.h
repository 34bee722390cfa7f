#pragma once
// How one payslip of an older layout becomes a record of the current Bulletin layout, field by field
// by ordinal, with the defaults and clean-ups of the update. No file is touched here: a record is a
// list of field values.
//
// An old record holds the values of its table's fields 0 to n-1 (n its field count, read by the
// types declared in the old file). A field beyond n is missing: the step that reads it writes
// nothing. A value that does not convert to the new field's type is not written either. In both
// cases the new field keeps its starting value (see startingRecord) and the Null default of its
// step then applies where there is one.
//
// Layouts, told apart by the field count of the old Bulletin table:
// - fewer than 67 fields: the oldest layout, whose ordinals are mapped onto the current ones;
// - 67 fields or more: the newer layout, same ordinals as the current one;
// - the current layout itself (80 fields with the current names) is not migrated but copied
//   unchanged (see BaseMigration), so no clean-up touches a base that needs none.

#include "common/OlderLayouts.h"
#include "platform/FieldValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tv::mivrane {

using Record = QList<tv::platform::FieldValue>;

// Field counts that tell the layouts apart.
inline constexpr int kNewerLayoutMinFields = tv::NewerLayoutMinFields;
// The CSG base share of the oldest layout is its field 38: a table of 38 fields or fewer lacks it.
inline constexpr int kOldestBaseCSGOrdinal = 38;
// Fields 0..78 of a new payslip are written; 79 (Index) is numbered by the new base.
inline constexpr int kWrittenFields = 79;

enum class PayslipLayout { Oldest, Newer };
PayslipLayout payslipLayoutOf(int oldFieldCount);

// The oldest payslip layout: the names of its 66 fields in its ordinal order, each the name of the
// current field that receives it.
const QStringList &oldestLayoutNames();
// The ordinal of the oldest layout's field that feeds new field `newOrdinal`; -1 when none does.
int oldestOrdinalOf(int newOrdinal);

// Whether the CSG/RDS question must supply the CSG base share of a base: oldest layout without
// field 38 and at least one payslip.
bool needsBaseCSGAnswer(int oldFieldCount, qint64 payslipCount);

// The values an added record holds before any step writes it (fields 0..78): False in every
// Boolean field, so a flag the old layout does not have reads "no"; Null elsewhere.
Record startingRecord();

// The progress text of a payslip: its month name, one blank, its year (a Null counts as "").
QString payslipProgressText(const Record &old);

// The payslip migrations. reponseBaseCSG is the run's latest answer to the CSG/RDS question ("" when
// none was asked); it fills a Null CSG base share when it reads as a number.
Record migrateNewerPayslip(const Record &old, const QString &reponseBaseCSG);
Record migrateOldestPayslip(const Record &old, const QString &reponseBaseCSG);
Record migratePayslip(const Record &old, const QString &reponseBaseCSG);

// ---- The rules, one by one ------------------------------------------------------------------

// Every "." of the text becomes ",".
QString decimalComma(const QString &text);

// A contribution line's name as the newer layout stored it: a text of six characters or more whose
// first character is "%" or a blank loses its first six characters; any other text is kept.
QString cleanLineName(const QString &name);

// The hourly minimum wage of a payslip without one, from its month name and year: 7.19 for July 2003
// to June 2004, 7.61 for July 2004 to June 2005, nothing (nullopt) for any other month. A month name
// or year that gives no date (Null, unknown name, not a year) gives 7.19.
std::optional<Decimal> datedSmic(const tv::platform::FieldValue &mois, const tv::platform::FieldValue &annee);

// The CSG base share given by an answer to the CSG/RDS question: the number it reads as (decimal
// comma or period), nullopt for an empty answer or one that is no number.
std::optional<Decimal> baseCSGOfAnswer(const QString &answer);

} // namespace tv::mivrane
