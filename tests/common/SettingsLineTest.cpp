/*
 * Checks the one-line settings format shared by the option files. SettingsLineWriter chains typed
 * items and writeTo stores them as one comma-separated line ending in CR LF. SettingsLineReader
 * gives them back in the same order: a read that fails returns false, leaves its target as it was
 * and makes every later read fail, so ok() is true only when all reads succeeded. The file is read
 * as UTF-8, or as Windows-1252 when it is not valid UTF-8. A byte order mark and any line end are
 * accepted, and a text that could not be read back is refused before the old file is touched.
 */
#include "common/CheminData.h"
#include "common/SettingsLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tv::Decimal;
using tv::SettingsLineReader;
using tv::SettingsLineWriter;

namespace {

QByteArray readBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(SettingsLine, WritesOneLineAndReadsEveryTypeBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Essai.cfg");
    // The items sit at the edges of their types; the Long minimum is written as -2147483647 - 1
    // because 2147483648 alone does not fit in a 32-bit int before the minus is applied.
    const auto written = SettingsLineWriter()
                             .addInteger(-32768).addByte(255).addLong(-2147483647 - 1)
                             .addSingle(Decimal::of("-1234,5")).addSingle(Decimal(0))
                             .addText("C:\\Users\\marie, l'été").addText("").addText("€")
                             .writeTo(path);
    ASSERT_TRUE(written.ok) << written.message.toStdString();
    EXPECT_EQ(readBytes(path),
              QStringLiteral("-32768,255,-2147483648,-1234.5,0,\"C:\\Users\\marie, l'été\",\"\",\"€\"\r\n").toUtf8());

    auto r = SettingsLineReader::fromFile(path);
    // s2 and t2 start with other values, so reading 0 and an empty text shows that these items
    // were actually stored.
    qint16 i = 0; quint8 b = 0; qint32 l = 0; Decimal s1, s2(7); QString t1, t2 = "x", t3;
    EXPECT_TRUE(r.readInteger(i) && r.readByte(b) && r.readLong(l) && r.readSingle(s1) && r.readSingle(s2)
                && r.readText(t1) && r.readText(t2) && r.readText(t3));
    EXPECT_EQ(i, -32768);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(l, -2147483647 - 1);
    EXPECT_EQ(s1, Decimal::of("-1234.5"));
    EXPECT_EQ(s2, Decimal(0));
    EXPECT_EQ(t1, "C:\\Users\\marie, l'été");
    EXPECT_EQ(t2, "");
    EXPECT_EQ(t3, "€");
    // Past the last item the file has nothing more to give.
    QString after = "inchangé";
    EXPECT_FALSE(r.readText(after));
    EXPECT_EQ(after, "inchangé");
}

TEST(SettingsLine, StopsAtTheFirstItemThatCannotBeReadOrConverted) {
    // Targets: Byte, Integer, Long, Text, Byte. Their values before the read: 1, 2, 3, "avant", 5.
    struct Case { const char *content; int readCount; } cases[] = {
        {"10,20,30,\"t\",50\r\n", 5},
        {" 10 , 20 ,30 , \"t\" ,50", 5},         // blanks around items are dropped
        {"256,20,30,\"t\",50\r\n", 0},           // beyond a Byte
        {"-1,20,30,\"t\",50\r\n", 0},
        {"10,40000,30,\"t\",50\r\n", 1},         // beyond an Integer
        {"10,-32769,30,\"t\",50\r\n", 1},
        {"10,20,2147483648,\"t\",50\r\n", 2},    // beyond a Long
        {"10,20,abc,\"t\",50\r\n", 2},
        {"10,20,1.5,\"t\",50\r\n", 2},           // a whole number is wanted
        {"10,20,,\"t\",50\r\n", 2},              // an empty item is no number
        {"10,20\r\n", 2},                        // short file
        {"10,20,30,\"t\r\n", 3},                 // text never closed
        {"", 0},
        {"10\r\n20\r\n30\r\n\"t\"\r\n50\r\n", 5}, // one item per line reads the same
    };
    // All five reads run whatever fails, and readCount is how many take their value. After the
    // first failure nothing more changes even when later items are readable: with 40000 in the
    // second item, 30 and "t" are never taken.
    for (const auto &c : cases) {
        SettingsLineReader r(QString::fromUtf8(c.content));
        quint8 a = 1; qint16 b = 2; qint32 l = 3; QString t = "avant"; quint8 e = 5;
        r.readByte(a); r.readInteger(b); r.readLong(l); r.readText(t); r.readByte(e);
        const int n = c.readCount;
        EXPECT_EQ(a, n > 0 ? 10 : 1) << c.content;
        EXPECT_EQ(b, n > 1 ? 20 : 2) << c.content;
        EXPECT_EQ(l, n > 2 ? 30 : 3) << c.content;
        EXPECT_EQ(t, n > 3 ? "t" : "avant") << c.content;
        // The fifth item is 50, written as 5 * 10 beside its preset value of 5.
        EXPECT_EQ(e, n > 4 ? 5 * 10 : 5) << c.content;
        EXPECT_EQ(r.ok(), n == 5) << c.content;
    }
}

TEST(SettingsLine, ReadsTextItemsLikeTheOriginalFormat) {
    // A quoted item runs to the next quote (commas inside it are kept); an unquoted item is trimmed.
    SettingsLineReader r(QStringLiteral("\"a, b\" ,  plain text  ,\"c\"xyz,7"));
    QString a, b, c; quint8 n = 0;
    EXPECT_TRUE(r.readText(a) && r.readText(b) && r.readText(c) && r.readByte(n));
    EXPECT_EQ(a, "a, b");
    EXPECT_EQ(b, "plain text");
    // Text after a closing quote, up to the next comma, is dropped, so the third item is "c" and
    // the 7 after it is still read.
    EXPECT_EQ(c, "c");
    EXPECT_EQ(n, 7);
}

// The first line is not valid UTF-8, so it is decoded as Windows-1252; the second holds the same
// texts in UTF-8 and must give the same result.
TEST(SettingsLine, ReadsWindows1252WhenTheFileIsNotUtf8) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Options.cfg");
    writeBytes(path, QByteArray("\"Euros\",\"\x80\",\"d\xE9j\xE0\"\r\n"));
    auto r = SettingsLineReader::fromFile(path);
    QString nom, symbole, mot;
    EXPECT_TRUE(r.readText(nom) && r.readText(symbole) && r.readText(mot));
    EXPECT_EQ(symbole, QStringLiteral("€"));
    EXPECT_EQ(mot, QStringLiteral("déjà"));

