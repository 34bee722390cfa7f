// A data folder that goes away while the program runs (moved, its drive unplugged): the first
// command that needs the data base says so, and begins nothing.
#include "RoadFixture.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

using namespace tv::tavelin;

namespace {

class DataFolderGone : public tv::test::RoadFixture {};

} // namespace

TEST_F(DataFolderGone, TheCommandsThatNeedTheBaseSayItIsGoneAndBeginNothing) {
    const struct {
        const char *command;
        std::function<void(FrmTavelin &)> click;
    } cases[] = {
        {"Nouveau bulletin", [](FrmTavelin &f) { f.CmdNouveau->click(); }},
        {"Modifier", [](FrmTavelin &f) { f.CmdModifie->click(); }},
        {"Supprimer", [](FrmTavelin &f) { f.CmdSupprime->click(); }},
    };
    fillWholeList();
    show("DUPONT 03/2004");
    const auto before = allPayslips();
    const QString folder = dir.path();
    const QString elsewhere = folder + QStringLiteral("-ailleurs");

    QStringList dialogs;
    const auto notices = driver.observer;
    driver.observer = [&](QWidget *w) {
        notices(w);
        dialogs << w->objectName();
        if (auto *dialog = qobject_cast<QDialog *>(w)) // a dialog the command must not have opened
            dialog->reject();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        dialogs.clear();
        ASSERT_TRUE(QDir().rename(folder, elsewhere));
        sv.expectMessageContaining(QStringLiteral("Le répertoire des données, qui contient la base de données"));
        c.click(*frm);
        sv.verifyAllShown();
        ASSERT_TRUE(QDir().rename(elsewhere, folder));

        EXPECT_EQ(sv.messages().size(), 1) << sv.messageTexts().join('|').toStdString();
        EXPECT_EQ(sv.messages().value(0).icon, tv::test::Icon::Critical);
        EXPECT_TRUE(sv.messages().value(0).text.contains(QStringLiteral("Rien n'a été fait ni enregistré")));
        EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(' ').toStdString();
        EXPECT_EQ(newEmployeeShown, 0);
        EXPECT_EQ(listShown, 0);
        EXPECT_FALSE(state.NouveauEnCours);
        EXPECT_FALSE(state.ModifEnCours);
        EXPECT_FALSE(frm->CmdEnrBul->isEnabled());
        EXPECT_FALSE(frm->CmdEnrMod->isEnabled());
        EXPECT_EQ(allPayslips(), before);
        sv.clearRecords();
    }

    // The folder back in its place: the commands work again.
    chooseEmployee("Annuler");
    frm->CmdNouveau->click();
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join('|').toStdString();
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("FrmChoix")});
}

// The data folder gone while a payslip is created or modified, maybe for good (a drive lost): the save
// says so and offers to give the work up and leave Tavelin, without a kill; "Non" keeps the work until
// the folder is back.
TEST_F(DataFolderGone, ASaveWithoutTheFolderCanGiveTheWorkUp) {
    const struct {
        const char *what;
        std::function<void(FrmTavelin &)> start;
        tv::platform::XpButton *FrmTavelin::*save;
        const char *question;
    } cases[] = {
        {"new payslip",
         [this](FrmTavelin &f) {
             chooseEmployee("Opt1");
             chooseMonth("2024", 4); // MAI 2024
             f.CmdNouveau->click();
             f.TxtPrix->setText("10");
             f.TxtHeure->setText("20");
         },
         &FrmTavelin::CmdEnrBul, "Voulez-vous abandonner ce nouveau bulletin et quitter Tavelin ?"},
        {"modification",
         [](FrmTavelin &f) {
             f.CmdModifie->click();
             f.TxtHeure->setText("33");
         },
         &FrmTavelin::CmdEnrMod, "Voulez-vous abandonner la modification et quitter Tavelin ?"},
    };
    // Leaving Tavelin writes Pos.ini into the program folder: one of the test's own, which the ordinary
    // user of the tests may write.
    QTemporaryDir programFolder;
    ASSERT_TRUE(programFolder.isValid());
    state.ProgramFolder = programFolder.path();
    fillWholeList();
    const QString folder = dir.path();
    const QString elsewhere = folder + QStringLiteral("-ailleurs");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        show("DUPONT 03/2004");
        const auto before = allPayslips();
        c.start(*frm);
        ASSERT_TRUE(state.NouveauEnCours || state.ModifEnCours);
        ASSERT_TRUE(QDir().rename(folder, elsewhere));

        sv.expectMessageContaining(QStringLiteral("Le répertoire des données, qui contient la base de données"));
        sv.expectMessageContaining(QString::fromUtf8(c.question), tv::test::Answer::No);
        (frm.get()->*c.save)->click();
        sv.verifyAllShown();
        EXPECT_TRUE(state.NouveauEnCours || state.ModifEnCours);
        EXPECT_TRUE((frm.get()->*c.save)->isEnabled());
        sv.expectMessageContaining(QStringLiteral("Vous devez enregistrer votre travail."));
        EXPECT_FALSE(frm->quitterAutorise());
        sv.verifyAllShown();

        sv.expectMessageContaining(QStringLiteral("Le répertoire des données, qui contient la base de données"));
        sv.expectMessageContaining(QString::fromUtf8(c.question), tv::test::Answer::Yes);
        (frm.get()->*c.save)->click();
        sv.verifyAllShown();
        EXPECT_FALSE(state.NouveauEnCours || state.ModifEnCours);
        EXPECT_FALSE(frm->CmdEnrBul->isEnabled());
        EXPECT_FALSE(frm->CmdEnrMod->isEnabled());
        EXPECT_TRUE(state.FermetureEnCours); // Tavelin left
        sv.clearRecords();

        ASSERT_TRUE(QDir().rename(elsewhere, folder));
        EXPECT_EQ(allPayslips(), before);
        openWindow(); // Tavelin started again
        tv::tavelin::wirePayslipRoad(*frm, state);
        state.FermetureEnCours = false;
        fillWholeList();
    }
}
