// A base left with the journal of a write cut short (a kill while Tavelin wrote it): the journal
// belongs to its base. The maintenance program rolls it back with its base and never takes it for a
// base of its own, and compares a base with a leftover copy only once its write is rolled back.
#include "QuenorFixture.h"

#include "platform/XpButton.h"
#include "quenor/FrmQuenor.h"
#include "quenor/Leftovers.h"
#include "quenor/QuenorFiles.h"
#include "support/ScriptedServices.h"

#include <QLabel>
#include <QTest>

using namespace tv::quenor;
using tv::test::Answer;
using tv::test::ScriptedServices;

class JournalBesideBaseTest : public QuenorFixture {};

TEST_F(JournalBesideBaseTest, AnArchiveWithItsJournalIsRepairedWithItAndTheRunGoesOnToTheEnd) {
    makeBase(kMainBase, 10);
    makeBase(QStringLiteral("Archive_2001.bds"), 60, QStringLiteral("2001"));
    const QStringList archive = payslipsOf(QStringLiteral("Archive_2001.bds"));
    writeCutShort(QStringLiteral("Archive_2001.bds"));

    ScriptedServices sv(QStringLiteral("Quenor"));
    sv.expectMessage(QStringLiteral("Réparer la base de données de Tavelin, ainsi que les archives ?"), Answer::Yes);
    FrmQuenor window(tmp.programFolder());
    window.load();
    EXPECT_EQ(window.Bases, (QStringList{kMainBase, QStringLiteral("Archive_2001.bds")}));
    window.show();
    QTest::mouseClick(window.CmdRepare, Qt::LeftButton);

    EXPECT_EQ(sv.messages().size(), 1) << sv.messageTexts().join('|').toStdString(); // the question alone
    EXPECT_FALSE(sv.programEnded());
    EXPECT_EQ(window.LblInfo->text(), QStringLiteral("Terminé"));
    EXPECT_EQ(payslipsOf(QStringLiteral("Archive_2001.bds")), archive);
    EXPECT_EQ(files(), (QStringList{kAncienRepare, QStringLiteral("Archive_2001.bds"), kMainBase}));
}

TEST_F(JournalBesideBaseTest, ACopyOfTheMainBaseLeftByAStoppedRunIsKnownOnceTheBaseIsRolledBack) {
    makeBase(kMainBase, 60);
    const QStringList before = payslipsOf(kMainBase);
    {
        // The compacted copy of a run stopped before it took the base's name.
        SQLite::Database db(native(data(kMainBase)), SQLite::OPEN_READONLY);
        SQLite::Statement vacuum(db, "VACUUM INTO ?");
        vacuum.bind(1, native(data(kNewBase)));
        vacuum.exec();
    }
    writeCutShort(kMainBase);

    EXPECT_EQ(settleLeftovers(dataFolder), QStringList());
    EXPECT_EQ(files(), QStringList{kMainBase});
    EXPECT_EQ(payslipsOf(kMainBase), before);
}
