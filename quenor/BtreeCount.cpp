/*
 * Counts the rows of one table by reading its b-tree straight from the file's pages, without going
 * through the database engine. It starts at the root page and keeps a stack of pages still to
 * visit. Leaf table pages add their cell counts to the total, and interior pages push their child
 * page numbers. Any page that is out of range, revisited, short or of an unknown kind is skipped
 * and clears exact, so the result is then a lower count.
 */
#include "quenor/BtreeCount.h"

#include <QFile>

#include <set>
#include <vector>

namespace tv::quenor {

namespace {

constexpr unsigned char kLeafTablePage = 0x0D;
constexpr unsigned char kInteriorTablePage = 0x05;
constexpr int kFileHeaderSize = 100; // before the first page's own header

std::uint32_t be16(const unsigned char *p) { return std::uint32_t(p[0]) << 8 | p[1]; }
std::uint32_t be32(const unsigned char *p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

} // namespace

RowCount countTableRows(const QString &path, std::uint32_t rootPage) {
    RowCount count;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kFileHeaderSize) {
        count.exact = false;
        return count;
    }
    const QByteArray header = file.read(kFileHeaderSize);
    // The page size is the big-endian 16-bit field at offset 16 of the file header, where the
    // value 1 stands for 65536.
    std::uint32_t pageSize = be16(reinterpret_cast<const unsigned char *>(header.constData()) + 16);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) {
        count.exact = false;
        return count;
    }
    // Page numbers start at 1, and a partial page at the file's end is not counted.
    const std::uint64_t pageCount = std::uint64_t(file.size()) / pageSize;

    std::vector<std::uint32_t> pending{rootPage};
    std::set<std::uint32_t> seen;
    while (!pending.empty()) {
        const std::uint32_t page = pending.back();
        pending.pop_back();
        // The seen set also stops a damaged tree whose pointers form a loop from being walked
        // forever.
        if (page == 0 || page > pageCount || !seen.insert(page).second) {
            count.exact = false; // a pointer out of the file, or a page reached twice
            continue;
        }
        if (!file.seek(qint64(page - 1) * pageSize)) {
            count.exact = false;
            continue;
        }
        const QByteArray bytes = file.read(pageSize);
        if (bytes.size() != qint64(pageSize)) {
            count.exact = false;
            continue;
        }
        const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
        // Page 1 starts with the 100-byte file header, so its b-tree header lies at offset 100.
        const std::uint32_t at = page == 1 ? kFileHeaderSize : 0;
        const std::uint32_t cells = be16(data + at + 3);
        // A leaf header is 8 bytes and each cell pointer is 2, so a 4096-byte page other than page
        // 1 can hold at most 2044 cells; a larger count means the header is damaged.
        if (data[at] == kLeafTablePage && cells <= (pageSize - at - 8) / 2) {
            count.rows += cells;
        } else if (data[at] == kInteriorTablePage && cells <= (pageSize - at - 12) / 2) {
            pending.push_back(be32(data + at + 8)); // the right-most child
            for (std::uint32_t cell = 0; cell < cells; ++cell) {
                // Each interior cell starts with its 4-byte left child page number.
                const std::uint32_t offset = be16(data + at + 12 + 2 * cell);
                if (offset + 4 > pageSize)
                    count.exact = false;
                else
                    pending.push_back(be32(data + offset));
            }
        } else {
            count.exact = false; // the page's header itself is damaged
        }
    }
    return count;
}

} // namespace tv::quenor
