// Every leave entry the saves can store, made as a user makes it (the leave boxes, the leave amount
// typed, the catch-up menu) and stored by the main window's own save, of a new payslip and of a
// modified one, read back by the URSSAF summary, the annual summary and the leave balance of the two
// leave years that count the payslip. A leave amount that no save stores, written into the base
// directly, stops the URSSAF summary and the leave balance, whose messages name its payslip.

#include "ReportWindowsFixture.h"

#include "support/ModalDriver.h"

#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/road/FrmChoix.h"
#include "tavelin/main/road/FrmNouveau.h"
#include "tavelin/reports/FrmBilan.h"
#include "tavelin/reports/FrmConges.h"
#include "tavelin/reports/FrmUrssaf.h"
#include "support/Utf8.h"

#include "platform/XpButton.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <array>
#include <tuple>

namespace tv::test::reports {
namespace {

using tv::test::u;

// What the reports read from the year once January is saved: the URSSAF summary's hours and gross pay
// of the first quarter, the annual summary's gross pay, and the leave balance of 2004 and of 2005
// (acquired, used, remaining, being acquired).
struct Figures {
    const char *nh1, *sb1, *sb;
    std::array<const char *, 4> solde2004, solde2005;
};

// January plain: the quarter's 300 hours without leave; 2004 acquires only the catch-up entry 35* of
// July 2005 (4) and uses the 14 of May 2005; 2005 acquires January to May (500 h) and 4, uses
// nothing, and June to December but June (settled monthly) are being acquired.
const Figures kPlain{"300\n(Pas de CP)", "2803,00", "12210,00", {"4", "14", "-10", "50"}, {"54", "0", "54", "61"}};
// January settled monthly (+10 %): 100 more of gross pay, and its hours acquire nothing.
const Figures kMonthly{"300\n(Pas de CP)", "2903,00", "12310,00", {"4", "14", "-10", "40"}, {"44", "0", "44", "61"}};

// January with 7,5 of leave taken: the quarter's leave, used in 2004; as a catch-up entry: 1 more
// acquired in 2004 and in 2005, nothing used.
const Figures kTaken{
    "300\n dont  7,5 de CP", "2803,00", "12210,00", {"4", "21,5", "-17,50", "50"}, {"54", "0", "54", "61"}};
const Figures kCaughtUp{"300\n(Pas de CP)", "2803,00", "12210,00", {"5", "14", "-9", "50"}, {"55", "0", "55", "61"}};

// The leave entries of the January 2005 payslip, in the order a user makes them, what the save stores
// and what the reports read. The rest of the payslip is the plain one of the fixture year.
struct LeaveEntry {
    const char *name;
    bool mensuels;         // "Congés payés règlés mensuellement" ticked first
    bool conges;           // "Congés payés" ticked, which unlocks the leave box
    const char *typed;     // then typed in the leave box
    bool mensuelsDecoches; // monthly leave unticked again once the leave box is left
    bool rattrapage;       // "Rattrapage de congés payés" ticked
    const char *stored;
    Figures figures;
};

const LeaveEntry kEntries[] = {
    {"Nothing", false, false, "", false, false, "", kPlain},
    {"CatchUpOfNothing", false, false, "", false, true, "*", kPlain},
    {"LeaveTaken", false, true, "7.5", false, false, "7,5", kTaken},
    {"CatchUpOfLeave", false, true, "7.5", false, true, "7,5*", kCaughtUp},
    {"MonthlyMark", true, true, "M", false, false, "M", kMonthly},
    {"CatchUpOfTheMonthlyMark", true, true, "M", false, true, "M*", kMonthly},
    {"MonthlyCatchUpOfNothing", true, false, "", false, true, "*", kMonthly},
    {"CatchUpOfTheMarkMonthlyLeaveUnticked", true, true, "M", true, true, "M*", kPlain},
};

enum class Save { NewPayslip, Modification };

void PrintTo(const LeaveEntry &e, std::ostream *os) {
    *os << e.name;
}
void PrintTo(Save s, std::ostream *os) {
    *os << (s == Save::NewPayslip ? "new payslip" : "modification");
}

class StoredLeaveEntries : public ReportWindowsFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ReportWindowsFixture::SetUp());
        for (int i = 0; i < tv::LineCount; ++i)
            state.LibellesOrigine[std::size_t(i)] = tv::defaultLineName(i);
        tv::tavelin::installerCalculBulletin(state);
        sv.setToday(QDate(2006, 7, 3)); // the leave of 2004 and of 2005 can be taken: no reminder
        activate();
    }

    void activate() {
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }

    void exec(const char *sql) {
        tv::platform::Database db(path);
        db.sqlite().exec(sql);
    }

    // The stored leave amount of the January payslip.
    QString storedJanuary() {
        tv::platform::Database db(path);
        SQLite::Statement q(db.sqlite(), "SELECT \"HeuresCP\" FROM \"Bulletin\" WHERE \"Mois\" = 'JANVIER'");
        return q.executeStep() ? QString::fromStdString(q.getColumn(0).getString()) : QStringLiteral("<aucun>");
    }

    void selectLine(const QString &start) {
        for (int row = 0; row < frm->LstDate->count(); ++row)
            if (frm->LstDate->item(row)->text().startsWith(start)) {
                frm->LstDate->setCurrentRow(row);
                return;
            }
        FAIL() << start.toStdString();
    }

    // January 2005 made anew: the plain payslip of the fixture taken out of the base, then a new one
    // for DURAND Anne (the employee shown) on the road of "Nouveau bulletin", its hours and wage typed.
    void startNewJanuary() {
        exec("DELETE FROM \"Bulletin\" WHERE \"Mois\" = 'JANVIER'");
        state.IndexBulletin = -1;
        tv::tavelin::Remplit_Liste(*frm, state);
        driver.on(QStringLiteral("FrmChoix"), [](QWidget *w) {
            auto *choix = static_cast<tv::tavelin::FrmChoix *>(w);
            choix->Opt1->click();
            choix->cmdChoix->click();
        });
        sv.expectInput(u("Tavelin de l'année :"), QStringLiteral("2005"));
        driver.on(
            QStringLiteral("FrmNouveau"),
            [](QWidget *w) {
                auto *nouveau = static_cast<tv::tavelin::FrmNouveau *>(w);
                nouveau->CboMoisList->setCurrentRow(0);
                nouveau->CmdExit->click();
            },
            [](QWidget *w) { return static_cast<tv::tavelin::FrmNouveau *>(w)->LblAnnee->isVisible(); });
        frm->CmdNouveau->click();
        ASSERT_TRUE(state.NouveauEnCours);
        ASSERT_NO_FATAL_FAILURE(activate());
        for (QLineEdit *box : {frm->TxtHeure, frm->TxtPrix}) {
            box->setFocus(Qt::TabFocusReason); // the whole text selected: typing replaces it
            QTest::keyClicks(box, box == frm->TxtHeure ? QStringLiteral("100") : QStringLiteral("10"));
        }
    }

    void startModifiedJanuary() {
        ASSERT_NO_FATAL_FAILURE(selectLine(QStringLiteral("01/2005")));
        frm->CmdModifie->click();
        ASSERT_TRUE(state.ModifEnCours);
    }

    // The leave entries made with the mouse and the keyboard, then the save clicked.
    void enterAndSave(const LeaveEntry &e, tv::platform::XpButton *save) {
        auto click = [](QCheckBox *box, bool ticked) {
            QTest::mouseClick(box, Qt::LeftButton);
            ASSERT_EQ(box->isChecked(), ticked) << box->objectName().toStdString();
        };
        if (e.mensuels) {
            ASSERT_NO_FATAL_FAILURE(click(frm->ChkCPM, true));
        }
        if (e.conges) {
            ASSERT_NO_FATAL_FAILURE(click(frm->ChkCP, true));
            ASSERT_EQ(QApplication::focusWidget(), frm->TxtHCP);
            QTest::keyClicks(frm->TxtHCP, u(e.typed));
        }
        if (e.mensuelsDecoches) {
            ASSERT_NO_FATAL_FAILURE(click(frm->ChkCPM, false));
        }
        if (e.rattrapage)
            frm->mnuCPnepas->trigger();
        QTest::mouseClick(save, Qt::LeftButton);
        ASSERT_FALSE(state.NouveauEnCours || state.ModifEnCours) << "not saved";
    }

    // The four figures of the leave balance of each year, from "Congés Payés"; `message`, when given,
    // is the message each balance shows.
    QMap<QString, std::array<QString, 4>> leaveBalances(const QStringList &years, const QString &message = {}) {
        QMap<QString, std::array<QString, 4>> soldes;
        QTimer::singleShot(0, [&] {
            auto *w = topLevel<tv::reports::FrmConges>();
            ASSERT_NE(w, nullptr);
            for (const QString &year : years) {
                sv.expectInput(u("Consulter congés payés de l'année ....(AAAA)"), year);
                if (!message.isEmpty())
                    sv.expectMessage(message);
                w->CmdCongesPayes->click();
                soldes[year] = {w->LblHeuresAcquises->text(), w->LblHeuresUtilisees->text(),
                                w->LblHeuresRestantes->text(), w->LblHeuresEnCours->text()};
            }
            w->CmdExit->click();
        });
        frm->mnuCongesPayes->trigger();
        return soldes;
    }

    tv::test::ModalDriver driver;
};

