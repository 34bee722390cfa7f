/*
 * Writes and reads the one-line, comma-separated settings files. The writer collects each item as
 * text, keeps the first text it refuses, and writes the whole line in one replace. The reader
 * decodes the file as UTF-8, or as Windows-1252 when that fails. It then takes one item at a time
 * with nextItem and converts it into the target's type. The first failure sets stopped_, and after
 * that every read returns false.
 */
#include "common/SettingsLine.h"

#include "common/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <limits>

namespace tv {

namespace {

const QChar kQuote = QLatin1Char('"');

bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Characters 0x80..0x9F of Windows-1252 (0 where the code page has none); the rest is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The system converter is used when it exists. Otherwise each byte is mapped by hand: bytes
// 0x80..0x9F go through the table, where a 0 entry keeps the byte's own code, and every other byte
// keeps its own code.
QString decodeWindows1252(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1252");
    if (decoder.isValid())
        return decoder.decode(bytes);
    // Without the converter of the system, map the bytes ourselves.
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u < 0xA0)
            text.append(QChar(kCp1252High[u - 0x80] ? kCp1252High[u - 0x80] : char16_t(u)));
        else
            text.append(QChar(char16_t(u)));
    }
    return text;
}

} // namespace

bool isStorableSettingsText(const QString &text)
{
    // A quote would close a quoted item early when the line is read back.
    return !text.contains(kQuote) && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

bool settingsFileExists(const QString &filePath)
{
    return QFileInfo(filePath).isFile();
}

// ---- Writer ----

SettingsLineWriter &SettingsLineWriter::addByte(quint8 value)
{
    items_ << QString::number(value);
    return *this;
}

SettingsLineWriter &SettingsLineWriter::addInteger(qint16 value)
{
    items_ << QString::number(value);
    return *this;
}

SettingsLineWriter &SettingsLineWriter::addLong(qint32 value)
{
    items_ << QString::number(value);
    return *this;
}

SettingsLineWriter &SettingsLineWriter::addSingle(const Decimal &value)
{
    items_ << QString::fromStdString(value.toInvariantText());
    return *this;
}

SettingsLineWriter &SettingsLineWriter::addText(const QString &value)
{
    if (!isStorableSettingsText(value)) {
        // Only the first refused text is kept for writeTo's message. The item is not added, and
        // writeTo will then refuse the whole line.
        if (!refusedText_)
            refusedText_ = value;
        return *this;
    }
    items_ << kQuote + value + kQuote;
    return *this;
}

QByteArray SettingsLineWriter::line() const
{
    // E.g. items 1 and "Euros" give the bytes 1,"Euros" followed by CR LF.
    return items_.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

SettingsResult SettingsLineWriter::writeTo(const QString &filePath) const
{
    const QString shown = QDir::toNativeSeparators(filePath);
    // Checked before the file is touched, so a refused text leaves the previous file as it was.
    if (refusedText_) {
        return SettingsResult::failure(
            QStringLiteral("Le texte suivant ne peut pas être enregistré dans le fichier %1, "
                           "car il contient un guillemet ou un retour à la ligne :\n%2")
                .arg(shown, *refusedText_));
    }
    const auto failed = [&shown] {
        return SettingsResult::failure(
            QStringLiteral("Le fichier %1 n'a pas pu être enregistré.\n"
                           "Vérifiez que son dossier est accessible en écriture et que le disque n'est pas plein.\n"
                           "Le fichier précédent, s'il y en avait un, est conservé tel quel.").arg(shown));
    };
    const QFileInfo info(filePath);
    // A folder or a read-only file at that path fails before any write; a missing file goes on and
    // is created.
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        return failed();
    if (!replaceFileContent(filePath, line()))
        return failed();
    return SettingsResult::success();
}

// ---- Reader ----

SettingsLineReader::SettingsLineReader(const QString &content) : content_(content) {}

QString SettingsLineReader::decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    // One invalid UTF-8 sequence anywhere makes the whole file decode as Windows-1252.
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

SettingsLineReader SettingsLineReader::fromFile(const QString &filePath)
{
    QFile file(filePath);
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly)) {
        SettingsLineReader reader{QString()};
        // A missing file or a failed open gives an empty reader that is already stopped, so every
        // target keeps its value.
        reader.stopped_ = true;
        return reader;
    }
    return SettingsLineReader(decode(file.readAll()));
}

