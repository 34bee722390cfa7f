// Repair of a base in place: a base held by another program is refused, an interrupted write is
// rolled back, a damaged page costs only the rows it held, a file that is no base is left alone.
#include "QuenorFixture.h"

#include "quenor/MaintenanceRun.h"
#include "quenor/QuenorError.h"
#include "quenor/QuenorFiles.h"
#include "quenor/RepairDatabase.h"

#include "FaultyJournal.h"

#include <QRegularExpression>

using namespace tv::quenor;


class RepairTest : public QuenorFixture {};

TEST_F(RepairTest, SoundBaseIsLeftWithItsRows) {
    makeBase(kMainBase, 25);
    const QStringList before = payslipsOf(kMainBase);
    const RepairOutcome outcome = repairDatabase(data(kMainBase));
    EXPECT_FALSE(outcome.rebuilt);
    EXPECT_EQ(payslipsOf(kMainBase), before);
    EXPECT_EQ(files(), QStringList{kMainBase});
    // An outcome without a rebuild gives an empty report, so a sound base adds nothing to what the
    // user is told.
    EXPECT_TRUE(describeRepair(kMainBase, outcome).isEmpty());
}

TEST_F(RepairTest, BaseHeldOpenByAnotherConnectionIsRefusedAndLeftAsItWas) {
    makeBase(kMainBase, 25);
    const QByteArray before = bytesOf(data(kMainBase));
    // Both an idle connection and one stopped in the middle of a SELECT must be noticed. The end
    // of each iteration closes that connection before the next iteration or the final run.
    for (const bool reading : {false, true}) {
        SCOPED_TRACE(reading ? "reading" : "idle");
        SQLite::Database other(native(data(kMainBase)), SQLite::OPEN_READWRITE);
        // Declared after `other`, so it is destroyed first and the statement is finished before
        // its connection goes.
        std::unique_ptr<SQLite::Statement> pending;
        if (reading) {
            pending = std::make_unique<SQLite::Statement>(other, "SELECT * FROM \"Bulletin\"");
            ASSERT_TRUE(pending->executeStep());
        }
        try {
            MaintenanceRun(dataFolder, listBases(dataFolder)).runAll();
            ADD_FAILURE() << "no refusal";
        } catch (const QuenorError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("est ouverte dans un autre programme"))) << e.what();
        }
        // The refusal comes before any write: the base is identical byte for byte and no copy or
        // marker is left in the folder.
        EXPECT_EQ(bytesOf(data(kMainBase)), before);
        EXPECT_EQ(files(), QStringList{kMainBase});
    }
    // Once the other program has closed it, the base is handled.
    MaintenanceRun(dataFolder, listBases(dataFolder)).runAll();
    // The ancien copy appears only when a run has gone through, so its presence shows the base was
    // handled once it was free.
    EXPECT_TRUE(QFileInfo::exists(data(kAncienRepare)));
}

TEST_F(RepairTest, InterruptedWriteIsRolledBack) {
    makeBase(QStringLiteral("source.mdb"), 120);
    const QStringList before = payslipsOf(QStringLiteral("source.mdb"));
    {
        // A write that spills into the file before its end, copied with its journal as a program
        // stopped at that moment would leave them.
        SQLite::Database writer(native(data(QStringLiteral("source.mdb"))), SQLite::OPEN_READWRITE);
        // A cache of two pages cannot hold the changed pages of 120 payslips. SQLite therefore
        // writes some of them into the file before any commit, with their old content already
        // saved in the journal.
        writer.exec("PRAGMA cache_size=2");
        writer.exec("BEGIN");
        writer.exec("UPDATE \"Bulletin\" SET \"Commentaire\" = 'changé', \"Heure\" = 0");
        ASSERT_TRUE(QFileInfo::exists(data(QStringLiteral("source.mdb-journal"))));
        // Copying base and journal while the transaction is open gives the pair a process killed
        // at that moment would leave. The ROLLBACK below restores only the source.
        ASSERT_TRUE(tmp.copyFile(data(QStringLiteral("source.mdb")), data(kMainBase)));
        ASSERT_TRUE(tmp.copyFile(data(QStringLiteral("source.mdb-journal")), data(kMainBase + "-journal")));
        writer.exec("ROLLBACK");
    }
    QFile::remove(data(QStringLiteral("source.mdb")));
    ASSERT_NE(bytesOf(data(kMainBase)), QByteArray()); // the copy holds changed pages

    const RepairOutcome outcome = repairDatabase(data(kMainBase));
    // Playing back the journal is enough here. No rebuild is counted, the journal is consumed, and
    // the rows are those from before the UPDATE.
    EXPECT_FALSE(outcome.rebuilt);
    EXPECT_FALSE(QFileInfo::exists(data(kMainBase + "-journal")));
    EXPECT_EQ(payslipsOf(kMainBase), before);
    EXPECT_EQ(integrity(data(kMainBase)), QStringLiteral("ok"));
}

