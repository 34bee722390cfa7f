// Two Tavelins on one data folder, each a process of its own: one consults an archive while the other,
// started before or after, works on the live base. The one that consults runs in another process of
// this test program (the case OtherTavelin.DISABLED_ConsultsUntilToldToReturn, started with the data
// folder in its environment), told what to do and answering through its standard input and output.
#include "ArchiveFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <iostream>
#include <string>

using namespace tv::tavelin;
using tv::test::pickInChooser;
using tv::test::TempProgramFolder;

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

const char *const kProgramFolder = "TV_OTHER_TAVELIN_PROGRAM";
const char *const kDataFolder = "TV_OTHER_TAVELIN_DATA";
const char *const kReply = "@@ ";

// The other Tavelin: its window loaded on the data folder, the archive of 2002 consulted; it answers
// "consulting <payslips listed>", then, told "return", comes back to the current year and answers
// "returned <payslips listed>".
class OtherTavelin {
public:
    OtherTavelin(const QString &programFolder, const QString &dataFolder) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kProgramFolder, programFolder);
        env.insert(kDataFolder, dataFolder);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_also_run_disabled_tests", "--gtest_filter=OtherTavelin.DISABLED_ConsultsUntilToldToReturn"});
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
    QString backToTheCurrentYear() {
        process.write("return\n");
        const QString said = reply();
        process.closeWriteChannel();
        return said;
    }
    bool endedWell() { return process.waitForFinished(30000) && process.exitCode() == 0; }

private:
    QProcess process;
};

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
TEST(OtherTavelin, DISABLED_ConsultsUntilToldToReturn) {
    const QString programFolder = qEnvironmentVariable(kProgramFolder);
    const QString dataFolder = qEnvironmentVariable(kDataFolder);
    ASSERT_FALSE(dataFolder.isEmpty());
    tv::test::ScriptedServices sv;
    sv.setToday(QDate(2006, 5, 10));
    TavelinState state;
    state.ProgramFolder = programFolder;
    state.CheminData = dataFolder;
    FrmTavelin w(state);
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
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
