// The data base met at start: a base of an older layout put in place by hand goes to the update
// program and comes back with its payslips; a file that is no data base of this program is told and
// left byte for byte as it was, with no copy of it in the backup folder; a data folder that cannot be
// written is told at start.
#include "mivrane/MivraneFixture.h"
#include "support/MainWindowFixture.h"
#include "support/OrdinaryUser.h"
#include "support/ReadOnlyFolder.h"

#include "mivrane/MigrationRun.h"
#include "mivrane/UpdatePreparation.h"
#include "platform/BaseExamination.h"
#include "platform/BaseFiles.h"
#include "platform/BaseHold.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/FileInUse.h"
#include "platform/XpButton.h"
#include "support/BaseHeldElsewhere.h"
#include "support/KilledCommit.h"
#include "tavelin/main/DataFolderSetup.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/MainActivation.h"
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

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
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
    tv::test::alsoAsOrdinaryUser();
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

namespace {

// A base of the current layout holding the given payslips of DUPONT Anne, 2004 (one per month name).
void makeBaseWithPayslips(const QString &path, const QStringList &mois) {
    tv::platform::createEmptyBase(path);
    mt::insertRow(path, QStringLiteral("Salarié"), {QStringLiteral("DUPONT"), QStringLiteral("Anne")});
    for (const QString &m : mois)
        mt::insertRow(path, QStringLiteral("Bulletin"),
                      {QStringLiteral("DUPONT"), QStringLiteral("Anne"), QVariant(), QVariant(), QStringLiteral("2004"),
                       m, 40.0, 9.5, QVariant(), false});
}

// A payslip saved as the save stores it: a new record of Bulletin through a data control, updated.
void savePayslip(const QString &base, const QString &mois) {
    tv::platform::DataControl data;
    data.setDatabaseName(base);
    data.setRecordSource(QStringLiteral("Bulletin"));
    data.refresh();
    tv::platform::Recordset &rs = data.recordset();
    rs.addNew();
    rs.setValue(tv::bulletin::Nom, QStringLiteral("DUPONT"));
    rs.setValue(tv::bulletin::Prenom, QStringLiteral("Anne"));
    rs.setValue(tv::bulletin::Annee, QStringLiteral("2004"));
    rs.setValue(tv::bulletin::Mois, mois);
    rs.setValue(tv::bulletin::Commentaire, QString(3000, QLatin1Char('x')));
    rs.update();
}

} // namespace

