// The live base an earlier version of Tavelin set aside as Tavelin_tmp.mdb while it showed an archive,
// met by each program that settles it (Tavelin's start and its return to the current year, the
// maintenance program, the update program): put back when the file under the live base's name is the
// copy of an archive or nothing, left for later (the archive's copy shown meanwhile, every write
// refused) when it cannot be now, left and told when the live base is in place.
#include "ArchiveFixture.h"

#include "mivrane/MivraneFixture.h"
#include "support/BaseHeldElsewhere.h"
#include "support/FileHeldOpen.h"
#include "support/HeldElsewhere.h"
#include "support/KilledCommit.h"
#include "support/OrdinaryUser.h"
#include "support/ReadOnlyFolder.h"

#include "common/CheminData.h"
#include "platform/BaseExamination.h"
#include "platform/DataFolderWork.h"
#include "tavelin/main/MainClose.h"
#include "support/Utf8.h"

#include <QAction>
#include <QRegularExpression>

#include <functional>

using namespace tv::tavelin::archives;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

using tv::test::u;

const QString kShownAsArchive = u("Les bulletins affichés sont ceux de la dernière archive consultée");

// The data folder with the archives of 2001 and 2002 made, the live base holding 2003.
class SetAsideBaseTest : public tv::test::ArchiveFixture {
public:
    using ArchiveFixture::leaveAsAnEarlierVersionConsulting;
    using ArchiveFixture::live;
    using ArchiveFixture::maintain;
    using ArchiveFixture::nextStart;
    using ArchiveFixture::runUpdate;
    using ArchiveFixture::setAside;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ArchiveFixture::SetUp());
        ASSERT_TRUE(tv::writeCheminData(tmp.programFolder(), dataFolder).ok);
        for (const char *year : {"2001", "2002"})
            ASSERT_EQ(archiveYear(dataFolder, QString::fromLatin1(year)), std::nullopt);
        liveIndexes = indexesIn(live());
        liveRows = everyRow(live());
        ASSERT_EQ(liveIndexes.size(), 2);
    }

    QString archive(const char *year) const { return data(QStringLiteral("Archive_%1.bds").arg(QLatin1String(year))); }

    // The update program's preparation refused, with a message containing `told`; nothing touched.
    void updateRefused(const QString &told) {
        tv::platform::createEmptyBase(data(QStringLiteral("Copie de Tavelin.mdb")));
        try {
            tv::mivrane::prepareUpdate(tmp.programFolder(), 100);
            ADD_FAILURE() << "the update was prepared";
        } catch (const tv::platform::DataError &e) {
            EXPECT_TRUE(e.message().contains(told)) << e.message().toStdString();
        }
        QFile::remove(data(QStringLiteral("Copie de Tavelin.mdb")));
    }

    // What Tavelin's start shows once the live base is back: its payslips, no box, nothing set aside.
    void expectTavelinOnTheLiveBase() {
        const Start start = nextStart();
        EXPECT_EQ(start.lines.size(), 2) << start.lines.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(start.archiveShown);
        EXPECT_TRUE(start.boxes.isEmpty()) << start.boxes.value(0).text.toStdString();
        EXPECT_EQ(everyRow(live()), liveRows);
        EXPECT_FALSE(QFile::exists(setAside()));
    }

    QSet<qint64> liveIndexes;
    QStringList liveRows;
};

// Who meets the data folder first.
struct Caller {
    const char *name;
    std::function<void(SetAsideBaseTest &)> settle; // runs it, expecting no box but its own
};

// The states in which the set-aside base is the live base to put back.
struct PutBackCase {
    const char *name;
    std::function<void(SetAsideBaseTest &)> make;
};

void PrintTo(const Caller &c, std::ostream *os) { *os << c.name; }
void PrintTo(const PutBackCase &c, std::ostream *os) { *os << c.name; }

