// What a stopped run left: New.mdb is removed only when it is a copy of a base in place (or an
// incomplete copy), put back when it is the only copy of the main base, else kept under a name.
#include "QuenorFixture.h"

#include "quenor/Leftovers.h"
#include "quenor/MaintenanceRun.h"
#include "quenor/QuenorFiles.h"

using namespace tv::quenor;

class LeftoversTest : public QuenorFixture {
protected:
    // A compacted copy of a base of the folder as New.mdb.
    void compactedCopyAsNew(const QString &name) {
        SQLite::Database db(native(data(name)), SQLite::OPEN_READONLY);
        // VACUUM INTO writes a compacted copy of the whole base to the bound path while the
        // source, opened read-only, stays as it is. SQLite refuses the command if that target
        // already exists and is not empty, so each test makes New.mdb at most once.
        SQLite::Statement vacuum(db, "VACUUM INTO ?");
        vacuum.bind(1, native(data(kNewBase)));
        vacuum.exec();
    }
};

TEST_F(LeftoversTest, CopyOfABaseInPlaceIsRemoved) {
    makeBase(kMainBase, 20, QStringLiteral("2024"), 20);
    makeBase(QStringLiteral("Archive_2022.bds"), 8, QStringLiteral("2022"));
    compactedCopyAsNew(QStringLiteral("Archive_2022.bds"));
    // A hidden marker with half-written content. The expected list counts hidden files, so it
    // shows that settleLeftovers removes the marker along with the copy.
    tmp.writeFile(data(QStringLiteral(".Tavelin.mdb.reparation.en-cours")), "moitié");
    // The copy matches the archive rather than the main base, so a match against any base of the
    // folder is enough for the copy to go.
    EXPECT_TRUE(settleLeftovers(dataFolder).isEmpty());
    EXPECT_EQ(files(), (QStringList{QStringLiteral("Archive_2022.bds"), kMainBase}));
}

TEST_F(LeftoversTest, IncompleteCopyIsRemoved) {
    makeBase(kMainBase, 200);
    compactedCopyAsNew(kMainBase);
    QFile copy(data(kNewBase));
    ASSERT_TRUE(copy.resize(copy.size() / 2)); // a compaction stopped while it wrote
    // Taken before settling, so the last check proves the base itself was not rewritten while the
    // truncated copy was dealt with.
    const QByteArray base = bytesOf(data(kMainBase));
    EXPECT_TRUE(settleLeftovers(dataFolder).isEmpty());
    EXPECT_EQ(files(), QStringList{kMainBase});
    EXPECT_EQ(bytesOf(data(kMainBase)), base);
}

TEST_F(LeftoversTest, CompactionStoppedBeforeItsHeaderWasWholeIsRemoved) {
    makeBase(kMainBase, 200);
    compactedCopyAsNew(kMainBase);
    const QByteArray whole = bytesOf(data(kNewBase));
    // The whole copy with its first page, 4096 bytes, zeroed. The rest of the file is intact, but
    // its start no longer carries the SQLite header.
    QByteArray firstPageUnwritten = whole;
    firstPageUnwritten.replace(0, 4096, QByteArray(4096, '\0'));
    const QByteArray base = bytesOf(data(kMainBase));
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"part of the header", whole.left(40)},
        {"first page unwritten", firstPageUnwritten},
        {"first page only", whole.left(4096)},
    };
    // One run stopped after the other: each leftover goes, none is kept.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // New.mdb is rewritten each round. After each round the folder must hold the main base
        // alone, so a leftover kept by an earlier round would fail the next.
        tmp.writeFile(data(kNewBase), c.bytes);
        EXPECT_TRUE(settleLeftovers(dataFolder).isEmpty());
        EXPECT_EQ(files(), QStringList{kMainBase});
        EXPECT_EQ(bytesOf(data(kMainBase)), base);
    }
}

TEST_F(LeftoversTest, OnlyCopyOfTheMainBaseTakesItsNameBack) {
    makeBase(kMainBase, 20);
    const QStringList before = payslipsOf(kMainBase);
    compactedCopyAsNew(kMainBase);
    // With Tavelin.mdb gone, New.mdb is the only copy of the main base. The full run is used so
    // the note about the renaming can be read from run.notes().
    QFile::remove(data(kMainBase));

    MaintenanceRun run(dataFolder, listBases(dataFolder));
    run.runAll();

    EXPECT_EQ(payslipsOf(kMainBase), before);
    EXPECT_FALSE(QFileInfo::exists(data(kNewBase)));
    ASSERT_EQ(run.notes().size(), 1);
    EXPECT_TRUE(run.notes().first().contains(QStringLiteral("Il a repris le nom « Tavelin.mdb »")));
}

TEST_F(LeftoversTest, CopyMatchingNoBaseIsKeptUnderANameOfItsOwn) {
    makeBase(QStringLiteral("old.mdb"), 9, QStringLiteral("2019"));
    compactedCopyAsNew(QStringLiteral("old.mdb"));
    QFile::remove(data(QStringLiteral("old.mdb")));
    makeBase(kMainBase, 20);
    // Read before settling, because New.mdb is renamed to kRecoveredBase and its rows must come
    // through that renaming unchanged.
    const QStringList lostArchive = payslipsOf(kNewBase);

    const QStringList notes = settleLeftovers(dataFolder);

    EXPECT_EQ(payslipsOf(kRecoveredBase), lostArchive);
    EXPECT_FALSE(QFileInfo::exists(data(kNewBase)));
    ASSERT_EQ(notes.size(), 1);
    // The note gives the year found in the payslips, 2019 here, and builds from it the archive
    // name to suggest, Archive_2019.bds.
    EXPECT_TRUE(notes.first().contains(QStringLiteral("gardé sous le nom « Recupere_New.mdb » (bulletins de 2019). "
                                                      "S'il s'agit d'une archive qui manque, renommez-le "
                                                      "« Archive_2019.bds ».")))
        << notes.first().toStdString();
}

TEST_F(LeftoversTest, FileOfAnotherEngineIsNeverRemoved) {
    makeBase(kMainBase, 5);
    // Zeros with another engine's name at offset 4. Such a file is kept whole under a new name,
    // not judged a broken copy and removed.
    QByteArray jet(4096, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    tmp.writeFile(data(kNewBase), jet);
    // Recupere_New.mdb is already taken, so the kept file gets the next name, Recupere_New
    // (2).mdb, and the existing file keeps its content.
    tmp.writeFile(data(kRecoveredBase), "déjà là");
    const QStringList notes = settleLeftovers(dataFolder);
    EXPECT_EQ(tmp.readFile(data(QStringLiteral("Recupere_New (2).mdb"))), jet);
    EXPECT_EQ(tmp.readFile(data(kRecoveredBase)), QByteArray("déjà là"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.first().contains(QStringLiteral("« Recupere_New (2).mdb »")));
}
