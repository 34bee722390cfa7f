// A data folder turned read-only while the program runs: every command that writes the data base is
// refused with the reason in French, and the data bases stay as they were.
#include "ArchiveFixture.h"

#include "support/EngineTexts.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScriptedServices.h"

#include "platform/XpButton.h"
#include "tavelin/main/FrmTavelin.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>

#include <functional>
#include <memory>

using namespace tv::tavelin;
using tv::test::Answer;
using tv::test::holdsEngineText;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

QString u(const char *utf8) {
    return QString::fromUtf8(utf8);
}

class ReadOnlyDataFolderTest : public tv::test::ArchiveFixture {
protected:
    void SetUp() override {
        ArchiveFixture::SetUp();
        state.ProgramFolder = tmp.programFolder();
        state.CheminData = dataFolder;
        sv.setToday(QDate(2006, 5, 10));
        frm = std::make_unique<FrmTavelin>(state);
        ASSERT_EQ(frm->load(), FrmTavelin::LoadResult::Ready);
    }

    ScriptedServices sv;
    TavelinState state;
    std::unique_ptr<FrmTavelin> frm;
};

} // namespace

TEST_F(ReadOnlyDataFolderTest, SaveDeletionAndArchivingAreRefusedWithTheReasonInFrench) {
    FrmTavelin &w = *frm;
    const QString base = TempProgramFolder::readFile(live());
    // The data folder stays read-only as long as this object lives; resetting it below makes the
    // folder writable again.
    auto readOnly = std::make_unique<tv::test::ReadOnlyFolder>(dataFolder);
    if (!readOnly->done())
        GTEST_SKIP() << "the data folder cannot be made read-only here";

    // Each case gives the boxes scripted before the refusal, the command's action, the start of
    // the refusal box expected, and the answer that closes that box.
    const struct {
        const char *command;
        std::function<void()> script; // the boxes before the refusal
        std::function<void()> act;
        const char *refusal; // the beginning of the box that refuses
        Answer answer;
    } cases[] = {
        {"Enregistrer", [] {},
         [&] {
             // The payslip is put in modification and its hours changed, so the save has something
             // to write.
             w.CmdModifie->click();
             w.TxtHeure->setText(QStringLiteral("66"));
             w.CmdEnrMod->click();
         },
         "Le bulletin n'a pas pu être enregistré", Answer::Yes}, // Yes: the modification is given up
        {"Supprimer", [&] { sv.expectMessage(u("Supprimer le bulletin de JUIN 2003 ?"), Answer::Yes); },
         [&] { w.CmdSupprime->click(); }, "L'enregistrement n'a pas pu être supprimé", Answer::Ok},
        {"Archiver une année",
         [&] {
             sv.expectMessageContaining(u("L'archivage permettra de visualiser"));
             sv.expectInput(u("Indiquez l'année à archiver (format AAAA)"), "2002");
             sv.expectMessageContaining(u("Attention, action irréversible !"), Answer::Yes);
         },
         [&] { w.mnuArchive->trigger(); }, "L'archivage de l'année 2002 n'a pas pu être fait", Answer::Ok},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        // Clearing the records makes messages().last() this case's refusal, not one left by the
        // case before.
        sv.clearRecords();
        c.script();
        sv.expectMessageContaining(u(c.refusal), c.answer);
        c.act();
        sv.verifyAllShown();
        // The refusal must say the folder is read-only and name it with native separators, and it
        // must hold no engine text.
        const QString refusal = sv.messages().last().text;
        EXPECT_TRUE(refusal.contains(u("est en lecture seule"))) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(dataFolder))) << refusal.toStdString();
        EXPECT_FALSE(holdsEngineText(refusal)) << refusal.toStdString();
        // The base keeps its bytes, no other file appears in the folder, and the list of payslips
        // keeps its nine entries.
        EXPECT_EQ(TempProgramFolder::readFile(live()), base);
        EXPECT_EQ(dataFiles(), QStringList{"Tavelin.mdb"});
        EXPECT_EQ(w.LstDate->count(), 9);
    }

    // The folder writable again: the same save goes through.
    readOnly.reset();
    // The first case's modification is made again. With the folder writable, it must now reach the
    // file.
    w.CmdModifie->click();
    w.TxtHeure->setText(QStringLiteral("66"));
    w.CmdEnrMod->click();
    // The base is opened on its own, read-only, so the check reads what the save wrote to the file
    // rather than what the window shows. JUIN's payslip now holds 66 hours.
    SQLite::Database db(live().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT \"Heure\" FROM \"Bulletin\" WHERE \"Mois\" = 'JUIN'").getDouble(), 66.0);
}
