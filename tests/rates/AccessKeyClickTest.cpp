// An access key of a button is the user moving to that button and pressing it, as a click on it is: in
// the modification of a payslip, a value typed in a box whose leaving does something (a fixed amount,
// the leave box, a rate, the wage, the hours), then the access key of "Enregistrer" or of "Voir et
// modifier les taux", or a click on the same button, bring up the same boxes and dialogs, leave the
// focus in the same place and store the same values. A box that refuses the value stops the press; a
// reminder or a question that refuses nothing lets it go on: the button acts at that press.
#include "FocusTypingFixture.h"

#include "tavelin/main/rates/RatesAnswers.h"

#include <QKeySequence>

#include <tuple>

using namespace tv::tavelin;
using tv::test::FocusTyping;
namespace b = tv::bulletin;

namespace {

enum class Press { AccessKey, Click };

const QString kNonNumerique = QString::fromUtf8("Vous avez entré une valeur non numérique !");
const QString kRenseigner = QString::fromUtf8("Pensez à renseigner ce poste de charges !");
const QString kHeures = QString::fromUtf8("Indiquez en premier lieu le nombre d'heures travaillées.");
const QString kConges = QString::fromUtf8("Vous devez indiquer le nombre d'heures (ou de jours) de congés payés !");

struct Leaving {
    const char *name;
    const char *box;
    const char *typed;
    const char *button;      // CmdEnrMod ("&Enregistrer") or CmdFrame ("&Voir et modifier les taux")
    QStringList messages;    // the boxes the press brings up, in order
    bool namesLine14;        // then the naming dialog of line 14, answered "Mutuelle"
    bool saved;              // the modification stored by this press
    bool sheetOpen;          // the rates sheet open afterwards
    const char *boxAfter;    // the box's text afterwards
    const char *focusAfter;  // where the focus rests afterwards
    int ordinal;             // the field the box stores, read once saved (-1: none)
    const char *storedAfter; // its stored value
};

const Leaving kLeavings[] = {
    // The reminder of the unnamed fixed line, then its naming: nothing refused, the press goes on.
    {"FixedAmountSave",
     "TxtRetSalF",
     "15",
     "CmdEnrMod",
     {kRenseigner},
     true,
     true,
     true,
     "15,00",
     "CmdFocus",
     b::TxFixeS,
     "15"},
    // Emptied by the leaving: the save then asks for the leave taken.
    {"LeaveMarkWithoutMonthlyLeaveSave",
     "TxtHCP",
     "M",
     "CmdEnrMod",
     {kConges},
     false,
     false,
     false,
     "",
     "TxtHCP",
     -1,
     ""},
    {"LeaveMarkWithoutMonthlyLeaveRates", "TxtHCP", "M", "CmdFrame", {}, false, false, true, "", "CmdFrame", -1, ""},
    {"RateLettersSave", "TxtP(3)", "abc", "CmdEnrMod", {kNonNumerique}, false, false, true, "0", "TxtP(3)", -1, ""},
    {"RateEmptiedSave", "TxtS(3)", "", "CmdEnrMod", {}, false, true, true, "0,00", "CmdFocus", b::tauxS(3), "0"},
    {"WageEmptiedSave", "TxtPrix", "", "CmdEnrMod", {kNonNumerique}, false, false, false, "", "TxtPrix", -1, ""},
    {"WageEmptiedRates", "TxtPrix", "", "CmdFrame", {kNonNumerique}, false, false, false, "", "TxtPrix", -1, ""},
    {"HoursEmptiedSave", "TxtHeure", "", "CmdEnrMod", {kHeures}, false, false, false, "", "TxtHeure", -1, ""},
    {"HoursEmptiedRates", "TxtHeure", "", "CmdFrame", {kHeures}, false, false, false, "", "TxtHeure", -1, ""},
    {"HoursTypedSave", "TxtHeure", "35", "CmdEnrMod", {}, false, true, false, "35", "CmdFocus", b::Heure, "35"},
};

void PrintTo(const Leaving &c, std::ostream *os) {
    *os << c.name;
}

class AccessKeyIsAClick : public FocusTyping {
protected:
    // The box made ready to type into, as the user does: the sheet opened for a box of the sheet, the
    // paid-leave box ticked for the leave box.
    void reach(QLineEdit *box) {
        if (frm->FrameTaux->isAncestorOf(box))
            frm->CmdFrame->click();
        if (box == frm->TxtHCP)
            frm->ChkCP->click();
    }

