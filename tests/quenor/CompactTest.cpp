// Compaction of the main base and the archives, in the order of the list, with the files the run
// keeps and replaces.
#include "QuenorFixture.h"

#include "quenor/MaintenanceRun.h"
#include "quenor/QuenorError.h"
#include "quenor/QuenorFiles.h"

using namespace tv::quenor;

// No members of its own; the bases, folders and helpers all come from QuenorFixture.
class CompactTest : public QuenorFixture {};

TEST_F(CompactTest, BaseWithFreePagesComesOutSmallerWithTheSameRows) {
    makeBase(kMainBase, 60, QStringLiteral("2024"), 200);
    const QStringList before = payslipsOf(kMainBase);
    const qint64 sizeBefore = sizeOf(data(kMainBase));

    // The run gets the data folder and the bases found in it, and runAll does the whole repair and
    // compaction.
    MaintenanceRun run(dataFolder, listBases(dataFolder));
    run.runAll();

    // The base must shrink below half its size, so the pages freed by the deleted rows are really
    // dropped, not just reused.
    EXPECT_LT(sizeOf(data(kMainBase)), sizeBefore / 2);
    EXPECT_EQ(integrity(data(kMainBase)), QStringLiteral("ok"));
    EXPECT_EQ(payslipsOf(kMainBase), before);
    EXPECT_EQ(scalar(data(kMainBase), "SELECT count(*) FROM \"Salarié\""), "2");
    // The doubled quote escapes the apostrophe in SQL; the check shows that an accented value
    // survives the copy unchanged.
    EXPECT_EQ(scalar(data(kMainBase), "SELECT \"Prenom\" FROM \"Salarié\" WHERE \"Nom\" = 'O''BRIEN'"), "Seán");
    // The uncompacted base is kept, with the rows of before and its free pages.
    EXPECT_EQ(payslipsOf(kAncienRepare), before);
    // The same size as before shows the kept copy is the uncompacted file itself, with its free
    // pages.
    EXPECT_EQ(sizeOf(data(kAncienRepare)), sizeBefore);
    // Only these two names are left, so the run leaves no temporary copy behind.
    EXPECT_EQ(files(), (QStringList{kAncienRepare, kMainBase}));
    EXPECT_TRUE(run.notes().isEmpty());
}

TEST_F(CompactTest, ArchivesAreCompactedUnderTheirNamesAfterTheMainBase) {
    makeBase(kMainBase, 10, QStringLiteral("2024"), 50);
    makeBase(QStringLiteral("Archive_2022.bds"), 12, QStringLiteral("2022"), 50);
    makeBase(QStringLiteral("archive_2019.bds"), 7, QStringLiteral("2019"), 50);
    tmp.writeFile(data(QStringLiteral("Notes.txt")), "pas une archive");
    // Neither the text file nor the folder may show up in the list of bases.
    QDir(dataFolder).mkdir(QStringLiteral("Archives anciennes")); // a folder is no archive
    const QStringList archive2022 = payslipsOf(QStringLiteral("Archive_2022.bds"));
    const QStringList archive2019 = payslipsOf(QStringLiteral("archive_2019.bds"));
    const qint64 size2022 = sizeOf(data(QStringLiteral("Archive_2022.bds")));

    const QStringList bases = listBases(dataFolder);
    // The main base always comes first, then the archives in the order given here; compaction then
    // follows this list.
    ASSERT_EQ(bases, (QStringList{kMainBase, QStringLiteral("Archive_2022.bds"), QStringLiteral("archive_2019.bds")}));

    QStringList compacted;
    // The checkpoint gets each step name; one "compacted-in-place" is counted for each base done.
    MaintenanceRun run(dataFolder, bases, [&](const char *step) {
        if (QByteArray(step) == "compacted-in-place")
            compacted.append(QString::number(compacted.size()));
    });
    run.runAll();

    // Three means the main base and both archives.
    EXPECT_EQ(compacted.size(), 3);
    EXPECT_EQ(payslipsOf(QStringLiteral("Archive_2022.bds")), archive2022);
    EXPECT_EQ(payslipsOf(QStringLiteral("archive_2019.bds")), archive2019);
    EXPECT_LT(sizeOf(data(QStringLiteral("Archive_2022.bds"))), size2022);
    EXPECT_EQ(integrity(data(QStringLiteral("Archive_2022.bds"))), QStringLiteral("ok"));
    // No uncompacted copy of an archive, no New.mdb.
    EXPECT_EQ(files(), (QStringList{kAncienRepare, QStringLiteral("Archive_2022.bds"), QStringLiteral("Notes.txt"),
                                    kMainBase, QStringLiteral("archive_2019.bds")}));
}

// The first run already created AncienRepare; the second must replace it with the first run's
// compacted base.
TEST_F(CompactTest, SecondRunKeepsTheFirstRunsCompactedBaseAsAncienRepare) {
    makeBase(kMainBase, 20, QStringLiteral("2024"), 100);
    MaintenanceRun(dataFolder, listBases(dataFolder)).runAll();
    const QByteArray afterFirst = bytesOf(data(kMainBase));

    // Its own instance, on a fresh list, so no state from the first run carries over.
    MaintenanceRun(dataFolder, listBases(dataFolder)).runAll();

    EXPECT_EQ(bytesOf(data(kAncienRepare)), afterFirst);
    EXPECT_EQ(payslipsOf(kMainBase), payslipsOf(kAncienRepare));
}

TEST_F(CompactTest, IndexNumbersAndTheLastIndexGivenSurvive) {
    makeBase(kMainBase, 30, QStringLiteral("2024"), 10); // Index 31..40 given, then deleted
    MaintenanceRun(dataFolder, listBases(dataFolder)).runAll();
    // The AUTOINCREMENT counter keeps 40 although the highest Index left is 30, so a new payslip
    // never takes back 31 to 40.
    EXPECT_EQ(scalar(data(kMainBase), "SELECT seq FROM sqlite_sequence WHERE name = 'Bulletin'"), "40");
    EXPECT_EQ(scalar(data(kMainBase), "SELECT max(\"Index\") FROM \"Bulletin\""), "30");
}

TEST_F(CompactTest, KeptBaseNeverSharesTheLiveFileWhenTheRenameFails) {
    makeBase(kMainBase, 20, QStringLiteral("2024"), 20);
    const QStringList before = payslipsOf(kMainBase);
    // The rename of the compacted copy fails once the uncompacted base is kept.
    MaintenanceRun run(dataFolder, listBases(dataFolder), [](const char *step) {
        if (QByteArray(step) == "ancien-kept")
            throw QuenorError(QStringLiteral("Le fichier n'a pas pu prendre son nom."));
    });
    EXPECT_THROW(run.runAll(), QuenorError);
    EXPECT_EQ(payslipsOf(kAncienRepare), before);
    // One link each: the live base and the kept base are two separate files, not two names of one
    // file.
    EXPECT_EQ(linkCount(data(kMainBase)), 1);
    EXPECT_EQ(linkCount(data(kAncienRepare)), 1);

    // Later writes to the live base leave the kept copy as it was.
    const QByteArray kept = bytesOf(data(kAncienRepare));
    {
        // Scoped so the connection closes before the kept file's bytes are read again.
        SQLite::Database db(native(data(kMainBase)), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM \"Bulletin\"");
    }
    // Deleting every payslip in the live base leaves the kept copy untouched, byte for byte.
    EXPECT_EQ(bytesOf(data(kAncienRepare)), kept);
    EXPECT_EQ(payslipsOf(kAncienRepare), before);
}
