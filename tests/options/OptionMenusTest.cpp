// The option commands: each changes Options.cfg (or Pos.ini) and what it names at once.
#include "OptionsFixture.h"

#include "platform/XpButton.h"
#include "tavelin/main/options/WholeNumber.h"

#include <QLabel>

using tv::test::Answer;
using namespace tv::tavelin::options;

// Adds nothing to the fixture, so each TEST_F builds a new OptionsFixture with its own main window
// frm, scripted services sv, state and temporary folders tmp; nothing carries over between tests.
class OptionMenusTest : public OptionsFixture {};

// The date entry must start checked, or the place entries below would already be disabled and the
// first trigger would prove nothing.
TEST_F(OptionMenusTest, EditDateAndItsPlace) {
    ASSERT_TRUE(frm->mnuDate->isChecked());
    // The place entries act as one exclusive choice: picking the first writes PositionDateEdition
    // 0, checks it and unchecks the second.
    frm->mnuHB[0]->trigger();
    EXPECT_EQ(optionsFile().PositionDateEdition, 0);
    EXPECT_TRUE(frm->mnuHB[0]->isChecked());
    EXPECT_FALSE(frm->mnuHB[1]->isChecked());

    // Unchecking the date writes ImprimeDateEdition 0 and both disables and unchecks every place
    // entry.
    frm->mnuDate->trigger();
    EXPECT_EQ(optionsFile().ImprimeDateEdition, 0);
    for (QAction *a : frm->mnuHB) {
        EXPECT_FALSE(a->isEnabled());
        EXPECT_FALSE(a->isChecked());
    }
    // Checking the date again writes 255, not 1, and brings back the place chosen before rather
    // than a default.
    frm->mnuDate->trigger();
    EXPECT_EQ(optionsFile().ImprimeDateEdition, 255);
    EXPECT_TRUE(frm->mnuHB[0]->isChecked()); // the former place comes back
    EXPECT_TRUE(frm->mnuHB[1]->isEnabled());
}

// Pointers to members pair each action of the main window with the byte it writes, so one loop
// covers all three entries.
TEST_F(OptionMenusTest, CheckEntriesWriteTheirItem) {
    const struct {
        QAction *tv::tavelin::FrmTavelin::*entry;
        quint8 tv::OptionsCfg::*item;
    } cases[] = {
        {&tv::tavelin::FrmTavelin::mnuFrancs, &tv::OptionsCfg::FrancsBulletins},
        {&tv::tavelin::FrmTavelin::mnuICP, &tv::OptionsCfg::ImprimeCotisPatronales},
        {&tv::tavelin::FrmTavelin::mnuIndDiv, &tv::OptionsCfg::MemoIndemDiv},
    };
    for (const auto &c : cases) {
        QAction *entry = (*frm).*c.entry;
        const bool before = entry->isChecked();
        entry->trigger();
        // The expected values come from the check state before the trigger, so the test holds
        // whichever way an entry starts; checked before means 0 afterwards, both in Options.cfg
        // and in state.Options.
        EXPECT_EQ(entry->isChecked(), !before);
        EXPECT_EQ(optionsFile().*c.item, before ? 0 : 1) << entry->objectName().toStdString();
        EXPECT_EQ(state.Options.*c.item, before ? 0 : 1);
    }
}