// A test's name made of the cases' names, every character that is no letter or digit made "_".
std::string caseName(const QString &names) {
    QString name = names;
    for (QChar &c : name)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return name.toStdString();
}

} // namespace

namespace {

const PutBackCase kPutBackCases[] = {
    {"the copy of the first archive under the live base's name",
     [](SetAsideBaseTest &t) { t.leaveAsAnEarlierVersionConsulting(t.archive("2001")); }},
    {"the copy of the second of two archives under the live base's name",
     [](SetAsideBaseTest &t) { t.leaveAsAnEarlierVersionConsulting(t.archive("2002")); }},
    {"no file under the live base's name", [](SetAsideBaseTest &t) { ASSERT_TRUE(QFile::rename(t.live(), t.setAside())); }},
};

const Caller kCallers[] = {
    {"Tavelin's start",
     [](SetAsideBaseTest &t) {
         const auto start = t.nextStart();
         EXPECT_TRUE(start.boxes.isEmpty()) << start.boxes.value(0).text.toStdString();
     }},
    {"the maintenance program", [](SetAsideBaseTest &t) { EXPECT_EQ(t.maintain(), u("Terminé")); }},
    {"the update program", [](SetAsideBaseTest &t) { t.runUpdate(); }},
};

} // namespace

// What each caller meets, as a parameter: the file under the live base's name, and who settles it.
class SetAsideBasePutBack : public SetAsideBaseTest,
                            public ::testing::WithParamInterface<std::tuple<PutBackCase, Caller>> {};

// The live base set aside goes back under its name, whoever meets it first; Tavelin then starts on it.
TEST_P(SetAsideBasePutBack, ByWhicheverProgramMeetsItFirst) {
    const auto &[state, caller] = GetParam();
    ASSERT_NO_FATAL_FAILURE(state.make(*this));
    ASSERT_NO_FATAL_FAILURE(caller.settle(*this));
    EXPECT_FALSE(QFile::exists(setAside()));
    expectTavelinOnTheLiveBase();
    for (const char *year : {"2001", "2002"})
        EXPECT_EQ(yearsIn(archive(year)), QStringList{QString::fromLatin1(year)});
}

INSTANTIATE_TEST_SUITE_P(
    States, SetAsideBasePutBack, ::testing::Combine(::testing::ValuesIn(kPutBackCases), ::testing::ValuesIn(kCallers)),
    [](const ::testing::TestParamInfo<SetAsideBasePutBack::ParamType> &info) {
        return caseName(QString::fromUtf8(std::get<0>(info.param).name) + QLatin1Char('_') +
                        QString::fromUtf8(std::get<1>(info.param).name));
    });

class SetAsideBaseChangedMeanwhile : public SetAsideBaseTest, public ::testing::WithParamInterface<PutBackCase> {};

// Between the examination of both files and the put-back, another program saves into the file under
// the live base's name, or puts a base there where there was none: that file stays as it is, with what
// was saved, and so does the live base set aside, not put back and told.
TEST_P(SetAsideBaseChangedMeanwhile, WhatIsSavedUnderTheLiveNameMeanwhileIsNeverReplaced) {
    ASSERT_NO_FATAL_FAILURE(GetParam().make(*this));
    const bool nothingThere = !QFile::exists(live());
    tv::platform::observeSetAsideExamined([&](const QString &) {
        if (nothingThere)
            TempProgramFolder::copyFile(archive("2002"), live());
        else
            EXPECT_TRUE(tv::test::savedElsewhere(live(), "UPDATE \"Salarié\" SET \"Notes\" = 'enregistré'"));
    });
    const tv::platform::SetAsideBase settled = tv::platform::settleSetAsideBase(dataFolder);
    tv::platform::observeSetAsideExamined({});

    EXPECT_EQ(settled.outcome, tv::platform::SetAsideBase::Outcome::NotPutBack);
    EXPECT_TRUE(settled.message.contains(u("n'a pas pu être remise en place"))) << settled.message.toStdString();
    EXPECT_EQ(everyRow(setAside()), liveRows);
    if (nothingThere)
        EXPECT_EQ(everyRow(live()), everyRow(archive("2002")));
    else
        EXPECT_TRUE(everyRow(live()).join(QLatin1Char('\n')).contains(u("enregistré")));
}