    writeBytes(path, QStringLiteral("\"€\",\"déjà\"\r\n").toUtf8());
    auto u = SettingsLineReader::fromFile(path);
    EXPECT_TRUE(u.readText(symbole) && u.readText(mot));
    EXPECT_EQ(symbole, QStringLiteral("€"));
    EXPECT_EQ(mot, QStringLiteral("déjà"));
}

// A quote would end the quoted item early and a CR or LF would split the line, so such texts
// cannot be read back; writeTo refuses them and the earlier bytes stay as they were.
TEST(SettingsLine, RefusesATextItCouldNotGiveBackAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Sauvegarde.cfg");
    ASSERT_TRUE(SettingsLineWriter().addText("/home/marie/copies").writeTo(path).ok);
    const QByteArray before = readBytes(path);
    for (const QString &bad : {QStringLiteral("/home/marie/\"copies\""), QStringLiteral("/home/a\nb"),
                               QStringLiteral("/home/a\rb")}) {
        EXPECT_FALSE(tv::isStorableSettingsText(bad));
        const auto result = SettingsLineWriter().addText(bad).writeTo(path);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains(QStringLiteral("guillemet"))) << result.message.toStdString();
        EXPECT_EQ(readBytes(path), before);
    }
}

TEST(SettingsLine, AFailedWriteIsReportedAndLeavesNoFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Pos.ini");
    ASSERT_TRUE(QDir(dir.path()).mkdir("Pos.ini")); // a folder stands where the file should go
    const auto result = SettingsLineWriter().addByte(1).writeTo(path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("Pos.ini")));
    // A folder stands at the path, so settingsFileExists answers for a file only, not for any
    // entry of that name.
    EXPECT_FALSE(tv::settingsFileExists(path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()); // no temporary file left behind
}

// A missing file and an empty file both give no path; a refused path with quotes leaves the stored
// path readable.
TEST(CheminData, RoundTripAndMissingOrEmptyFile) {
    QTemporaryDir dir;
    EXPECT_FALSE(tv::readCheminData(dir.path()));
    writeBytes(dir.filePath("CheminData.cfg"), QByteArray());
    EXPECT_FALSE(tv::readCheminData(dir.path()));

    const QString data = QStringLiteral("/home/marie/Documents de l'entreprise/DataCorbane/DataTavelin");
    ASSERT_TRUE(tv::writeCheminData(dir.path(), data).ok);
    EXPECT_EQ(tv::readCheminData(dir.path()), data);
    EXPECT_FALSE(tv::writeCheminData(dir.path(), QStringLiteral("/home/\"x\"/DataTavelin")).ok);
    EXPECT_EQ(tv::readCheminData(dir.path()), data);
}

TEST(SettingsLine, ReadsAFileWhateverItsLineEndOrByteOrderMark) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Pos.ini");
    // A file saved by a text editor: a UTF-8 byte order mark, any line end or none.
    for (const QByteArray &end : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n"), QByteArray()}) {
        for (const QByteArray &bom : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
            // The literal is split after the second escape because a hex escape would otherwise
            // take in the following a, which is a hex digit.
            writeBytes(path, bom + "-120,\"L\xC3\xA9" "a, 2024\",7" + end);
            auto r = SettingsLineReader::fromFile(path);
            qint16 left = 0; QString name; quint8 speed = 0;
            // items() reads several targets of different types in one call, in the order given.
            EXPECT_TRUE(r.items(left, name, speed)) << end.toHex().toStdString() << bom.size();
            EXPECT_EQ(left, -120);
            EXPECT_EQ(name, QStringLiteral("Léa, 2024"));
            EXPECT_EQ(speed, 7);
        }
    }
    // Binary garbage reads nothing and leaves the targets as they were.
    writeBytes(path, QByteArray("\x00\xFF\xFE\x01\"\x02", 6));
    auto g = SettingsLineReader::fromFile(path);
    qint16 left = 5;
    EXPECT_FALSE(g.readInteger(left));
    EXPECT_EQ(left, 5);
}
