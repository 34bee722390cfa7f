// A file named Tavelin_tmp.mdb in the data folder beside the live base (a text file, an empty file, a
// stale base kept by hand or left by an older run) is no live base to put back: Tavelin's start and
// the maintenance program leave it where it is, say what was found and what to do, and work on the
// live base, whose payslips stay whole, also while another Tavelin runs on it.
#include "ArchiveFixture.h"

#include "common/CheminData.h"
#include "platform/XpButton.h"
#include "quenor/FrmQuenor.h"

#include <QLabel>
#include <QTest>

#include <functional>

using tv::test::Answer;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

class StrayBase : public tv::test::ArchiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ArchiveFixture::SetUp());
        ASSERT_TRUE(tv::writeCheminData(tmp.programFolder(), dataFolder).ok);
    }

public:
    // A base of two years, 2001 and 2002, of another employer: kept by hand, long ago.
    static void makeStaleBase(const QString &path) {
        makeThreeYearBase(path, QStringLiteral("MME ANCIENNE  -  Lyon"));
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM \"Bulletin\" WHERE \"Annee\" = '2003'");
    }
};

const struct {
    const char *kind;
    std::function<void(const QString &)> make;
    const char *told;
} kStrays[] = {
    {"a text file", [](const QString &path) { TempProgramFolder::writeFile(path, "notes de l'année 2003"); },
     "qui n'est pas une base de données utilisable"},
    {"an empty file", [](const QString &path) { TempProgramFolder::writeFile(path, ""); },
     "qui n'est pas une base de données utilisable"},
    {"a stale sound base", StrayBase::makeStaleBase, "une autre base de données de Tavelin nommée Tavelin_tmp.mdb"},
};

} // namespace

TEST_F(StrayBase, IsLeftAndToldByTheStartAndTheMaintenanceAndTheLivePayslipsStayWhole) {
    const QSet<qint64> liveIndexes = indexesIn(live());
    for (const auto &stray : kStrays) {
        SCOPED_TRACE(stray.kind);
        stray.make(setAside());
        const QByteArray strayBytes = TempProgramFolder::readFile(setAside());

        // Another Tavelin runs on the live base meanwhile.
        QFile heldByAnotherTavelin(live());
        ASSERT_TRUE(heldByAnotherTavelin.open(QIODevice::ReadOnly));
        const Start start = nextStart({QString::fromUtf8(stray.told)});
        heldByAnotherTavelin.close();
        EXPECT_EQ(start.lines.size(), 9);
        ASSERT_EQ(start.boxes.size(), 1);
        const QString said = start.boxes.first().text;
        EXPECT_TRUE(said.contains(QStringLiteral("ce message ne sera plus affiché"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(dataFolder))) << said.toStdString();
        EXPECT_EQ(indexesIn(live()), liveIndexes);
        EXPECT_EQ(TempProgramFolder::readFile(setAside()), strayBytes);

        {
            ScriptedServices sv(QStringLiteral("Quenor"));
            sv.expectMessage(QStringLiteral("Réparer la base de données de Tavelin, ainsi que les archives ?"),
                             Answer::Yes);
            sv.expectMessageContaining(QString::fromUtf8(stray.told));
            tv::quenor::FrmQuenor w(tmp.programFolder());
            w.load();
            w.show();
            QTest::mouseClick(w.CmdRepare, Qt::LeftButton);
            sv.verifyAllShown();
            EXPECT_EQ(w.LblInfo->text(), QStringLiteral("Terminé"));
        }
        EXPECT_EQ(indexesIn(live()), liveIndexes);
        EXPECT_EQ(TempProgramFolder::readFile(setAside()), strayBytes);
        QFile::remove(data(QStringLiteral("AncienRepare_Tavelin.mdb")));
        QFile::remove(setAside());
    }
}
