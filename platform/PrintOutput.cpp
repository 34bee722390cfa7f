/*
 * Turns a PrintJob into printed output, a PDF file or page pictures. QtPrinter sends the job to
 * the default printer, or to the first installed one, and writes a PDF in the given folder when
 * there is none. renderJob drives any paged device through a PagedSurface. writePdf uses renderJob
 * on a QPdfWriter inside a QSaveFile, so a file appears only once it has been drawn completely.
 * renderImagePages draws on an ImageSurface, which makes one QImage per page. Copies are made in
 * one of two ways: the printer makes them itself, or renderJob draws the document again from a new
 * page for each copy.
 */
#include "platform/PrintOutput.h"

#include "platform/EngineError.h"
#include "platform/Services.h"

#include <QDir>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tv::platform {

namespace {

// A twip is 1/20 point, so there are 1440 per inch.
constexpr double kTwipsPerInch = 1440.0;

// Rounds to the nearest twip. For example, 210 mm is 8.2677 in, times 1440 gives 11905.5, which
// rounds to 11906 (kA4WidthTwips).
int inchesToTwips(double inches) {
    return static_cast<int>(std::lround(inches * kTwipsPerInch));
}

// A printer or a PDF writer: the page layout of the device gives the geometry.
class PagedSurface final : public PageSurface {
public:
    // Holds references only: the device and a painter already begun on it must outlive the
    // surface.
    PagedSurface(QPagedPaintDevice &device, QPainter &painter) : m_device(device), m_painter(painter) {}

    QPainter &painter() override { return m_painter; }
    double dpiX() const override { return m_device.logicalDpiX(); }
    double dpiY() const override { return m_device.logicalDpiY(); }
    // The full page width, margins included. The scale sizes below use the paint rect, so a
    // printer with hardware margins reports a smaller drawable area than widthTwips.
    int widthTwips() const override { return inchesToTwips(m_device.pageLayout().fullRect(QPageLayout::Inch).width()); }
    int scaleWidthTwips() const override {
        return inchesToTwips(m_device.pageLayout().paintRect(QPageLayout::Inch).width());
    }
    int scaleHeightTwips() const override {
        return inchesToTwips(m_device.pageLayout().paintRect(QPageLayout::Inch).height());
    }
    bool isPrinter() const override { return true; }
    // The count grows only when the device really opened a new page; on failure it stays as it
    // was.
    bool newPage() override {
        if (!m_device.newPage())
            return false;
        ++m_pages;
        return true;
    }
    int pageCount() const override { return m_pages; }

private:
    QPagedPaintDevice &m_device;
    QPainter &m_painter;
    // Starts at 1 because the first page exists as soon as the painter has begun.
    int m_pages = 1;
};

// Page pictures of the A4 page, drawn one after the other.
class ImageSurface final : public PageSurface {
public:
    // Starts the first page at once, so painter() is usable as soon as the surface exists.
    ImageSurface(double dpi, const QColor &background) : m_dpi(dpi), m_background(background) { start(); }

    QPainter &painter() override { return *m_painter; }
    double dpiX() const override { return m_dpi; }
    double dpiY() const override { return m_dpi; }
    int widthTwips() const override { return kA4WidthTwips; }
    int scaleWidthTwips() const override { return kA4WidthTwips; }
    int scaleHeightTwips() const override { return kA4HeightTwips; }
    bool isPrinter() const override { return false; }
    bool newPage() override {
        finishPage();
        start();
        return true;
    }
    // The finished pages plus the one being drawn.
    int pageCount() const override { return static_cast<int>(m_done.size()) + 1; }

    // Closes the page in progress and returns every page in order; after this no page is in
    // progress.
    QList<QImage> finish() {
        finishPage();
        return m_done;
    }

private:
    void start() {
        // At 96 dpi: 11906 × 96 / 1440 = 793.7 → 794 px wide, and 16838 × 96 / 1440 = 1122.5 →
        // 1123 px high.
        const int w = static_cast<int>(std::lround(kA4WidthTwips * m_dpi / kTwipsPerInch));
        const int h = static_cast<int>(std::lround(kA4HeightTwips * m_dpi / kTwipsPerInch));
        m_current = QImage(w, h, QImage::Format_RGB32);
        // The picture keeps its resolution in dots per metre: 96 / 0.0254 = 3779.5 → 3780.
        const int dotsPerMeter = static_cast<int>(std::lround(m_dpi / 0.0254));
        m_current.setDotsPerMeterX(dotsPerMeter);
        m_current.setDotsPerMeterY(dotsPerMeter);
        m_current.fill(m_background);
        m_painter = std::make_unique<QPainter>(&m_current);
        m_painter->setRenderHint(QPainter::Antialiasing);
        m_painter->setRenderHint(QPainter::TextAntialiasing);
    }
    void finishPage() {
        // Without a painter there is no page in progress, so a second call adds nothing.
        if (!m_painter)
            return;
        // The painter is ended before the picture is kept, so the stored page holds everything
        // drawn on it.
        m_painter->end();
        m_painter.reset();
        m_done.append(m_current);
        m_current = QImage();
    }