INSTANTIATE_TEST_SUITE_P(States, SetAsideBaseChangedMeanwhile, ::testing::ValuesIn(kPutBackCases),
                         [](const ::testing::TestParamInfo<PutBackCase> &info) {
                             return caseName(QString::fromUtf8(info.param.name));
                         });

namespace {

// The deletion of every payslip of `base`, killed in the middle of its commit.
void killDeletionIn(const QString &base) {
    ASSERT_TRUE(tv::test::killedInCommit(base, [&] {
        SQLite::Database db(base.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM \"Bulletin\"");
    }));
}

} // namespace

// In a read-only folder nothing can be renamed, and a write cut short cannot be rolled back: the start
// leaves everything as it lies and says why, showing the archive's copy as an archive only when that is
// what bears the live base's name; once the folder can be written, the next start puts right what it
// left.
TEST_F(SetAsideBaseTest, InAReadOnlyFolderTheStartLeavesEverythingAndTellsWhy) {
    tv::test::alsoAsOrdinaryUser();
    const QString cutShort = u("a été laissée par une écriture interrompue");
    const QString readOnly = u("Le répertoire des données %1 est en lecture seule.").arg(dataFolder);
    const struct {
        const char *name;
        std::function<void(SetAsideBaseTest &)> make;
        QStringList told;     // the boxes, in order
        bool archiveShown;    // the archive's copy shown as an archive
        int lines;            // the payslips listed
        QStringList notTold;  // in none of them
    } cases[] = {
        {"the live base set aside holding a write cut short, the copy of an archive under its name",
         [](SetAsideBaseTest &t) {
             t.leaveAsAnEarlierVersionConsulting(t.archive("2002"));
             killDeletionIn(t.setAside());
         },
         {cutShort, readOnly}, true, 4, {u("pas une base de données utilisable")}},
        {"a stray base holding a write cut short beside the live base",
         [](SetAsideBaseTest &t) {
             ASSERT_EQ(tv::platform::copyBaseConsistently(t.archive("2002"), t.setAside()), std::nullopt);
             killDeletionIn(t.setAside());
         },
         {u("n'a pas pu être examiné"), readOnly}, false, 2, {kShownAsArchive, u("pas une base de données utilisable")}},
        {"the live base set aside, no file under its name",
         [](SetAsideBaseTest &t) { ASSERT_TRUE(QFile::rename(t.live(), t.setAside())); },
         {u("n'a pas pu être remise en place"), u("introuvable")}, false, 0, {kShownAsArchive}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.make(*this));
        const QStringList before = dataFiles();
        const QByteArray setAsideBytes = TempProgramFolder::readFile(setAside());
        {
            tv::test::ReadOnlyFolder readOnlyFolder(dataFolder);
            if (!readOnlyFolder.done())
                GTEST_SKIP() << "the data folder cannot be made read-only here";
            const Start start = nextStart(c.told);
            EXPECT_EQ(start.boxes.size(), c.told.size());
            for (const auto &box : start.boxes)
                for (const QString &part : c.notTold)
                    EXPECT_FALSE(box.text.contains(part)) << box.text.toStdString();
            EXPECT_EQ(start.archiveShown, c.archiveShown);
            EXPECT_EQ(start.lines.size(), c.lines);
        }
        EXPECT_EQ(dataFiles(), before);
        EXPECT_EQ(TempProgramFolder::readFile(setAside()), setAsideBytes);

        // The folder writable again: the live base set aside goes back, its write rolled back; a stray
        // base is told as such.
        if (c.archiveShown || c.lines == 0) {
            expectTavelinOnTheLiveBase();
        } else {
            const Start start = nextStart({u("une autre base de données de Tavelin nommée Tavelin_tmp.mdb")});
            EXPECT_EQ(everyRow(live()), liveRows);
            QFile::remove(setAside());
        }
        ASSERT_FALSE(QFile::exists(setAside()));
        ASSERT_EQ(everyRow(live()), liveRows);
    }
}

