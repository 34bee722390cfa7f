// The report windows over a real base: the menu commands of the main window, the employee pick,
// the year asked, the figures shown, the way back to the main window.

#include "ReportWindowsFixture.h"

#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/DesignShapes.h"
#include "tavelin/main/LabelFitting.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/WindowUtilsPicture.h"
#include "tavelin/reports/FrmBilan.h"
#include "tavelin/reports/FrmConges.h"
#include "tavelin/reports/FrmUrssaf.h"

#include "common/FrenchText.h"
#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/TitleWidth.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"
#include "support/BaseRecords.h"
#include "support/CaptionChecks.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPair>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tv::test::reports {
namespace {

using ReportWindowsTest = ReportWindowsFixture;

TEST_F(ReportWindowsTest, UrssafShowsTheYearAndGoesBackToTheWholeList) {
    sv.setToday(QDate(2006, 2, 10));
    sv.expectInput(QStringLiteral("Déclaration pour l'année : "), QStringLiteral("2005"));
    frm->mnuURSSAF->trigger();
    auto *w = topLevel<tv::reports::FrmUrssaf>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("   Déclarations à l'URSSAF pour l'année  2005 :  Anne  DURAND"));
    EXPECT_EQ(label(w, "LblSB1"), QStringLiteral("2803,00"));
    EXPECT_EQ(label(w, "LblCS4"), QStringLiteral("715,83"));
    EXPECT_EQ(label(w, "LblNH42"), QStringLiteral("110"));
    EXPECT_EQ(sv.inputs().first().defaultText, QStringLiteral("2006"));
    tv::test::expectCaptionsWhole(w);

    w->CmdExit->click();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(frm->LstDate->currentRow(), frm->LstDate->count() - 1);
    EXPECT_EQ(state.SourceListe, QStringLiteral("Bulletin"));
}

// The main window shown again when a report window closes becomes the active window again and runs
// its activation: a CSG notice asked for meanwhile shows then.
TEST_F(ReportWindowsTest, TheMainWindowShownAgainAfterAReportRunsItsActivation) {
    sv.showBoxesAsWindows();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get())); // its first activation
    sv.setToday(QDate(2006, 2, 10));
    sv.expectInput(QStringLiteral("Déclaration pour l'année : "), QStringLiteral("2005"));
    frm->mnuURSSAF->trigger();
    auto *w = topLevel<tv::reports::FrmUrssaf>();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    state.Calcul.AvertissementCSG = 1;
    sv.expectMessageContaining(QStringLiteral("ATTENTION"));
    w->CmdExit->click();
    frm->activateWindow(); // as the window manager gives it back
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    sv.verifyAllShown();
    EXPECT_EQ(state.Calcul.AvertissementCSG, 2);
}

TEST_F(ReportWindowsTest, UrssafRefusalsLeaveTheMainWindowAsItWas) {
    // Cancel at the year: the employee list is not even shown.
    sv.expectInput(QStringLiteral("Déclaration pour l'année : "), QString());
    frm->mnuURSSAF->trigger();
    EXPECT_EQ(picks, 0);
    // A year without payslip.
    sv.expectInput(QStringLiteral("Déclaration pour l'année : "), QStringLiteral("1999"));
    sv.expectMessage(QStringLiteral("Aucun bulletin n'est enregistré pour cette année"));
    frm->mnuURSSAF->trigger();
    // Nobody to pick: the command ends quietly.
    picked.clear();
    sv.expectInput(QStringLiteral("Déclaration pour l'année : "), QStringLiteral("2005"));
    frm->mnuURSSAF->trigger();
    EXPECT_EQ(topLevel<tv::reports::FrmUrssaf>(), nullptr);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(sv.messages().last().title, QStringLiteral("Pour information"));
}

TEST_F(ReportWindowsTest, AnnualSummaryNewSummaryAndExit) {
    sv.expectInput(QStringLiteral("Bilan de l'année : "), QStringLiteral("2005"));
    frm->mnuBilan->trigger();
    auto *w = topLevel<tv::reports::FrmBilan>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LblBilan->text(), QStringLiteral("BILAN RECAPITULATIF de L'ANNEE  2005"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("   Bilan pour l'année 2005 de Anne  DURAND"));
    EXPECT_EQ(w->Frame1->title(), QStringLiteral("Euros / Francs"));
    EXPECT_EQ(label(w, "LblSI"), QStringLiteral("11062,07"));
    EXPECT_EQ(label(w, "LblCSA"), QStringLiteral("2709,81"));
    EXPECT_EQ(label(w, "LblSBE"), QStringLiteral("80092,35"));
    tv::test::expectCaptionsWhole(w);

    // A new summary for a year without payslip keeps the one shown.
    sv.expectInput(QStringLiteral("Bilan de l'année : "), QStringLiteral("2004"));
    sv.expectMessage(QStringLiteral("Aucun bulletin n'est enregistré pour cette année"));
    w->CmdNouveau->click();
    EXPECT_EQ(w->AnneeBilan, QStringLiteral("2005"));
    EXPECT_EQ(label(w, "LblSI"), QStringLiteral("11062,07"));

    w->CmdExit->click();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(topLevel<tv::reports::FrmBilan>(), nullptr);
}

