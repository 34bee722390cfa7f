// Time to draw one payslip page: on the preview's picture (A4 at screen resolution) and into a
// PDF file (the printer's path). Run by hand: bench_PrintPage [iterations [file.pdf [queue]]]
// With a file, the page is also written there; with "queue", it is also sent to the system's
// default printer through the program's own printer service.
#include "tavelin/print/PayslipPage.h"

#include "platform/PrintOutput.h"
#include "platform/Services.h"
#include "platform/TwipsPainter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace tv::tavelin;

namespace {

PayslipPage samplePage() {
    PayslipPage b;
    b.MoisBulletin = "MARS";
    b.AnneeBulletin = "2004";
    b.NomEmployeur = "LEBLANC Anne  -  12 rue Haute 75001 Paris";
    b.Siret = "123 456 789 00012";
    b.NumUrssaf = "750 1234567";
    b.CodeApe = "950Z";
    b.TxtHeure = "151,67";
    b.TxtPrix = "10";
    b.TxtHeureS = "4";
    b.TxtPrixS = "11,00";
    b.TxtAnciennete = "3";
    b.LblMontant = "1516,70";
    b.LblMontantHS = "44,00";
    b.LblMontAnc = "46,82";
    b.LblMontantConges = "0,00";
    b.LblIndDiv = "3,00";
    b.LblSalBrut = "1610,52";
    b.LblBaseCSG = "1562,20";
    b.LblBaseRet = "1610,52";
    for (std::size_t i = 0; i < 14; ++i) {
        b.Lbl[i] = QStringLiteral("Ligne %1").arg(i);
        b.TxtP[i] = "1,00";
        b.LblP[i] = "16,11";
        b.TxtS[i] = "1,00";
        b.LblS[i] = "16,11";
    }
    b.Lbl[14] = QString::fromUtf8("Prélèvement fixe (à nommer)");
    b.LblRetP = "225,54";
    b.LblRetS = "350,52";
    b.NomSalarie = "DUPONT";
    b.PrenomSalarie = "Marie";
    b.AdresseSalarie = "3 rue des Lilas\r\n75000 Paris";
    b.NumSecu = "2 75 03 75 001 002";
    b.SecteurActivite = QString::fromUtf8("Ménage");
    b.CoefSalarie = "120";
    b.TexteCommentaire = "#Prime de fin de trimestre$Merci";
    return b;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const PayslipPage page = samplePage();
    tv::platform::PrintJob job;
    job.documentName = page.documentName();
    job.render = [&page](tv::platform::PageSurface &s) {
        tv::platform::TwipsPainter p(s);
        drawPayslipPage(p, page);
    };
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
