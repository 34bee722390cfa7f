#pragma once
// Reading a PDF file in a test through poppler's tools: its text as pdftotext lays it out, its page
// count, and a page as a picture.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

namespace tv::test {

// The text of the PDF (pdftotext -layout: columns kept as blanks; pages separated by a form feed).
// "" when the file can't be read.
QString pdfText(const QString &pdfPath);
// A word of a page and its box, in points from the page's top-left corner (pdftotext -bbox).
struct PdfWord {
    QString text;
    QRectF box;
};
// The words of one page (1 = first), in reading order; empty when the file can't be read.
QList<PdfWord> pdfWords(const QString &pdfPath, int page);
// Number of pages (pdfinfo); 0 when the file can't be read.
int pdfPageCount(const QString &pdfPath);
// One page (1 = first) as a picture at `dpi` (pdftoppm); a null image when it can't be made.
QImage pdfPageImage(const QString &pdfPath, int page, int dpi);

} // namespace tv::test
