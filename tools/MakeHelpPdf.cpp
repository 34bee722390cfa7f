// Prints an HTML document of the help menu into a PDF file on A4 pages: MakeHelpPdf <in.htm> <out.pdf>.
// The file is written under a temporary name and renamed into place, so a half-written document is
// never laid out.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <document.htm> <document.pdf>\n", argv[0]);
        return 2;
    }
    QFile source(QFile::decodeName(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(source.errorString()));
        return 1;
    }
    const QString target = QFile::decodeName(argv[2]);
    const QString temporary = target + QStringLiteral(".tmp");
    {
        QPdfWriter pdf(temporary);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        pdf.setTitle(QStringLiteral("Tavelin"));
        pdf.setCreator(QStringLiteral("Tavelin"));
        QTextDocument document;
        document.setHtml(QString::fromUtf8(source.readAll()));
        document.print(&pdf);
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        QFile::remove(temporary);
        return 1;
    }
    return 0;
}
