#pragma once
// The outputs of a PrintJob (PageSurface.h): a paged device (printer or PDF), a PDF file, the
// preview's page pictures; and the name of the PDF file written when no printer is installed.
//
// Every output draws A4 portrait pages. Copies: a device that makes copies itself receives one
// copy and the count; any other device receives the document drawn `copies` times in a row.

#include "platform/PageSurface.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

class QPagedPaintDevice;

namespace tv::platform {

class PrinterService;

// A4 in twips: 210 x 297 mm.
inline constexpr int kA4WidthTwips = 11906;
inline constexpr int kA4HeightTwips = 16838;

// Draws the job on a paged device whose page size and margins are set. With deviceMakesCopies the
// job is drawn once (the device repeats it); otherwise it is drawn job.copies times, each copy
// from a new page. Returns the pages drawn, 0 when the painter could not start on the device.
int renderJob(QPagedPaintDevice &device, const PrintJob &job, bool deviceMakesCopies);

// Writes the job as a PDF file of A4 pages without margins (the file is complete before it
// replaces an older one of the same name). Copies are repeated pages.
PrintResult writePdf(const QString &path, const PrintJob &job);

// The PDF file a job goes to when no printer is installed: `folder`/<document name>.pdf, the
// characters a file name cannot hold ( / \ : * ? " < > | and control characters) replaced by "_".
QString pdfPathFor(const QString &folder, const QString &documentName);

// Draws one copy of the job on page pictures of the A4 page at `dpi` dots per inch, each filled
// with `background` first (the preview's pictures: RGB(255, 255, 235) at 96 dpi). The pictures are
// not "printer" surfaces.
QList<QImage> renderImagePages(const PrintJob &job, double dpi, const QColor &background);

// The printer service of the running program: the system's default printer (the first installed
// one when none is the default) through QPrinter; with no printer installed, a PDF file in the
// folder given to print(), named after the document.
PrinterService &qtPrinterService();

} // namespace tv::platform