// Each caption's dashes stop short of the frame of its values, its words whole and its text kept
// for the printout; the taxable pay's caption stands on its own colour.
TEST_F(ReportWindowsTest, AnnualSummaryCaptionsStopShortOfTheirValues) {
    sv.expectInput(QStringLiteral("Bilan de l'année : "), QStringLiteral("2005"));
    frm->mnuBilan->trigger();
    auto *w = topLevel<tv::reports::FrmBilan>();
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label17", "Label5", "Label6", "Label7", "Label9"}) {
        const QLabel *caption = w->labels.value(QString::fromLatin1(name));
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_LT(caption->geometry().right() + 2, w->Frame1->geometry().left()) << name;
        EXPECT_TRUE(caption->text().contains(QStringLiteral(" -----"))) << name;
    }
    EXPECT_EQ(label(w, "Label2"),
              QStringLiteral("SALAIRE BRUT : ------------------------------------------------------------"));
    const QLabel *imposable = w->labels.value(QStringLiteral("Label8"));
    EXPECT_TRUE(imposable->autoFillBackground());
    EXPECT_EQ(imposable->palette().color(QPalette::Window), QColor(212, 156, 123));
    tv::test::expectCaptionsWhole(w);
    w->CmdExit->click();
}

TEST_F(ReportWindowsTest, PaidLeaveBalanceFromTheStoredPayslips) {
    state.Options.CongesEnJours = 0;
    sv.setToday(QDate(2006, 3, 10));
    // Reference year 2005: the fixture year's hours 1210 minus those settled monthly (June, 100)
    // lie partly before 1 June: January to May 2005 (500 hours, the 0-hour payslip adds none) ->
    // 50; the catch-up entry 35* of July 2005 adds 4; leave used from June 2005: nothing but the "M"
    // of June and the catch-up entry, which take none.
    QTimer::singleShot(0, [this] {
        auto *w = topLevel<tv::reports::FrmConges>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->AnneeConges, QStringLiteral("2005"));
        sv.expectInput(QStringLiteral("Consulter congés payés de l'année ....(AAAA)"), QStringLiteral("2005"));
        w->CmdCongesPayes->click();
        EXPECT_EQ(w->LblHeuresAcquises->text(), QStringLiteral("54"));
        EXPECT_EQ(w->LblHeuresUtilisees->text(), QStringLiteral("0"));
        EXPECT_EQ(w->LblHeuresRestantes->text(), QStringLiteral("54"));
        // June to December 2005 without June (settled monthly): 610 hours -> 61.
        EXPECT_EQ(w->LblHeuresEnCours->text(), QStringLiteral("61"));
        EXPECT_EQ(w->LblAnneeConges->text(), QStringLiteral("Congés acquis du 01/06/2004 au 31/05/2005"));
        tv::test::expectCaptionsWhole(w);
        // A year without payslip asked next leaves none of the periods of the year before.
        sv.expectInput(QStringLiteral("Consulter congés payés de l'année ....(AAAA)"), QStringLiteral("2010"));
        sv.expectMessage(QStringLiteral("Aucun bulletin n'est enregistré pour cette année"));
        w->CmdCongesPayes->click();
        EXPECT_EQ(w->LblAnneeConges->text(), QStringLiteral("Congés acquis du 01/06/2009 au 31/05/2010"));
        EXPECT_EQ(w->LblAnneeUtilisee->text(), QString());
        EXPECT_EQ(w->LblEnCours->text(), QString());
        EXPECT_EQ(w->LblHeuresAcquises->text(), QString());
        // A year that is no number is refused without a balance.
        sv.expectInput(QStringLiteral("Consulter congés payés de l'année ....(AAAA)"), QStringLiteral("abcd"));
        sv.expectMessage(QStringLiteral("Année sous forme 'aaaa'"));
        w->CmdCongesPayes->click();
        EXPECT_EQ(w->LblHeuresAcquises->text(), QString());
        w->CmdExit->click();
    });
    frm->mnuCongesPayes->trigger();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(picks, 3);
}

