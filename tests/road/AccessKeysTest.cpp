// The access keys of the main window, pressed as the keyboard sends them, in every state of the
// window: a key that one enabled, shown control or menu carries acts on it at once, each time it is
// pressed, whatever disabled or hidden menus carry the same letter; a key that only disabled or hidden
// ones carry does nothing, the keyboard stays in the box; and a payslip modified with the keyboard
// alone is saved by Alt+E.
#include "RoadFixture.h"

#include "tavelin/main/rates/RatesSheet.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace tv::tavelin;
namespace b = tv::bulletin;

namespace {

enum class State { Browsing, NewPayslip, Modification };

struct KeyCase {
    const char *name;
    State state;
    bool sheetOpen; // the rates sheet over the main panel
    Qt::Key key;
    const char *target; // the control or menu entry the key acts on
};

// Every key carried by exactly one enabled, shown control or menu of the window in that state (the
// test below checks that the table misses none).
const KeyCase kKeys[] = {
    {"BrowsingNewPayslip", State::Browsing, false, Qt::Key_N, "CmdNouveau"},
    {"BrowsingModify", State::Browsing, false, Qt::Key_M, "CmdModifie"},
    {"BrowsingPrint", State::Browsing, false, Qt::Key_I, "CmdImprime"},
    {"BrowsingRates", State::Browsing, false, Qt::Key_V, "CmdFrame"},
    {"BrowsingEmployer", State::Browsing, false, Qt::Key_E, "mnuEmployeur"},
    {"BrowsingUrssaf", State::Browsing, false, Qt::Key_U, "mnuURSSAF"},
    {"BrowsingQuit", State::Browsing, false, Qt::Key_Q, "mnuQuitter"},
    {"BrowsingSheetModify", State::Browsing, true, Qt::Key_M, "CmdModifie"},
    {"BrowsingSheetEmployer", State::Browsing, true, Qt::Key_E, "mnuEmployeur"},
    {"BrowsingSheetUrssaf", State::Browsing, true, Qt::Key_U, "mnuURSSAF"},
    {"BrowsingSheetQuit", State::Browsing, true, Qt::Key_Q, "mnuQuitter"},
    {"NewSave", State::NewPayslip, false, Qt::Key_R, "CmdEnrBul"},
    {"NewRates", State::NewPayslip, false, Qt::Key_V, "CmdFrame"},
    {"NewCalculator", State::NewPayslip, false, Qt::Key_C, "mnuCalcule"},
    {"NewPayslipOptions", State::NewPayslip, false, Qt::Key_O, "mnuOPT"},
    {"NewQuit", State::NewPayslip, false, Qt::Key_Q, "mnuQuitter"},
    {"NewSheetSave", State::NewPayslip, true, Qt::Key_R, "CmdEnrBul"},
    {"NewSheetCalculator", State::NewPayslip, true, Qt::Key_C, "mnuCalcule"},
    {"NewSheetPayslipOptions", State::NewPayslip, true, Qt::Key_O, "mnuOPT"},
    {"NewSheetQuit", State::NewPayslip, true, Qt::Key_Q, "mnuQuitter"},
    {"ModificationSave", State::Modification, false, Qt::Key_E, "CmdEnrMod"},
    {"ModificationRates", State::Modification, false, Qt::Key_V, "CmdFrame"},
    {"ModificationCalculator", State::Modification, false, Qt::Key_C, "mnuCalcule"},
    {"ModificationPayslipOptions", State::Modification, false, Qt::Key_O, "mnuOPT"},
    {"ModificationQuit", State::Modification, false, Qt::Key_Q, "mnuQuitter"},
    {"ModificationSheetSave", State::Modification, true, Qt::Key_E, "CmdEnrMod"},
    {"ModificationSheetCalculator", State::Modification, true, Qt::Key_C, "mnuCalcule"},
    {"ModificationSheetPayslipOptions", State::Modification, true, Qt::Key_O, "mnuOPT"},
    {"ModificationSheetQuit", State::Modification, true, Qt::Key_Q, "mnuQuitter"},
};

void PrintTo(const KeyCase &c, std::ostream *os) {
    *os << c.name;
}

class AccessKeys : public tv::test::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        fillWholeList();
        show("DUPONT 03/2004");
    }

    void enter(State state, bool sheetOpen) {
        if (state == State::NewPayslip) {
            chooseEmployee("Opt1");
            chooseMonth("2024");
            frm->CmdNouveau->click();
            ASSERT_TRUE(this->state.NouveauEnCours);
        } else if (state == State::Modification) {
            frm->CmdModifie->click();
            ASSERT_TRUE(this->state.ModifEnCours);
        }
        if (rates::feuilleOuverte(*frm) != sheetOpen)
            frm->CmdFrame->click();
        ASSERT_EQ(rates::feuilleOuverte(*frm), sheetOpen);
        frm->activateWindow(); // back from the road's dialogs, as the window manager gives it back
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        QTest::qWait(5);
    }

    // Alt with a key, as the keyboard sends it to the window: the access keys and menus first.
    void altKey(Qt::Key key) { QTest::keyClick(frm->windowHandle(), key, Qt::AltModifier); }

    // The letters carried by the enabled, shown controls and menus of the window (`live`), or by the
    // disabled or hidden ones, with how many carry each.
    std::map<QString, int> accessKeys(bool live = true) const {
        std::map<QString, int> keys;
        const auto count = [&keys](const QString &caption) {
            const QKeySequence k = QKeySequence::mnemonic(caption);
            if (!k.isEmpty())
                ++keys[k.toString()];
        };
        for (QAbstractButton *button : frm->findChildren<QAbstractButton *>())
            if ((button->isVisible() && button->isEnabled()) == live)
                count(button->text());
        for (QAction *entry : frm->menuBar()->actions())
            if ((entry->isVisible() && entry->isEnabled()) == live)
                count(entry->text());
        return keys;
    }
    std::map<QString, int> liveAccessKeys() const { return accessKeys(); }
};