// A live base of an older layout, set aside by an earlier version while it showed an archive: put back
// by the start, which hands it over to the update program as after an upgrade; Tavelin then starts on
// its payslips.
TEST_F(SetAsideBaseTest, ALiveBaseOfAnOlderLayoutSetAsideIsPutBackThenUpdated) {
    leaveAsAnEarlierVersionConsulting(archive("2002"));
    ASSERT_TRUE(QFile::remove(setAside()));
    mt::makeOldBase(setAside(), mt::oldestBulletinNames(66));
    for (const char *mois : {"FEVRIER", "MARS"}) {
        QVariantList payslip = mt::oldestPayslip(QStringLiteral("DUPONT"), QString::fromUtf8(mois), "2004");
        payslip[38] = 97.0; // its CSG base share: no question asked by the update
        mt::insertRow(setAside(), QStringLiteral("Bulletin"), payslip);
    }
    ASSERT_TRUE(tv::platform::isOlderLayout(setAside()));
    const QByteArray older = TempProgramFolder::readFile(setAside());
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Mivrane")), QStringLiteral("programme"));
    startHandingOverToTheUpdate();
    EXPECT_FALSE(QFile::exists(setAside()));
    EXPECT_EQ(TempProgramFolder::readFile(live()), older);
    ASSERT_NO_FATAL_FAILURE(runUpdate());
    const Start start = nextStart();
    EXPECT_TRUE(start.boxes.isEmpty()) << start.boxes.value(0).text.toStdString();
    ASSERT_EQ(start.lines.size(), 2);
    EXPECT_TRUE(start.lines.at(1).startsWith(QStringLiteral("03/2004")));
}

// A live base that holds the payslips of an archive but differs from it elsewhere (its employer, its
// employees) is no copy of that archive: it is the live base, never replaced by a base found set aside,
// and the two are told. (Its payslips being the archive's, Tavelin's start then takes it for an
// archiving cut short and finishes it: the payslips stay in the archive.)
TEST_F(SetAsideBaseTest, ALiveBaseThatDiffersFromAnArchiveOnlyInItsEmployerOrEmployeesIsNotReplaced) {
    // A second record of one employee in place of the other's.
    const char *const twice = "UPDATE \"Salarié\" SET \"Nom\" = 'DUPONT', \"Prenom\" = 'Marie' WHERE \"Nom\" = 'O''BRIEN'";
    const struct {
        const char *name;
        const char *change;        // made to the copy of the archive of 2002 under the live base's name
        const char *archiveChange; // made to the archive after the copy
    } cases[] = {
        {"its employer", "UPDATE \"Employeur\" SET \"NumeroSiret\" = '999 999 999 00099'", ""},
        {"its employer's record twice", "INSERT INTO \"Employeur\" SELECT * FROM \"Employeur\"", ""},
        {"an employee more", "INSERT INTO \"Salarié\" (\"Nom\", \"Prenom\") VALUES ('MARTIN', 'Paul')", ""},
        {"an employee's address", "UPDATE \"Salarié\" SET \"Adresse\" = 'Lyon' WHERE \"Nom\" = 'DUPONT'", ""},
        {"one employee's record twice, in place of the other's", twice, ""},
        {"both employees where the archive holds one's record twice", "", twice},
    };
    const QByteArray archiveBytes = TempProgramFolder::readFile(archive("2002"));
    const QString twoBases = u("une autre base de données de Tavelin nommée Tavelin_tmp.mdb");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::rename(live(), setAside()));
        ASSERT_EQ(tv::platform::copyBaseConsistently(archive("2002"), live()), std::nullopt);
        for (const auto &[base, change] : {std::pair{live(), c.change}, std::pair{archive("2002"), c.archiveChange}}) {
            SQLite::Database db(base.toStdString(), SQLite::OPEN_READWRITE);
            db.exec(change);
        }
        const QByteArray setAsideBytes = TempProgramFolder::readFile(setAside());
        const QStringList staff = everyRow(live()).filter(QRegularExpression(QStringLiteral("^(Employeur|Salarié)\\|")));

        EXPECT_EQ(maintain({twoBases}), u("Terminé"));
        EXPECT_EQ(indexesIn(live()), indexesIn(archive("2002")));
        const Start start = nextStart({twoBases, u("l'archivage vient d'être terminé"),
                                       u("L'enregistrement du premier bulletin")});
        EXPECT_FALSE(start.archiveShown);
        EXPECT_EQ(TempProgramFolder::readFile(setAside()), setAsideBytes);
        EXPECT_EQ(everyRow(live()).filter(QRegularExpression(QStringLiteral("^(Employeur|Salarié)\\|"))), staff);
        EXPECT_EQ(indexesIn(archive("2002")).size(), 4);

        // Back as before the case.
        for (const QString &file : dataFiles())
            if (file.startsWith(QStringLiteral("AncienRepare_")))
                QFile::remove(data(file));
        ASSERT_TRUE(QFile::remove(live()));
        ASSERT_TRUE(QFile::rename(setAside(), live()));
        TempProgramFolder::writeFile(archive("2002"), archiveBytes);
    }
}

