// Another program (a Tavelin started meanwhile, here a process of its own) saves into a base while the
// maintenance works on its copy: at every step where it can, the save stays in the base and the run is
// refused, nothing of the maintenance put in its place; a run started again once the other program is
// closed does the work with the save.
#include "QuenorFixture.h"

#include "quenor/MaintenanceRun.h"
#include "quenor/QuenorError.h"
#include "quenor/QuenorFiles.h"
#include "support/BaseHeldElsewhere.h"

#include <optional>

using namespace tv::quenor;

namespace {

const char *const kSave = "UPDATE \"Salarié\" SET \"Notes\" = 'enregistré' WHERE \"Nom\" = 'MARTIN'";
const char *const kSaved = "SELECT \"Notes\" FROM \"Salarié\" WHERE \"Nom\" = 'MARTIN'";

class SavedMeanwhileTest : public QuenorFixture {
protected:
    // The run with another program saving into `baseName` when the work on that base reaches `step`;
    // the fault it was refused with (nullopt: it went through).
    std::optional<tv::platform::DataFault> runSavingAt(const QString &baseName, const char *step) {
        const QStringList bases = listBases(dataFolder);
        int handled = 0; // the bases compacted so far
        bool saved = false;
        MaintenanceRun run(dataFolder, bases, [&](const char *reached) {
            if (!saved && handled == bases.indexOf(baseName) && QByteArray(reached) == step)
                saved = tv::test::savedElsewhere(data(baseName), kSave);
            if (QByteArray(reached) == "compacted-in-place")
                ++handled;
        });
        std::optional<tv::platform::DataFault> refused;
        try {
            run.runAll();
        } catch (const QuenorError &e) {
            refused = e.fault();
            EXPECT_TRUE(e.message().contains(QStringLiteral("modifiée par un autre programme")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("relancez « Réparer et compacter »")));
        }
        EXPECT_TRUE(saved) << step;
        return refused;
    }

    // No file of the maintenance's own left: the bases, and what `kept` names.
    void expectOnlyTheBasesAnd(const QStringList &kept) {
        QStringList expected = QStringList{kMainBase, QStringLiteral("Archive_2022.bds")} + kept;
        expected.sort();
        EXPECT_EQ(files(), expected);
    }
};

} // namespace

TEST_F(SavedMeanwhileTest, ASaveDuringACompactionStaysInTheBaseAndTheRunIsRefused) {
    const struct Case {
        const char *base;
        const char *step;
        bool refused;
    } cases[] = {
        {"Tavelin.mdb", "compaction-starting", true}, {"Tavelin.mdb", "compacted-written", true},
        {"Tavelin.mdb", "compacted-as-new", true},    {"Tavelin.mdb", "ancien-kept", true},
        {"Tavelin.mdb", "compacted-in-place", false}, {"Archive_2022.bds", "compacted-as-new", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.base) + " " + c.step);
        for (const QString &name : files())
            QFile::remove(data(name));
        makeBase(kMainBase, 30, QStringLiteral("2024"), 60);
        makeBase(QStringLiteral("Archive_2022.bds"), 20, QStringLiteral("2022"), 60);
        const QString base = QString::fromUtf8(c.base);
        const QStringList payslipsBefore = payslipsOf(base);

        const std::optional<tv::platform::DataFault> refused = runSavingAt(base, c.step);

        EXPECT_EQ(refused.has_value(), c.refused);
        EXPECT_EQ(scalar(data(base), kSaved), "enregistré");
        EXPECT_EQ(payslipsOf(base), payslipsBefore);
        EXPECT_EQ(integrity(data(base)), QStringLiteral("ok"));
        if (!c.refused)
            continue;
        EXPECT_EQ(refused, tv::platform::DataFault::ChangedMeanwhile);
        // The base as it was compacted, kept only once its copy was checked against the stamp.
        const bool ancienKept = base == kMainBase ? QByteArray(c.step) == "ancien-kept" : true;
        expectOnlyTheBasesAnd(ancienKept ? QStringList{kAncienRepare} : QStringList{});
        if (ancienKept && base == kMainBase)
            EXPECT_EQ(scalar(data(kAncienRepare), kSaved), "");

        MaintenanceRun(dataFolder, listBases(dataFolder)).runAll();
        EXPECT_EQ(scalar(data(base), kSaved), "enregistré");
        expectOnlyTheBasesAnd({kAncienRepare});
    }
}

