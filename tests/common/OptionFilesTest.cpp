/*
 * Checks the option files that a folder holds as single comma-separated lines. loadOptions gives
 * the defaults when nothing is there, reads Options.cfg item by item and stops at the first faulty
 * item, and raises a too-small window size. It also folds the older Date.cfg, TailleAppli.cfg and
 * Heures_Jours.cfg into Options.cfg and then deletes them. A failed write of Options.cfg goes into
 * the problems list and leaves the older file in place for the next start; the currency helpers,
 * Pos.ini and Sauvegarde.cfg are checked by round trips.
 */
#include "common/OptionFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tv::Decimal;
using tv::OptionsCfg;

namespace {

// Each test gets a fresh temporary folder, so files written by one test never reach another; the
// helpers work on raw bytes so that exact file contents can be compared.
class OptionFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.path(); }
    QString path(const QString &name) const { return dir.filePath(name); }
    bool exists(const QString &name) const { return QFile::exists(path(name)); }

    // An ASSERT inside a void helper returns from the helper only; the test goes on and then fails
    // at its later checks on the file.
    void write(const QString &name, const QByteArray &bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing or unreadable file gives empty bytes, so a comparison with the expected content
    // fails instead of stopping the test.
    QByteArray read(const QString &name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // NomDevise is preset to a text that no file holds, so a read that skipped the currency name
    // would show up as a difference from the expected options.
    OptionsCfg stored() const {
        OptionsCfg o;
        o.NomDevise = "non lu";
        EXPECT_TRUE(tv::readOptionsCfg(folder(), o));
        return o;
    }
};

} // namespace

// The empty problems list and the absent Options.cfg show that reading the defaults writes nothing
// into the folder.
TEST_F(OptionFiles, MissingFilesGiveTheDefaultsAndAreNotCreated) {
    QStringList problems;
    const OptionsCfg o = tv::loadOptions(folder(), &problems);
    EXPECT_EQ(o, OptionsCfg());
    EXPECT_EQ(o.TailleFenetre, 9000);
    EXPECT_EQ(o.ImprimeDateEdition, 255);
    EXPECT_EQ(o.NomDevise, "Euros");
    EXPECT_EQ(o.SymboleDevise, QStringLiteral("€"));
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_FALSE(exists("Options.cfg"));
    EXPECT_EQ(tv::texteDevise(o), "Euros");
    EXPECT_EQ(tv::readSauvegardeCfg(folder()), "");
}

TEST_F(OptionFiles, WritesThirteenItemsInOrderAndReadsThemBack) {
    ASSERT_TRUE(tv::writeOptionsCfg(folder(), OptionsCfg()).ok);
    // The items follow the OptionsCfg fields in the order the brace list below fills them: numbers
    // are bare, the two currency texts are quoted, the euro sign is written as UTF-8, and the line
    // ends in CR LF.
    EXPECT_EQ(read("Options.cfg"), QStringLiteral("0,0,9000,255,1,0,0,0,0,\"Euros\",\"€\",0,1\r\n").toUtf8());

    const OptionsCfg changed{25, 1, 12000, 0, 0, 1, 1, 1, 1, "Francs suisses", "CHF", 1, 0};
    ASSERT_TRUE(tv::writeOptionsCfg(folder(), changed).ok);
    EXPECT_EQ(stored(), changed);
    EXPECT_EQ(tv::loadOptions(folder()), changed);
}

// The first case takes its three items and keeps the defaults for the ten that are missing.
TEST_F(OptionFiles, AShortOrFaultyOptionsFileKeepsTheDefaultsFromTheFaultOn) {
    write("Options.cfg", "30,1,9500\r\n");
    OptionsCfg expected;
    expected.JoursCongesAnnuels = 30;
    expected.CongesEnJours = 1;
    expected.TailleFenetre = 9500;
    EXPECT_EQ(tv::loadOptions(folder()), expected);

    // 40000 is refused for the very first item, so nothing at all is taken from this line, not
    // even the readable items after it.
    write("Options.cfg", "40000,1,9500,0,0,1,1,1,1,\"Dollars\",\"$\",1,0\r\n");
    EXPECT_EQ(tv::loadOptions(folder()), OptionsCfg());

    // The first three items equal the defaults, so getting the whole default set back shows that
    // 256 in the fourth item stopped the read before any later item.
    write("Options.cfg", "0,0,9000,256,0,1,1,1,1,\"Dollars\",\"$\",1,0\r\n");
    EXPECT_EQ(tv::loadOptions(folder()), OptionsCfg());
}