class AccessKeyActs : public AccessKeys, public ::testing::WithParamInterface<KeyCase> {};

// A menu opened by its key, then closed with Escape as a user would.
void closeMenu(QMenu *menu, QMenuBar *bar) {
    QTest::keyClick(menu, Qt::Key_Escape);
    if (QApplication::focusWidget() == bar)
        QTest::keyClick(bar, Qt::Key_Escape);
}

} // namespace

// The key pressed twice: each press acts on its control or menu at once (a button clicked, a menu
// opened, a command of the bar run). What the control does is left out: its handlers are unplugged.
TEST_P(AccessKeyActs, EachPressActsAtOnce) {
    const KeyCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(c.state, c.sheetOpen));
    QObject *target = frm->findChild<QObject *>(QString::fromLatin1(c.target));
    ASSERT_NE(target, nullptr) << c.target;

    if (auto *button = qobject_cast<QAbstractButton *>(target)) {
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        for (int press = 1; press <= 2; ++press) {
            altKey(c.key);
            EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == press; }, 1000)) << "press " << press;
        }
        return;
    }
    auto *entry = qobject_cast<QAction *>(target);
    ASSERT_NE(entry, nullptr);
    if (QMenu *menu = entry->menu()) {
        for (int press = 1; press <= 2; ++press) {
            altKey(c.key);
            ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) << "press " << press;
            closeMenu(menu, frm->menuBar());
            ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 1000));
        }
        return;
    }
    QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
    QSignalSpy triggered(entry, &QAction::triggered);
    for (int press = 1; press <= 2; ++press) {
        altKey(c.key);
        EXPECT_EQ(triggered.count(), press) << "press " << press;
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindow, AccessKeyActs, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

namespace {

struct WindowState {
    const char *name;
    State state;
    bool sheetOpen;
};
const WindowState kStates[] = {
    {"Browsing", State::Browsing, false},         {"BrowsingSheet", State::Browsing, true},
    {"NewPayslip", State::NewPayslip, false},     {"NewPayslipSheet", State::NewPayslip, true},
    {"Modification", State::Modification, false}, {"ModificationSheet", State::Modification, true},
};

class LoneKeys : public AccessKeys, public ::testing::WithParamInterface<WindowState> {};

} // namespace

// The table above holds, for each state, every key that one enabled, shown control or menu carries.
TEST_P(LoneKeys, AreAllInTheTable) {
    const WindowState &s = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(s.state, s.sheetOpen));
    QStringList lone;
    for (const auto &[key, carriers] : liveAccessKeys())
        if (carriers == 1)
            lone << key;
    QStringList listed;
    for (const KeyCase &c : kKeys)
        if (c.state == s.state && c.sheetOpen == s.sheetOpen)
            listed << QKeySequence(Qt::AltModifier | c.key).toString();
    lone.sort();
    listed.sort();
    EXPECT_EQ(lone.join(' ').toStdString(), listed.join(' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(MainWindow, LoneKeys, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<WindowState> &info) {
                             return std::string(info.param.name);
                         });

namespace {
class DeadKeys : public AccessKeys, public ::testing::WithParamInterface<State> {};
} // namespace

// In the editing states, every letter that only disabled or hidden controls and menus carry ("S" of
// "Supprimer", "Salariés", "Sauvegarde"), pressed with Alt in the hours box: nothing happens, the
// keyboard stays in the box and what is typed next goes into it.
TEST_P(DeadKeys, LeaveTheKeyboardInTheBox) {
    ASSERT_NO_FATAL_FAILURE(enter(GetParam(), false));
    const std::map<QString, int> live = liveAccessKeys();
    QStringList dead;
    for (const auto &[key, carriers] : accessKeys(false))
        if (!live.count(key))
            dead << key;
    ASSERT_TRUE(dead.contains(QStringLiteral("Alt+S"))) << dead.join(' ').toStdString();
    frm->TxtHeure->setFocus(Qt::TabFocusReason);
    frm->TxtHeure->clear();
    for (const QString &key : dead) {
        SCOPED_TRACE(key.toStdString());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        altKey(Qt::Key(QKeySequence(key)[0].key()));
        QTest::qWait(5);
        ASSERT_EQ(QApplication::focusWidget(), frm->TxtHeure);
    }
    EXPECT_EQ(frm->TxtHeure->text(), QString(dead.size(), QLatin1Char('1')));
}

INSTANTIATE_TEST_SUITE_P(MainWindow, DeadKeys, ::testing::Values(State::NewPayslip, State::Modification),
                         [](const ::testing::TestParamInfo<State> &info) {
                             return std::string(info.param == State::NewPayslip ? "NewPayslip" : "Modification");
                         });

// A payslip modified with the keyboard alone: Alt+M, the hours typed, Alt+E saves at once, though
// the disabled menu "Employeur" carries the same letter.
TEST_F(AccessKeys, AModificationDoneWithTheKeyboardAloneIsSavedByAltE) {
    altKey(Qt::Key_M);
    ASSERT_TRUE(QTest::qWaitFor([this] { return state.ModifEnCours; }, 1000));
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    frm->TxtHeure->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(frm->TxtHeure, QStringLiteral("35"));
    ASSERT_EQ(frm->TxtHeure->text(), "35");

    altKey(Qt::Key_E);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !state.ModifEnCours; }, 1000))
        << sv.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(allPayslips().value(indexes.value("DUPONT 03/2004")).value(b::Heure), "35");
}
