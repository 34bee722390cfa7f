#pragma once
// What a page renderer draws on: the printer, a PDF file or the preview's page pictures.
//
// A renderer is one function that draws a whole document, page after page, on a PageSurface:
//
//     tv::platform::PrintJob job;
//     job.documentName = "Bilan 2005 DUPONT Marie";
//     job.copies = 2;
//     job.render = [&](tv::platform::PageSurface &surface) {
//         tv::platform::TwipsPainter page(surface); // positions in twips, fonts, Tab columns
//         page.setScaleLeft(-400);
//         ...                                       // page.newPage() for a further page
//     };
//     tv::platform::services().printer->print(job, dataFolder);
//
// The same function serves the printer (PrinterService), a PDF file (writePdf, PrintOutput.h) and
// the preview (renderImagePages, PrintOutput.h): what the preview shows is what is printed. The
// renderer draws one copy; copies the device cannot make are drawn again as repeated pages by the
// output layer, never by the renderer.
//
// Geometry: the drawable area starts at the top-left corner of what the device can print; its size
// is scaleWidthTwips() x scaleHeightTwips(). widthTwips() is the outer width of the page (the
// paper's width), as the pages' layouts use it beside the drawable width.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

namespace tv::platform {

class PageSurface {
public:
    virtual ~PageSurface() = default;

    // The painter of the current page, in device pixels (TwipsPainter converts from twips).
    virtual QPainter &painter() = 0;
    // Device pixels per inch, horizontally and vertically.
    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;
    // Outer width of the page (the paper), in twips.
    virtual int widthTwips() const = 0;
    // Size of the drawable area, in twips.
    virtual int scaleWidthTwips() const = 0;
    virtual int scaleHeightTwips() const = 0;
    // True on a printer or a PDF file (the printed page), false on the preview's pictures.
    virtual bool isPrinter() const = 0;
    // Starts the next page; the painter then draws on it. false when the device refused.
    virtual bool newPage() = 0;
    // Pages drawn so far, the current one included.
    virtual int pageCount() const = 0;
};

// A document this job's record was printed as before, under names of its own (a payslip that was
// the ordinary payslip of its month before it became the leave payslip, or the other way round).
struct FormerDocument {
    // Its file names, in the order its prints tried them; its first name numbered "(2)", "(3)" ...
    // counts too.
    QStringList fileNames;
    // Its key then, and the whole keys of its older prints (see PrintJob).
    QString documentKey;
    QStringList olderKeys;
};

// A document to print.
struct PrintJob {
    // Names the document for the print queue and, with no printer installed, the PDF file
    // ("Bulletin DUPONT Marie MARS 2004" gives "Bulletin DUPONT Marie MARS 2004.pdf").
    QString documentName;
    // What the document is, of all those printed to the same folder (a payslip: its employee's name,
    // its month and year, the leave payslip or the ordinary one; a summary: its year and employee);
    // "" when the document's name says it. The PDF file of a document carries its key, and only a
    // print of the same key replaces it (PrintOutput.h): a document printed anew from another record
    // (a payslip deleted and made again) is printed over its own file.
    QString documentKey;
    // Whom the document is for, where the name in its key may stand for several people (a payslip's
    // employee told by the social-security number stored with it); "" when not known. A file made for
    // another person is never this document's; where either does not say, the key alone tells.
    QString documentPerson;
    // The stored record the document is printed from ("" when none), carried by its file beside the
    // key. Where the records of `otherRecords` hold documents of the same key at the same time (two
    // payslips of one month in a base of the former version), a file that carries one of them is
    // theirs, never this document's.
    QString documentRecord;
    QStringList otherRecords;
    // false when the other records of the key could not be told (the base could not be read): then
    // only a file of this very record is this document's.
    bool otherRecordsKnown = true;
    // The whole keys this same record's files carried when older prints made them (they named the
    // record in the key): such a file is this document's own.
    QStringList olderKeys;
    // Names for the PDF file, tried in turn when the file of documentName holds another document (a
    // name with what tells two employees of the same name apart); then documentName numbered "(2)",
    // "(3)" ...
    QStringList otherFileNames;
    // What this record was printed as before under other names: once this document's file is
    // written, their files that carry this record are removed (they show it as it no longer is), as
    // is any other file of this document under another of its own names.
    QList<FormerDocument> formerDocuments;
    // Copies asked for, 1 or more.
    int copies = 1;
    // Draws one copy of the document, from its first page on.
    std::function<void(PageSurface &)> render;
};

// How a print ended.
struct PrintResult {
    bool printed = false; // the document reached the printer or its PDF file was written
    bool pdf = false;     // no printer was installed: the document went to a PDF file
    QString device;       // the printer's name, or the full path of the PDF file written
    QString error;        // why nothing was printed, in French ("" when printed)
    int pages = 0;        // pages drawn, copies drawn as repeated pages included
    // Printed to a PDF file: the files of this document's record under another name that could not be
    // removed, and why, in French ("" when none were left).
    QString leftBehind;
};

} // namespace tv::platform