TEST_F(RepairTest, DamagedPageCostsOnlyItsRowsAndTheDamagedFileIsKept) {
    makeBase(kMainBase, 300);
    const QStringList before = payslipsOf(kMainBase);
    const QList<LeafPage> leaves = leafPagesOf(data(kMainBase), "Bulletin");
    ASSERT_GT(leaves.size(), 10);
    // A leaf from the middle of the table, so rows on both sides of the damage must survive.
    const LeafPage damaged = leaves.at(leaves.size() / 2);
    overwriteBytes(data(kMainBase), damaged.page, 2048, 1500, char(0xFF)); // cells, not the page header
    ASSERT_NE(integrity(data(kMainBase)), QStringLiteral("ok"));
    // Taken after the damage and before the repair, so it can prove the kept damaged copy is this
    // file byte for byte.
    const QByteArray damagedBytes = bytesOf(data(kMainBase));

    const RepairOutcome outcome = repairDatabase(data(kMainBase));

    ASSERT_TRUE(outcome.rebuilt);
    EXPECT_EQ(outcome.damagedCopy, QStringLiteral("Endommagee_Tavelin.mdb"));
    EXPECT_EQ(bytesOf(data(outcome.damagedCopy)), damagedBytes);
    EXPECT_EQ(integrity(data(kMainBase)), QStringLiteral("ok"));
    const QStringList after = payslipsOf(kMainBase);
    // Every row kept is a payslip of before; only rows of the damaged page are gone, or kept with the
    // damaged bytes of their texts.
    QStringList indexesBefore;
    for (const QString &row : before)
        indexesBefore.append(row.section(QLatin1Char('|'), 0, 0));
    int changed = 0;
    for (const QString &row : after) {
        EXPECT_TRUE(indexesBefore.contains(row.section(QLatin1Char('|'), 0, 0))) << row.toStdString();
        changed += before.contains(row) ? 0 : 1;
    }
    // Rows kept unchanged must number at least all rows minus those of the damaged page. For
    // example, if that page held 17 of the 300 payslips, at least 283 must come back unchanged.
    EXPECT_GE(after.size() - changed, before.size() - damaged.cells);
    EXPECT_LT(after.size(), before.size());

    // One salvage entry per table of the base. Bulletin comes first and Salarié second, holding
    // its two employees with nothing lost.
    ASSERT_EQ(outcome.tables.size(), 3);
    const TableSalvage &bulletin = outcome.tables.at(0);
    EXPECT_EQ(bulletin.table, QStringLiteral("Bulletin"));
    EXPECT_EQ(bulletin.kept, after.size());
    EXPECT_TRUE(bulletin.lostExact);
    // With lostExact set, kept and lost together must give back the 300 payslips of before.
    EXPECT_EQ(bulletin.kept + bulletin.lost, before.size());
    EXPECT_EQ(outcome.tables.at(1).kept, 2);
    EXPECT_EQ(outcome.tables.at(1).lost, 0);
    // The second employee, by rowid, still has its accented first name after the rows were copied
    // into the rebuilt base.
    EXPECT_EQ(scalar(data(kMainBase), "SELECT \"Prenom\" FROM \"Salarié\" ORDER BY rowid LIMIT 1 OFFSET 1"), "Seán");
    // A new payslip never takes the number of one lost.
    EXPECT_EQ(scalar(data(kMainBase), "SELECT seq FROM sqlite_sequence WHERE name = 'Bulletin'"), "300");

    const QString report = describeRepair(kMainBase, outcome);
    // The expected text stops at "perdue", so the check holds whether one row or several were
    // lost; the plural only adds an s.
    EXPECT_TRUE(report.contains(QStringLiteral("- Bulletin : %1 lignes gardées, %2 perdue")
                                    .arg(bulletin.kept)
                                    .arg(bulletin.lost)))
        << report.toStdString();
    // Salarié and Employeur show the plural and singular forms, and "aucune" when nothing was
    // lost.
    EXPECT_TRUE(report.contains(QStringLiteral("- Salarié : 2 lignes gardées, aucune perdue")));
    EXPECT_TRUE(report.contains(QStringLiteral("- Employeur : 1 ligne gardée, aucune perdue")));
    EXPECT_TRUE(report.contains(QStringLiteral("« Endommagee_Tavelin.mdb »")));
}

