// The file work of the archives, the copy and the restore, over real files: what each operation
// leaves, each refusal, a failure at every step, and a process killed at every step.
#include "ArchiveFixture.h"

#include "platform/EngineError.h"
#include "support/BaseHeldElsewhere.h"
#include "support/KilledCommit.h"
#include "support/OrdinaryUser.h"
#include "tavelin/main/StartBaseCheck.h"
#include "tavelin/main/archives/ArchiveFiles.h"

#include <QRegularExpression>

#include <functional>

using namespace tv::tavelin::archives;
using tv::test::ArchiveFixture;
using tv::test::failingAt;
using tv::test::killedAt;
using tv::test::TempProgramFolder;

namespace {

class ArchiveFilesTest : public ArchiveFixture {};

} // namespace

TEST_F(ArchiveFilesTest, ArchivingMovesExactlyTheYearIntoItsArchive) {
    const QSet<qint64> before = indexesIn(live());
    const QSet<qint64> of2002 = indexesIn(live(), "2002");
    ASSERT_EQ(of2002.size(), 4);

    ASSERT_EQ(archiveYear(dataFolder, "2002"), std::nullopt);

    const QString archive = data("Archive_2002.bds");
    EXPECT_EQ(indexesIn(archive), of2002);
    EXPECT_EQ(yearsIn(archive), QStringList{"2002"});
    EXPECT_EQ(countIn(archive, "Salarié"), 2);
    EXPECT_EQ(countIn(archive, "Employeur"), 1);
    EXPECT_EQ(yearsIn(live()), (QStringList{"2001", "2003"}));
    EXPECT_EQ(indexesIn(live()), before - of2002);
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
}

TEST_F(ArchiveFilesTest, TheYearTypedIsExactlyFourDigitsThreeYearsBack) {
    const struct {
        const char *answer;
        YearCheck expected;
    } cases[] = {
        {"2022", YearCheck::Ok},        {"1999", YearCheck::Ok},         {"2023", YearCheck::TooRecent},
        {"2025", YearCheck::TooRecent}, {"3000", YearCheck::TooRecent},  {"22", YearCheck::BadFormat},
        {"20a2", YearCheck::BadFormat}, {"02022", YearCheck::BadFormat}, {" 202", YearCheck::BadFormat},
        {"-202", YearCheck::BadFormat}, {"2e03", YearCheck::BadFormat},  {"２０２２", YearCheck::BadFormat},
    };
    for (const auto &c : cases)
        EXPECT_EQ(checkArchiveYear(QString::fromUtf8(c.answer), 2025), c.expected) << c.answer;
}

TEST_F(ArchiveFilesTest, ArchivingRefusesAnExistingArchiveAndAnEmptyYearChangingNothing) {
    TempProgramFolder::writeFile(data("Archive_2002.bds"), "archive déjà là");
    const QByteArray base = TempProgramFolder::readFile(live());
    for (const char *year : {"2002", "1998"}) {
        const auto why = archiveYear(dataFolder, year);
        ASSERT_TRUE(why.has_value()) << year;
        EXPECT_TRUE(why->message.contains(QStringLiteral("Aucun bulletin n'a été supprimé"))) << why->message.toStdString();
        EXPECT_EQ(TempProgramFolder::readFile(live()), base) << year;
    }
    EXPECT_EQ(TempProgramFolder::readFile(data("Archive_2002.bds")), "archive déjà là");
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
}

TEST_F(ArchiveFilesTest, AFailureAtAnyStepOfArchivingDeletesNothingAndLeavesNoArchive) {
    const QByteArray base = TempProgramFolder::readFile(live());
    for (Step step : {Step::ArchiveCopied, Step::ArchiveTrimmed, Step::ArchiveInPlace, Step::YearDeleted}) {
        const auto why = archiveYear(dataFolder, "2002", failingAt(step));
        ASSERT_TRUE(why.has_value()) << int(step);
        EXPECT_TRUE(why->message.contains(QStringLiteral("échec simulé")));
        EXPECT_EQ(indexesIn(live()).size(), 9) << int(step);
        EXPECT_EQ(dataFiles(), QStringList{"Tavelin.mdb"}) << int(step);
    }
    EXPECT_EQ(TempProgramFolder::readFile(live()), base);
}