class EveryStoredLeaveEntry : public StoredLeaveEntries,
                              public ::testing::WithParamInterface<std::tuple<LeaveEntry, Save>> {};

TEST_P(EveryStoredLeaveEntry, IsReadByEveryReport) {
    const auto &[e, save] = GetParam();
    if (save == Save::NewPayslip) {
        ASSERT_NO_FATAL_FAILURE(startNewJanuary());
    } else {
        ASSERT_NO_FATAL_FAILURE(startModifiedJanuary());
    }
    ASSERT_NO_FATAL_FAILURE(enterAndSave(e, save == Save::NewPayslip ? frm->CmdEnrBul : frm->CmdEnrMod));
    EXPECT_EQ(storedJanuary(), u(e.stored));

    // Any message box, the failure of a report among them, fails the test.
    sv.expectInput(u("Déclaration pour l'année : "), QStringLiteral("2005"));
    frm->mnuURSSAF->trigger();
    auto *urssaf = topLevel<tv::reports::FrmUrssaf>();
    ASSERT_NE(urssaf, nullptr);
    const Figures &f = e.figures;
    EXPECT_EQ(label(urssaf, "LblNH1"), u(f.nh1));
    EXPECT_EQ(label(urssaf, "LblSB1"), u(f.sb1));
    EXPECT_EQ(label(urssaf, "LblCS4"), QStringLiteral("715,83")); // read to December
    urssaf->CmdExit->click();

    sv.expectInput(u("Bilan de l'année : "), QStringLiteral("2005"));
    frm->mnuBilan->trigger();
    auto *bilan = topLevel<tv::reports::FrmBilan>();
    ASSERT_NE(bilan, nullptr);
    EXPECT_EQ(label(bilan, "LblSB"), u(f.sb));
    bilan->CmdExit->click();

    const auto soldes = leaveBalances({QStringLiteral("2004"), QStringLiteral("2005")});
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(soldes.value(QStringLiteral("2004"))[k], u(f.solde2004[k])) << "2004, figure " << k + 1;
        EXPECT_EQ(soldes.value(QStringLiteral("2005"))[k], u(f.solde2005[k])) << "2005, figure " << k + 1;
    }
    sv.verifyAllShown();
}