TEST_F(RepairTest, DamagedPageHeaderIsCountedFromTheSearchIndex) {
    const struct {
        const char *name;
        bool withIndex;
    } cases[] = {{"search index", true}, {"no index", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty data folder, so the previous case's rebuilt base and
        // damaged copies cannot change this one's names or counts.
        QDir(dataFolder).removeRecursively();
        QDir().mkpath(dataFolder);
        makeBase(kMainBase, 300);
        if (!c.withIndex) {
            SQLite::Database db(native(data(kMainBase)), SQLite::OPEN_READWRITE);
            db.exec("DROP INDEX \"Bulletin_Salarie_Annee\"");
        }
        const QList<LeafPage> leaves = leafPagesOf(data(kMainBase), "Bulletin");
        overwriteBytes(data(kMainBase), leaves.at(3).page, 0, 8, char(0)); // the page no longer says what it is
        overwriteBytes(data(kMainBase), leaves.at(9).page, 0, 8, char(0));
        // The cells of both pages, counted before their headers were zeroed. With, say, 17 and 16
        // cells, 33 rows are lost and 267 of the 300 are kept.
        const int lost = leaves.at(3).cells + leaves.at(9).cells;
        // A second damaged base later keeps the first damaged copy.
        tmp.writeFile(data(QStringLiteral("Endommagee_Tavelin.mdb")), "plus ancien");

        const RepairOutcome outcome = repairDatabase(data(kMainBase));

        ASSERT_TRUE(outcome.rebuilt);
        // Endommagee_Tavelin.mdb is taken by the older file, so this damaged copy gets the next
        // name, and the older one keeps its content.
        EXPECT_EQ(outcome.damagedCopy, QStringLiteral("Endommagee_Tavelin (2).mdb"));
        EXPECT_EQ(tmp.readFile(data(QStringLiteral("Endommagee_Tavelin.mdb"))), QByteArray("plus ancien"));
        const TableSalvage &bulletin = outcome.tables.at(0);
        EXPECT_EQ(bulletin.kept, 300 - lost);
        EXPECT_EQ(payslipsOf(kMainBase).size(), bulletin.kept);
        EXPECT_TRUE(hasLoss(outcome));
        const QString report = describeRepair(kMainBase, outcome);
        // Only the search index still lists the rows of the zeroed pages. With it, the loss is
        // exact; without it, the report says the number is unknown. In both cases 300 − lost rows
        // are kept.
        if (c.withIndex) {
            EXPECT_TRUE(bulletin.lostExact);
            EXPECT_EQ(bulletin.lost, lost);
            EXPECT_TRUE(report.contains(QStringLiteral("- Bulletin : %1 lignes gardées, %2 perdues").arg(300 - lost).arg(lost)))
                << report.toStdString();
        } else {
            EXPECT_FALSE(bulletin.lostExact);
            EXPECT_TRUE(report.contains(QStringLiteral("un nombre inconnu de lignes perdues")));
        }
        // The rebuilt base has its search index again.
        EXPECT_EQ(scalar(data(kMainBase), "SELECT count(*) FROM sqlite_master WHERE name = 'Bulletin_Salarie_Annee'"),
                  c.withIndex ? "1" : "0");
    }
}

TEST_F(RepairTest, ArchiveThatIsNoBaseIsSkippedAndReported) {
    // The 30 wasted payslips leave free pages, so each sound base has something to compact.
    makeBase(kMainBase, 10, QStringLiteral("2024"), 30);
    makeBase(QStringLiteral("Archive_2023.bds"), 10, QStringLiteral("2023"), 30);
    // A text file named like an archive is taken into the run. It must come out unchanged, with a
    // note of its own.
    tmp.writeFile(data(QStringLiteral("Archive_notes.txt")), "Mes notes sur les archives");
    QByteArray jet(2048, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    tmp.writeFile(data(QStringLiteral("Archive_2001.bds")), jet);

    MaintenanceRun run(dataFolder, listBases(dataFolder));
    run.runAll();

    EXPECT_EQ(tmp.readFile(data(QStringLiteral("Archive_notes.txt"))), QByteArray("Mes notes sur les archives"));
    EXPECT_EQ(tmp.readFile(data(QStringLiteral("Archive_2001.bds"))), jet);
    EXPECT_EQ(integrity(data(QStringLiteral("Archive_2023.bds"))), QStringLiteral("ok"));
    // The run went on past the two skipped files: the main base was compacted and no New.mdb is
    // left.
    EXPECT_TRUE(QFileInfo::exists(data(kAncienRepare)));
    EXPECT_FALSE(QFileInfo::exists(data(kNewBase)));
    const QString notes = run.notes().join(QLatin1Char('\n'));
    EXPECT_TRUE(notes.contains(QStringLiteral("Archive « Archive_notes.txt » non traitée")));
    EXPECT_TRUE(notes.contains(QStringLiteral("Archive « Archive_2001.bds » non traitée")));
    EXPECT_TRUE(notes.contains(QStringLiteral("version Windows")));
    // Each note says what to do with the file passed over.
    for (const QString &note : run.notes())
        EXPECT_TRUE(note.endsWith(QStringLiteral("sinon, déplacez ce fichier hors du dossier des données (") +
                                  QDir::toNativeSeparators(dataFolder) +
                                  QStringLiteral("), où il n'est pas une archive de ce programme.")))
            << note.toStdString();
}

TEST_F(RepairTest, MainBaseThatIsNoBaseStopsTheRunUntouched) {
    tmp.writeFile(data(kMainBase), "Ceci n'est pas une base");
    makeBase(QStringLiteral("Archive_2023.bds"), 10, QStringLiteral("2023"), 30);
    const QByteArray archive = bytesOf(data(QStringLiteral("Archive_2023.bds")));
    EXPECT_THROW(MaintenanceRun(dataFolder, listBases(dataFolder)).runAll(), QuenorError);
    EXPECT_EQ(tmp.readFile(data(kMainBase)), QByteArray("Ceci n'est pas une base"));
    // The failure on the main base leaves the archive untouched too, byte for byte.
    EXPECT_EQ(bytesOf(data(QStringLiteral("Archive_2023.bds"))), archive);
}

TEST_F(RepairTest, MissingMainBaseStopsTheRun) {
    try {
        MaintenanceRun(dataFolder, listBases(dataFolder)).runAll();
        ADD_FAILURE() << "no failure";
    } catch (const QuenorError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("est introuvable"))) << e.what();
    }
    // The refusal leaves the data folder empty, with no marker or copy made for the missing base.
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(RepairTest, TheLossIsCountedFromTheIndexesTheFileHeldWhenTheRebuildOfTheIndexesCannotBeUndone) {
    // Five payslips hidden from the table (the count of a leaf page lowered: the search index still
    // names them), and free pages no longer listed as free: damage that rebuilding the indexes does
    // not mend, and that the rebuilt indexes would hide.
    makeBase(kMainBase, 300, QStringLiteral("2024"), 60);
    const LeafPage leaf = leafPagesOf(data(kMainBase), "Bulletin").at(4);
    ASSERT_GT(leaf.cells, 5);
    // Bytes 3 and 4 of a b-tree page header hold its cell count, high byte first. Writing 0 and
    // then cells − 5 lowers the count by five, for example from 17 to 12, as long as the page held
    // fewer than 256 cells.
    overwriteBytes(data(kMainBase), leaf.page, 3, 1, char(0));
    overwriteBytes(data(kMainBase), leaf.page, 4, 1, char(leaf.cells - 5));
    // Bytes 32 to 39 of the file header hold the first freelist trunk page and the number of free
    // pages. Zeroing them leaves the pages freed by the 60 deleted payslips listed nowhere.
    overwriteBytes(data(kMainBase), 1, 32, 8, char(0));
    ASSERT_NE(integrity(data(kMainBase)), QStringLiteral("ok"));

    // Once the indexes are rebuilt, the journal that would undo it is read back damaged, once.
    tv::test::FaultyJournal disk;
    const RepairOutcome outcome = repairDatabase(data(kMainBase), [](const char *step) {
        if (QByteArray(step) == "reindexed")
            tv::test::FaultyJournal::arm(1, SQLITE_NOMEM);
    });
    tv::test::FaultyJournal::arm(0);
    // At least one journal read must have failed; otherwise the repair never took the path this
    // test is about.
    EXPECT_GT(tv::test::FaultyJournal::failed(), 0);

    ASSERT_TRUE(outcome.rebuilt);
    const TableSalvage &bulletin = outcome.tables.at(0);
    // 295 is the 300 payslips minus the five cut from the leaf's count. Lost is exactly five
    // because it comes from the indexes the file held before they were rebuilt.
    EXPECT_EQ(bulletin.kept, 295);
    EXPECT_EQ(bulletin.lost, 5);
    EXPECT_TRUE(bulletin.lostExact);
    EXPECT_EQ(payslipsOf(kMainBase).size(), 295);
    EXPECT_EQ(integrity(data(kMainBase)), QStringLiteral("ok"));
    EXPECT_TRUE(
        describeRepair(kMainBase, outcome).contains(QStringLiteral("- Bulletin : 295 lignes gardées, 5 perdues")));
    // Even after the undo failed, no journal is left beside the rebuilt base.
    EXPECT_FALSE(QFileInfo::exists(data(kMainBase + "-journal")));
}