// The first answer, "2,5", is refused with a message asking for whole days and the question comes
// again; the second answer, "25", is kept, and the label switches to days.
TEST_F(OptionMenusTest, PaidLeaveInDaysAsksAWholeNumber) {
    sv.expectInput(QStringLiteral("Nombre de jours de congés payés annuels"), QStringLiteral("2,5"));
    sv.expectMessageContaining(QStringLiteral("nombre entier de jours"));
    sv.expectInput(QStringLiteral("Nombre de jours de congés payés annuels"), QStringLiteral("25"));
    frm->mnuHJ[1]->trigger();
    EXPECT_EQ(frm->LblHJ->text(), QStringLiteral("Jour(s)"));
    EXPECT_EQ(optionsFile().CongesEnJours, 1);
    EXPECT_EQ(optionsFile().JoursCongesAnnuels, 25);

    // Going back to hours writes CongesEnJours 0 but keeps the 25 days already stored.
    frm->mnuHJ[0]->trigger();
    EXPECT_EQ(frm->LblHJ->text(), QStringLiteral("Heure(s)"));
    EXPECT_EQ(optionsFile().CongesEnJours, 0);
    EXPECT_EQ(optionsFile().JoursCongesAnnuels, 25);

    // An empty answer is not a cancel: it stores 0 days.
    sv.expectInput(QStringLiteral("Nombre de jours de congés payés annuels"), QString());
    frm->mnuHJ[1]->trigger();
    EXPECT_EQ(optionsFile().JoursCongesAnnuels, 0);
}

// The label shows the singular "Dollar" while NomDevise and TexteDevise keep the plural typed. Any
// currency other than the euro disables both franc entries and writes FrancsBulletins 0.
TEST_F(OptionMenusTest, CurrencyOtherThanTheEuroTurnsTheFrancsOff) {
    sv.expectInput(QStringLiteral("Inscrire le nom de la devise au PLURIEL."), QStringLiteral("Dollars"),
                   tv::test::ScriptedServices::Match::Contains);
    sv.expectInput(QStringLiteral("Inscrire le symbole de la devise."), QStringLiteral("$"));
    sv.expectMessage(QStringLiteral("Les nouveaux paramètres sont pris en compte."));
    sv.expectMessageContaining(QStringLiteral("sont désactivés."));
    frm->mnuDevise->trigger();
    EXPECT_FALSE(frm->mnuFrancs->isEnabled());
    EXPECT_FALSE(frm->mnuFrancsPrg->isEnabled());
    EXPECT_EQ(frm->LblDevise->text(), QStringLiteral("Dollar"));
    const tv::OptionsCfg o = optionsFile();
    EXPECT_EQ(o.NomDevise, QStringLiteral("Dollars"));
    EXPECT_EQ(o.SymboleDevise, QStringLiteral("$"));
    EXPECT_EQ(o.FrancsBulletins, 0);
    EXPECT_EQ(state.TexteDevise, QStringLiteral("Dollars"));

    // Showing the symbol makes state.TexteDevise the symbol instead of the name.
    frm->mnuInsDeviseSymbole->trigger();
    EXPECT_EQ(state.TexteDevise, QStringLiteral("$"));
    EXPECT_EQ(optionsFile().DeviseEnSymbole, 1);
    // Already chosen: nothing written.
    QFile::remove(tmp.programFile(QStringLiteral("Options.cfg")));
    // Options.cfg was removed just before, so its absence after this second trigger shows that
    // choosing the entry already in force writes nothing.
    frm->mnuInsDeviseSymbole->trigger();
    EXPECT_FALSE(QFile::exists(tmp.programFile(QStringLiteral("Options.cfg"))));

    // Cancelled: the former name and symbol, nothing written.
    sv.expectInput(QStringLiteral("Inscrire le nom de la devise au PLURIEL."), QStringLiteral("Livres"),
                   tv::test::ScriptedServices::Match::Contains);
    // An empty symbol cancels the whole change: the name typed before it is dropped, NomDevise
    // stays "Dollars" and the removed file is not recreated.
    sv.expectInput(QStringLiteral("Inscrire le symbole de la devise."), QString());
    sv.expectMessage(QStringLiteral("Choix annulé !"));
    frm->mnuDevise->trigger();
    EXPECT_EQ(state.Options.NomDevise, QStringLiteral("Dollars"));
    EXPECT_FALSE(QFile::exists(tmp.programFile(QStringLiteral("Options.cfg"))));
}

