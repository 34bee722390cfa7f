// Two Tavelins on one data folder, each a process of its own: one consults an archive while the other,
// started before or after, works on the live base; one starts while the other archives a year or
// restores a copy, at the very step where a start once took that work for one cut short. The other
// Tavelin runs in another process of this test program (the case OtherTavelin.DISABLED_PlaysItsPart,
// started with the data folder and its part in its environment), told what to do and answering through
// its standard input and output.
#include "ArchiveFixture.h"

#include "platform/DataControl.h"
#include "platform/DataFolderWork.h"
#include "support/Utf8.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>

#include <iostream>
#include <string>

using namespace tv::tavelin;
using tv::test::Answer;
using tv::test::pickInChooser;
using tv::test::TempProgramFolder;

namespace {

using tv::test::u;

const char *const kProgramFolder = "TV_OTHER_TAVELIN_PROGRAM";
const char *const kDataFolder = "TV_OTHER_TAVELIN_DATA";
const char *const kPart = "TV_OTHER_TAVELIN_PART";
const char *const kReply = "@@ ";

// The other Tavelin's parts:
// - Consults: its window loaded on the data folder, the archive of 2002 consulted; it answers
//   "consulting <payslips listed>", then, told "return", comes back to the current year and answers
//   "returned <payslips listed>";
// - Starts: it answers "waiting" when its start meets a work under way in the data folder, then, its
//   window loaded, "started <payslips listed>" followed by each box it showed;
// - Saves: its window loaded on the data folder, the payslip of June 2003 modified (9 hours made 26),
//   it answers "modifying", then, told "save", saves the modification and answers "saved" followed by
//   each box it showed.
enum class Part { Consults, Starts, Saves };

class OtherTavelin {
public:
    OtherTavelin(const QString &programFolder, const QString &dataFolder, Part part = Part::Consults) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kProgramFolder, programFolder);
        env.insert(kDataFolder, dataFolder);
        env.insert(kPart, QString::number(int(part)));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_also_run_disabled_tests", "--gtest_filter=OtherTavelin.DISABLED_PlaysItsPart"});
    }
    ~OtherTavelin() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // The next reply, "" when none came.
    QString reply() {
        for (;;) {
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                if (line.startsWith(kReply))
                    return line.mid(3);
                std::cout << "  (other) " << line.toStdString() << std::endl;
            }
            if (!process.waitForReadyRead(30000))
                return {};
        }
    }
    QString backToTheCurrentYear() { return told("return"); }
    QString save() { return told("save"); }
    // Whether it ended, or ends, with its part played well (it may have ended already).
    bool endedWell() {
        return (process.state() == QProcess::NotRunning || process.waitForFinished(30000)) &&
               process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

private:
    // The other told `order`; its reply.
    QString told(const char *order) {
        process.write(order);
        process.write("\n");
        const QString said = reply();
        process.closeWriteChannel();
        return said;
    }

    QProcess process;
};

// What the other process's boxes were, on its reply's line.
void replyWithBoxes(const char *said, const tv::test::ScriptedServices &sv) {
    std::cout << kReply << said;
    for (const tv::test::ShownMessage &box : sv.messages())
        std::cout << " | " << QString(box.text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
    std::cout << std::endl;
}

class TwoTavelins : public tv::test::ArchiveWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ArchiveWindowFixture::SetUp());
        ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
        liveIndexes = indexesIn(live());
    }
    QSet<qint64> liveIndexes;
};

} // namespace

// The other Tavelin's part, run only as that other process.
TEST(OtherTavelin, DISABLED_PlaysItsPart) {
    const QString programFolder = qEnvironmentVariable(kProgramFolder);
    const QString dataFolder = qEnvironmentVariable(kDataFolder);
    ASSERT_FALSE(dataFolder.isEmpty());
    const Part part = Part(qEnvironmentVariableIntValue(kPart));
    if (part == Part::Starts)
        tv::platform::observeWorkWait([](const QString &) { std::cout << kReply << "waiting" << std::endl; });
    tv::test::ScriptedServices sv;
    sv.setToday(QDate(2006, 5, 10));
    TavelinState state;
    state.ProgramFolder = programFolder;
    state.CheminData = dataFolder;
    FrmTavelin w(state);
    if (part == Part::Starts) {
        w.load();
        replyWithBoxes(("started " + std::to_string(w.LstDate->count())).c_str(), sv);
        tv::platform::observeWorkWait({});
        return;
    }
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    if (part == Part::Saves) {
        const auto june = w.LstDate->findItems(u("06/2003"), Qt::MatchContains);
        ASSERT_EQ(june.size(), 1);
        w.LstDate->setCurrentItem(june.first());
        w.CmdModifie->click();
        w.TxtHeure->setText(u("26"));
        std::cout << kReply << "modifying" << std::endl;
        std::string order;
        std::getline(std::cin, order);
        ASSERT_EQ(order, "save");
        w.CmdEnrMod->click();
        replyWithBoxes("saved", sv);
        return;
    }
    pickInChooser(dataFolder, "Archive_2002.bds");
    w.mnuConsulte->trigger();
    std::cout << kReply << "consulting " << w.LstDate->count() << std::endl;
    std::string order;
    std::getline(std::cin, order);
    ASSERT_EQ(order, "return");
    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.mnuRevenir->trigger();
    sv.verifyAllShown();
    std::cout << kReply << "returned " << w.LstDate->count() << std::endl;
}