// A damaged base rebuilt from its readable rows: a save into it once its rows were read is kept, the
// rebuilt base dropped, and no rebuild is reported.
TEST_F(SavedMeanwhileTest, ASaveIntoADamagedBaseBeingRebuiltStaysAndNoRebuildIsReported) {
    for (const char *step : {"rebuilt-written", "damaged-kept"}) {
        SCOPED_TRACE(step);
        for (const QString &name : files())
            QFile::remove(data(name));
        makeBase(kMainBase, 300);
        makeBase(QStringLiteral("Archive_2022.bds"), 5, QStringLiteral("2022"));
        const QList<LeafPage> leaves = leafPagesOf(data(kMainBase), "Bulletin");
        ASSERT_GT(leaves.size(), 10);
        overwriteBytes(data(kMainBase), leaves.at(leaves.size() / 2).page, 2048, 1500, char(0xFF));
        ASSERT_NE(integrity(data(kMainBase)), QStringLiteral("ok"));
        const QStringList readable = readablePayslips(data(kMainBase), 300);

        EXPECT_EQ(runSavingAt(kMainBase, step), tv::platform::DataFault::ChangedMeanwhile);

        // The base as it is, with the save; the damaged copy kept only once it was checked.
        EXPECT_EQ(scalar(data(kMainBase), kSaved), "enregistré");
        EXPECT_EQ(readablePayslips(data(kMainBase), 300), readable);
        const bool damagedKept = QByteArray(step) == "damaged-kept";
        expectOnlyTheBasesAnd(damagedKept ? QStringList{QStringLiteral("Endommagee_Tavelin.mdb")} : QStringList{});

        // The next run rebuilds it with the save, and reports that rebuild alone.
        MaintenanceRun again(dataFolder, listBases(dataFolder));
        again.runAll();
        EXPECT_EQ(scalar(data(kMainBase), kSaved), "enregistré");
        EXPECT_EQ(again.notes().size(), 1);
        EXPECT_TRUE(again.damageFound());
    }
}

// The main base removed by another program while it was compacted: its compacted copy is the only one
// left, kept as New.mdb and told; the next run puts it back under the base's name.
TEST_F(SavedMeanwhileTest, ABaseRemovedDuringItsCompactionKeepsItsCopyForTheNextRun) {
    makeBase(kMainBase, 30, QStringLiteral("2024"), 60);
    const QStringList before = payslipsOf(kMainBase);
    MaintenanceRun run(dataFolder, listBases(dataFolder), [&](const char *step) {
        if (QByteArray(step) == "compacted-as-new")
            ASSERT_TRUE(QFile::remove(data(kMainBase)));
    });
    try {
        run.runAll();
        ADD_FAILURE() << "the run went through";
    } catch (const QuenorError &e) {
        EXPECT_EQ(e.fault(), tv::platform::DataFault::ChangedMeanwhile);
        for (const QString &part : {QStringLiteral("déplacée ou supprimée"), QStringLiteral("« New.mdb »"),
                                    QStringLiteral("relancez « Réparer et compacter »")})
            EXPECT_TRUE(e.message().contains(part)) << e.message().toStdString();
    }
    EXPECT_EQ(files(), QStringList{kNewBase});
    EXPECT_EQ(payslipsOf(kNewBase), before);

    MaintenanceRun again(dataFolder, listBases(dataFolder));
    again.runAll();
    EXPECT_EQ(payslipsOf(kMainBase), before);
    EXPECT_TRUE(again.notes().join(QLatin1Char('\n')).contains(QStringLiteral("La base de données manquait")));
}
