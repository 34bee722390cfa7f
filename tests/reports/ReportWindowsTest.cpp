// The report windows over a real base: the menu commands of the main window, the employee pick,
// the year asked, the figures shown, the way back to the main window.

#include "ReportsFixture.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/WindowUtilsPicture.h"
#include "tavelin/reports/FrmBilan.h"
#include "tavelin/reports/FrmConges.h"
#include "tavelin/reports/FrmUrssaf.h"

#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/XpButton.h"
#include "support/BaseRecords.h"
#include "support/CaptionChecks.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace tv::test::reports {
namespace {


class ReportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Tavelin.mdb"));
        tv::platform::createEmptyBase(path);
        addRecord(tv::tables::Salarie, {{tv::salarie::Nom, FieldValue(QStringLiteral("DURAND"))},
                                        {tv::salarie::Prenom, FieldValue(QStringLiteral("Anne"))}});
        for (const Record &r : fixtureYear2005()) {
            QMap<int, FieldValue> fields;
            for (int i = 0; i < b::Index; ++i)
                fields.insert(i, r[i]);
            addRecord(tv::tables::Bulletin, fields);
        }
        frm = std::make_unique<tv::tavelin::FrmTavelin>(state);
        state.CheminData = dir.path();
        frm->Data1->setDatabaseName(path);
        frm->Data2->setDatabaseName(path);
        state.pickEmployee = [this](tv::tavelin::FrmTavelin &) {
            ++picks;
            if (picked.isEmpty())
                return false;
            state.SalarieChoisi = picked;
            return true;
        };
        state.SourceListe = QStringLiteral("Bulletin");
        tv::tavelin::Remplit_Liste(*frm, state);
        frm->show();
    }

    void addRecord(const char *table, const QMap<int, FieldValue> &fields) {
        tv::test::addRecord(path, QString::fromUtf8(table), fields);
    }

    template <typename W>
    W *topLevel() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<W *>(w); found && w->isVisible())
                return found;
        return nullptr;
    }

    QString label(QWidget *w, const char *name) {
        auto *l = w->findChild<QLabel *>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<absent>");
    }

    ScriptedServices sv;
    QTemporaryDir dir;
    QString path;
    tv::tavelin::TavelinState state;
    std::unique_ptr<tv::tavelin::FrmTavelin> frm;
    QStringList picked{QStringLiteral("DURAND"), QStringLiteral("Anne")};
    int picks = 0;
};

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
        // A year that is no number is refused without a balance.
        sv.expectInput(QStringLiteral("Consulter congés payés de l'année ....(AAAA)"), QStringLiteral("abcd"));
        sv.expectMessage(QStringLiteral("Année sous forme 'aaaa'"));
        w->CmdCongesPayes->click();
        EXPECT_EQ(w->LblHeuresAcquises->text(), QString());
        w->CmdExit->click();
    });
    frm->mnuCongesPayes->trigger();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(picks, 2);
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

} // namespace
} // namespace tv::test::reports