TEST_F(ArchiveFilesTest, ConsultingAndReturningNeverTouchesTheLiveBase) {
    ASSERT_EQ(archiveYear(dataFolder, "2002"), std::nullopt);
    ASSERT_EQ(archiveYear(dataFolder, "2001"), std::nullopt);
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    const QByteArray archiveBytes = TempProgramFolder::readFile(data("Archive_2002.bds"));

    ASSERT_EQ(consultArchive(dataFolder, data("Archive_2002.bds")), std::nullopt);
    EXPECT_EQ(yearsIn(consultationCopy()), QStringList{"2002"});
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    // A change made while the archive is shown touches its copy only.
    {
        SQLite::Database db(consultationCopy().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM \"Bulletin\"");
    }
    // Another archive replaces the copy.
    ASSERT_EQ(consultArchive(dataFolder, data("Archive_2001.bds")), std::nullopt);
    EXPECT_EQ(yearsIn(consultationCopy()), QStringList{"2001"});
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);

    ASSERT_EQ(returnToLiveBase(dataFolder, consultationCopy()), std::nullopt);
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    EXPECT_EQ(TempProgramFolder::readFile(data("Archive_2002.bds")), archiveBytes);
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2001.bds", "Archive_2002.bds", "Tavelin.mdb"}));
}

TEST_F(ArchiveFilesTest, ConsultingRefusesWhatIsNotABaseOfTheCurrentLayout) {
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    TempProgramFolder::writeFile(data("Archive_texte.bds"), QByteArray("pas une base").repeated(50));
    {
        SQLite::Database db(data("Archive_ancienne.bds").toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE \"Bulletin\" (\"Nom\" TEXT)");
    }
    using tv::platform::DataFault;
    const struct {
        const char *name;
        DataFault fault;
    } cases[] = {{"Archive_texte.bds", DataFault::NotOfThisVersion},
                 {"Archive_ancienne.bds", DataFault::NotOfThisVersion},
                 {"Archive_absente.bds", DataFault::Missing}};
    for (const auto &[name, fault] : cases) {
        const auto why = consultArchive(dataFolder, data(name));
        ASSERT_TRUE(why.has_value()) << name;
        EXPECT_EQ(why->fault, fault) << name;
        EXPECT_TRUE(why->message.contains(QStringLiteral("restée en place"))) << why->message.toStdString();
        EXPECT_FALSE(QFile::exists(consultationCopy())) << name;
        EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes) << name;
    }
}

TEST_F(ArchiveFilesTest, AFailureAtAnyStepOfConsultingLeavesTheLiveBaseInPlace) {
    ASSERT_EQ(archiveYear(dataFolder, "2002"), std::nullopt);
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    ASSERT_TRUE(consultArchive(dataFolder, data("Archive_2002.bds"), failingAt(Step::CopyReady)).has_value());
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
    // While an archive is shown, a failed consult of another leaves the copy shown as it was.
    ASSERT_EQ(consultArchive(dataFolder, data("Archive_2002.bds")), std::nullopt);
    const QByteArray copyBytes = TempProgramFolder::readFile(consultationCopy());
    ASSERT_TRUE(consultArchive(dataFolder, data("Archive_2002.bds"), failingAt(Step::CopyReady)).has_value());
    EXPECT_EQ(TempProgramFolder::readFile(consultationCopy()), copyBytes);
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
}

