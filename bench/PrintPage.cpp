// Time to draw one payslip page: on the preview's picture (A4 at screen resolution) and into a
// PDF file (the printer's path). Run by hand: bench_PrintPage [iterations [file.pdf [queue]]]
// With a file, the page is also written there; with "queue", it is also sent to the system's
// default printer through the program's own printer service.
#include "tavelin/print/PayslipPage.h"
#include "tests/print/SamplePayslip.h"

#include "platform/PrintOutput.h"
#include "platform/Services.h"
#include "platform/TwipsPainter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace tv::tavelin;

namespace {

// The sample payslip with every contribution line filled.
PayslipPage samplePage() {
    PayslipPage b = sample::mars2004();
    for (std::size_t i = 0; i < 14; ++i) {
        b.TxtP[i] = "1,00";
        b.LblP[i] = "16,11";
        b.TxtS[i] = "1,00";
        b.LblS[i] = "16,11";
    }
    return b;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const PayslipPage page = samplePage();
    const tv::platform::PrintJob job = payslipJob(page);
    QTemporaryDir dir;

    // The first drawing loads the fonts: timed apart.
    QElapsedTimer first;
    first.start();
    tv::platform::renderImagePages(job, 96, QColor(255, 255, 235));
    const double firstMs = first.nsecsElapsed() / 1e6;

    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        tv::platform::renderImagePages(job, 96, QColor(255, 255, 235));
    const double pictureMs = t.nsecsElapsed() / 1e6 / n;

    t.restart();
    for (int i = 0; i < n; ++i)
        tv::platform::writePdf(dir.filePath("page.pdf"), job);
    const double pdfMs = t.nsecsElapsed() / 1e6 / n;

    if (argc > 2)
        tv::platform::writePdf(QString::fromLocal8Bit(argv[2]), job);
    if (argc > 3 && QByteArray(argv[3]) == "queue") {
        const auto r = tv::platform::qtPrinterService().print(job, dir.path());
        std::printf("printer service: printed=%d pdf=%d device=%s %s\n", r.printed, r.pdf,
                    r.device.toLocal8Bit().constData(), r.error.toLocal8Bit().constData());
    }
    std::printf("first drawing (fonts loaded): %.1f ms\n", firstMs);
    std::printf("preview picture, one page:    %.1f ms (mean of %d)\n", pictureMs, n);
    std::printf("PDF file, one page:           %.1f ms (mean of %d)\n", pdfMs, n);
    return 0;
}
