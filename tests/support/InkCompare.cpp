/*
 * Turns both pictures into grey levels once, then walks them in square cells and checks each cell
 * in both directions. A dark pixel of one picture is covered when the other picture has ink in the
 * 3×3 block around it. Cells at the right and bottom edges are cut to the picture.
 */
#include "support/InkCompare.h"

#include <vector>

namespace tv::test {

namespace {

constexpr int kDark = 128;
constexpr int kInk = 224;
// A cell with fewer than 12 dark pixels in the picture being checked never counts as differing, so
// a few specks alone do not make a difference.
constexpr int kMinDarkPixels = 12;

struct Grey {
    // `level` is sized from w and h in the initialiser list, which works only because w and h are
    // declared before it.
    explicit Grey(const QImage &image) : w(image.width()), h(image.height()), level(std::size_t(w) * h) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            for (int x = 0; x < w; ++x)
                level[std::size_t(y) * w + x] = qGray(line[x]);
        }
    }
    int at(int x, int y) const { return level[std::size_t(y) * w + x]; }
    bool inkNear(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && at(nx, ny) < kInk)
                    return true;
            }
        return false;
    }
    int w, h;
    std::vector<int> level;
};

// True when more than a tenth of the dark pixels of `from` in the cell have no ink of `to` near.
bool uncovered(const Grey &from, const Grey &to, const QRect &cell) {
    int dark = 0, alone = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (from.at(x, y) < kDark) {
                ++dark;
                if (!to.inkNear(x, y))
                    ++alone;
            }
    // With 40 dark pixels and 5 alone, 50 > 40, so the cell differs; with 4 alone, 40 > 40 fails
    // and it does not.
    return dark >= kMinDarkPixels && alone * 10 > dark;
}

} // namespace

QList<QRect> inkDifferences(const QImage &a, const QImage &b, int cellSize) {
    if (a.size() != b.size() || a.isNull())
        return {QRect(QPoint(0, 0), a.size().expandedTo(b.size()))};
    const Grey ga(a), gb(b);
    QList<QRect> cells;
    for (int y = 0; y < ga.h; y += cellSize)
        for (int x = 0; x < ga.w; x += cellSize) {
            const QRect cell = QRect(x, y, cellSize, cellSize).intersected(QRect(0, 0, ga.w, ga.h));
            if (uncovered(ga, gb, cell) || uncovered(gb, ga, cell))
                cells.append(cell);
        }
    return cells;
}

} // namespace tv::test