    double m_dpi;
    QColor m_background;
    QImage m_current;
    std::unique_ptr<QPainter> m_painter;
    QList<QImage> m_done;
};

class QtPrinter final : public PrinterService {
public:
    PrintResult print(const PrintJob &job, const QString &pdfFolder) override {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        // No default printer: the first installed printer is used instead.
        if (info.isNull()) {
            const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
            if (!installed.isEmpty())
                info = installed.first();
        }
        // With no printer at all, the job goes to a PDF file in pdfFolder.
        if (info.isNull())
            return printToPdfFolder(pdfFolder, job);

        PrintResult result;
        result.device = info.printerName();
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(job.documentName);
        printer.setFullPage(false);
        // The smallest margins the printer allows: the drawable area is what it can print.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                          QPageLayout::Millimeter));
        // A count of zero or below is printed once.
        const int copies = std::max(1, job.copies);
        printer.setCopyCount(copies);
        // The printer makes the copies only if it supports them and reads back the requested
        // count. Otherwise the count is set back to 1 and the document is drawn `copies` times, so
        // the printer does not multiply pages already repeated. For example, 3 copies on a driver
        // without copy support gives a count of 1 and three drawn copies.
        const bool deviceCopies = copies > 1 && printer.supportsMultipleCopies() && printer.copyCount() == copies;
        if (!deviceCopies)
            printer.setCopyCount(1);
        result.pages = renderJob(printer, job, deviceCopies);
        // Nothing drawn, or a printer reporting an error, counts as a failed print.
        if (result.pages == 0 || printer.printerState() == QPrinter::Error) {
            result.error = QString::fromUtf8("L'impression sur l'imprimante « %1 » a échoué :\n"
                                             "le document n'a pas pu lui être envoyé.")
                               .arg(result.device);
            return result;
        }
        result.printed = true;
        return result;
    }
};

} // namespace

int renderJob(QPagedPaintDevice &device, const PrintJob &job, bool deviceMakesCopies) {
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    PagedSurface surface(device, painter);
    // For example, 3 copies without device copies: the job is drawn three times, with a new page
    // before the second and the third.
    const int copies = deviceMakesCopies ? 1 : std::max(1, job.copies);
    for (int copy = 0; copy < copies; ++copy) {
        // If the device cannot open a page, no further copies are drawn; the pages drawn so far
        // are still counted.
        if (copy > 0 && !surface.newPage())
            break;
        if (job.render)
            job.render(surface);
    }
    const int pages = surface.pageCount();
    // Ending the painter is what completes the output, so a failed end returns 0 even if pages
    // were drawn.
    return painter.end() ? pages : 0;
}

PrintResult writePdf(const QString &path, const PrintJob &job) {
    PrintResult result;
    result.pdf = true;
    result.device = QDir::toNativeSeparators(path);
    const QString failure = QString::fromUtf8("Impossible d'écrire le fichier « %1 » :\n%2");
    // QSaveFile writes elsewhere and replaces `path` only on commit, so an older file of that name
    // survives a failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = failure.arg(result.device, fileErrorText(file));
        return result;
    }
    {
        QPdfWriter writer(&file);
        // The painter works at 1200 dots per inch, which is the dpi the PagedSurface reports.
        writer.setResolution(1200);
        writer.setTitle(job.documentName);
        writer.setCreator(QStringLiteral("Tavelin"));
        writer.setDocumentXmpMetadata(pdfMetadata(job));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        result.pages = renderJob(writer, job, false);
    }
    if (result.pages == 0) {
        // Discards what was written and leaves any existing file untouched.
        file.cancelWriting();
        result.error = failure.arg(result.device, QString::fromUtf8("le document n'a pas pu être dessiné."));
        return result;
    }
    if (!file.commit()) {
        result.error = failure.arg(result.device, fileErrorText(file));
        // Nothing was saved, so no pages are reported.
        result.pages = 0;
        return result;
    }
    result.printed = true;
    return result;
}

// Earlier files are removed only after the new file was committed, so a failed write never costs
// the previous ones.
PrintResult printToPdfFolder(const QString &folder, const PrintJob &job) {
    const QString path = pdfFileFor(folder, job);
    PrintResult result = writePdf(path, job);
    if (result.printed)
        result.leftBehind = removeEarlierPdfFiles(folder, job, path);
    return result;
}

// Draws one copy whatever job.copies says.
QList<QImage> renderImagePages(const PrintJob &job, double dpi, const QColor &background) {
    ImageSurface surface(dpi, background);
    if (job.render)
        job.render(surface);
    return surface.finish();
}

PrinterService &qtPrinterService() {
    // Created on first call and shared by every later call.
    static QtPrinter printer;
    return printer;
}

} // namespace tv::platform
