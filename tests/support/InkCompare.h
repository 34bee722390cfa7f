#pragma once
// Compares two pictures of one printed page drawn on different devices (the preview's picture and
// the PDF page rasterised at the same resolution), for a difference a reader would see: a text or
// line missing, added or moved. Paper colour, grey levels, smoothing and line widths of a pixel or
// so are not differences.
//
// The pictures are cut into square cells. In a cell, every dark pixel (grey level below 128) of one
// picture must have some ink (below 224) of the other picture within one pixel; a cell where more
// than a tenth of the dark pixels of either picture have none differs. A block of text moved by two
// pixels (30 twips at screen resolution) makes its cells differ.

#include <QImage>
#include <QList>
#include <QRect>

namespace tv::test {

// The cells (in pixels) where the two pictures differ; the whole picture when their sizes differ.
QList<QRect> inkDifferences(const QImage &a, const QImage &b, int cellSize = 24);

} // namespace tv::test
