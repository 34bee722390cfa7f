// A Tavelin started while the maintenance program compacts the data base (a double click too many, a
// second session) saves a modification at each step of the compaction: what it told saved is never
// lost. Before the compacted copy takes the base's name, the compaction is refused and the base keeps
// the save; after, the save is refused and says so. Tavelin and the maintenance run in this process,
// the maintenance's steps as its checkpoints.
#include "ArchiveFixture.h"

#include "quenor/MaintenanceRun.h"
#include "quenor/QuenorError.h"
#include "quenor/QuenorFiles.h"
#include "support/Utf8.h"

#include <QLineEdit>

using namespace tv::tavelin;
using tv::test::Answer;

namespace {

using tv::test::u;

class SaveDuringMaintenance : public tv::test::ArchiveWindowFixture {};

} // namespace

TEST_F(SaveDuringMaintenance, ASaveIsKeptInTheBaseOrRefusedAndToldNeverLost) {
    const struct Case {
        const char *step; // where Tavelin saves
        bool compacted;   // the compaction went through (the save came after it)
        bool ancienKept;  // the base as compacted kept as AncienRepare_Tavelin.mdb
    } cases[] = {
        {"compaction-starting", false, false}, {"compacted-written", false, false}, {"compacted-as-new", false, false},
        {"ancien-kept", false, true},          {"compacted-in-place", true, true},
    };
    const QString ancien = data(tv::quenor::kAncienRepare);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        for (const QString &name : dataFiles())
            QFile::remove(data(name));
        makeThreeYearBase(live());
        sv.clearRecords();
        bool saveTold = false;
        tv::quenor::MaintenanceRun run(dataFolder, tv::quenor::listBases(dataFolder), [&](const char *step) {
            const QByteArray reached(step);
            if (reached == "compaction-starting") {
                // Tavelin started as the compaction begins, a payslip modified: 9 hours made 26.
                loaded();
                ASSERT_NO_FATAL_FAILURE(modify(*frm, "06/2003", "26"));
            }
            if (reached != c.step)
                return;
            if (c.compacted)
                sv.expectMessageContaining(u("a été remplacée"), Answer::Yes); // the modification given up
            frm->CmdEnrMod->click();
            sv.verifyAllShown();
            saveTold = !c.compacted && sv.messages().isEmpty();
        });
        std::optional<tv::platform::DataFault> refused;
        QString told;
        try {
            run.runAll();
        } catch (const tv::quenor::QuenorError &e) {
            refused = e.fault();
            told = run.failureMessage(e);
        }
        ASSERT_TRUE(frm);
        EXPECT_FALSE(state.ModifEnCours);
        if (c.compacted) {
            // The save refused and told: the base is the compacted copy, as the window now shows it.
            EXPECT_EQ(refused, std::nullopt);
            EXPECT_EQ(hoursOf(live(), "JUIN"), 9.0);
            frm.reset();
            continue;
        }
        EXPECT_TRUE(saveTold);
        EXPECT_EQ(refused, tv::platform::DataFault::ChangedMeanwhile);
        for (const QString &part : {u("modifiée par un autre programme (un Tavelin ouvert entre-temps) pendant la "
                                      "maintenance"),
                                    u("avec ce qui y a été enregistré"), u("relancez « Réparer et compacter »")})
            EXPECT_TRUE(told.contains(part)) << told.toStdString();
        EXPECT_EQ(hoursOf(live(), "JUIN"), 26.0);
        // Only the bases, and the base as it was compacted when it was kept before the refusal.
        EXPECT_EQ(dataFiles().filter(QStringLiteral("New.mdb")), QStringList{});
        EXPECT_EQ(QFile::exists(ancien), c.ancienKept);
        if (c.ancienKept)
            EXPECT_EQ(hoursOf(ancien, "JUIN"), 9.0);

        // Tavelin closed, the maintenance run again compacts the base with the save.
        frm.reset();
        tv::quenor::MaintenanceRun(dataFolder, tv::quenor::listBases(dataFolder)).runAll();
        EXPECT_EQ(hoursOf(live(), "JUIN"), 26.0);
        EXPECT_EQ(hoursOf(ancien, "JUIN"), 26.0);
    }
}