    void press(Press how, const char *buttonName) {
        auto *button = frm->findChild<QAbstractButton *>(QString::fromLatin1(buttonName));
        ASSERT_NE(button, nullptr);
        if (how == Press::Click) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        ASSERT_FALSE(key.isEmpty()) << buttonName;
        altKey(Qt::Key(key[0].key()));
    }
};

class EachLeaving : public AccessKeyIsAClick, public ::testing::WithParamInterface<std::tuple<Leaving, Press>> {};

std::string caseName(const ::testing::TestParamInfo<std::tuple<Leaving, Press>> &info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == Press::AccessKey ? "AccessKey" : "Click");
}

} // namespace

TEST_P(EachLeaving, TheSameBoxesFocusAndStoredValues) {
    const auto &[c, how] = GetParam();
    QLineEdit *typedInto = box(c.box);
    ASSERT_NE(typedInto, nullptr);
    reach(typedInto);
    ASSERT_NO_FATAL_FAILURE(clickAndType(typedInto, QString::fromUtf8(c.typed)));
    for (const QString &message : c.messages)
        sv.expectMessage(message);
    if (c.namesLine14)
        sv.expectInput(rates::invitationLibelle(14), QStringLiteral("Mutuelle"));

    ASSERT_NO_FATAL_FAILURE(press(how, c.button));
    ASSERT_NO_FATAL_FAILURE(backToTheMainWindow());
    sv.verifyAllShown();

    EXPECT_EQ(!state.ModifEnCours, c.saved);
    EXPECT_EQ(rates::feuilleOuverte(*frm), c.sheetOpen);
    EXPECT_EQ(typedInto->text().toStdString(), c.boxAfter);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focusAfter);
    if (c.namesLine14)
        EXPECT_EQ(frm->Lbl[14]->text(), "Plvt fixe : Mutuelle");
    if (c.ordinal >= 0)
        EXPECT_EQ(stored(mars, c.ordinal).toText().toStdString(), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, EachLeaving,
                         ::testing::Combine(::testing::ValuesIn(kLeavings),
                                            ::testing::Values(Press::AccessKey, Press::Click)),
                         caseName);

namespace {

// The naming dialog of line 14 answered, or cancelled.
struct Naming {
    const char *name;
    const char *answer; // "": cancelled
    const char *label;  // the line's name afterwards
    int amount;         // the employee's fixed amount stored
};

const Naming kNamings[] = {
    {"Answered", "Mutuelle", "Plvt fixe : Mutuelle", 15},
    {"Cancelled", "", tv::FixedLineDefaultName, 0}, // the line still out of use: its amounts stored as 0
};

class FixedAmountNamed : public AccessKeyIsAClick, public ::testing::WithParamInterface<std::tuple<Naming, Press>> {};

} // namespace

// The fixed amount of an unnamed line 14 typed, then "Enregistrer" pressed once: the reminder and the
// naming dialog come first, then the modification is stored, under the name given or, the dialog
// cancelled, with the line still unnamed.
TEST_P(FixedAmountNamed, IsStoredAtThatPress) {
    const auto &[n, how] = GetParam();
    const QString nameBefore = stored(mars, b::LibellePlvtFixe).toText();
    reach(frm->TxtRetSalF);
    ASSERT_NO_FATAL_FAILURE(clickAndType(frm->TxtRetSalF, QStringLiteral("15")));
    sv.expectMessage(kRenseigner);
    sv.expectInput(rates::invitationLibelle(14), QString::fromUtf8(n.answer));
    ASSERT_NO_FATAL_FAILURE(press(how, "CmdEnrMod"));
    ASSERT_NO_FATAL_FAILURE(backToTheMainWindow());
    sv.verifyAllShown();

    EXPECT_FALSE(state.ModifEnCours) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(frm->Lbl[14]->text(), QString::fromUtf8(n.label));
    EXPECT_EQ(stored(mars, b::TxFixeS).toNumber(), tv::Decimal(n.amount));
    EXPECT_EQ(stored(mars, b::LibellePlvtFixe).toText(), *n.answer ? QString::fromUtf8(n.label) : nameBefore);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, FixedAmountNamed,
                         ::testing::Combine(::testing::ValuesIn(kNamings),
                                            ::testing::Values(Press::AccessKey, Press::Click)),
                         [](const ::testing::TestParamInfo<std::tuple<Naming, Press>> &info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Press::AccessKey ? "AccessKey" : "Click");
                         });
