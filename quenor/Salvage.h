#pragma once
// Rebuilding a damaged data base from what can still be read of it: a fresh file with the same
// tables, into which every readable row of every table is copied with its record number (so the
// payslips keep their Index and the table order stays).

#include <QList>
#include <QString>

#include <cstdint>

struct sqlite3;

namespace tv::quenor {

struct TableSalvage {
    QString table;
    std::int64_t kept = 0;  // rows copied
    std::int64_t lost = 0;  // rows the table held that could not be read
    bool lostExact = true;  // false: neither the table's pages nor an index of it could be counted
                            // whole, `lost` is a floor
};

// Copies every readable row of the base open on `damaged` (its file is `damagedPath`) into a new
// file `freshPath`, which must not exist, and flushes it to the disk. What each table lost is counted
// from its pages and from its indexes, each of which holds one entry per row (the search index of
// the payslips). Throws NotReadableBase when not
// even the list of tables can be read, QuenorError when the new file cannot be written (it is then
// removed; a full disk is its fault, see DataError.h). Reads the damaged base only.
QList<TableSalvage> salvageRows(sqlite3 *damaged, const QString &damagedPath, const QString &freshPath);

} // namespace tv::quenor
