#include "platform/PrintOutput.h"

#include "platform/EngineError.h"
#include "platform/Services.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

constexpr double kTwipsPerInch = 1440.0;

// Where a PDF file of ours keeps the key of its document: an element of its XMP metadata.
constexpr const char *kKeyStart = "<tavelin:Document>";
constexpr const char *kKeyEnd = "</tavelin:Document>";
// A PDF file larger than this is none of ours.
constexpr qint64 kLargestKeyedPdf = 64 * 1024 * 1024;

// The digest of a job's document key, as its file carries it.
QString keyDigest(const PrintJob &job) {
    const QString key = job.documentKey.isEmpty() ? job.documentName : job.documentKey;
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The XMP metadata of a job's PDF file: its title, the program, its document key.
QByteArray xmpMetadata(const PrintJob &job) {
    return QByteArrayLiteral("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                             "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                             "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                             "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                             "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:tavelin=\"urn:tavelin:document\">\n"
                             "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">") +
           job.documentName.toHtmlEscaped().toUtf8() +
           QByteArrayLiteral("</rdf:li></rdf:Alt></dc:title>\n"
                             "<xmp:CreatorTool>Tavelin</xmp:CreatorTool>\n") +
           kKeyStart + keyDigest(job).toLatin1() + kKeyEnd +
           QByteArrayLiteral("\n</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
}

int inchesToTwips(double inches) {
    return static_cast<int>(std::lround(inches * kTwipsPerInch));
}

// A printer or a PDF writer: the page layout of the device gives the geometry.
class PagedSurface final : public PageSurface {
public:
    PagedSurface(QPagedPaintDevice &device, QPainter &painter) : m_device(device), m_painter(painter) {}

    QPainter &painter() override { return m_painter; }
    double dpiX() const override { return m_device.logicalDpiX(); }
    double dpiY() const override { return m_device.logicalDpiY(); }
    int widthTwips() const override { return inchesToTwips(m_device.pageLayout().fullRect(QPageLayout::Inch).width()); }
    int scaleWidthTwips() const override {
        return inchesToTwips(m_device.pageLayout().paintRect(QPageLayout::Inch).width());
    }
    int scaleHeightTwips() const override {
        return inchesToTwips(m_device.pageLayout().paintRect(QPageLayout::Inch).height());
    }
    bool isPrinter() const override { return true; }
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
    int m_pages = 1;
};

// Page pictures of the A4 page, drawn one after the other.
class ImageSurface final : public PageSurface {
public:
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
    int pageCount() const override { return static_cast<int>(m_done.size()) + 1; }

    QList<QImage> finish() {
        finishPage();
        return m_done;
    }

private:
    void start() {
        const int w = static_cast<int>(std::lround(kA4WidthTwips * m_dpi / kTwipsPerInch));
        const int h = static_cast<int>(std::lround(kA4HeightTwips * m_dpi / kTwipsPerInch));
        m_current = QImage(w, h, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(m_dpi / 0.0254));
        m_current.setDotsPerMeterX(dotsPerMeter);
        m_current.setDotsPerMeterY(dotsPerMeter);
        m_current.fill(m_background);
        m_painter = std::make_unique<QPainter>(&m_current);
        m_painter->setRenderHint(QPainter::Antialiasing);
        m_painter->setRenderHint(QPainter::TextAntialiasing);
    }
    void finishPage() {
        if (!m_painter)
            return;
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
        if (info.isNull()) {
            const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
            if (!installed.isEmpty())
                info = installed.first();
        }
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
        const int copies = std::max(1, job.copies);
        printer.setCopyCount(copies);
        const bool deviceCopies = copies > 1 && printer.supportsMultipleCopies() && printer.copyCount() == copies;
        if (!deviceCopies)
            printer.setCopyCount(1);
        result.pages = renderJob(printer, job, deviceCopies);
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
    const int copies = deviceMakesCopies ? 1 : std::max(1, job.copies);
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0 && !surface.newPage())
            break;
        if (job.render)
            job.render(surface);
    }
    const int pages = surface.pageCount();
    return painter.end() ? pages : 0;
}

PrintResult writePdf(const QString &path, const PrintJob &job) {
    PrintResult result;
    result.pdf = true;
    result.device = QDir::toNativeSeparators(path);
    const QString failure = QString::fromUtf8("Impossible d'écrire le fichier « %1 » :\n%2");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = failure.arg(result.device, fileErrorText(file));
        return result;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(job.documentName);
        writer.setCreator(QStringLiteral("Tavelin"));
        writer.setDocumentXmpMetadata(xmpMetadata(job));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        result.pages = renderJob(writer, job, false);
    }
    if (result.pages == 0) {
        file.cancelWriting();
        result.error = failure.arg(result.device, QString::fromUtf8("le document n'a pas pu être dessiné."));
        return result;
    }
    if (!file.commit()) {
        result.error = failure.arg(result.device, fileErrorText(file));
        result.pages = 0;
        return result;
    }
    result.printed = true;
    return result;
}

QString pdfPathFor(const QString &folder, const QString &documentName) {
    QString name = documentName.trimmed();
    for (QChar &c : name) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("Document"));
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

QString pdfDocumentKey(const QString &path) {
    QFile file(path);
    if (file.size() > kLargestKeyedPdf || !file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray content = file.readAll();
    const qsizetype start = content.indexOf(kKeyStart);
    if (start < 0)
        return QString();
    const qsizetype from = start + qsizetype(qstrlen(kKeyStart));
    const qsizetype end = content.indexOf(kKeyEnd, from);
    return end < 0 ? QString() : QString::fromLatin1(content.mid(from, end - from));
}

QString pdfFileFor(const QString &folder, const PrintJob &job) {
    const QString digest = keyDigest(job);
    // A name whose file is missing, or holds this same document.
    const auto available = [&](const QString &path) {
        const QFileInfo file(path);
        return !file.exists() || (file.isFile() && pdfDocumentKey(path) == digest);
    };
    QStringList names{job.documentName};
    names << job.otherFileNames;
    for (const QString &name : std::as_const(names))
        if (const QString path = pdfPathFor(folder, name); available(path))
            return path;
    for (int n = 2;; ++n)
        if (const QString path = pdfPathFor(folder, QStringLiteral("%1 (%2)").arg(job.documentName).arg(n));
            available(path))
            return path;
}

PrintResult printToPdfFolder(const QString &folder, const PrintJob &job) {
    return writePdf(pdfFileFor(folder, job), job);
}

QList<QImage> renderImagePages(const PrintJob &job, double dpi, const QColor &background) {
    ImageSurface surface(dpi, background);
    if (job.render)
        job.render(surface);
    return surface.finish();
}

PrinterService &qtPrinterService() {
    static QtPrinter printer;
    return printer;
}

} // namespace tv::platform