std::optional<QString> SettingsLineReader::nextItem()
{
    if (stopped_)
        return std::nullopt;
    const qsizetype size = content_.size();
    // Blanks before an item are skipped; reaching the end stops the reader for good, so later
    // reads fail as well.
    while (pos_ < size && isBlank(content_.at(pos_)))
        ++pos_;
    if (pos_ >= size) {
        stopped_ = true;
        return std::nullopt;
    }

    QString item;
    if (content_.at(pos_) == kQuote) {
        // The item runs to the next quote, even across commas, so "a,b",3 gives a,b and then 3.
        const qsizetype close = content_.indexOf(kQuote, pos_ + 1);
        if (close < 0) { // a text never closed: the file is damaged
            stopped_ = true;
            return std::nullopt;
        }
        item = content_.mid(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        // Whatever stands between the closing quote and the separator is not part of the item.
        while (pos_ < size && content_.at(pos_) != QLatin1Char(',') && !isLineEnd(content_.at(pos_)))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < size && content_.at(pos_) != QLatin1Char(',') && !isLineEnd(content_.at(pos_)))
            ++pos_;
        // Blanks around an unquoted item are dropped, so " 12 ," gives "12".
        item = content_.mid(start, pos_ - start).trimmed();
    }

    // Step over the separator: a comma, or a line end (CR LF, CR or LF).
    if (pos_ < size) {
        // CR LF counts as one separator. If only the CR were consumed, the LF would come back as
        // an extra empty item.
        if (content_.at(pos_) == QLatin1Char('\r')) {
            ++pos_;
            if (pos_ < size && content_.at(pos_) == QLatin1Char('\n'))
                ++pos_;
        } else {
            ++pos_;
        }
    }
    // Two commas in a row give an empty item, which a text target accepts and a number target
    // rejects.
    return item;
}

bool SettingsLineReader::readWhole(qint64 min, qint64 max, qint64 &value)
{
    const auto item = nextItem();
    if (!item)
        return false;
    bool ok = false;
    // Whole base-10 numbers only: "3.5" and "" fail, and so does 300 for a Byte; each failure
    // stops the reader.
    const qint64 v = item->trimmed().toLongLong(&ok, 10);
    if (!ok || v < min || v > max) {
        stopped_ = true;
        return false;
    }
    value = v;
    return true;
}

bool SettingsLineReader::readByte(quint8 &target)
{
    qint64 v = 0;
    if (!readWhole(0, 255, v))
        return false;
    // The range check above makes this narrowing exact; the same holds for the two reads below.
    target = static_cast<quint8>(v);
    return true;
}

bool SettingsLineReader::readInteger(qint16 &target)
{
    qint64 v = 0;
    if (!readWhole(-32768, 32767, v))
        return false;
    target = static_cast<qint16>(v);
    return true;
}

bool SettingsLineReader::readLong(qint32 &target)
{
    qint64 v = 0;
    if (!readWhole(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), v))
        return false;
    target = static_cast<qint32>(v);
    return true;
}

bool SettingsLineReader::readSingle(Decimal &target)
{
    const auto item = nextItem();
    if (!item)
        return false;
    const QString text = item->trimmed();
    // Invariant form only: a decimal comma would be a separator between items.
    const auto value = text.contains(QLatin1Char(',')) ? std::nullopt : Decimal::parse(text.toStdString());
    if (!value) {
        stopped_ = true;
        return false;
    }
    target = *value;
    return true;
}

bool SettingsLineReader::readText(QString &target)
{
    const auto item = nextItem();
    if (!item)
        return false;
    // A text target takes any item, quoted or not, and fails only once the reader has stopped.
    target = *item;
    return true;
}

} // namespace tv