// Every figure of a franc year's URSSAF summary and annual summary, in francs and in euros, is the sum
// of what its payslips show in the main window, to the centime ("francs  /  euros" on each amount;
// the low-wage reduction, shown in francs alone, converted as a payslip would show it).
TEST_F(ReportWindowsTest, AFrancYearsReportsAreTheSumsOfWhatItsPayslipsShow) {
    for (const Record &r : fixtureFrancYear1999()) {
        QMap<int, FieldValue> fields;
        for (int i = 0; i < b::Index; ++i)
            fields.insert(i, r[i]);
        addRecord(tv::tables::Bulletin, fields);
    }
    tv::tavelin::installerCalculBulletin(state);
    tv::tavelin::Remplit_Liste(*frm, state);
    picked = {QStringLiteral("MARTIN"), QStringLiteral("Paul")};

    struct Sums {
        tv::Decimal brut, base, indemnites, csgRds, csgDed, retenues, patronales, net, imposable, remise;
    };
    std::array<Sums, 4> trimestres{}; // francs
    Sums francs, euros;
    auto half = [](const QLabel *l, int which) {
        const QStringList parts = l->text().split(QStringLiteral("  /  "));
        EXPECT_EQ(parts.size(), 2) << l->objectName().toStdString() << " " << l->text().toStdString();
        return tv::parseFrenchNumber(parts.value(which)).value_or(tv::Decimal());
    };
    int bulletins = 0;
    for (int row = 0; row < frm->LstDate->count(); ++row) {
        const QString line = frm->LstDate->item(row)->text();
        if (!line.contains(QStringLiteral("MARTIN")))
            continue;
        ++bulletins;
        frm->LstDate->setCurrentRow(row); // the payslip shown, computed as the user sees it
        const tv::Decimal remise = tv::parseFrenchNumber(frm->LblRemise->text()).value_or(tv::Decimal());
        for (int which = 0; which < 2; ++which) {
            Sums shown;
            shown.brut = half(frm->LblSalBrut, which);
            shown.base = half(frm->LblBaseRet, which);
            shown.indemnites = half(frm->LblIndAP, which);
            shown.csgRds = half(frm->LblRDS, which) + half(frm->LblCSG, which);
            shown.csgDed = half(frm->LblCSGD, which);
            shown.retenues = half(frm->LblRetS, which);
            shown.patronales = half(frm->LblRetP, which);
            shown.net = half(frm->LblSalNet, which);
            shown.imposable = half(frm->LblImpF, which);
            shown.remise = which == 0 ? remise : (remise / tv::Decimal::of("6.55957")).rounded(2);
            const int q = (line.left(2).toInt() - 1) / 3;
            const std::vector<Sums *> targets =
                which == 0 ? std::vector<Sums *>{&francs, &trimestres[std::size_t(q)]} : std::vector<Sums *>{&euros};
            for (Sums *sums : targets) {
                sums->brut += shown.brut;
                sums->base += shown.base;
                sums->indemnites += shown.indemnites;
                sums->csgRds += shown.csgRds;
                sums->csgDed += shown.csgDed;
                sums->retenues += shown.retenues;
                sums->patronales += shown.patronales;
                sums->net += shown.net;
                sums->imposable += shown.imposable;
                sums->remise += shown.remise;
            }
        }
    }
    ASSERT_EQ(bulletins, 11);
    auto amount = [](const tv::Decimal &d) { return tv::formatAmount(d, 2); };

    sv.expectInput(QStringLiteral("Déclaration pour l'année : "), QStringLiteral("1999"));
    frm->mnuURSSAF->trigger();
    auto *u = topLevel<tv::reports::FrmUrssaf>();
    ASSERT_NE(u, nullptr);
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q + 1);
        const Sums &t = trimestres[std::size_t(q)];
        auto lbl = [&](const char *name) {
            return label(u, (QString::fromLatin1(name) + QString::number(q + 1)).toLatin1());
        };
        EXPECT_EQ(lbl("LblSB"), amount(t.base));
        EXPECT_EQ(lbl("LblRS"), amount(t.retenues));
        EXPECT_EQ(lbl("LblCP"), amount(t.patronales));
        EXPECT_EQ(lbl("LblRBS"), amount(t.remise));
        EXPECT_EQ(lbl("LblRCT"), amount(t.patronales - t.remise));
        EXPECT_EQ(lbl("LblCS"), amount(t.retenues + t.patronales - t.remise));
    }
    // The third quarter has allowances alone: its net is what the payslips show as net.
    EXPECT_EQ(label(u, "LblSHN3"), QStringLiteral("0,00"));
    EXPECT_EQ(label(u, "LblSN3"), amount(trimestres[2].net));
    u->CmdExit->click();

    sv.expectInput(QStringLiteral("Bilan de l'année : "), QStringLiteral("1999"));
    frm->mnuBilan->trigger();
    auto *w = topLevel<tv::reports::FrmBilan>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Frame1->title(), QStringLiteral("Francs / Euros"));
    for (int which = 0; which < 2; ++which) {
        const Sums &a = which == 0 ? francs : euros;
        const QString e = which == 0 ? QString() : QStringLiteral("E");
        auto lbl = [&](const char *name) { return label(w, (QString::fromLatin1(name) + e).toLatin1()); };
        SCOPED_TRACE(which == 0 ? "francs" : "euros");
        EXPECT_EQ(lbl("LblSB"), amount(a.brut));
        EXPECT_EQ(lbl("LblRS"), amount(a.retenues));
        EXPECT_EQ(lbl("LblSN"), amount(a.net));
        EXPECT_EQ(lbl("LblInd"), amount(a.indemnites));
        EXPECT_EQ(lbl("LblCSGnd"), amount(a.csgRds));
        EXPECT_EQ(lbl("LblCSGd"), amount(a.csgDed));
        EXPECT_EQ(lbl("LblCSG"), amount(a.csgRds + a.csgDed));
        EXPECT_EQ(lbl("LblSI"), amount(a.imposable));
        EXPECT_EQ(lbl("LblCP"), amount(a.patronales - a.remise));
        EXPECT_EQ(lbl("LblCSA"), amount(a.retenues + a.patronales - a.remise));
    }
    for (int q = 0; q < 4; ++q) {
        const Sums &t = trimestres[std::size_t(q)];
        EXPECT_EQ(label(w, QStringLiteral("LblCS%1").arg(q + 1).toLatin1()),
                  amount(t.retenues + t.patronales - t.remise))
            << q + 1;
    }
    w->CmdExit->click();
}