// A size below the design size (the smallest the size dialog writes) would give a window of a few
// pixels or none, which could not be quit: the design size is used.
TEST_F(OptionFiles, AWindowSizeBelowTheDesignSizeBecomesTheDesignSize) {
    // The third item is TailleFenetre; every value below 9000 is raised to 9000, negatives
    // included, while 9000 and above are kept as written.
    for (const char *size : {"0", "1", "2", "16", "-5", "8999"}) {
        write("Options.cfg", QByteArray("0,0,") + size + "\r\n");
        EXPECT_EQ(tv::loadOptions(folder()).TailleFenetre, 9000) << size;
    }
    for (qint32 size : {9000, 9001, 15000}) {
        write("Options.cfg", "0,0," + QByteArray::number(size) + "\r\n");
        EXPECT_EQ(tv::loadOptions(folder()).TailleFenetre, size);
    }
}

TEST_F(OptionFiles, EachOlderFileMovesIntoOptionsCfgAndIsDeleted) {
    // Date.cfg gives six items, in this order: ImprimeDateEdition, PositionDateEdition,
    // FrancsBulletins, MemoIndemDiv, MemoIndemExo, FrancsProgramme.
    struct Case { const char *file; const char *content; OptionsCfg expected; } cases[] = {
        {"Date.cfg", "0,0,1,1,1,1\r\n", [] { OptionsCfg o; o.ImprimeDateEdition = 0; o.PositionDateEdition = 0;
                                             o.FrancsBulletins = 1; o.MemoIndemDiv = 1; o.MemoIndemExo = 1;
                                             o.FrancsProgramme = 1; return o; }()},
        // items 6 and 8 of Options.cfg taken from the third and fourth item of Date.cfg
        {"Date.cfg", "255,1,0,1,0,0\r\n", [] { OptionsCfg o; o.MemoIndemDiv = 1; return o; }()},
        {"TailleAppli.cfg", "11500\r\n", [] { OptionsCfg o; o.TailleFenetre = 11500; return o; }()},
        {"Heures_Jours.cfg", "1,25\r\n", [] { OptionsCfg o; o.CongesEnJours = 1; o.JoursCongesAnnuels = 25; return o; }()},
    };
    for (const auto &c : cases) {
        // Removing the Options.cfg stored by the previous case makes each case start from the
        // defaults instead of from what the last move wrote.
        QFile::remove(path("Options.cfg"));
        write(c.file, c.content);
        QStringList problems;
        EXPECT_EQ(tv::loadOptions(folder(), &problems), c.expected) << c.file;
        EXPECT_TRUE(problems.isEmpty()) << c.file;
        EXPECT_FALSE(exists(c.file)) << c.file;
        EXPECT_EQ(stored(), c.expected) << c.file;
    }
}

// Older values overwrite only their own fields: the currency name, the symbol and the last two
// items kept in Options.cfg come through unchanged.
TEST_F(OptionFiles, AllThreeOlderFilesAtOnceOverTheExistingOptions) {
    const OptionsCfg existing{0, 0, 9000, 255, 1, 0, 0, 0, 0, "Dollars", "$", 1, 0};
    ASSERT_TRUE(tv::writeOptionsCfg(folder(), existing).ok);
    write("Date.cfg", "0,0,1,1,1,1\r\n");
    write("TailleAppli.cfg", "10000\r\n");
    write("Heures_Jours.cfg", "1,30\r\n");

    OptionsCfg expected = existing; // the options kept in Options.cfg stay, the older values come over them
    expected.ImprimeDateEdition = 0;
    expected.PositionDateEdition = 0;
    expected.FrancsBulletins = expected.MemoIndemDiv = expected.MemoIndemExo = expected.FrancsProgramme = 1;
    expected.TailleFenetre = 10000;
    expected.CongesEnJours = 1;
    expected.JoursCongesAnnuels = 30;
    EXPECT_EQ(tv::loadOptions(folder()), expected);
    EXPECT_EQ(stored(), expected);
    for (const char *older : {"Date.cfg", "TailleAppli.cfg", "Heures_Jours.cfg"})
        EXPECT_FALSE(exists(older)) << older;
}