TEST_F(ArchiveFilesTest, AProcessKilledWhileArchivingOrConsultingLosesNoPayslipAndTheNextStartPutsTheBaseBack) {
    const QSet<qint64> all = indexesIn(live());
    for (Step step : {Step::ArchiveCopied, Step::ArchiveTrimmed, Step::ArchiveInPlace, Step::YearDeleted}) {
        SCOPED_TRACE(int(step));
        ASSERT_TRUE(killedAt(step, [&](const StepObserver &kill) { archiveYear(dataFolder, "2003", kill); }));
        EXPECT_EQ(settleDataFolderAtStart(dataFolder).outcome, tv::platform::SetAsideBase::Outcome::None);
        EXPECT_TRUE(payslipsInSomeBase().contains(all));
        EXPECT_EQ(indexesIn(live()), all); // the year leaves the base only with its commit
        QFile::remove(data("Archive_2003.bds"));
        // A journal of the base cut short stays for the engine: never removed by hand.
        EXPECT_EQ(dataFiles().filter(QRegularExpression("^(?!.*-journal$)")), QStringList{"Tavelin.mdb"});
    }
    ASSERT_EQ(archiveYear(dataFolder, "2002"), std::nullopt);
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    for (Step step : {Step::CopyReady, Step::Done}) {
        SCOPED_TRACE(int(step));
        ASSERT_TRUE(killedAt(step, [&](const StepObserver &kill) {
            consultArchive(dataFolder, data("Archive_2002.bds"), kill);
        }));
        EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
        // The next start: on the live base, the copy of the Tavelin killed removed.
        EXPECT_EQ(nextStart().lines.size(), 5);
        EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
        EXPECT_EQ(payslipsInSomeBase(), all);
        EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
    }
}

TEST_F(ArchiveFilesTest, ACopyAndARestoreRoundTrip) {
    ASSERT_EQ(copyBaseToFolder(dataFolder, elsewhere), std::nullopt);
    const QString copy = QDir(elsewhere).filePath("Tavelin.mdb");
    EXPECT_EQ(indexesIn(copy), indexesIn(live()));

    // The base changes, then the copy is restored over it.
    {
        SQLite::Database db(live().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM \"Bulletin\" WHERE \"Annee\" = '2001'");
    }
    ASSERT_EQ(restoreBase(dataFolder, copy), std::nullopt);
    EXPECT_EQ(indexesIn(live()).size(), 9);
    EXPECT_EQ(countIn(live(), "Salarié"), 2);
    EXPECT_EQ(dataFiles(), QStringList{"Tavelin.mdb"});

    // A dated copy made at close restores under the base's name.
    const QString dated = QDir(elsewhere).filePath("Tavelin_20240315.mdb");
    ASSERT_TRUE(QFile::rename(copy, dated));
    ASSERT_EQ(restoreBase(dataFolder, dated), std::nullopt);
    EXPECT_EQ(dataFiles(), QStringList{"Tavelin.mdb"});
}

TEST_F(ArchiveFilesTest, CopyAndRestoreRefuseWhatWouldHarmTheBase) {
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    // The data folder itself, under another spelling too.
    EXPECT_TRUE(copyBaseToFolder(dataFolder, dataFolder).has_value());
    EXPECT_TRUE(copyBaseToFolder(dataFolder, dataFolder + "/../DataTavelin/.").has_value());
    // A restore from the data folder (the base itself, or a copy lying there).
    TempProgramFolder::copyFile(live(), data("Tavelin_20240101.mdb"));
    EXPECT_TRUE(restoreBase(dataFolder, live()).has_value());
    EXPECT_TRUE(restoreBase(dataFolder, data("Tavelin_20240101.mdb")).has_value());
    // What is not a base of the current layout.
    const QString text = QDir(elsewhere).filePath("Tavelin.mdb");
    TempProgramFolder::writeFile(text, "notes de l'année");
    const auto why = restoreBase(dataFolder, text);
    ASSERT_TRUE(why.has_value());
    EXPECT_TRUE(why->message.contains(QStringLiteral("n'a pas été modifiée")));
    // A failure once the new base is ready.
    TempProgramFolder::copyFile(live(), QDir(elsewhere).filePath("Tavelin_copie.mdb"));
    EXPECT_TRUE(restoreBase(dataFolder, QDir(elsewhere).filePath("Tavelin_copie.mdb"), failingAt(Step::CopyReady))
                    .has_value());
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    EXPECT_EQ(dataFiles(), (QStringList{"Tavelin.mdb", "Tavelin_20240101.mdb"}));
}

