// Writes that fail half-way, as on a full disk: the settings files, the migration of the older option
// files and the move of a file to another file system each keep the old file and say so.
#include "support/DiskFull.h"
#include "support/TempProgramFolder.h"

#include "common/OptionFiles.h"
#include "common/SettingsLine.h"
#include "tavelin/main/FileMove.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tv::test::DiskFull;
using tv::test::TempProgramFolder;

namespace {

QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(FailedWrites, ASettingsFileThatCannotBeWrittenKeepsTheOldOneAndSaysSo) {
    TempProgramFolder tmp;
    tv::PosIni pos;
    pos.MemorisePosition = 1;
    pos.PosGauche = tv::Decimal(1500);
    ASSERT_TRUE(tv::writePosIni(tmp.programFolder(), pos));
    const QByteArray before = TempProgramFolder::readFile(tmp.programFile(QStringLiteral("Pos.ini")));
    ASSERT_FALSE(before.isEmpty());

    pos.PosGauche = tv::Decimal(3000);
    tv::SettingsResult written;
    {
        DiskFull full(0);
        written = tv::writePosIni(tmp.programFolder(), pos);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.message.contains(QStringLiteral("n'a pas pu être enregistré"))) << written.message.toStdString();
    EXPECT_TRUE(written.message.contains(QStringLiteral("conservé"))) << written.message.toStdString();
    EXPECT_EQ(TempProgramFolder::readFile(tmp.programFile(QStringLiteral("Pos.ini"))), before);
    EXPECT_EQ(filesIn(tmp.programFolder()), QStringList{QStringLiteral("Pos.ini")}); // no temporary file left
}

// A migration whose Options.cfg cannot be written keeps every option: the older file stays, the
// Options.cfg already there is not emptied, and the next start finishes the move.
TEST(FailedWrites, AMigrationOnAFullDiskKeepsTheOlderFileAndOptionsCfg) {
    TempProgramFolder tmp;
    tv::OptionsCfg kept;
    kept.NomDevise = QStringLiteral("Lats%");
    kept.TailleFenetre = 10000;
    ASSERT_TRUE(tv::writeOptionsCfg(tmp.programFolder(), kept));
    const QString optionsCfg = tmp.programFile(QStringLiteral("Options.cfg"));
    const QString dateCfg = tmp.programFile(QStringLiteral("Date.cfg"));
    const QByteArray optionsBefore = TempProgramFolder::readFile(optionsCfg);
    ASSERT_TRUE(TempProgramFolder::writeFile(dateCfg, "0,0,1,1,1,1\r\n"));

    QStringList problems;
    tv::OptionsCfg options;
    {
        DiskFull full(0);
        options = tv::loadOptions(tmp.programFolder(), &problems);
    }
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains(QStringLiteral("Options.cfg")));
    EXPECT_EQ(TempProgramFolder::readFile(optionsCfg), optionsBefore);
    EXPECT_EQ(TempProgramFolder::readFile(dateCfg), QByteArray("0,0,1,1,1,1\r\n"));
    EXPECT_EQ(options.ImprimeDateEdition, 0); // this run uses the values all the same
    EXPECT_EQ(options.NomDevise, QStringLiteral("Lats%"));

    QStringList none;
    const tv::OptionsCfg later = tv::loadOptions(tmp.programFolder(), &none);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(TempProgramFolder::exists(dateCfg));
    EXPECT_EQ(later.ImprimeDateEdition, 0);
    EXPECT_EQ(later.NomDevise, QStringLiteral("Lats%")); // the marker survives the rewrite
}

// A data base moved to a folder on another file system that runs out of space: no partial file is
// left there, the data base stays whole where it was, and the reason is told.
TEST(FailedWrites, AMoveToAnotherFileSystemThatRunsOutOfSpaceLeavesNoPartialFile) {
    TempProgramFolder tmp;
    const QString shm = QStringLiteral("/dev/shm");
    if (!QFileInfo(shm).isDir() || QStorageInfo(shm).device() == QStorageInfo(tmp.root()).device())
        GTEST_SKIP() << "no second file system to move to";
    QTemporaryDir other(shm + QStringLiteral("/tavelin-XXXXXX"));
    ASSERT_TRUE(other.isValid());

    const QString source = tmp.programFile(QStringLiteral("Tavelin.mdb"));
    const QByteArray content(300 * 1024, 'x');
    ASSERT_TRUE(TempProgramFolder::writeFile(source, content));
    const QString target = other.filePath(QStringLiteral("Tavelin.mdb"));

    std::optional<QString> why;
    {
        DiskFull full(100 * 1024);
        why = tv::tavelin::moveFileTo(source, target);
    }
    ASSERT_TRUE(why.has_value());
    EXPECT_TRUE(why->contains(QStringLiteral("la copie partielle a été supprimée"))) << why->toStdString();
    EXPECT_TRUE(filesIn(other.path()).isEmpty()) << filesIn(other.path()).join(',').toStdString();
    EXPECT_EQ(TempProgramFolder::readFile(source), content);

    // With room enough the same move is made whole, and the source is gone.
    EXPECT_EQ(tv::tavelin::moveFileTo(source, target), std::nullopt);
    EXPECT_EQ(TempProgramFolder::readFile(target), content);
    EXPECT_FALSE(TempProgramFolder::exists(source));
    // Never over a file of that name.
    ASSERT_TRUE(TempProgramFolder::writeFile(source, "autre"));
    EXPECT_TRUE(tv::tavelin::moveFileTo(source, target).has_value());
    EXPECT_EQ(TempProgramFolder::readFile(target), content);
}