// A sound base whose file alone cannot be written, its folder writable: the start says so with the
// remedy that works on the file, not on its folder.
TEST_F(StartBaseCheckTest, ABaseFileThatCannotBeWrittenIsToldAtStartWithWhatToDoWithTheFile) {
    tv::test::alsoAsOrdinaryUser();
    if (!tv::test::runsAsOrdinaryUser())
        return; // the administrator writes a read-only file all the same
    makeBaseWithPayslips(dataFile(kBase), {QStringLiteral("MARS")});
    ASSERT_TRUE(QFile::setPermissions(dataFile(kBase), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    sv.expectMessageContaining(QString::fromUtf8("est en lecture seule"));
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    ASSERT_EQ(sv.messages().size(), 1) << sv.messageTexts().join('|').toStdString();
    const QString told = sv.messages().at(0).text;
    EXPECT_TRUE(told.contains(
        QStringLiteral("La base de données %1 est en lecture seule").arg(QDir::toNativeSeparators(dataFile(kBase)))))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("rendez ce fichier accessible en écriture"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("ce répertoire"))) << told.toStdString();
    EXPECT_EQ(w.LstDate->count(), 1);
    frm.reset();
}

TEST_F(StartBaseCheckTest, ASaveKilledInTheMiddleOfItsCommitLeavesThePayslipsOfBeforeAtTheNextStart) {
    makeBaseWithPayslips(dataFile(kBase), {QStringLiteral("FEVRIER"), QStringLiteral("MARS")});
    const QList<QStringList> before = mt::dumpTable(dataFile(kBase), QStringLiteral("Bulletin"));
    const QByteArray bytesBefore = TempProgramFolder::readFile(dataFile(kBase));

    ASSERT_TRUE(
        tv::test::killedInCommit(dataFile(kBase), [&] { savePayslip(dataFile(kBase), QStringLiteral("AVRIL")); }));
    // Part of the write in the file, the rest only in its journal, as a power cut leaves them.
    ASSERT_TRUE(tv::test::hasHotJournal(dataFile(kBase)));
    ASSERT_NE(TempProgramFolder::readFile(dataFile(kBase)), bytesBefore);

    // The next start: no box, the payslips of before, the write rolled back.
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join('|').toStdString();
    ASSERT_EQ(w.LstDate->count(), 2);
    EXPECT_TRUE(w.LstDate->item(1)->text().startsWith(QStringLiteral("03/2004")));
    EXPECT_EQ(w.LblNom->text(), QStringLiteral("DUPONT"));
    EXPECT_TRUE(w.CmdNouveau->isEnabled());
    frm.reset();
    EXPECT_FALSE(QFileInfo::exists(tv::test::journalOf(dataFile(kBase))));
    EXPECT_EQ(mt::dumpTable(dataFile(kBase), QStringLiteral("Bulletin")), before);
}

TEST_F(StartBaseCheckTest, EachBaseIsReadAsTheProgramWillReadItAndOnlyAKnownOlderLayoutGoesToTheUpdateProgram) {
    shipUpdateProgram();
    enum class Then { Opened, HandedOver, Refused };
    const struct Case {
        const char *what;
        std::function<void(const QString &)> make;
        Then then;
        const char *told; // Refused: what the reason says
        bool advice;      // Refused: the advice to restore a copy or repair
    } cases[] = {
        {"a base of the current layout", [](const QString &p) { makeBaseWithPayslips(p, {"MARS"}); }, Then::Opened},
        {"a base with the journal of a save cut short in its commit",
         [](const QString &p) {
             makeBaseWithPayslips(p, {"MARS"});
             ASSERT_TRUE(tv::test::killedInCommit(p, [&] { savePayslip(p, QStringLiteral("AVRIL")); }));
             ASSERT_TRUE(tv::test::hasHotJournal(p));
         },
         Then::Opened},
        {"a base of the oldest layout", [](const QString &p) { makeOlderBase(p, true); }, Then::HandedOver},
        {"a base of the newer layout with the journal of a write cut short in its commit",
         [](const QString &p) {
             makeOlderBase(p, false);
             ASSERT_TRUE(tv::test::killedInCommit(p, [&] {
                 mt::openForTest(p).exec("UPDATE \"Bulletin\" SET \"Commentaire\" = '" + std::string(5000, 'x') + "'");
             }));
             ASSERT_TRUE(tv::test::hasHotJournal(p));
         },
         Then::HandedOver},
        {"a base that a newer version gave an extra payslip field",
         [](const QString &p) {
             makeBaseWithPayslips(p, {"MARS"});
             mt::openForTest(p).exec("ALTER TABLE \"Bulletin\" ADD COLUMN \"Prime\" REAL");
         },
         Then::Refused, "version plus récente du programme (la table « Bulletin »", false},
        {"a payslip table of other field names beside sound employee tables",
         [](const QString &p) {
             // 66 fields, as many as the oldest layout, but named as the current ones.
             mt::makeOldBase(p, mt::currentNames(tv::bulletinLayout(), 66));
             mt::insertRow(p, QStringLiteral("Bulletin"), {QStringLiteral("DUPONT"), QStringLiteral("Anne")});
         },
         Then::Refused, "n'est pas une base de données de la version actuelle du programme (table « Bulletin »)",
         false},
        {"a base another program is writing", [](const QString &p) { makeBaseWithPayslips(p, {"MARS"}); },
         Then::Refused, "est en cours d'utilisation par un autre programme", false},
        {"a base whose list of tables is damaged",
         [](const QString &p) {
             makeBaseWithPayslips(p, {"MARS"});
             QFile file(p);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(100));
             file.write(QByteArray(8, '\xff'));
         },
         Then::Refused, "est endommagée", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &name : QDir(state.CheminData).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dataFile(name));
        ASSERT_NO_FATAL_FAILURE(c.make(dataFile(kBase)));
        const bool cutShort = QFileInfo::exists(tv::test::journalOf(dataFile(kBase)));
        const bool busy = QString::fromUtf8(c.what).contains(QStringLiteral("another program"));
        std::optional<tv::test::BaseHeldElsewhere> other;
        if (busy)
            ASSERT_TRUE(other.emplace(dataFile(kBase), 1500).holding());
        const QByteArray before = TempProgramFolder::readFile(dataFile(kBase));

        ScriptedServices run;
        const BaseAuDemarrage examen = verifieBaseAuDemarrage(state.CheminData, state.ProgramFolder, nullptr, 300);
        EXPECT_TRUE(run.messages().isEmpty()) << run.messageTexts().join('|').toStdString();
        EXPECT_EQ(run.startedPrograms().size(), c.then == Then::HandedOver ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(dataFile(kMarker)), c.then == Then::HandedOver);
        switch (c.then) {
        case Then::Opened:
            EXPECT_EQ(examen.suite, BaseAuDemarrage::Suite::Ouvrir);
            EXPECT_EQ(mt::countRows(dataFile(kBase), QStringLiteral("Bulletin")), 1);
            break;
        case Then::HandedOver:
            EXPECT_EQ(examen.suite, BaseAuDemarrage::Suite::PasseeAMivrane);
            EXPECT_EQ(mt::countRows(dataFile(kBase), QStringLiteral("Bulletin")), 2);
            // Unchanged, but for a write cut short, which is rolled back.
            if (!cutShort)
                EXPECT_EQ(TempProgramFolder::readFile(dataFile(kBase)), before);
            break;
        case Then::Refused: {
            EXPECT_EQ(examen.suite, BaseAuDemarrage::Suite::NePasOuvrir);
            EXPECT_TRUE(examen.raison.contains(QString::fromUtf8(c.told))) << examen.raison.toStdString();
            const QString shown = messageBaseIllisible(dataFile(kBase), examen.raison, examen.conseilRestaurer);
            EXPECT_EQ(shown.contains(QStringLiteral("restaurer une copie")), c.advice) << shown.toStdString();
            EXPECT_EQ(TempProgramFolder::readFile(dataFile(kBase)), before);
            break;
        }
        }
        if (busy) {
            // Once the other program is done, the next start opens it.
            other.reset();
            EXPECT_EQ(verifieBaseAuDemarrage(state.CheminData, state.ProgramFolder, nullptr).suite,
                      BaseAuDemarrage::Suite::Ouvrir);
        }
        // A write cut short was rolled back: no journal is left beside the base.
        EXPECT_FALSE(QFileInfo::exists(tv::test::journalOf(dataFile(kBase))));
        if (cutShort)
            EXPECT_EQ(mt::dumpTable(dataFile(kBase), QStringLiteral("Bulletin")).first().at(tv::bulletin::Commentaire),
                      QStringLiteral("NULL"));
    }
}