TEST_F(ArchiveFilesTest, TheStartPutsBackALiveBaseAnEarlierVersionLeftAsideAndClearsLeftovers) {
    ASSERT_EQ(archiveYear(dataFolder, "2002"), std::nullopt);
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    ASSERT_NO_FATAL_FAILURE(leaveAsAnEarlierVersionConsulting(data("Archive_2002.bds")));
    TempProgramFolder::writeFile(data(".Tavelin.mdb.tmp"), "reste");
    TempProgramFolder::writeFile(data(".Tavelin.mdb.tmp-journal"), "reste");

    EXPECT_EQ(settleDataFolderAtStart(dataFolder).outcome, tv::platform::SetAsideBase::Outcome::PutBack);
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
    // Nothing to do: nothing done.
    EXPECT_EQ(settleDataFolderAtStart(dataFolder).outcome, tv::platform::SetAsideBase::Outcome::None);
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    // A return without a consultation copy goes to the live base as it is.
    EXPECT_EQ(returnToLiveBase(dataFolder, {}), std::nullopt);
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
}

namespace {

// A write into the base that deletes its payslips of 2001, killed in the middle of its commit: part
// of it in the file, the rest only in the base's journal.
void killDeletionOf2001(const QString &base) {
    ASSERT_TRUE(tv::test::killedInCommit(base, [&] {
        SQLite::Database db(base.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE \"Bulletin\" SET \"Commentaire\" = '" + std::string(3000, 'x') + "'");
        db.exec("DELETE FROM \"Bulletin\" WHERE \"Annee\" = '2001'");
    }));
    ASSERT_TRUE(tv::test::hasHotJournal(base));
}

} // namespace

TEST_F(ArchiveFilesTest, AWriteCutShortWhileAnArchiveIsShownNeverReachesTheLiveBase) {
    ASSERT_EQ(archiveYear(dataFolder, "2002"), std::nullopt);
    const QStringList liveRows = everyRow(live());
    // A Tavelin consults the archive, then is killed while it writes into the archive's copy.
    ASSERT_TRUE(killedAt(Step::Done, [&](const StepObserver &kill) {
        consultArchive(dataFolder, data("Archive_2002.bds"), kill);
    }));
    const QStringList copies = tv::platform::consultationCopies(dataFolder);
    ASSERT_EQ(copies.size(), 1);
    ASSERT_NO_FATAL_FAILURE(killDeletionOf2001(copies.first()));

    // The next start is on the live base: the copy goes, its journal with it.
    const Start start = nextStart();
    EXPECT_EQ(start.lines.size(), 5);
    EXPECT_EQ(everyRow(live()), liveRows);
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
}

TEST_F(ArchiveFilesTest, AWriteCutShortInARestoredCopyOrAConsultedArchiveIsRolledBackFirst) {
    // A copy of the data on a key, whose last write was cut short (the key pulled out, say).
    const QString copy = QDir(elsewhere).filePath("Tavelin.mdb");
    makeThreeYearBase(copy, QStringLiteral("MME COPIE  -  Lyon"));
    const QStringList copyRows = everyRow(copy);
    ASSERT_NO_FATAL_FAILURE(killDeletionOf2001(copy));
    ASSERT_EQ(restoreBase(dataFolder, copy), std::nullopt);
    EXPECT_EQ(everyRow(live()), copyRows);
    EXPECT_EQ(nextStart().lines.size(), 9);
    EXPECT_EQ(dataFiles(), QStringList{"Tavelin.mdb"});

    // An archive whose last write was cut short (a maintenance killed, say).
    ASSERT_EQ(archiveYear(dataFolder, "2002"), std::nullopt);
    const QStringList archiveRows = everyRow(data("Archive_2002.bds"));
    ASSERT_NO_FATAL_FAILURE(killDeletionOf2001(data("Archive_2002.bds")));
    const QStringList liveRows = everyRow(live());
    ASSERT_EQ(consultArchive(dataFolder, data("Archive_2002.bds")), std::nullopt);
    EXPECT_EQ(everyRow(consultationCopy()), archiveRows);
    EXPECT_EQ(everyRow(data("Archive_2002.bds")), archiveRows);
    EXPECT_EQ(everyRow(live()), liveRows);
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", QFileInfo(consultationCopy()).fileName(), "Tavelin.mdb"}));
}