// This Tavelin, started before the other consults, is closed with a backup folder set: its backup
// holds the live payslips, and the other comes back to the current year afterwards.
TEST_F(TwoTavelins, ABackupAtCloseWhileTheOtherConsultsHoldsTheLivePayslips) {
    const QString backup = tmp.makeFolder("Utilisateur/Sauvegardes");
    FrmTavelin &w = loaded();
    state.DossierSauvegarde = backup;
    state.Pos.QuitterRapide = 1;
    OtherTavelin other(tmp.programFolder(), dataFolder);
    ASSERT_EQ(other.reply(), u("consulting 4"));

    w.mnuQuitter->trigger();
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join('|').toStdString();
    EXPECT_EQ(indexesIn(QDir(backup).filePath("Tavelin_20060510.mdb")), liveIndexes);

    EXPECT_EQ(other.backToTheCurrentYear(), u("returned 5"));
    EXPECT_TRUE(other.endedWell());
    EXPECT_EQ(indexesIn(live()), liveIndexes);
}

// This Tavelin starts while the other consults: it starts on the live base without a word and leaves
// the other's consultation alone, whose return to the current year then works.
TEST_F(TwoTavelins, AStartWhileTheOtherConsultsLeavesItsConsultationAlone) {
    OtherTavelin other(tmp.programFolder(), dataFolder);
    ASSERT_EQ(other.reply(), u("consulting 4"));
    const QStringList copies = tv::platform::consultationCopies(dataFolder);
    ASSERT_EQ(copies.size(), 1);
    const QByteArray copyBytes = TempProgramFolder::readFile(copies.first());

    FrmTavelin &w = loaded();
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join('|').toStdString();
    EXPECT_EQ(w.LstDate->count(), 5);
    EXPECT_FALSE(w.mnuRevenir->isEnabled());
    EXPECT_EQ(TempProgramFolder::readFile(copies.first()), copyBytes);

    EXPECT_EQ(other.backToTheCurrentYear(), u("returned 5"));
    EXPECT_TRUE(other.endedWell());
    EXPECT_TRUE(tv::platform::consultationCopies(dataFolder).isEmpty());
    EXPECT_EQ(indexesIn(live()), liveIndexes);
}