TEST_F(StartBaseCheckTest, ABaseAnotherProgramIsWritingIsWaitedForAndOpenedOnceFree) {
    makeBaseWithPayslips(dataFile(kBase), {QStringLiteral("FEVRIER"), QStringLiteral("MARS")});
    const tv::test::BaseHeldElsewhere other(dataFile(kBase), 1500);
    ASSERT_TRUE(other.holding());
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join('|').toStdString();
    EXPECT_EQ(w.LstDate->count(), 2);
    EXPECT_EQ(w.LblNom->text(), QStringLiteral("DUPONT"));
}

TEST_F(StartBaseCheckTest, AnUpdateKilledInTheMiddleOfACommitIsCompletedAfterTheNextStartWithEveryPayslip) {
    shipUpdateProgram();
    makeOlderBase(dataFile(kBase), false);
    // An archive of many payslips: their copy into the archive's new base is a commit of many pages.
    const QString archive = dataFile(QStringLiteral("Archive_2003.bds"));
    mt::makeOldBase(archive, mt::currentNames(tv::bulletinLayout(), 71));
    for (int i = 0; i < 120; ++i) {
        QVariantList payslip = mt::oldestPayslip(QStringLiteral("BERNARD"), QStringLiteral("MAI"), "2003");
        payslip.resize(71);
        payslip[tv::bulletin::Commentaire] = QString(3000, QLatin1Char('x'));
        mt::insertRow(archive, QStringLiteral("Bulletin"), payslip);
    }
    const auto start = [this] {
        ScriptedServices run;
        FrmTavelin w(state);
        return w.load();
    };
    const auto update = [this] {
        mt::ScriptedHost host;
        host.answers = {QStringLiteral("97"), QStringLiteral("97")}; // the CSG base share the archive lacks
        return tv::mivrane::runMigration(tv::mivrane::prepareUpdate(tmp.programFolder()), host);
    };
    ASSERT_EQ(start(), FrmTavelin::LoadResult::HandedOver);
    // The update program killed while it commits the archive's payslips into the archive's new base.
    const QString archiveCopy = dataFile(QStringLiteral("Copie de Tavelin1.mdb"));
    ASSERT_TRUE(tv::test::killedInCommit(
        archiveCopy, [&] { update(); }, 3));
    ASSERT_TRUE(tv::test::hasHotJournal(archiveCopy));

    // The next start hands over again; this time the update goes through, the archive whole.
    ASSERT_EQ(start(), FrmTavelin::LoadResult::HandedOver);
    const tv::mivrane::RunResult done = update();
    EXPECT_EQ(done.outcome, tv::mivrane::RunResult::Outcome::Completed)
        << (done.notMigrated.isEmpty() ? std::string() : done.notMigrated.first().reason.toStdString());
    EXPECT_TRUE(done.notMigrated.isEmpty()) << done.notMigrated.first().reason.toStdString();
    EXPECT_EQ(tv::platform::checkCurrentLayout(archive), std::nullopt);
    EXPECT_EQ(mt::countRows(archive, QStringLiteral("Bulletin")), 120);
    EXPECT_TRUE(QDir(state.CheminData).entryList({QStringLiteral("*-journal")}, QDir::Files).isEmpty());

    // And the start after shows the payslips.
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join('|').toStdString();
    EXPECT_EQ(w.LstDate->count(), 2);
}