// A base file without any permission (mode 000: copied by the administrator, or its rights taken
// away), met by an ordinary user at the start, as the archive consulted and as the copy restored:
// each message names the file, says that its rights keep the user from reading it and what gives
// them back, and no file changes.
TEST_F(ArchiveFilesTest, AFileNoOneMayReadIsToldWithItsRightsAtTheStartTheConsultAndTheRestore) {
    ASSERT_EQ(archiveYear(dataFolder, "2002"), std::nullopt);
    const QString copy = QDir(elsewhere).filePath("Tavelin_copie.mdb");
    TempProgramFolder::copyFile(live(), copy);
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    const struct {
        const char *what;
        QString file;
        std::function<QString()> told;
    } cases[] = {
        {"the start", live(),
         [&] { return tv::tavelin::verifieBaseAuDemarrage(dataFolder, tmp.programFolder(), nullptr, 300).raison; }},
        {"the consult", data("Archive_2002.bds"),
         [&] { return consultArchive(dataFolder, data("Archive_2002.bds")).value_or(tv::platform::Failure{}).message; }},
        {"the restore", copy, [&] { return restoreBase(dataFolder, copy).value_or(tv::platform::Failure{}).message; }},
    };
    ASSERT_TRUE(tv::test::giveToOrdinaryUser(tmp.root()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::setPermissions(c.file, {}));
        tv::test::asOrdinaryUser([&] {
            const QString told = c.told();
            EXPECT_TRUE(told.contains(
                QStringLiteral("vous n'avez pas le droit de lire le fichier %1 (").arg(QDir::toNativeSeparators(c.file))))
                << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("le droit de le lire et de le modifier"))) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("lecture seule"))) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral(".."))) << told.toStdString();
        });
        QFile::setPermissions(c.file, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
        EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
    }
}

// The live base in the middle of another program's write for longer than a connection waits, its
// journal made or not yet: the restore says that it is in use and what to do, in one sentence ended
// once, and leaves it as it is (never renamed under that program's lock); the consult, which never
// touches the live base, goes on meanwhile.
TEST_F(ArchiveFilesTest, ARestoreOntoABaseInUseSaysSoAndAConsultLeavesItAlone) {
    ASSERT_EQ(archiveYear(dataFolder, "2002"), std::nullopt);
    const QString copy = QDir(elsewhere).filePath("Tavelin_copie.mdb");
    TempProgramFolder::copyFile(live(), copy);
    const QStringList liveRows = everyRow(live());
    using Write = tv::test::BaseHeldElsewhere::Write;
    for (const Write write : {Write::Journaled, Write::NotJournaledYet}) {
        SCOPED_TRACE(int(write));
        std::optional<tv::platform::Failure> told;
        std::optional<tv::platform::Failure> consulted;
        {
            const tv::test::BaseHeldElsewhere other(live(), tv::platform::Database::BusyTimeoutMs + 1500, write);
            ASSERT_TRUE(other.holding());
            told = restoreBase(dataFolder, copy);
            consulted = consultArchive(dataFolder, data("Archive_2002.bds"));
        }
        ASSERT_TRUE(told.has_value());
        EXPECT_TRUE(told->message.contains(tv::platform::baseInUseText(live()) +
                                   QStringLiteral(" ; attendez qu'il ait terminé ou fermez-le, puis recommencez.")))
            << told->message.toStdString();
        EXPECT_FALSE(told->message.contains(QStringLiteral(".."))) << told->message.toStdString();
        EXPECT_EQ(told->fault, tv::platform::DataFault::InUse);
        EXPECT_FALSE(consulted.has_value());
        EXPECT_EQ(yearsIn(consultationCopy()), QStringList{"2002"});
        ASSERT_EQ(returnToLiveBase(dataFolder, consultationCopy()), std::nullopt);
        EXPECT_EQ(everyRow(live()), liveRows);
        EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
    }
}