TEST_F(OptionFiles, AnOlderFileStaysWhenOptionsCfgCannotBeWritten) {
    // A folder named Options.cfg makes the write fail while the older file can still be read.
    ASSERT_TRUE(QDir(folder()).mkdir("Options.cfg"));
    write("TailleAppli.cfg", "12000\r\n");
    QStringList problems;
    const OptionsCfg o = tv::loadOptions(folder(), &problems);
    EXPECT_EQ(o.TailleFenetre, 12000); // used for this run all the same
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains("Options.cfg"));
    EXPECT_EQ(read("TailleAppli.cfg"), "12000\r\n");

    // Once Options.cfg can be written, the next start finishes the move.
    ASSERT_TRUE(QDir(folder()).rmdir("Options.cfg"));
    EXPECT_EQ(tv::loadOptions(folder()).TailleFenetre, 12000);
    EXPECT_FALSE(exists("TailleAppli.cfg"));
    EXPECT_EQ(stored().TailleFenetre, 12000);
}

// With DeviseEnSymbole at 1, texteDevise gives the symbol. The singular drops the last character
// even when it is not an s ("euro" gives "eur"), and a trailing % marker is dropped instead of an
// s. Each name here that begins with euro, in either case, is taken for the euro; for the others
// applyEuroRule clears both francs flags to 0.
TEST_F(OptionFiles, CurrencyTextsAndTheEuroRule) {
    struct Case { const char *nom; quint8 enSymbole; const char *texte; const char *singulier; bool euro; } cases[] = {
        {"Euros", 0, "Euros", "Euro", true},
        {"Euros", 1, "€", "Euro", true},
        {"Lats%", 0, "Lats", "Lats", false},   // the marker: a singular that itself ends in "s"
        {"Dollars", 0, "Dollars", "Dollar", false},
        {"euro", 0, "euro", "eur", true},
        {"Eurodollars", 0, "Eurodollars", "Eurodollar", true},
    };
    for (const auto &c : cases) {
        OptionsCfg o;
        o.NomDevise = QString::fromUtf8(c.nom);
        o.DeviseEnSymbole = c.enSymbole;
        o.FrancsBulletins = o.FrancsProgramme = 1;
        EXPECT_EQ(tv::texteDevise(o), QString::fromUtf8(c.texte)) << c.nom;
        EXPECT_EQ(tv::currencySingularName(o.NomDevise), QString::fromUtf8(c.singulier)) << c.nom;
        EXPECT_EQ(tv::applyEuroRule(o), c.euro) << c.nom;
        EXPECT_EQ(o.FrancsBulletins, c.euro ? 1 : 0) << c.nom;
        EXPECT_EQ(o.FrancsProgramme, c.euro ? 1 : 0) << c.nom;
        EXPECT_EQ(o.NomDevise, QString::fromUtf8(c.nom)) << c.nom; // the marker is kept
    }
    EXPECT_FALSE(tv::currencySingularName(""));
}

TEST_F(OptionFiles, PosIniRoundTripAndDefaults) {
    tv::PosIni pos;
    EXPECT_FALSE(tv::readPosIni(folder(), pos));
    EXPECT_EQ(pos, tv::PosIni());
    EXPECT_EQ(pos.VitesseEffacement, 10);

    // Decimal::of takes a comma as the decimal separator, while the file stores a point, as the
    // expected bytes show.
    const tv::PosIni saved{Decimal::of("1234,5"), Decimal(-150), 1, 1, 50};
    ASSERT_TRUE(tv::writePosIni(folder(), saved).ok);
    EXPECT_EQ(read("Pos.ini"), "1234.5,-150,1,1,50\r\n");
    tv::PosIni back;
    EXPECT_TRUE(tv::readPosIni(folder(), back));
    EXPECT_EQ(back, saved);

    // A faulty third item: the position is taken, the rest keeps what it had.
    write("Pos.ini", "300,200,2a,1,5\r\n");
    tv::PosIni partial;
    EXPECT_TRUE(tv::readPosIni(folder(), partial));
    // Items three to five keep the PosIni defaults (0, 0, 10) because the read stopped at "2a".
    EXPECT_EQ(partial, (tv::PosIni{Decimal(300), Decimal(200), 0, 0, 10}));
}

TEST_F(OptionFiles, SauvegardeCfgRoundTrip) {
    ASSERT_TRUE(tv::writeSauvegardeCfg(folder(), "/home/marie/Copies Tavelin").ok);
    EXPECT_EQ(tv::readSauvegardeCfg(folder()), "/home/marie/Copies Tavelin");
    ASSERT_TRUE(tv::writeSauvegardeCfg(folder(), "").ok);
    // An empty path is still written as a quoted item and reads back empty, the same as a missing
    // file.
    EXPECT_EQ(read("Sauvegarde.cfg"), "\"\"\r\n");
    EXPECT_EQ(tv::readSauvegardeCfg(folder()), "");
}