TEST_F(StartBaseCheckTest, AWriteCutShortInAFolderThatCannotBeWrittenIsToldWithWhatToDoAndRolledBackOnceItCan) {
    tv::test::alsoAsOrdinaryUser();
    makeBaseWithPayslips(dataFile(kBase), {QStringLiteral("FEVRIER"), QStringLiteral("MARS")});
    const QList<QStringList> before = mt::dumpTable(dataFile(kBase), QStringLiteral("Bulletin"));
    ASSERT_TRUE(
        tv::test::killedInCommit(dataFile(kBase), [&] { savePayslip(dataFile(kBase), QStringLiteral("AVRIL")); }));
    const QByteArray cut = TempProgramFolder::readFile(dataFile(kBase));
    {
        const tv::test::ReadOnlyFolder readOnly(state.CheminData);
        if (!readOnly.done())
            GTEST_SKIP() << "the data folder cannot be made read-only here";
        // Not a damaged base: nothing to restore or repair, only the folder to make writable.
        ScriptedServices run;
        run.expectMessageContaining(QStringLiteral("a été laissée par une écriture interrompue"));
        FrmTavelin w(state);
        ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
        ASSERT_EQ(run.messages().size(), 1);
        const QString told = run.messages().first().text;
        EXPECT_TRUE(told.contains(QStringLiteral("rendez ce répertoire accessible en écriture"))) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("restaurer"))) << told.toStdString();
        EXPECT_EQ(w.LstDate->count(), 0);
    }
    EXPECT_EQ(TempProgramFolder::readFile(dataFile(kBase)), cut);
    ASSERT_TRUE(tv::test::hasHotJournal(dataFile(kBase)));

    // Once the folder can be written, the next start rolls the write back and shows the payslips.
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join('|').toStdString();
    EXPECT_EQ(w.LstDate->count(), 2);
    frm.reset();
    EXPECT_EQ(mt::dumpTable(dataFile(kBase), QStringLiteral("Bulletin")), before);
}

