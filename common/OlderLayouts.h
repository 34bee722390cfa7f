#pragma once
// The layouts a data-base file of this program may have, told from its tables' fields (names and
// types in ordinal order), without opening anything:
// - the current layout: the three tables exactly as common/Tables.h declares them;
// - an older layout, the kind the update program migrates: a Bulletin table of fewer fields than the
//   current one, named in order as one of the two older payslip layouts names them (the oldest
//   layout, below 67 fields; the newer one, 67 fields or more, with the current names), beside
//   Employeur and Salarié tables holding, in order, the first fields of the current ones;
// - a layout of a newer version of the program: every table holds the current fields in order, of
//   their types, and some table more fields after them;
// - anything else is no base of this program (another program's tables, fields renamed or moved).

#include "common/Tables.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

// The payslip table of fewer fields than this is of the oldest layout; of this many or more, of the
// newer layout (the current one's ordinals).
inline constexpr int NewerLayoutMinFields = 67;

// The oldest payslip layout: the names of its 66 fields in its ordinal order, each the name of the
// current field that receives it at the update.
const QStringList &oldestBulletinFieldNames();

// A table of a file as read from it: its fields' names and types in ordinal order (none: no table).
struct TableFields {
    QStringList names;
    QList<FieldType> types;
};

enum class LayoutKind { Current, Older, Newer, Foreign };

struct LayoutVerdict {
    LayoutKind kind = LayoutKind::Foreign;
    QString table; // the first table (Bulletin, Salarié, Employeur) not of the current layout; empty for Current
};

LayoutVerdict classifyLayout(const TableFields &bulletin, const TableFields &salarie, const TableFields &employeur);

} // namespace tv