// The other Tavelin starts while this one archives 2003 or restores a copy, at the step where a start
// once finished the archiving under this one (which then removed its archive: a year of payslips in
// no file, the box saying the opposite), or removed the copy this one was writing (the failure then
// told with a wrong cause): the other's start waits for the work, this one's ends as it would alone,
// and the other then starts on what it left, without a box. Every payslip is in exactly one base.
TEST_F(TwoTavelins, AStartDuringAnArchivingOrARestoreWaitsForItAndTheWorkEndsAsItWouldAlone) {
    const QString copy = QDir(elsewhere).filePath("Tavelin_20240101.mdb");
    QStringList copyRows;
    const auto archiving = [&] {
        expectArchivingConfirmed("2003");
        sv.expectMessage(u("Année 2003 archivée avec succès !\n\nIl est fortement conseillé de réparer et compacter les "
                           "bases de données après cet archivage."));
        frm->mnuArchive->trigger();
    };
    const auto restoring = [&] {
        expectRestoreConfirmed(elsewhere, "Tavelin_20240101.mdb");
        sv.expectMessage(u("Vos données ont été restaurées avec succès !"));
        frm->mnuRestaure->trigger();
    };
    const struct {
        const char *what;
        std::function<void()> command;
        archives::Step step; // where the other starts
        int listed;          // the payslips the other lists once started
    } cases[] = {
        {"the archive in place, its year still in the base", archiving, archives::Step::ArchiveInPlace, 3},
        {"the archive written under its temporary name", archiving, archives::Step::ArchiveTrimmed, 3},
        {"the restored copy written beside the base", restoring, archives::Step::CopyReady, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The data folder of the fixture, this Tavelin started on it.
        for (const QString &name : dataFiles())
            QFile::remove(data(name));
        makeThreeYearBase(live());
        ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
        // The copy restored: the same payslips, another employer.
        QFile::remove(copy);
        TempProgramFolder::copyFile(live(), copy);
        SQLite::Database(copy.toStdString(), SQLite::OPEN_READWRITE).exec("UPDATE \"Employeur\" SET \"NomAdresse\" = 'MME AUTRE  -  Lyon'");
        copyRows = everyRow(copy);
        sv.clearRecords();
        loaded();
        const QSet<qint64> everyPayslip = payslipsInSomeBase();
        std::unique_ptr<OtherTavelin> other;
        QString firstReply;
        state.EtapesFichiersBase = [&](int step) {
            if (archives::Step(step) != c.step)
                return;
            other = std::make_unique<OtherTavelin>(tmp.programFolder(), dataFolder, Part::Starts);
            firstReply = other->reply();
        };
        c.command();
        state.EtapesFichiersBase = {};
        sv.verifyAllShown();
        ASSERT_TRUE(other);
        EXPECT_EQ(firstReply, u("waiting"));
        const QString started = firstReply == u("waiting") ? other->reply() : firstReply;
        EXPECT_EQ(started, u("started %1").arg(c.listed));
        EXPECT_TRUE(other->endedWell());

        frm.reset();
        if (c.step == archives::Step::CopyReady) {
            EXPECT_EQ(everyRow(live()), copyRows);
            continue;
        }
        // Every payslip in exactly one base.
        const QSet<qint64> inLive = indexesIn(live());
        const QSet<qint64> in2002 = indexesIn(data("Archive_2002.bds"));
        const QSet<qint64> in2003 = indexesIn(data("Archive_2003.bds"));
        EXPECT_EQ(inLive.size() + in2002.size() + in2003.size(), everyPayslip.size());
        EXPECT_EQ(payslipsInSomeBase(), everyPayslip);
        EXPECT_EQ(in2003.size(), 2);
    }
}

// The other Tavelin saves a modification while this one restores a copy, once the copy is made beside
// the base: the restore is refused and says why and what to do, the base keeps the other's save (told
// saved there, without a box), and this window goes on showing it.
TEST_F(TwoTavelins, ASaveOfTheOtherWhileThisOneRestoresIsKeptAndTheRestoreRefused) {
    const QString copy = QDir(elsewhere).filePath("Tavelin_20240101.mdb");
    makeThreeYearBase(copy, u("MME AUTRE  -  Lyon"));
    OtherTavelin other(tmp.programFolder(), dataFolder, Part::Saves);
    ASSERT_EQ(other.reply(), u("modifying"));
    FrmTavelin &w = loaded();
    QString said;
    state.EtapesFichiersBase = [&](int step) {
        if (archives::Step(step) == archives::Step::CopyReady)
            said = other.save();
    };
    expectRestoreConfirmed(elsewhere, "Tavelin_20240101.mdb");
    sv.expectMessageContaining(u("La restauration n'a pas été faite"));
    w.mnuRestaure->trigger();
    state.EtapesFichiersBase = {};
    sv.verifyAllShown();

    EXPECT_EQ(said, u("saved"));
    EXPECT_TRUE(other.endedWell());
    const QString told = sv.messages().last().text;
    for (const QString &part : {u("a été modifiée pendant la restauration par un autre Tavelin"),
                                u("elle garde ce que l'autre Tavelin y a enregistré"),
                                u("Fermez l'autre Tavelin"), u("recommencez la restauration")})
        EXPECT_TRUE(told.contains(part)) << told.toStdString();
    EXPECT_EQ(hoursOf(live(), "JUIN"), 26.0);
    EXPECT_EQ(indexesIn(live()), liveIndexes);
    EXPECT_TRUE(everyRow(live()).first().contains(u("M. EMPLOYEUR"))) << everyRow(live()).first().toStdString();
    EXPECT_EQ(w.LstDate->count(), 5);
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
}

// Both Tavelins show the archive of 2002, each from a copy under a name of its own: the start of this
// one and its return leave the other's copy alone, whose return then works.
TEST_F(TwoTavelins, BothShowingAnArchiveEachReadsACopyOfItsOwn) {
    OtherTavelin other(tmp.programFolder(), dataFolder);
    ASSERT_EQ(other.reply(), u("consulting 4"));
    const QStringList othersCopy = tv::platform::consultationCopies(dataFolder);
    ASSERT_EQ(othersCopy.size(), 1);
    const QByteArray othersBytes = TempProgramFolder::readFile(othersCopy.first());

    FrmTavelin &w = loaded();
    pickInChooser(dataFolder, "Archive_2002.bds");
    w.mnuConsulte->trigger();
    ASSERT_TRUE(w.mnuRevenir->isEnabled());
    const QStringList copies = tv::platform::consultationCopies(dataFolder);
    EXPECT_EQ(copies.size(), 2);
    EXPECT_TRUE(copies.contains(consultationCopy()) && copies.contains(othersCopy.first()));
    EXPECT_EQ(w.Data1->databaseName(), consultationCopy());

    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.mnuRevenir->trigger();
    sv.verifyAllShown();
    EXPECT_EQ(tv::platform::consultationCopies(dataFolder), othersCopy);
    EXPECT_EQ(TempProgramFolder::readFile(othersCopy.first()), othersBytes);

    EXPECT_EQ(other.backToTheCurrentYear(), u("returned 5"));
    EXPECT_TRUE(other.endedWell());
    EXPECT_TRUE(tv::platform::consultationCopies(dataFolder).isEmpty());
    EXPECT_EQ(indexesIn(live()), liveIndexes);
}