// Beside the archive's copy under the live base's name, a Tavelin_tmp.mdb that is no sound base of
// this program (damaged, of a newer version, no base at all) is no live base to put back: it is left as
// it is and told, and nothing takes the live base's name.
TEST_F(SetAsideBaseTest, WhatIsNoBaseToPutBackBesideTheArchivesCopyIsLeftAndTold) {
    const struct {
        const char *name;
        std::function<void(const QString &)> make;
        QString told;
    } cases[] = {
        {"a damaged base",
         [](const QString &path) {
             TempProgramFolder::writeFile(path, QByteArray("SQLite format 3\0", 16) + QByteArray(8192, '\x5a'));
         },
         u("est endommagée")},
        {"a base of a newer version",
         [this](const QString &path) {
             ASSERT_EQ(tv::platform::copyBaseConsistently(live(), path), std::nullopt);
             SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
             db.exec("ALTER TABLE \"Bulletin\" ADD COLUMN \"Nouveau\" TEXT");
         },
         u("version plus récente")},
        {"a text file", [](const QString &path) { TempProgramFolder::writeFile(path, "notes"); },
         u("n'est pas une base de données que ce programme sait lire")},
    };
    leaveAsAnEarlierVersionConsulting(archive("2002"));
    ASSERT_TRUE(QFile::remove(setAside()));
    const QStringList copyRows = everyRow(live());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.make(setAside()));
        const QByteArray strayBytes = TempProgramFolder::readFile(setAside());
        EXPECT_EQ(maintain({u("qui n'est pas une base de données utilisable")}), u("Terminé"));
        EXPECT_TRUE(maintenanceBoxes.value(1).text.contains(c.told)) << maintenanceBoxes.value(1).text.toStdString();
        EXPECT_EQ(TempProgramFolder::readFile(setAside()), strayBytes);
        EXPECT_EQ(everyRow(live()), copyRows);
        const Start start = nextStart({u("qui n'est pas une base de données utilisable"), u("l'archivage vient d'être terminé"),
                                       u("L'enregistrement du premier bulletin")});
        EXPECT_FALSE(start.archiveShown);
        EXPECT_EQ(TempProgramFolder::readFile(setAside()), strayBytes);
        // As before the case: the copy of the archive under the live base's name.
        for (const QString &file : dataFiles())
            if (file.startsWith(QStringLiteral("AncienRepare_")))
                QFile::remove(data(file));
        ASSERT_EQ(tv::platform::copyBaseConsistently(archive("2002"), live()), std::nullopt);
        ASSERT_TRUE(QFile::remove(setAside()));
    }
}

