#include "platform/PdfFiles.h"

#include "platform/EngineError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <functional>

namespace tv::platform {

namespace {

// Where a PDF file of ours keeps its stamp: elements of its XMP metadata.
struct Element {
    const char *start;
    const char *end;
};
constexpr Element kDocument{"<tavelin:Document>", "</tavelin:Document>"};
constexpr Element kRecord{"<tavelin:Record>", "</tavelin:Record>"};
constexpr Element kPerson{"<tavelin:Person>", "</tavelin:Person>"};
// A PDF file larger than this is none of ours.
constexpr qint64 kLargestStampedPdf = 64 * 1024 * 1024;

QString digest(const QString &text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The digest of a part of a document of key `key` ("" for an empty part): tied to the key, so that
// the record or person of one document can never be read as another's.
QString partDigest(const QString &key, const char *part, const QString &value) {
    return value.isEmpty() ? QString()
                           : digest(key + QLatin1Char('\n') + QLatin1String(part) + QLatin1Char('\n') + value);
}

// What the files of a document of this key, record and person carry.
PdfStamp stampOf(const QString &name, const QString &documentKey, const QString &record, const QString &person) {
    const QString key = documentKey.isEmpty() ? name : documentKey;
    return {digest(key), partDigest(key, "record", record), partDigest(key, "person", person)};
}

PdfStamp stampOf(const PrintJob &job) {
    return stampOf(job.documentName, job.documentKey, job.documentRecord, job.documentPerson);
}

// What proves a file to be a document's.
struct Proof {
    PdfStamp own;                  // what its files carry now
    QStringList otherRecords;      // the record digests of the other documents of its key
    bool otherRecordsKnown = true; // false: a file of its key is its own only when of its record
    QStringList olderKeys;         // the key digests of its record's older prints
};

QStringList digests(const QStringList &keys) {
    QStringList all;
    for (const QString &key : keys)
        all << digest(key);
    return all;
}

Proof proofOf(const PrintJob &job) {
    Proof proof{stampOf(job), {}, job.otherRecordsKnown || job.documentRecord.isEmpty(), digests(job.olderKeys)};
    for (const QString &other : job.otherRecords)
        proof.otherRecords << stampOf(job.documentName, job.documentKey, other, QString()).record;
    return proof;
}

// The proof of what this job's record was printed as before.
Proof proofOf(const PrintJob &job, const FormerDocument &former) {
    return {stampOf(former.fileNames.value(0), former.documentKey, job.documentRecord, job.documentPerson),
            {},
            false,
            digests(former.olderKeys)};
}

// A file not made for another person than the document's (either may not say).
bool samePerson(const PdfStamp &file, const Proof &proof) {
    return file.person.isEmpty() || proof.own.person.isEmpty() || file.person == proof.own.person;
}

// A file printed from this very record: under its key now, or under a key of its older prints.
bool carriesRecord(const PdfStamp &file, const Proof &proof) {
    if (file.document.isEmpty() || !samePerson(file, proof))
        return false;
    return (!proof.own.record.isEmpty() && file.document == proof.own.document && file.record == proof.own.record) ||
           proof.olderKeys.contains(file.document);
}

// A file a print of the document may replace: its record's, or one of its key that no other document
// of that key there now holds (the document printed before from a record since deleted).
bool isOwn(const PdfStamp &file, const Proof &proof) {
    return carriesRecord(file, proof) ||
           (proof.otherRecordsKnown && !file.document.isEmpty() && file.document == proof.own.document &&
            samePerson(file, proof) && !proof.otherRecords.contains(file.record));
}

// The stamp of a path that is a file; none for a missing path, a folder or anything else.
PdfStamp stampOfFile(const QString &path) {
    return QFileInfo(path).isFile() ? pdfStamp(path) : PdfStamp{};
}

// The files in `folder` under a document's names: each name, then the first one numbered "(2)",
// "(3)" ... (every such file there, whatever the gaps between the numbers).
QStringList filesNamed(const QString &folder, const QStringList &names) {
    QStringList files;
    for (const QString &name : names)
        files << pdfPathFor(folder, name);
    if (names.isEmpty())
        return files;
    const QString suffix = QStringLiteral(").pdf");
    const QStringList present = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &entry : present) {
        const qsizetype open = entry.lastIndexOf(QStringLiteral(" ("));
        if (open < 0 || !entry.endsWith(suffix))
            continue;
        bool number = false;
        const int n = entry.mid(open + 2, entry.size() - open - 2 - suffix.size()).toInt(&number);
        const QString path = QDir(folder).filePath(entry);
        if (number && n >= 2 && path == pdfPathFor(folder, QStringLiteral("%1 (%2)").arg(names.first()).arg(n)) &&
            !files.contains(path))
            files << path;
    }
    return files;
}

// Removes, but for `written`, the files under `names` that `belongs` proves to be of the document:
// those that could not be removed, and why.
QStringList removeFiles(const QString &folder, const QStringList &names, const QString &written,
                        const std::function<bool(const PdfStamp &)> &belongs) {
    QStringList left;
    for (const QString &path : filesNamed(folder, names)) {
        if (path == written || !belongs(stampOfFile(path)))
            continue;
        QFile file(path);
        if (!file.remove())
            left << QString::fromUtf8("« %1 » : %2").arg(QDir::toNativeSeparators(path), fileErrorText(file));
    }
    return left;
}

// The text between an element's tags in `content`; "" when it holds none.
QString elementIn(const QByteArray &content, const Element &element) {
    const qsizetype at = content.indexOf(element.start);
    if (at < 0)
        return QString();
    const qsizetype from = at + qsizetype(qstrlen(element.start));
    const qsizetype to = content.indexOf(element.end, from);
    return to < 0 ? QString() : QString::fromLatin1(content.mid(from, to - from));
}

QByteArray elementOf(const Element &element, const QString &value) {
    return value.isEmpty() ? QByteArray() : QByteArray(element.start) + value.toLatin1() + element.end + '\n';
}

} // namespace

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

PdfStamp pdfStamp(const QString &path) {
    QFile file(path);
    if (file.size() > kLargestStampedPdf || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    PdfStamp stamp{elementIn(content, kDocument), QString(), QString()};
    if (!stamp.document.isEmpty()) {
        stamp.record = elementIn(content, kRecord);
        stamp.person = elementIn(content, kPerson);
    }
    return stamp;
}

QString pdfDocumentKey(const QString &path) {
    return pdfStamp(path).document;
}

QByteArray pdfMetadata(const PrintJob &job) {
    const PdfStamp stamp = stampOf(job);
    return QByteArrayLiteral("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                             "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                             "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                             "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                             "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:tavelin=\"urn:tavelin:document\">\n"
                             "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">") +
           job.documentName.toHtmlEscaped().toUtf8() +
           QByteArrayLiteral("</rdf:li></rdf:Alt></dc:title>\n"
                             "<xmp:CreatorTool>Tavelin</xmp:CreatorTool>\n") +
           elementOf(kDocument, stamp.document) + elementOf(kRecord, stamp.record) + elementOf(kPerson, stamp.person) +
           QByteArrayLiteral("</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
}

QString pdfFileFor(const QString &folder, const PrintJob &job) {
    const Proof proof = proofOf(job);
    // A name whose file is missing, or is this document's own.
    const auto available = [&](const QString &path) {
        const QFileInfo file(path);
        return !file.exists() || isOwn(stampOfFile(path), proof);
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

QString removeEarlierPdfFiles(const QString &folder, const PrintJob &job, const QString &written) {
    const Proof own = proofOf(job);
    QStringList names{job.documentName};
    names << job.otherFileNames;
    QStringList left = removeFiles(folder, names, written, [&own](const PdfStamp &file) { return isOwn(file, own); });
    if (!job.documentRecord.isEmpty()) {
        for (const FormerDocument &former : job.formerDocuments) {
            const Proof proof = proofOf(job, former);
            left << removeFiles(folder, former.fileNames, written,
                                [&proof](const PdfStamp &file) { return carriesRecord(file, proof); });
        }
    }
    if (left.isEmpty())
        return QString();
    return QString::fromUtf8("Ces fichiers montrent encore ce document tel qu'il était, et n'ont pas pu être "
                             "supprimés :\n%1\n\nSupprimez-les vous-même.")
        .arg(left.join(QLatin1Char('\n')));
}

} // namespace tv::platform