TEST_F(StartBaseCheckTest, AWriteCutShortThatTheUserCannotRollBackNamesWhatStopsItAndTheStartAfterTheRemedyOpensIt) {
    const struct Case {
        const char *what;
        const char *told;                                // the remedy the reason gives
        const char *notTold;                             // a remedy that would change nothing
        std::function<bool(const QString &base)> block;  // as the administrator, the folder the user's
        std::function<bool(const QString &base)> remedy; // as the administrator
        bool rootOnly;                                   // prepared with a file of another user's
    } cases[] = {
        {"the data folder read-only", "rendez ce répertoire accessible en écriture", "rendez ce fichier",
         [](const QString &b) {
             return QFile::setPermissions(QFileInfo(b).absolutePath(), QFile::ReadOwner | QFile::ExeOwner);
         },
         [](const QString &b) {
             return QFile::setPermissions(QFileInfo(b).absolutePath(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         },
         false},
        {"the base file read-only", "rendez ce fichier accessible en écriture", "rendez ce répertoire",
         [](const QString &b) { return QFile::setPermissions(b, QFile::ReadOwner); },
         [](const QString &b) { return QFile::setPermissions(b, QFile::ReadOwner | QFile::WriteOwner); }, false},
        {"the journal another user's", "depuis la session de cet utilisateur", "rendez ce répertoire",
         [](const QString &b) { return ::chown(QFile::encodeName(b + "-journal").constData(), 0, 0) == 0; },
         // That user starts the program.
         [this](const QString &) {
             return verifieBaseAuDemarrage(state.CheminData, state.ProgramFolder, nullptr).suite ==
                    BaseAuDemarrage::Suite::Ouvrir;
         },
         true},
    };
    const QString base = dataFile(kBase);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootOnly && tv::test::runsAsOrdinaryUser())
            continue;
        QFile::remove(base);
        makeBaseWithPayslips(base, {QStringLiteral("FEVRIER"), QStringLiteral("MARS")});
        ASSERT_TRUE(tv::test::killedInCommit(base, [&] { savePayslip(base, QStringLiteral("AVRIL")); }));
        ASSERT_TRUE(tv::test::giveToOrdinaryUser(tmp.root()));
        ASSERT_TRUE(c.block(base));
        const QByteArray cut = TempProgramFolder::readFile(base);

        tv::test::asOrdinaryUser([&] {
            ScriptedServices run;
            const BaseAuDemarrage examen = verifieBaseAuDemarrage(state.CheminData, state.ProgramFolder, nullptr, 300);
            EXPECT_EQ(examen.suite, BaseAuDemarrage::Suite::NePasOuvrir);
            EXPECT_FALSE(examen.conseilRestaurer);
            const QString shown = messageBaseIllisible(base, examen.raison, examen.conseilRestaurer);
            EXPECT_TRUE(shown.contains(QStringLiteral("a été laissée par une écriture interrompue")))
                << shown.toStdString();
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.told))) << shown.toStdString();
            EXPECT_FALSE(shown.contains(QString::fromUtf8(c.notTold))) << shown.toStdString();
            EXPECT_FALSE(shown.contains(QStringLiteral("erreur de lecture ou d'écriture"))) << shown.toStdString();
        });
        EXPECT_EQ(TempProgramFolder::readFile(base), cut);
        EXPECT_TRUE(tv::test::hasHotJournal(base));

        // What the reason says, then the next start of the user's: the payslips of before.
        ASSERT_TRUE(c.remedy(base));
        tv::test::asOrdinaryUser([&] {
            ScriptedServices run;
            EXPECT_EQ(verifieBaseAuDemarrage(state.CheminData, state.ProgramFolder, nullptr, 300).suite,
                      BaseAuDemarrage::Suite::Ouvrir);
            EXPECT_TRUE(run.messages().isEmpty()) << run.messageTexts().join('|').toStdString();
            EXPECT_FALSE(QFileInfo::exists(tv::test::journalOf(base)));
            EXPECT_EQ(mt::countRows(base, QStringLiteral("Bulletin")), 2);
        });
    }
}

