// A data base written by a newer version of the program, met with an update pending (this version
// installed over newer data): the start hands it to the update program, which leaves it as it is and
// says so; the next start refuses it as any start does, and the base keeps every field it had.
#include "mivrane/MivraneFixture.h"
#include "support/MainWindowFixture.h"

#include "mivrane/FrmMivrane.h"
#include "platform/BaseFiles.h"
#include "platform/DataControl.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/MainActivation.h"

#include <QTest>

#include <gtest/gtest.h>

using tv::tavelin::FrmTavelin;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

class NewerBaseUpdateTest : public tv::test::MainWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        ASSERT_TRUE(tv::writeCheminData(tmp.programFolder(), state.CheminData).ok);
        TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Mivrane")), QStringLiteral("programme"));
    }
};

} // namespace

TEST_F(NewerBaseUpdateTest, ABaseOfANewerVersionWithAnUpdatePendingIsLeftAsItIsAndToldAtEveryStep) {
    const QString base = dataFile(QStringLiteral("Tavelin.mdb"));
    tv::platform::createEmptyBase(base);
    {
        SQLite::Database db = mt::openForTest(base);
        db.exec("ALTER TABLE \"Bulletin\" ADD COLUMN \"PrimeNouvelle\" TEXT");
        db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", \"PrimeNouvelle\") "
                "VALUES ('DUPONT', 'Anne', '2004', 'MARS', 40, 'prime de mars')");
    }
    tv::platform::createEmptyBase(dataFile(tv::mivrane::kMarker));
    const QByteArray before = TempProgramFolder::readFile(base);

    {
        ScriptedServices start;
        FrmTavelin w(state);
        EXPECT_EQ(w.load(), FrmTavelin::LoadResult::HandedOver);
        EXPECT_EQ(start.startedPrograms(), QStringList{tmp.programFile(QStringLiteral("Mivrane"))});
    }
    {
        ScriptedServices update(QStringLiteral("Mivrane"));
        update.expectMessage(QStringLiteral("Il faut d'abord mettre à jour votre base de données."));
        update.expectMessageContaining(QStringLiteral("Ces fichiers n'ont pas été mis à jour et sont restés tels "
                                                      "quels :\n- Tavelin.mdb : cette base vient d'une version plus "
                                                      "récente du programme"));
        tv::mivrane::FrmMivrane w(tmp.programFolder());
        ASSERT_TRUE(w.load());
        w.show();
        ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }));
        EXPECT_EQ(update.startedPrograms(), QStringList{tmp.programFile(QStringLiteral("Tavelin"))});
        // No update to speak of as done.
        const QString said = update.messages().value(1).text;
        EXPECT_TRUE(said.startsWith(QStringLiteral("Aucune base de données n'a été mise à jour"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("terminée"))) << said.toStdString();
    }
    EXPECT_EQ(TempProgramFolder::readFile(base), before);
    EXPECT_FALSE(QFile::exists(dataFile(tv::mivrane::kMarker))) << "no hand-over at every start";

    // The next start: the base refused as without an update, and left byte for byte as it was; no
    // read-me of an update that did not happen, and the update program stays.
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Lisez-moi.txt")), QStringLiteral("Nouveautés"));
    ScriptedServices next;
    next.expectMessageContaining(QStringLiteral("version plus récente"));
    FrmTavelin w(state);
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    EXPECT_TRUE(next.messages().value(0).text.contains(QStringLiteral("Le fichier est laissé tel quel.")));
    EXPECT_TRUE(next.startedPrograms().isEmpty());
    EXPECT_FALSE(w.Data1->isDatabaseOpen());
    tv::tavelin::activateMainWindow(w, state);
    EXPECT_TRUE(next.openedDocuments().isEmpty()) << next.openedDocuments().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(tmp.programFile(QStringLiteral("Mivrane"))));
    w.unload();
    EXPECT_EQ(TempProgramFolder::readFile(base), before);
    EXPECT_EQ(QDir(state.CheminData).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("Tavelin.mdb")}));
}