TEST_F(OptionMenusTest, AFailedWriteIsTold) {
    // A folder at the path of Options.cfg makes the write fail.
    ASSERT_TRUE(QDir().mkpath(tmp.programFile(QStringLiteral("Options.cfg")))); // a folder in its place
    sv.expectMessageContaining(QStringLiteral("n'a pas pu être enregistré"));
    // The user is told of the failure, yet the option is still changed in state.Options.
    frm->mnuICP->trigger();
    EXPECT_EQ(state.Options.ImprimeCotisPatronales, 0); // in force for the run
}

TEST_F(OptionMenusTest, ExitPreferences) {
    // Checking quick exit writes QuitterRapide 1 to Pos.ini and disables the speed entry;
    // unchecking it enables the entry again.
    frm->mnuRapide->trigger();
    EXPECT_FALSE(frm->mnuVitesse->isEnabled());
    EXPECT_EQ(posFile().QuitterRapide, 1);
    frm->mnuRapide->trigger();
    EXPECT_TRUE(frm->mnuVitesse->isEnabled());

    // The rows run in order, and each expected speed depends on the rows before it. 0 and 51 lie
    // outside 1 to 50 and are replaced by 10. Text and decimals are refused and leave the speed at
    // the 1 stored by the row before. An empty answer changes nothing and shows no message.
    const struct {
        const char *typed;
        const char *message; // "" for none
        int speed;           // in Pos.ini afterwards
    } cases[] = {
        {"0", "Mauvaise entrée !\nLa vitesse sera fixée à 10.", 10},
        {"50", "", 50},
        {"51", "Mauvaise entrée !\nLa vitesse sera fixée à 10.", 10},
        {"1", "", 1},
        {"abc", "Valeur non numérique !", 1},
        {"2,5", "Inscrivez un nombre entier, sans virgule, entre 1 et 50.", 1},
        {"", "", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        sv.expectInput(QStringLiteral("Inscrire un chiffre entre 1 et 50"), QString::fromUtf8(c.typed));
        // An empty message string marks a row that expects no message, so none is scripted for it.
        if (*c.message)
            sv.expectMessage(QString::fromUtf8(c.message));
        frm->mnuVitesse->trigger();
        EXPECT_EQ(posFile().VitesseEffacement, c.speed);
    }
}

TEST_F(OptionMenusTest, QuitIsRefusedWhileEditing) {
    // An enabled CmdEnrBul stands for unsaved work: quitting is refused while it is on. Once it is
    // off, the same command hides the main window.
    frm->CmdEnrBul->setEnabled(true);
    sv.expectMessageContaining(QStringLiteral("Vous devez enregistrer votre travail."));
    frm->mnuQuitter->trigger();
    EXPECT_TRUE(frm->isVisible());
    frm->CmdEnrBul->setEnabled(false);
    frm->mnuQuitter->trigger();
    EXPECT_FALSE(frm->isVisible());
}

// readTypedNumber trims the text and accepts spaces between groups of three, so " 1 000 " gives
// 1000, while "1 00" is NotANumber. A comma or a point gives Decimal with value 0, and empty text
// gives Empty.
TEST(WholeNumber, TypedAnswers) {
    const struct {
        const char *typed;
        NumberKind kind;
        qint64 value;
    } cases[] = {{"30", NumberKind::Whole, 30},     {" 1 000 ", NumberKind::Whole, 1000}, {"-4", NumberKind::Whole, -4},
                 {"2,5", NumberKind::Decimal, 0},   {"2.5", NumberKind::Decimal, 0},      {"", NumberKind::Empty, 0},
                 {"1 00", NumberKind::NotANumber, 0}, {"trente", NumberKind::NotANumber, 0}};
    for (const auto &c : cases) {
        const TypedNumber n = readTypedNumber(QString::fromUtf8(c.typed));
        EXPECT_EQ(n.kind, c.kind) << c.typed;
        EXPECT_EQ(n.value, c.value) << c.typed;
    }
}