// An update shipped while the data folder is read-only: its empty base stays in the program folder,
// every start says why and what to do, and the update program stays for the start that hands the
// base over once the folder can be written (it never told "not in the program folder" when it was).
TEST_F(StartBaseCheckTest, AnUpdateThatCannotReachAReadOnlyDataFolderWaitsWithItsProgram) {
    const QString mivrane = tmp.programFile(QStringLiteral("Mivrane"));
    const auto start = [&] {
        DataFolderSetup setup(state.ProgramFolder, tmp.homeFolder(), tv::platform::services());
        EXPECT_EQ(setup.run(), DataFolderSetup::Outcome::Ready);
        const FrmTavelin::LoadResult loaded = window().load();
        if (loaded == FrmTavelin::LoadResult::Ready)
            activateMainWindow(*frm, state);
        frm.reset();
        return loaded;
    };
    for (const bool older : {true, false}) {
        SCOPED_TRACE(older ? "a base of an older layout" : "a base of the current layout");
        for (const QString &name : QDir(state.CheminData).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dataFile(name));
        if (older)
            makeOlderBase(dataFile(kBase), false);
        else
            makeBaseWithPayslips(dataFile(kBase), {QStringLiteral("MARS")});
        shipUpdateProgram();
        tv::platform::createEmptyBase(tmp.programFile(kMarker));
        {
            const tv::test::ReadOnlyFolder readOnly(state.CheminData);
            ASSERT_TRUE(readOnly.done());
            for (int again = 0; again < 2; ++again) {
                sv.clearRecords();
                sv.expectMessageContaining(QStringLiteral("Il reste dans le répertoire du programme : la mise à jour "
                                                          "de vos données attend qu'il puisse l'être."));
                sv.expectMessageContaining(older ? QStringLiteral("La mise à jour ne peut pas être préparée dans le "
                                                                  "répertoire des données")
                                                 : QStringLiteral("est en lecture seule"));
                EXPECT_EQ(start(), FrmTavelin::LoadResult::Ready);
                // The move's failure told by what the folder shows.
                ASSERT_FALSE(sv.messages().isEmpty());
                EXPECT_TRUE(sv.messages().first().text.contains(
                    QStringLiteral("%1 est en lecture seule").arg(QDir::toNativeSeparators(state.CheminData))))
                    << sv.messages().first().text.toStdString();
                EXPECT_TRUE(QFileInfo::exists(mivrane));
                EXPECT_TRUE(QFileInfo::exists(tmp.programFile(kMarker)));
                EXPECT_FALSE(sv.messageTexts().join('|').contains(QStringLiteral("ne se trouve pas")));
                if (older)
                    EXPECT_TRUE(sv.messageTexts().join('|').contains(QStringLiteral("Réglez d'abord ce qui est dit "
                                                                                    "ci-dessus")));
            }
        }
        // The folder writable again: the next start hands the base over to the update program.
        sv.clearRecords();
        EXPECT_EQ(start(), FrmTavelin::LoadResult::HandedOver);
        EXPECT_EQ(sv.startedPrograms(), QStringList{mivrane});
        EXPECT_TRUE(QFileInfo::exists(dataFile(kMarker)));
        QFile::remove(dataFile(kMarker));
    }
}

namespace {

// A base of the current layout holding `count` payslips of DUPONT Anne, each with a long comment.
void makeBaseOf(const QString &path, int count) {
    tv::platform::createEmptyBase(path);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement add(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", "
                              "\"Commentaire\") SELECT 'DUPONT', 'Anne', '2004', 'MARS', hex(zeroblob(1500)) FROM n");
    add.bind(1, count);
    add.exec();
}

} // namespace