// A program the user cannot see (another user's) holds a file of the two locked for a write, still
// after the wait: the archive's copy under the live base's name, which the live base set aside cannot
// replace then, or the live base set aside itself, which cannot be examined then. Tavelin's start shows
// the copy as an archive and says why; the maintenance and update programs refuse and touch nothing;
// once that program ended, the next start puts the live base back.
TEST_F(SetAsideBaseTest, WhileAnotherUsersProgramWritesEitherFileNothingIsPutBackAndEachProgramSaysWhy) {
    if (tv::test::runsAsOrdinaryUser())
        GTEST_SKIP() << "prepared by the administrator (a program of another user's)";
    const struct {
        const char *name;
        bool holdsTheCopy; // else the live base set aside
        tv::test::BaseHeldElsewhere::Write write;
        QString told;
    } cases[] = {
        {"the archive's copy under the live base's name", true, tv::test::BaseHeldElsewhere::Write::NotJournaledYet,
         u("ne peut pas être remplacé")},
        {"the live base set aside", false, tv::test::BaseHeldElsewhere::Write::Journaled,
         u("est en cours d'utilisation par un autre programme")},
    };
    leaveAsAnEarlierVersionConsulting(archive("2002"));
    ASSERT_TRUE(tv::test::giveToOrdinaryUser(tmp.root()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &file : dataFiles())
            ASSERT_TRUE(QFile::setPermissions(data(file), QFile::permissions(data(file)) | QFileDevice::WriteOther |
                                                              QFileDevice::ReadOther));
        const QStringList files = dataFiles();
        const QByteArray copyBytes = TempProgramFolder::readFile(live());
        const QByteArray setAsideBytes = TempProgramFolder::readFile(setAside());
        {
            const tv::test::BaseHeldElsewhere other(c.holdsTheCopy ? live() : setAside(),
                                                    3 * tv::platform::kBaseWaitMs + 3000, c.write);
            ASSERT_TRUE(other.holding());
            tv::test::asOrdinaryUser([&] {
                const Start start = nextStart({u("n'a pas pu être remise en place")});
                ASSERT_EQ(start.boxes.size(), 1);
                EXPECT_TRUE(start.boxes.first().text.contains(c.told)) << start.boxes.first().text.toStdString();
                EXPECT_TRUE(start.boxes.first().text.contains(kShownAsArchive));
                EXPECT_TRUE(start.archiveShown);
                EXPECT_EQ(start.lines.size(), 4);
                EXPECT_NE(maintain({u("Aucune base n'a été réparée ni compactée")}), u("Terminé"));
                EXPECT_TRUE(maintenanceBoxes.value(1).text.contains(c.told)) << maintenanceBoxes.value(1).text.toStdString();
                updateRefused(c.told);
            });
        }
        // Not a byte written by the programs (the other program's own write aside).
        EXPECT_EQ(dataFiles(), files);
        if (c.holdsTheCopy)
            EXPECT_EQ(TempProgramFolder::readFile(setAside()), setAsideBytes);
        else
            EXPECT_EQ(TempProgramFolder::readFile(live()), copyBytes);
    }
    tv::test::asOrdinaryUser([&] { expectTavelinOnTheLiveBase(); });
}