INSTANTIATE_TEST_SUITE_P(LeaveEntries, EveryStoredLeaveEntry,
                         ::testing::Combine(::testing::ValuesIn(kEntries),
                                            ::testing::Values(Save::NewPayslip, Save::Modification)),
                         [](const ::testing::TestParamInfo<std::tuple<LeaveEntry, Save>> &info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Save::NewPayslip ? "_NewPayslip" : "_Modification");
                         });

// A leave amount that no save stores: the URSSAF summary stops at its payslip and the leave balance of
// a year that counts it has no figures, each message naming the payslip.
TEST_F(StoredLeaveEntries, AnAmountNoSaveStoresStopsTheReportsThatNameItsPayslip) {
    const struct {
        const char *sql;
        const char *heuresCP;
    } cases[] = {
        {"UPDATE \"Bulletin\" SET \"HeuresCP\" = 'sept', \"Conges\" = 1 WHERE \"Mois\" = 'FEVRIER'", "sept"},
        {"UPDATE \"Bulletin\" SET \"HeuresCP\" = 'x*', \"Conges\" = 0 WHERE \"Mois\" = 'FEVRIER'", "x*"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.heuresCP);
        exec(c.sql);
        const QString bulletin = u("Bulletin de FEVRIER 2005 : les congés payés inscrits, « %1 », ne sont ni un "
                                   "nombre d'heures (ou de jours), ni « M ».\nModifiez ce bulletin pour les corriger.")
                                     .arg(u(c.heuresCP));

        sv.expectInput(u("Déclaration pour l'année : "), QStringLiteral("2005"));
        sv.expectMessage(u("Un bulletin, mal renseigné, n'autorise pas ce calcul !\n\n") + bulletin);
        frm->mnuURSSAF->trigger();
        auto *urssaf = topLevel<tv::reports::FrmUrssaf>();
        ASSERT_NE(urssaf, nullptr);
        EXPECT_EQ(label(urssaf, "LblSB1"), QStringLiteral("1000,00")); // January alone
        EXPECT_EQ(label(urssaf, "LblSB2"), QString());
        urssaf->CmdExit->click();

        const auto soldes = leaveBalances({QStringLiteral("2005")},
                                          u("Pas de congés payés calculables pour cette période\n\n") + bulletin);
        EXPECT_EQ(soldes.value(QStringLiteral("2005"))[0], QString());
        sv.verifyAllShown();
    }
}

} // namespace
} // namespace tv::test::reports
