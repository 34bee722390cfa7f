// A run stopped at any step (the program killed, the machine off) leaves every payslip in some
// readable base of the data folder, and the next run ends with every base whole and in place.
#include "QuenorFixture.h"

#include "quenor/MaintenanceRun.h"
#include "quenor/QuenorError.h"
#include "quenor/QuenorFiles.h"

#include <QMap>

using namespace tv::quenor;

namespace {

struct Stopped {
    int at;
};

} // namespace

class InterruptedRunTest : public QuenorFixture {
protected:
    // The folder of the test: a main base with free pages, a damaged archive, a sound archive.
    void makeFolder() {
        makeBase(kMainBase, 40, QStringLiteral("2024"), 40);
        makeBase(QStringLiteral("Archive_2021.bds"), 30, QStringLiteral("2021"), 20);
        makeBase(QStringLiteral("Archive_2022.bds"), 25, QStringLiteral("2022"), 20);
        // A damaged page in the first archive: its rebuild is part of the run.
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

    // Runs the maintenance, stopped at the checkpoint number `stopAt` (never when negative); answers
    // the number of checkpoints passed.
    int runStoppedAt(int stopAt) {
        int passed = 0;
        MaintenanceRun run(dataFolder, listBases(dataFolder), [&](const char *) {
            if (passed++ == stopAt)
                throw Stopped{stopAt};
        });
        try {
            run.runAll();
        } catch (const Stopped &) {
        }
        return passed;
    }
};

TEST_F(InterruptedRunTest, EveryPayslipSurvivesAStopAtAnyStep) {
    makeFolder();
    // What a run that goes through keeps: the rows of the damaged page are the only ones lost.
    const QString reference = tmp.makeFolder(QStringLiteral("reference"));
    for (const QString &name : files())
        ASSERT_TRUE(tmp.copyFile(data(name), QDir(reference).filePath(name)));
    const int steps = runStoppedAt(-1);
    ASSERT_GE(steps, 10);
    ASSERT_TRUE(QFileInfo::exists(data(QStringLiteral("Endommagee_Archive_2021.bds"))));
    QMap<QString, QStringList> expected;
    for (const QString &name : {kMainBase, QStringLiteral("Archive_2021.bds"), QStringLiteral("Archive_2022.bds")})
        expected[name] = payslipsOf(name);
    // Every payslip readable before the run (the damaged page's rows are not).
    QSet<QString> all;
    for (const QString &name : QDir(reference).entryList(QDir::Files))
        for (const QString &row : readablePayslips(QDir(reference).filePath(name), 100))
            all.insert(row);
    // The run that went through kept exactly those.
    QSet<QString> kept;
    for (const QStringList &rows : expected)
        for (const QString &row : rows)
            kept.insert(row);
    ASSERT_EQ(kept, all);
    ASSERT_LT(all.size(), 95);

    for (int stopAt = 0; stopAt < steps; ++stopAt) {
        SCOPED_TRACE(stopAt);
        QDir(dataFolder).removeRecursively();
        QDir().mkpath(dataFolder);
        for (const QString &name : QDir(reference).entryList(QDir::Files))
            ASSERT_TRUE(tmp.copyFile(QDir(reference).filePath(name), data(name)));

        runStoppedAt(stopAt);
        const QSet<QString> found = payslipsAnywhere();
        for (const QString &row : all)
            ASSERT_TRUE(found.contains(row)) << "lost after a stop: " << row.left(30).toStdString();

        // The next run puts everything in place.
        runStoppedAt(-1);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(payslipsOf(it.key()), it.value()) << it.key().toStdString();
        EXPECT_FALSE(QFileInfo::exists(data(kNewBase)));
        for (const QString &name : files())
            EXPECT_FALSE(name.endsWith(QStringLiteral(".en-cours"))) << name.toStdString();
    }
}
