// A run stopped at any step (the program killed, the machine off) leaves every payslip in some
// readable base of the data folder, and the next run ends with every base whole and in place.
#include "QuenorFixture.h"

#include "quenor/BaseContent.h"
#include "quenor/MaintenanceRun.h"
#include "quenor/QuenorError.h"
#include "quenor/QuenorFiles.h"

#include <QMap>
#include <QRegularExpression>

using namespace tv::quenor;

namespace {

struct Stopped {
    int at;
};

} // namespace

class InterruptedRunTest : public QuenorFixture {
protected:
    // The folder of the test: a main base with free pages (damaged or not), the copy of it an earlier
    // run kept, a damaged archive, a sound archive.
    void makeFolder(bool mainDamaged) {
        makeBase(kMainBase, 40, QStringLiteral("2024"), 40);
        ASSERT_TRUE(tmp.copyFile(data(kMainBase), data(kAncienRepare)));
        const QList<LeafPage> mainLeaves = leafPagesOf(data(kMainBase), "Bulletin");
        ASSERT_GT(mainLeaves.size(), 2);
        if (mainDamaged)
            overwriteBytes(data(kMainBase), mainLeaves.at(1).page, 0, 8, char(0));
        makeBase(QStringLiteral("Archive_2021.bds"), 30, QStringLiteral("2021"), 20);
        makeBase(QStringLiteral("Archive_2022.bds"), 25, QStringLiteral("2022"), 20);
        const QList<LeafPage> leaves = leafPagesOf(data(QStringLiteral("Archive_2021.bds")), "Bulletin");
        ASSERT_GT(leaves.size(), 2);
        overwriteBytes(data(QStringLiteral("Archive_2021.bds")), leaves.at(1).page, 2048, 1024, char(0xFF));
    }

    // Every payslip that can be read from some base of the data folder, whatever its name.
    QSet<QString> payslipsAnywhere() const {
        QSet<QString> found;
        for (const QString &name : files())
            for (const QString &row : readablePayslips(data(name), 100))
                found.insert(row);
        return found;
    }

    // Every row of every table of a base, the last numbers given included; "" when it cannot be read.
    static QByteArray everyTable(const QString &path) {
        try {
            return contentDigest(path) + QByteArray::fromStdString(
                                             scalar(path, "SELECT group_concat(name || '=' || seq) FROM sqlite_sequence"));
        } catch (const std::exception &) {
            return {};
        }
    }

    // Runs the maintenance, stopped at the checkpoint number `stopAt` (never when negative); answers
    // the number of checkpoints passed. A run that goes through tells its notes (told).
    int runStoppedAt(int stopAt) {
        int passed = 0;
        MaintenanceRun run(dataFolder, listBases(dataFolder), [&](const char *) {
            if (passed++ == stopAt)
                throw Stopped{stopAt};
        });
        try {
            run.runAll();
            toldNotes = run.notes().join(QLatin1Char('\n'));
            run.told();
        } catch (const Stopped &) {
        }
        return passed;
    }
    QString toldNotes;

    void stopAtEveryStep(bool mainDamaged);
};

