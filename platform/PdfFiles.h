#pragma once
// The PDF files a print leaves in a folder when no printer is installed: one per document, named
// after it, each carrying a stamp that tells whose it is, so that a print replaces the files of its
// own document only, and removes those that show it as it no longer is.
//
// The stamp, in the file's XMP metadata: a digest of the job's documentKey (of its name when it has
// none); a digest of that key with its documentRecord, the stored record it was printed from; a
// digest of that key with its documentPerson. Files of older prints carry the key alone (their key
// named their record), another program's files none: such a file is this document's only when one of
// its olderKeys proves it, and is never removed otherwise.

#include "platform/PageSurface.h"

#include <QByteArray>
#include <QString>

namespace tv::platform {

// The file of a name in `folder`: `folder`/<name>.pdf, the characters a file name cannot hold
// ( / \ : * ? " < > | and control characters) replaced by "_".
QString pdfPathFor(const QString &folder, const QString &documentName);

// What a PDF file carries: the digests of its key, of its record and of its person ("" for those the
// job had none of). All "" for a file that carries none (another program's) or cannot be read.
struct PdfStamp {
    QString document;
    QString record;
    QString person;
};
PdfStamp pdfStamp(const QString &path);
// The first of them alone.
QString pdfDocumentKey(const QString &path);

// The XMP metadata of the job's PDF file: its title, the program, its stamp.
QByteArray pdfMetadata(const PrintJob &job);

// The PDF file a job goes to: the first of its names (documentName, then otherFileNames, then
// documentName numbered "(2)", "(3)" ...) whose file in `folder` is missing or is this document's
// own:
// - a file of this very record (under its key, or one of its olderKeys), made for no other person;
// - a file of its key made for no other person, unless it carries a record of otherRecords (another
//   document of that key, there at the same time) or those records could not be told
//   (otherRecordsKnown false).
// Any other file (another document's, another program's, a folder) is never replaced.
QString pdfFileFor(const QString &folder, const PrintJob &job);

// Once the job's file `written` is complete: removes the other files in `folder` that are this
// document's own under its names (numbered ones included), and the files of its record under the
// names of its formerDocuments. What could not be removed, and why, in French ("" when nothing).
QString removeEarlierPdfFiles(const QString &folder, const PrintJob &job, const QString &written);

} // namespace tv::platform
