#pragma once
// The outputs of a PrintJob (PageSurface.h): a paged device (printer or PDF), a PDF file, the
// preview's page pictures; and the PDF file written when no printer is installed (its name and the
// files it replaces: PdfFiles.h).
//
// Every output draws A4 portrait pages. Copies: a device that makes copies itself receives one
// copy and the count; any other device receives the document drawn `copies` times in a row.

#include "platform/PageSurface.h"
#include "platform/PdfFiles.h"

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
// replaces an older one of the same name). Copies are repeated pages. The file carries the job's
// stamp (pdfStamp, PdfFiles.h).
PrintResult writePdf(const QString &path, const PrintJob &job);

// Writes the job as the PDF file pdfFileFor gives, then removes the files that show it as it was
// under another name (removeEarlierPdfFiles, told in PrintResult::leftBehind when they stay).
PrintResult printToPdfFolder(const QString &folder, const PrintJob &job);

// Draws one copy of the job on page pictures of the A4 page at `dpi` dots per inch, each filled
// with `background` first (the preview's pictures: RGB(255, 255, 235) at 96 dpi). The pictures are
// not "printer" surfaces.
QList<QImage> renderImagePages(const PrintJob &job, double dpi, const QColor &background);

// The printer service of the running program: the system's default printer (the first installed
// one when none is the default) through QPrinter; with no printer installed, a PDF file in the
// folder given to print() (printToPdfFolder).
PrinterService &qtPrinterService();

} // namespace tv::platform
