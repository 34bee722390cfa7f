// The data base met at start: a base of an older layout put in place by hand goes to the update
// program and comes back with its payslips; a file that is no data base of this program is told and
// left byte for byte as it was, with no copy of it in the backup folder; a data folder that cannot be
// written is told at start.
#include "mivrane/MivraneFixture.h"
#include "support/MainWindowFixture.h"
#include "support/ReadOnlyFolder.h"

#include "mivrane/MigrationRun.h"
#include "mivrane/UpdatePreparation.h"
#include "platform/BaseFiles.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/FileInUse.h"
#include "platform/XpButton.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/MainLoadSteps.h"
#include "tavelin/main/StartBaseCheck.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <unistd.h>

using namespace tv::tavelin;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

const QString kBase = QStringLiteral("Tavelin.mdb");
const QString kMarker = QStringLiteral("Copie de Tavelin.mdb");

class StartBaseCheckTest : public tv::test::MainWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        makeBackupFolder();
        ASSERT_TRUE(tv::writeCheminData(tmp.programFolder(), state.CheminData).ok);
    }

    void shipUpdateProgram() {
        TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Mivrane")), QStringLiteral("programme"));
    }
};

// A base of the oldest layout (66 payslip fields) or of the newer one (71), holding two payslips and
// an employee, as an older installation left it.
void makeOlderBase(const QString &path, bool oldest) {
    mt::makeOldBase(path, oldest ? mt::oldestBulletinNames(66) : mt::currentNames(tv::bulletinLayout(), 71));
    for (const char *mois : {"FEVRIER", "MARS"}) {
        QVariantList payslip = mt::oldestPayslip(QStringLiteral("DUPONT"), QString::fromUtf8(mois), "2004");
        if (oldest)
            payslip[38] = 97.0; // its CSG base share: no question asked by the update
        else
            payslip.resize(71);
        mt::insertRow(path, QStringLiteral("Salarié"), {QStringLiteral("DUPONT"), QStringLiteral("Anne")});
        mt::insertRow(path, QStringLiteral("Bulletin"), payslip);
    }
}

} // namespace

TEST_F(StartBaseCheckTest, ABaseOfAnOlderLayoutGoesToTheUpdateProgramUntouchedAndComesBackWithItsPayslips) {
    for (const bool oldest : {true, false}) {
        SCOPED_TRACE(oldest ? "oldest layout" : "newer layout");
        for (const QString &name : QDir(state.CheminData).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dataFile(name));
        makeOlderBase(dataFile(kBase), oldest);
        ASSERT_TRUE(tv::platform::isOlderLayout(dataFile(kBase)));
        shipUpdateProgram();
        const QByteArray before = TempProgramFolder::readFile(dataFile(kBase));

        {
            ScriptedServices first;
            FrmTavelin w(state);
            EXPECT_EQ(w.load(), FrmTavelin::LoadResult::HandedOver);
            EXPECT_EQ(first.startedPrograms(), QStringList{tmp.programFile(QStringLiteral("Mivrane"))});
            EXPECT_TRUE(first.programEnded());
            EXPECT_TRUE(first.messages().isEmpty()) << first.messageTexts().join('|').toStdString();
            EXPECT_FALSE(w.Data1->isDatabaseOpen());
            EXPECT_FALSE(w.Data2->isDatabaseOpen());
        }
        // The base as it was (no index added), beside the update marker: the empty base of the current
        // layout, and nothing else.
        EXPECT_EQ(TempProgramFolder::readFile(dataFile(kBase)), before);
        EXPECT_EQ(QDir(state.CheminData).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{kMarker, kBase}));
        EXPECT_EQ(tv::platform::checkCurrentLayout(dataFile(kMarker)), std::nullopt);
        EXPECT_FALSE(tv::platform::isFileOpen(dataFile(kBase)));

        // The update program migrates it as after an upgrade ...
        const tv::mivrane::UpdatePlan plan = tv::mivrane::prepareUpdate(tmp.programFolder());
        mt::ScriptedHost host;
        EXPECT_EQ(tv::mivrane::runMigration(plan, host).outcome, tv::mivrane::RunResult::Outcome::Completed);
        EXPECT_EQ(host.questions, 0);

        // ... and the next start shows its payslips.
        ScriptedServices next;
        FrmTavelin w(state);
        ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
        EXPECT_TRUE(next.messages().isEmpty()) << next.messageTexts().join('|').toStdString();
        ASSERT_EQ(w.LstDate->count(), 2);
        EXPECT_TRUE(w.LstDate->item(1)->text().startsWith(QStringLiteral("03/2004")));
        EXPECT_EQ(w.LblNom->text(), QStringLiteral("DUPONT"));
        EXPECT_EQ(w.TxtHeure->text(), QStringLiteral("40"));
    }
}