// A stray Tavelin_tmp.mdb beside the live base, written by a program the user cannot see (another
// user's), still after the wait: it cannot be examined, and the start says so, working on the live
// base; the maintenance program goes on.
TEST_F(SetAsideBaseTest, AStrayBaseAnotherUsersProgramWritesBesideTheLiveBaseIsToldAsOpenElsewhere) {
    if (tv::test::runsAsOrdinaryUser())
        GTEST_SKIP() << "prepared by the administrator (a program of another user's)";
    ASSERT_EQ(tv::platform::copyBaseConsistently(archive("2002"), setAside()), std::nullopt);
    ASSERT_TRUE(tv::test::giveToOrdinaryUser(tmp.root()));
    ASSERT_TRUE(QFile::setPermissions(setAside(), QFile::permissions(setAside()) | QFileDevice::WriteOther));
    const tv::test::BaseHeldElsewhere other(setAside(), 2 * tv::platform::kBaseWaitMs + 3000,
                                            tv::test::BaseHeldElsewhere::Write::Journaled);
    ASSERT_TRUE(other.holding());
    tv::test::asOrdinaryUser([&] {
        const Start start = nextStart({u("n'a pas pu être examiné")});
        ASSERT_EQ(start.boxes.size(), 1);
        const QString said = start.boxes.first().text;
        EXPECT_TRUE(said.contains(u("est ouvert par un autre programme"))) << said.toStdString();
        EXPECT_FALSE(said.contains(u("vos bulletins seront affichés"))) << said.toStdString();
        EXPECT_FALSE(start.archiveShown);
        EXPECT_EQ(start.lines.size(), 2);
        EXPECT_EQ(maintain({u("n'a pas pu être examiné")}), u("Terminé"));
        EXPECT_EQ(everyRow(live()), liveRows);
    });
}

namespace {

// A main window loaded on the data folder as at a start, every box answered by `sv`.
struct Window {
    Window(const QString &programFolder, const QString &dataFolder) {
        state.ProgramFolder = programFolder;
        state.CheminData = dataFolder;
        state.Pos.QuitterRapide = 1;
        frm = std::make_unique<tv::tavelin::FrmTavelin>(state);
        EXPECT_EQ(frm->load(), tv::tavelin::FrmTavelin::LoadResult::Ready);
    }
    tv::tavelin::TavelinState state;
    std::unique_ptr<tv::tavelin::FrmTavelin> frm;
};

} // namespace

// The live base set aside, held open by another program (the earlier version's Tavelin, say): the
// start shows the archive's copy as an archive; "Revenir à l'année en cours" cannot put the live base
// back while it is held, and the archive stays shown; once the other program let it go, the return
// brings the live base back.
TEST_F(SetAsideBaseTest, TheReturnWhileTheSetAsideBaseIsHeldElsewhereKeepsTheArchiveShown) {
    leaveAsAnEarlierVersionConsulting(archive("2002"));
    tv::test::FileHeldOpen other(setAside());
    ASSERT_TRUE(other.holding());
    ScriptedServices sv;
    sv.expectMessageContaining(kShownAsArchive);
    Window w(tmp.programFolder(), dataFolder);
    sv.verifyAllShown();
    const QString title = w.frm->windowTitle();
    EXPECT_TRUE(tv::tavelin::archiveAffichee(*w.frm));
    EXPECT_EQ(w.frm->LstDate->count(), 4);

    sv.expectMessageContaining(u("est ouvert par un autre programme"));
    w.frm->mnuRevenir->trigger();
    sv.verifyAllShown();
    EXPECT_TRUE(tv::tavelin::archiveAffichee(*w.frm));
    EXPECT_EQ(w.frm->windowTitle(), title);
    EXPECT_EQ(w.frm->LstDate->count(), 4);
    EXPECT_TRUE(QFile::exists(setAside()));

    other.release();
    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.frm->mnuRevenir->trigger();
    sv.verifyAllShown();
    EXPECT_FALSE(tv::tavelin::archiveAffichee(*w.frm));
    EXPECT_EQ(w.frm->LstDate->count(), 2);
    EXPECT_FALSE(QFile::exists(setAside()));
    EXPECT_EQ(everyRow(live()), liveRows);
}