// A base of 300 payslips whose write cut short the user cannot roll back where it lies (its file
// read-only) replaced by a base of 50 (a restore), the run killed once the old journal is set aside:
// before the new base takes the name, the next start finds the old base with its journal and says what
// to do; after, it finds the new base whole, never the old journal rolled back into it.
TEST_F(StartBaseCheckTest, AReplacedBaseWhoseWriteCannotBeRolledBackKilledAtAnyStepNeverTakesBackTheOldPages) {
    tv::test::alsoAsOrdinaryUser();
    if (!tv::test::runsAsOrdinaryUser())
        return; // a read-only file stops an ordinary user only
    const QString base = dataFile(kBase);
    const QString restored = dataFile(QStringLiteral(".Tavelin.mdb.tmp"));
    for (const bool renamed : {true, false}) {
        SCOPED_TRACE(renamed ? "killed once the new base took the name" : "killed before it took the name");
        for (const QString &name : QDir(state.CheminData).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dataFile(name));
        makeBaseOf(base, 300);
        ASSERT_TRUE(tv::test::killedInCommit(base, [&] {
            SQLite::Database db(base.toStdString(), SQLite::OPEN_READWRITE);
            db.exec("DELETE FROM \"Bulletin\" WHERE \"Index\" > 100");
        }));
        ASSERT_EQ(::chmod(QFile::encodeName(base).constData(), 0444), 0);
        const QByteArray cut = TempProgramFolder::readFile(base);
        makeBaseOf(restored, 50);

        const pid_t child = ::fork();
        if (child == 0) {
            const tv::platform::ReplacedBase replaced(base, 100);
            if (replaced.refusal())
                ::_exit(2);
            if (renamed && std::rename(QFile::encodeName(restored).constData(), QFile::encodeName(base).constData()))
                ::_exit(3);
            ::raise(SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // The next start.
        sv.clearRecords();
        if (!renamed)
            sv.expectMessageContaining(QStringLiteral("rendez ce fichier accessible en écriture"));
        FrmTavelin &w = window();
        ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
        sv.verifyAllShown();
        EXPECT_EQ(w.LstDate->count(), renamed ? 50 : 0);
        frm.reset();
        if (renamed) {
            EXPECT_EQ(QDir(state.CheminData).entryList(QDir::Files | QDir::Hidden), QStringList{kBase});
            EXPECT_EQ(mt::countRows(base, QStringLiteral("Bulletin")), 50);
            continue;
        }
        EXPECT_EQ(TempProgramFolder::readFile(base), cut);
        EXPECT_TRUE(tv::test::hasHotJournal(base));
        // What the box says, then the next start: the 300 payslips of before the write.
        ASSERT_EQ(::chmod(QFile::encodeName(base).constData(), 0644), 0);
        sv.clearRecords();
        FrmTavelin &again = window();
        ASSERT_EQ(again.load(), FrmTavelin::LoadResult::Ready);
        EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join('|').toStdString();
        EXPECT_EQ(again.LstDate->count(), 300);
        frm.reset();
    }
}

// The start that follows an update opens the read-me and removes the update program only after an
// update that happened: an older base put back by hand that cannot be handed over yet (its data folder
// read-only) still needs the update program, and no read-me speaks of an update.
TEST_F(StartBaseCheckTest, AnOlderBaseThatCannotBeHandedOverKeepsTheUpdateProgramAndOpensNoReadMe) {
    tv::test::alsoAsOrdinaryUser();
    const QString mivrane = tmp.programFile(QStringLiteral("Mivrane"));
    makeOlderBase(dataFile(kBase), false);
    shipUpdateProgram();
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Lisez-moi.txt")), QStringLiteral("Nouveautés"));
    {
        const tv::test::ReadOnlyFolder readOnly(state.CheminData);
        ASSERT_TRUE(readOnly.done());
        sv.expectMessageContaining(QStringLiteral("La mise à jour ne peut pas être préparée dans le répertoire des "
                                                  "données"));
        ASSERT_EQ(window().load(), FrmTavelin::LoadResult::Ready);
        activateMainWindow(*frm, state);
        frm.reset();
        sv.verifyAllShown();
    }
    EXPECT_TRUE(QFileInfo::exists(mivrane));
    EXPECT_TRUE(sv.openedDocuments().isEmpty()) << sv.openedDocuments().join('|').toStdString();

    // The folder writable again: the next start hands the base over.
    ScriptedServices next;
    EXPECT_EQ(window().load(), FrmTavelin::LoadResult::HandedOver);
    EXPECT_EQ(next.startedPrograms(), QStringList{mivrane});
}
