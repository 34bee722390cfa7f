#pragma once
// The print model of the printed pages, in twips, on a PageSurface.
//
// Positions are twips; x is counted from the scale's left (setScaleLeft(-400) puts x = 0 400 twips
// right of the drawable area's left edge), y from the top of the drawable area. Text is written at
// the print position (currentX, currentY) in the current font:
//   - print(text) writes the text and stays on the line: x moves right by the text's width;
//   - endLine() ends the line: y moves down by one line height of the current font and x returns
//     to 0 (an endLine on an empty line makes a blank line);
//   - printLine(text) is print(text) then endLine();
//   - column(n) places the next item at x = (n - 1) x the average character width of the current
//     font (Tab columns); when x is already past that column the item goes to column n of the
//     next line;
//   - a line break inside a text ("\r\n", "\r" or "\n", as a user's multi-line text holds it) ends the
//     line there.
// Fonts are design faces mapped to installed ones (Arial -> Liberation Sans, Times New Roman ->
// Liberation Serif, others -> DejaVu Sans), same character widths. Each font setting keeps its
// value until it is set again.
//
// Lines and boxes: line() draws a straight line in the current draw width (device pixels), box()
// fills a rectangle; neither moves the print position.
//
// Pages: with a bottom margin set (setPageBreakMargin), a text line that would end below the
// drawable height less that margin goes to a new page (the surface's newPage), the same margin
// below its top, x kept.
//
// Measuring: while setMeasuring(true) is in force nothing is drawn and no page starts, but the
// print position moves as it would, so that a part of a page can be measured before it is drawn
// (to keep it whole on one page).

#include <QColor>
#include <QFont>
#include <QString>

#include <algorithm>

namespace tv::platform {

class PageSurface;

class TwipsPainter {
public:
    explicit TwipsPainter(PageSurface &surface);

    PageSurface &surface() { return m_surface; }

    // --- Scale ----------------------------------------------------------------------------------
    void setScaleLeft(double twips) { m_scaleLeft = twips; }
    double scaleLeft() const { return m_scaleLeft; }
    // Drawable width and height (ScaleWidth, ScaleHeight), and the page's outer width (Width).
    double scaleWidth() const;
    double scaleHeight() const;
    double width() const;
    bool isPrinter() const;

    // --- Font and pen ---------------------------------------------------------------------------
    void setFontName(const QString &designFace);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    bool fontBold() const { return m_bold; }
    bool fontItalic() const { return m_italic; }
    bool fontUnderline() const { return m_underline; }
    double fontSize() const { return m_points; }
    // The installed font standing for the current design font.
    QFont currentFont() const;
    // Width of drawn lines in device pixels (1 or more).
    void setDrawWidth(int pixels);
    int drawWidth() const { return m_drawWidth; }

    // --- Print position -------------------------------------------------------------------------
    double currentX = 0;
    double currentY = 0;

    // --- Measures, in twips, in the current font ------------------------------------------------
    // Width of a text; for a text holding carriage returns, that of its widest line.
    double textWidth(const QString &text) const;
    // Height of one printed line.
    double lineHeight() const;
    // Width of one Tab column: the average character width of the font (the weighted average of
    // the lower-case letters and the blank, which for Arial and its stand-in is 0,441 em).
    double columnWidth() const;

    // --- Print model ----------------------------------------------------------------------------
    void print(const QString &text);
    void endLine();
    void printLine(const QString &text);
    void column(int n);

    // --- Drawing --------------------------------------------------------------------------------
    void line(double x1, double y1, double x2, double y2, const QColor &colour);
    void box(double x1, double y1, double x2, double y2, const QColor &colour);

    // --- Pages ----------------------------------------------------------------------------------
    // Bottom margin in twips below which no text line is written (a new page starts); negative
    // (the default): no automatic page.
    void setPageBreakMargin(double twips) { m_breakMargin = twips; }
    double pageBreakMargin() const { return m_breakMargin; }
    // True when a part reaching down to `bottom` (twips) ends above the bottom margin; always true
    // without a margin.
    bool fitsOnPage(double bottom) const { return m_breakMargin < 0 || bottom <= scaleHeight() - m_breakMargin; }
    // Height a part may have to fit on a page between the two margins (the drawable height without
    // a margin).
    double pageRoom() const { return scaleHeight() - 2 * std::max(0.0, m_breakMargin); }
    // Starts a new page: the position goes to (0, 0). false when the device refused.
    bool newPage();
    int pageCount() const;

    // --- Measuring ------------------------------------------------------------------------------
    void setMeasuring(bool on) { m_measuring = on; }
    bool measuring() const { return m_measuring; }

private:
    double toDeviceX(double x) const;
    double toDeviceY(double y) const;
    void breakPageIfFull();
    void writeSegment(const QString &text);

    PageSurface &m_surface;
    double m_scaleLeft = 0;
    QString m_face = QStringLiteral("Arial");
    double m_points = 10;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    int m_drawWidth = 1;
    double m_breakMargin = -1;
    bool m_measuring = false;
};

} // namespace tv::platform
