#pragma once
// Counts the rows of a table straight from the pages of its file, without the data-base engine: the
// leaf pages of a table keep their number of rows in their header, which often survives damage done
// elsewhere in the page. Tells how many rows a damaged table held, so a repair can say how many it
// could not read.

#include <QString>

#include <cstdint>

namespace tv::quenor {

struct RowCount {
    std::int64_t rows = 0; // rows counted on the pages that could be read
    bool exact = true;     // false when some page of the table could not be read: rows is then a floor
};

// The rows of the table whose b-tree starts at `rootPage` in the data-base file `path`. Reads the
// file only.
RowCount countTableRows(const QString &path, std::uint32_t rootPage);

} // namespace tv::quenor