// The close while the return cannot be made copies nothing into the backup folder: what bears the live
// base's name is the archive's copy, which would replace the day's copy of the live data. The next
// start, the live base no longer held, puts it back.
TEST_F(SetAsideBaseTest, TheCloseAfterAFailedReturnMakesNoBackupOfTheArchivesCopy) {
    const QString backup = tmp.makeFolder(QStringLiteral("Utilisateur/Sauvegardes"));
    leaveAsAnEarlierVersionConsulting(archive("2002"));
    {
        tv::test::FileHeldOpen other(setAside());
        ASSERT_TRUE(other.holding());
        ScriptedServices sv;
        sv.setToday(QDate(2006, 5, 10));
        sv.expectMessageContaining(kShownAsArchive);
        Window w(tmp.programFolder(), dataFolder);
        w.state.DossierSauvegarde = backup;
        sv.expectMessage(u("Il faut d'abord revenir à l'année en cours !"));
        sv.expectMessageContaining(u("est ouvert par un autre programme"));
        w.frm->mnuQuitter->trigger();
        sv.verifyAllShown();
    }
    EXPECT_TRUE(QDir(backup).entryList(QDir::Files | QDir::Hidden).isEmpty());
    expectTavelinOnTheLiveBase();
}

// A start that may not settle the data folder now (another program's work still under way after the
// wait, or a lock's file that cannot be used) decides with the same rule as one that may: a stale base
// beside the live base is told as at any start and the live base is shown as the live base; the live
// base set aside beside an archive's copy is shown as an archive, nothing moved, and put back by the
// next start that may.
TEST_F(SetAsideBaseTest, AStartThatMayNotSettleNowDecidesByTheSameRuleAndMovesNothing) {
    const QString lock = tv::platform::workLockPath(dataFolder);
    // Another program's work under way: the start's settling gives its wait up.
    {
        // A base of another employer, kept by hand long ago.
        makeThreeYearBase(setAside(), u("MME ANCIENNE  -  Lyon"));
        const tv::test::HeldElsewhere other(
            [&] { return tv::test::holdWork(dataFolder, tv::platform::FolderWork::Archiving); }, 1000);
        ASSERT_TRUE(other.holding());
        const tv::platform::SetAsideBase settled = settleDataFolderAtStart(dataFolder, 50);
        EXPECT_EQ(settled.outcome, tv::platform::SetAsideBase::Outcome::Left);
        EXPECT_TRUE(settled.message.contains(u("une autre base de données de Tavelin nommée Tavelin_tmp.mdb")))
            << settled.message.toStdString();
        EXPECT_FALSE(settled.archiveCopyInPlace);
    }
    // The lock's file cannot be used: told, then the same at the start.
    ASSERT_TRUE(QDir().mkpath(lock));
    const QString lockTold = u("ne peut pas servir : c'est un dossier");
    {
        const Start start = nextStart({lockTold, u("une autre base de données de Tavelin nommée Tavelin_tmp.mdb")});
        EXPECT_FALSE(start.archiveShown);
        EXPECT_EQ(indexesIn(live()), liveIndexes);
    }
    QFile::remove(setAside());
    leaveAsAnEarlierVersionConsulting(archive("2002"));
    {
        const QByteArray underTheLiveName = TempProgramFolder::readFile(live());
        const Start start = nextStart({lockTold, u("n'a pas pu être remise en place")});
        EXPECT_TRUE(start.archiveShown);
        EXPECT_TRUE(start.boxes.value(1).text.contains(u("elle le sera au prochain démarrage de Tavelin")))
            << start.boxes.value(1).text.toStdString();
        EXPECT_EQ(TempProgramFolder::readFile(live()), underTheLiveName);
        EXPECT_TRUE(QFile::exists(setAside()));
    }
    ASSERT_TRUE(QDir().rmdir(lock));
    EXPECT_TRUE(nextStart().boxes.isEmpty());
    EXPECT_FALSE(QFile::exists(setAside()));
    expectTavelinOnTheLiveBase();
}