// Stops a run at each of its steps in turn, then checks every base and the kept files after the stop
// and after the next run.
void InterruptedRunTest::stopAtEveryStep(bool mainDamaged) {
    makeFolder(mainDamaged);
    const QStringList bases{kMainBase, QStringLiteral("Archive_2021.bds"), QStringLiteral("Archive_2022.bds")};
    // What a run that goes through keeps: the rows of the damaged pages are the only ones lost.
    const QString reference = tmp.makeFolder(QStringLiteral("reference"));
    QMap<QString, QByteArray> referenceBytes;
    for (const QString &name : files()) {
        ASSERT_TRUE(tmp.copyFile(data(name), QDir(reference).filePath(name)));
        referenceBytes[name] = bytesOf(data(name));
    }
    QStringList steps;
    MaintenanceRun(dataFolder, bases, [&](const char *step) { steps.append(QString::fromLatin1(step)); }).runAll();
    for (const char *step : {"rebuilt-written", "damaged-kept", "rebuilt-in-place", "repaired", "compaction-starting",
                             "compacting", "compacted-written", "compacted-as-new", "compacted-in-place"})
        ASSERT_TRUE(steps.contains(QString::fromLatin1(step))) << step;
    // The uncompacted main base is kept only when it was sound: after a rebuild, the earlier sound copy stays.
    ASSERT_EQ(steps.contains(QStringLiteral("ancien-kept")), !mainDamaged);
    ASSERT_EQ(QFileInfo::exists(data(QStringLiteral("Endommagee_Tavelin.mdb"))), mainDamaged);
    ASSERT_TRUE(QFileInfo::exists(data(QStringLiteral("Endommagee_Archive_2021.bds"))));
    QMap<QString, QStringList> expected;
    QMap<QString, QByteArray> expectedTables;
    for (const QString &name : bases) {
        expected[name] = payslipsOf(name);
        expectedTables[name] = everyTable(data(name));
        ASSERT_FALSE(expectedTables[name].isEmpty());
    }
    // Every payslip readable before the run (the damaged pages' rows are not).
    QSet<QString> all;
    for (const QString &name : QDir(reference).entryList(QDir::Files))
        for (const QString &row : readablePayslips(QDir(reference).filePath(name), 100))
            all.insert(row);
    // The run that went through kept exactly those, the sound copy kept by the earlier run included.
    QSet<QString> kept;
    for (const QString &name : bases + QStringList{kAncienRepare})
        for (const QString &row : payslipsOf(name))
            kept.insert(row);
    ASSERT_EQ(kept, all);
    ASSERT_EQ(expected[kMainBase].size() < 40, mainDamaged);
    if (mainDamaged)
        ASSERT_EQ(bytesOf(data(kAncienRepare)), referenceBytes[kAncienRepare]);
    else
        ASSERT_EQ(everyTable(data(kAncienRepare)), expectedTables[kMainBase]);

    // The files a stop may leave: each base as it was or as the run makes it, the damaged files
    // kept as they were, the sound kept copy untouched, no file under two names.
    const auto checkFolder = [&](bool afterNextRun) {
        const QSet<QString> found = payslipsAnywhere();
        for (const QString &row : all)
            ASSERT_TRUE(found.contains(row)) << "lost: " << row.left(30).toStdString();
        for (const QString &name : bases) {
            const bool done = everyTable(data(name)) == expectedTables[name];
            if (afterNextRun)
                EXPECT_TRUE(done) << name.toStdString();
            else
                EXPECT_TRUE(done || bytesOf(data(name)) == referenceBytes[name]) << name.toStdString();
        }
        for (const QString &name : files()) {
            EXPECT_EQ(linkCount(data(name)), 1) << name.toStdString();
            if (name.startsWith(QStringLiteral("Endommagee_"))) {
                const QString of = name.mid(11).remove(QRegularExpression(QStringLiteral(" \\(\\d+\\)")));
                EXPECT_EQ(bytesOf(data(name)), referenceBytes[of]) << name.toStdString();
            }
        }
        // The sound copy of the earlier run stays when the main base was found damaged, through the
        // stopped run and the next one.
        const bool ancienAsBefore = bytesOf(data(kAncienRepare)) == referenceBytes[kAncienRepare];
        if (mainDamaged)
            EXPECT_TRUE(ancienAsBefore);
        else
            EXPECT_TRUE(ancienAsBefore || everyTable(data(kAncienRepare)) == expectedTables[kMainBase]);
    };

    for (int stopAt = 0; stopAt < steps.size(); ++stopAt) {
        SCOPED_TRACE(QStringLiteral("stop %1 at %2").arg(stopAt).arg(steps.at(stopAt)).toStdString());
        QDir(dataFolder).removeRecursively();
        QDir().mkpath(dataFolder);
        for (const QString &name : QDir(reference).entryList(QDir::Files))
            ASSERT_TRUE(tmp.copyFile(QDir(reference).filePath(name), data(name)));

        runStoppedAt(stopAt);
        checkFolder(false);

        // The next run puts everything in place, and leaves nothing behind.
        runStoppedAt(-1);
        checkFolder(true);
        // The stopped run told nothing: the next one tells every rebuilt base, whichever run rebuilt it.
        EXPECT_TRUE(toldNotes.contains(QStringLiteral("« Archive_2021.bds » était endommagée"))) << toldNotes.toStdString();
        EXPECT_EQ(toldNotes.contains(QStringLiteral("« Tavelin.mdb » était endommagée")), mainDamaged)
            << toldNotes.toStdString();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(payslipsOf(it.key()), it.value()) << it.key().toStdString();
        for (const QString &name : files()) {
            EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
            EXPECT_FALSE(name.startsWith(QStringLiteral("Recupere_"))) << name.toStdString();
            EXPECT_NE(name, kNewBase);
        }
    }
}

TEST_F(InterruptedRunTest, EveryTableOfEveryBaseSurvivesAStopAtAnyStep) { stopAtEveryStep(false); }

TEST_F(InterruptedRunTest, DamagedMainBaseKeepsTheSoundCopyThroughAStopAtAnyStep) { stopAtEveryStep(true); }
