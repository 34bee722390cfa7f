#pragma once
// A stored value read as the programs read a field of a given type, and a field value bound to a
// statement parameter: the one conversion between the file and FieldValue, for the recordsets and
// for the code that reads or writes whole tables with statements of its own (the update program).

#include "common/Tables.h"
#include "platform/FieldValue.h"

namespace SQLite {
class Column;
class Statement;
} // namespace SQLite

namespace tv::platform {

// The value of a column as the program reads a field of `type`: a number held as text in a number
// field is converted like a typed text, and a value that does not convert is given as its text.
FieldValue readFieldValue(const SQLite::Column &column, FieldType type);

// Binds a value to the parameter `index` (1-based): Null, a text, a number (as a REAL), a Boolean
// (0/1) or an integer.
void bindFieldValue(SQLite::Statement &statement, int index, const FieldValue &value);

} // namespace tv::platform