TEST_F(StartBaseCheckTest, AFileThatIsNoDataBaseOfThisProgramIsToldLeftAsItWasAndNotCopiedAtClose) {
    struct Case {
        const char *what;
        std::function<void(const QString &)> make;
        const char *told;
    } cases[] = {
        {"a text file", [](const QString &p) { TempProgramFolder::writeFile(p, "bonjour, ceci n'est pas une base"); },
         "n'est pas une base de données que ce programme sait lire"},
        {"a Jet file of the Windows version",
         [](const QString &p) {
             TempProgramFolder::writeFile(p, QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(4076, '\0'));
         },
         "Access de la version Windows"},
        {"an SQLite base of other tables",
         [](const QString &p) {
             SQLite::Database db(p.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             db.exec("CREATE TABLE \"Bulletin\" (\"Titre\" TEXT, \"Auteur\" TEXT)");
             db.exec("CREATE TABLE \"Employeur\" (\"Nom\" TEXT)");
             db.exec("INSERT INTO \"Bulletin\" VALUES ('Bulletin paroissial', 'Le curé')");
         },
         "n'est pas une base de données de la version actuelle"},
        {"an older base without the update program", [](const QString &p) { makeOlderBase(p, true); },
         "Réinstallez le programme"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dataFile(kBase));
        c.make(dataFile(kBase));
        TempProgramFolder::writeFile(backupFile(), "copie plus ancienne du jour");
        const QByteArray before = TempProgramFolder::readFile(dataFile(kBase));

        ScriptedServices run;
        run.expectMessageContaining(QString::fromUtf8("La base de données ne peut pas être ouverte"));
        {
            FrmTavelin w(state);
            ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
            ASSERT_EQ(run.messages().size(), 1);
            EXPECT_TRUE(run.messages().at(0).text.contains(QString::fromUtf8(c.told)))
                << run.messages().at(0).text.toStdString();
            EXPECT_TRUE(run.startedPrograms().isEmpty());
            EXPECT_FALSE(w.CmdNouveau->isEnabled());
            EXPECT_FALSE(w.mnuEmployeur->isEnabled()); // nothing written into it either
            EXPECT_FALSE(w.Data1->isDatabaseOpen());
            EXPECT_FALSE(w.Data2->isDatabaseOpen());
            state.DossierSauvegarde = backup;
            w.unload();
            state.DossierSauvegarde.clear();
        }
        EXPECT_EQ(TempProgramFolder::readFile(dataFile(kBase)), before);
        EXPECT_EQ(QDir(state.CheminData).entryList(QDir::Files | QDir::Hidden), QStringList{kBase});
        EXPECT_EQ(TempProgramFolder::readFile(backupFile()), "copie plus ancienne du jour");
        EXPECT_EQ(QDir(backup).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Tavelin_20240315.mdb")});
    }
}

TEST_F(StartBaseCheckTest, ADataFolderThatCannotBeWrittenIsToldAtStart) {
    tv::platform::createEmptyBase(dataFile(kBase));
    mt::insertRow(dataFile(kBase), QStringLiteral("Bulletin"),
                  {QStringLiteral("DUPONT"), QStringLiteral("Anne"), QVariant(), QVariant(), QStringLiteral("2004"),
                   QStringLiteral("MARS"), 40.0, 9.5, QVariant(), false});
    const tv::test::ReadOnlyFolder readOnly(state.CheminData);
    if (!readOnly.done())
        GTEST_SKIP() << "the data folder cannot be made read-only here";

    sv.expectMessageContaining(QString::fromUtf8("est en lecture seule"));
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    ASSERT_EQ(sv.messages().size(), 1) << sv.messageTexts().join('|').toStdString();
    EXPECT_EQ(sv.messages().at(0).icon, tv::test::Icon::Warning);
    EXPECT_TRUE(sv.messages().at(0).text.contains(QDir::toNativeSeparators(state.CheminData)));
    // The payslips are shown all the same.
    EXPECT_EQ(w.LstDate->count(), 1);
    EXPECT_EQ(w.LblNom->text(), QStringLiteral("DUPONT"));
    frm.reset();
}

TEST_F(StartBaseCheckTest, AnUpdateProgramThatCannotStartLeavesNoMarkerBehind) {
    makeOlderBase(dataFile(kBase), false);
    shipUpdateProgram();
    const QByteArray before = TempProgramFolder::readFile(dataFile(kBase));
    sv.setProgramStartResult(false);
    sv.expectMessage(messageMivraneImpossible(tmp.programFile(QStringLiteral("Mivrane"))));
    EXPECT_EQ(window().load(), FrmTavelin::LoadResult::HandedOver);
    EXPECT_TRUE(sv.programEnded());
    // Otherwise every later start would hand over to a program that is not there.
    EXPECT_EQ(QDir(state.CheminData).entryList(QDir::Files | QDir::Hidden), QStringList{kBase});
    EXPECT_EQ(TempProgramFolder::readFile(dataFile(kBase)), before);
}