// The window manager's close (title-bar button, Alt+F4) of every report window that hides or
// minimises the main window is the report's own exit: the main window comes back on the whole list
// and the program goes on (it never ends with its main window hidden, skipping its close).
TEST_F(ReportWindowsTest, TheWindowManagersCloseOfAReportWindowIsItsExit) {
    bool lastWindowClosed = false;
    const QMetaObject::Connection watch =
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { lastWindowClosed = true; });
    auto closeFromTheWindowManager = [](QWidget *w) {
        QCloseEvent close;
        QCoreApplication::sendEvent(w->windowHandle(), &close);
    };
    struct Case {
        const char *name;
        std::function<void()> open;
        std::function<QWidget *()> shown;
    };
    const Case cases[] = {
        {"FrmUrssaf",
         [&] {
             sv.expectInput(QStringLiteral("Déclaration pour l'année : "), QStringLiteral("2005"));
             frm->mnuURSSAF->trigger();
         },
         [&]() -> QWidget * { return topLevel<tv::reports::FrmUrssaf>(); }},
        {"FrmBilan",
         [&] {
             sv.expectInput(QStringLiteral("Bilan de l'année : "), QStringLiteral("2005"));
             frm->mnuBilan->trigger();
         },
         [&]() -> QWidget * { return topLevel<tv::reports::FrmBilan>(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lastWindowClosed = false;
        frm->LstDate->setCurrentRow(0);
        // Inside the program's event loop, as under a window manager: a close that ends the program
        // ends the loop with 0 before the end asked here.
        QTimer::singleShot(0, [&] {
            c.open();
            QWidget *w = c.shown();
            ASSERT_NE(w, nullptr);
            EXPECT_FALSE(frm->isVisible());
            closeFromTheWindowManager(w);
            QTimer::singleShot(50, [] { QCoreApplication::exit(7); });
        });
        EXPECT_EQ(QApplication::exec(), 7);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(lastWindowClosed);
        EXPECT_EQ(c.shown(), nullptr);
        EXPECT_TRUE(frm->isVisible());
        EXPECT_FALSE(frm->isMinimized());
        EXPECT_EQ(frm->LstDate->currentRow(), frm->LstDate->count() - 1);
        EXPECT_EQ(state.SourceListe, QStringLiteral("Bulletin"));
    }

    // The paid-leave window, modal over the minimised main window.
    lastWindowClosed = false;
    sv.setToday(QDate(2006, 3, 10));
    QTimer::singleShot(0, [&] {
        auto *w = topLevel<tv::reports::FrmConges>();
        ASSERT_NE(w, nullptr);
        sv.expectInput(QStringLiteral("Consulter congés payés de l'année ....(AAAA)"), QStringLiteral("2005"));
        w->CmdCongesPayes->click();
        closeFromTheWindowManager(w);
        if (w->isVisible()) {
            ADD_FAILURE() << "the paid-leave window stayed open";
            w->CmdExit->click();
        }
    });
    frm->mnuCongesPayes->trigger();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(frm->isMinimized());
    EXPECT_FALSE(lastWindowClosed);
    QObject::disconnect(watch);
}

// The balance button and the picture button take the colour of the gradient behind them.
TEST_F(ReportWindowsTest, PaidLeaveButtonsBlendIntoTheGradient) {
    QTimer::singleShot(0, [this] {
        auto *w = topLevel<tv::reports::FrmConges>();
        ASSERT_NE(w, nullptr);
        const QImage fond = tv::tavelin::persistentPicture(w).toImage();
        ASSERT_FALSE(fond.isNull());
        for (tv::platform::XpButton *b : {w->CmdCongesPayes, w->Img}) {
            const QColor gradient = fond.pixelColor(b->geometry().center());
            EXPECT_EQ(b->backColor(), gradient) << b->objectName().toStdString();
            // Drawn with it: the button's face beside its caption shows the gradient's colour.
            EXPECT_EQ(b->grab().toImage().pixelColor(b->width() / 2, 4), gradient) << b->objectName().toStdString();
        }
        w->CmdExit->click();
    });
    frm->mnuCongesPayes->trigger();
}

// A report window names its employee in its title: a name too long for the window's title bar widens
// the window as far as the title needs (and the screen allows), its controls kept around its middle,
// its gradient across it; a name that fits keeps the window at its design width.
TEST_F(ReportWindowsTest, AReportWindowShowsALongNameWholeInItsTitle) {
    const QStringList longName{QStringLiteral("CASTELNAU-VILLENEUVE-MONTBRISON DE LA ROCHEFOUCAULD"),
                               QString::fromUtf8("Marie-Hélène")};
    addRecord(tv::tables::Salarie,
              {{tv::salarie::Nom, FieldValue(longName[0])}, {tv::salarie::Prenom, FieldValue(longName[1])}});
    for (const Record &r : fixtureYear2005()) {
        QMap<int, FieldValue> fields;
        for (int i = 0; i < b::Index; ++i)
            fields.insert(i, r[i]);
        fields[b::Nom] = FieldValue(longName[0]);
        fields[b::Prenom] = FieldValue(longName[1]);
        addRecord(tv::tables::Bulletin, fields);
    }
    const int screenWidth = QApplication::primaryScreen()->availableGeometry().width();
    // The window at the width its title needs, `control` at its design place `designX` moved by half
    // the width added to `design`, the gradient as wide as the window.
    const auto expectTitleWhole = [&](QWidget *w, int design, QWidget *control, int designX) {
        const int needed = std::max(design, std::min(tv::platform::titleBarWidth(w->windowTitle()), screenWidth));
        EXPECT_EQ(w->width(), needed) << w->windowTitle().toStdString();
        EXPECT_EQ(control->x(), designX + (needed - design) / 2);
        EXPECT_EQ(tv::tavelin::persistentPicture(w).width(), w->width());
        tv::test::expectCaptionsWhole(w);
    };

    // The annual summary: a name that fits, the long name, a name that fits again.
    sv.expectInput(QStringLiteral("Bilan de l'année : "), QStringLiteral("2005"));
    frm->mnuBilan->trigger();
    auto *bilan = topLevel<tv::reports::FrmBilan>();
    ASSERT_NE(bilan, nullptr);
    const int bilanDesign = bilan->width();
    const int exitX = bilan->CmdExit->x();
    // Every control's place, and the place it was given, as designed.
    const auto places = [](QWidget *w) {
        QMap<QString, QPair<QRect, QRect>> p;
        for (QWidget *control : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!control->isWindow() && !qobject_cast<tv::tavelin::LineControl *>(control))
                p.insert(control->objectName(), {control->geometry(), tv::tavelin::design::givenBox(control)});
        return p;
    };
    const auto designed = places(bilan);
    const QPoint ruleEnds(bilan->findChild<tv::tavelin::LineControl *>(QStringLiteral("Line2"))->X1(),
                          bilan->findChild<tv::tavelin::LineControl *>(QStringLiteral("Line2"))->X2());
    for (const QStringList &who : {longName, QStringList{QStringLiteral("DURAND"), QStringLiteral("Anne")}}) {
        SCOPED_TRACE(who.join(' ').toStdString());
        picked = who;
        sv.expectInput(QStringLiteral("Bilan de l'année : "), QStringLiteral("2005"));
        bilan->CmdNouveau->click();
        EXPECT_EQ(bilan->windowTitle(), tv::reports::legendeBilan(QStringLiteral("2005"), who[1], who[0]));
        expectTitleWhole(bilan, bilanDesign, bilan->CmdExit, exitX);
        // The rule across the window stays across it.
        const auto *rule = bilan->findChild<tv::tavelin::LineControl *>(QStringLiteral("Line2"));
        EXPECT_EQ(rule->X1(), ruleEnds.x());
        EXPECT_EQ(rule->X2(), bilan->width() * tv::platform::kTwipsPerPixel);
        if (who == longName) {
            EXPECT_GT(bilan->width(), bilanDesign);
        }
        // Each control given its designed place, moved by half the width added.
        const int shift = (bilan->width() - bilanDesign) / 2;
        for (auto it = designed.begin(); it != designed.end(); ++it) {
            const QWidget *control = bilan->findChild<QWidget *>(it.key());
            EXPECT_EQ(tv::tavelin::design::givenBox(control), it.value().second.translated(shift, 0))
                << it.key().toStdString();
        }
    }
    EXPECT_EQ(bilan->width(), bilanDesign);
    EXPECT_EQ(places(bilan), designed);
    bilan->CmdExit->click();

    // The URSSAF summary, of a name that fits, then of the long name: the same captions, in the same
    // sizes, at the same places around the middle.
    const auto fonts = [](QWidget *w) {
        QMap<QString, double> f;
        for (const QLabel *l : w->findChildren<QLabel *>())
            f.insert(l->objectName(), l->font().pointSizeF());
        return f;
    };
    QMap<QString, double> urssafFonts;
    QMap<QString, QPair<QRect, QRect>> urssafPlaces;
    for (const QStringList &who : {QStringList{QStringLiteral("DURAND"), QStringLiteral("Anne")}, longName}) {
        SCOPED_TRACE(who.join(' ').toStdString());
        picked = who;
        sv.expectInput(QStringLiteral("Déclaration pour l'année : "), QStringLiteral("2005"));
        frm->mnuURSSAF->trigger();
        auto *urssaf = topLevel<tv::reports::FrmUrssaf>();
        ASSERT_NE(urssaf, nullptr);
        QApplication::processEvents();
        const int urssafDesign = tv::platform::twipsToPixels(tv::reports::FrmUrssaf::DesignWidth);
        expectTitleWhole(urssaf, urssafDesign, urssaf->CmdExit, tv::platform::twipsToPixels(240));
        if (urssafFonts.isEmpty()) {
            urssafFonts = fonts(urssaf);
            urssafPlaces = places(urssaf);
        } else {
            EXPECT_GT(urssaf->width(), urssafDesign);
            EXPECT_EQ(fonts(urssaf), urssafFonts);
            const int shift = (urssaf->width() - urssafDesign) / 2;
            for (auto it = urssafPlaces.begin(); it != urssafPlaces.end(); ++it)
                EXPECT_EQ(urssaf->findChild<QWidget *>(it.key())->geometry(), it.value().first.translated(shift, 0))
                    << it.key().toStdString();
        }
        urssaf->CmdExit->click();
    }

    // The leave balance.
    QTimer::singleShot(0, [&] {
        auto *w = topLevel<tv::reports::FrmConges>();
        ASSERT_NE(w, nullptr);
        const int design = w->width();
        const int x = w->CmdExit->x();
        sv.expectInput(QStringLiteral("Consulter congés payés de l'année ....(AAAA)"), QStringLiteral("2005"));
        w->CmdCongesPayes->click();
        EXPECT_GT(w->width(), design);
        expectTitleWhole(w, design, w->CmdExit, x);
        w->CmdExit->click();
    });
    sv.setToday(QDate(2006, 3, 10));
    frm->mnuCongesPayes->trigger();
}

} // namespace
} // namespace tv::test::reports
