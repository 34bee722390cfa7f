#pragma once
// A loaded main window on a base of its own holding one employee and two payslips of 2010, the
// computation plugged in, for the tests of the rates sheet, the per-payslip options and the input
// boxes.
//
// The payslip shown at load (the last one, MARS 2010) is chosen so that its amounts are easy to
// compute by hand: 100 hours at 10,00 (gross 1000,00), no overtime, no seniority; line 0 at 20 %
// employer / 5 % employee, line 7 at 2 % employer; RDS 0,5 %, CSG 2,4 %, deductible CSG 5,1 % on a
// CSG base of 97 %; contribution base 100 %; overtime surcharge 25 %; SMIC 8; exempt allowances
// 50,00, not taxable; no option ticked. Its amounts:
//   LblBaseRet 1000,00  LblP(0) 200,00  LblP(7) 20,00  LblS(0) 50,00  LblRetP 220,00
//   LblBaseCSG 970,00   LblRDS 4,85  LblCSG 23,28  LblCSGD 49,47   LblRetS 127,60
//   LblImpF 900,53 (1000 - 50 - 49,47)   LblSalNetF 922,40 (900,53 + 50 - 4,85 - 23,28)

#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/rates/RatesSheet.h"

#include "common/FieldEncodings.h"
#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Selections.h"
#include "platform/XpButton.h"
#include "support/BaseRecords.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace tv::test {

class RatesFixture : public MainWindowFixture {
protected:
    using Fields = QMap<int, tv::platform::FieldValue>;

    static tv::platform::FieldValue n(const char *number) { return tv::platform::FieldValue(tv::Decimal::of(number)); }

    static Fields payslip(const char *mois)
    {
        namespace b = tv::bulletin;
        using tv::platform::FieldValue;
        return {
            {b::Nom, "DUPONT"}, {b::Prenom, "Marie"}, {b::Annee, "2010"}, {b::Mois, mois},
            {b::Heure, n("100")}, {b::PrixHeure, n("10")}, {b::Anciennete, n("0")}, {b::HeureS, n("0")},
            {b::Conges, FieldValue::boolean(false)}, {b::CongesMensuels, FieldValue::boolean(false)},
            {b::TauxRDS, n("0.5")}, {b::TauxCSG, n("2.4")}, {b::TauxCSGd, n("5.1")},
            {b::tauxP(0), n("20")}, {b::tauxS(0), n("5")}, {b::tauxP(7), n("2")},
            {b::PourcentHS, n("25")}, {b::BaseCSG, n("97")}, {b::PrelBase, n("100")}, {b::Smic, n("8")},
            {b::Indemnites, "50,00"}, {b::IndemnitesDiv, "0,00"}, {b::IndImposables, FieldValue::boolean(false)},
            {b::TxFixeP, n("0")}, {b::TxFixeS, n("0")},
            {b::IntegreBaseCSG, FieldValue::boolean(false)}, {b::SalaireReel, FieldValue::boolean(false)},
            {b::Abattement, n("0")}, {b::AvecRemiseBS, FieldValue::boolean(false)},
            {b::BaseForfaitaire, FieldValue::boolean(false)}, {b::RemiseBS, n("0")},
        };
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        tv::platform::createEmptyBase(state.cheminBase());
        addEmployee();
        fevrier = addPayslip(payslip("FEVRIER"));
        mars = addPayslip(payslip("MARS"));

        installerCalculBulletin(state);
        frm = std::make_unique<tv::tavelin::FrmTavelin>(state);
        ASSERT_EQ(frm->load(), tv::tavelin::FrmTavelin::LoadResult::Ready);
        ASSERT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(currentIndex(), mars);
    }

    void addEmployee()
    {
        addRecord(state.cheminBase(), QString::fromUtf8(tv::tables::Salarie), {{0, "DUPONT"}, {1, "Marie"}});
    }

    qint64 addPayslip(const Fields &fields)
    {
        return addRecord(state.cheminBase(), QString::fromUtf8(tv::tables::Bulletin), fields);
    }

    // A field of a payslip as stored in the base.
    tv::platform::FieldValue stored(qint64 index, int ordinal) const
    {
        tv::platform::DataControl data;
        data.setDatabaseName(state.cheminBase());
        data.setRecordSource(tv::platform::selections::payslipByIndex(index));
        data.refresh();
        return data.recordset().value(ordinal);
    }

    qint64 currentIndex() const
    {
        const auto &rs = frm->Data1->recordset();
        return rs.hasCurrent() ? rs.value(tv::bulletin::Index).toInteger() : -1;
    }

    // The window as the modify command leaves it: the save button of a modified payslip and the
    // per-payslip entries, factor buttons, rate boxes (and the CSG-base boxes when their entry is
    // checked) enabled, the entry boxes unlocked, the edit flag set and the record in edit mode.
    void modifie()
    {
        auto &f = *frm;
        f.CmdEnrMod->setEnabled(true);
        f.CmdModifie->setEnabled(false);
        for (QAction *a : {f.mnuMess, f.mnuIntBaseCSG, f.mnuBF, f.mnuSR, f.mnuRBS, f.mnuCPnepas})
            a->setEnabled(true);
        for (QWidget *w : std::initializer_list<QWidget *>{f.TauxCSG, f.TauxHS, f.BasePrel, f.CmdP, f.LblTauxCSG,
                                                           f.LblTauxHS, f.LblBasePrel, f.TxtRDS, f.TxtCSG, f.TxtCSGD})
            w->setEnabled(true);
        for (int i = 0; i < 14; ++i) {
            f.TxtP[std::size_t(i)]->setEnabled(true);
            f.TxtS[std::size_t(i)]->setEnabled(true);
        }
        for (QCheckBox *c : f.ChkBaseCSG)
            c->setEnabled(f.mnuIntBaseCSG->isChecked());
        for (QLineEdit *e : {f.TxtHeure, f.TxtHeureS, f.TxtAnciennete, f.TxtPrix, f.TxtHCP, f.TxtRetPatF, f.TxtRetSalF})
            e->setReadOnly(false);
        state.ModifEnCours = true;
        f.Data1->recordset().edit();
    }

    // The save of a modified payslip as the save command does it: the option fields from the marks
    // and variables, the record updated, the editing closed, the list refilled (which shows and
    // computes the saved payslip).
    void enregistre()
    {
        namespace b = tv::bulletin;
        using tv::platform::FieldValue;
        auto &f = *frm;
        auto &rs = f.Data1->recordset();
        if (f.mnuRBS->isChecked()) {
            tv::tavelin::inscrireRemise(f);
            rs.setValue(b::AvecRemiseBS, FieldValue::boolean(true));
        } else {
            f.LblRemise->setText(QStringLiteral("0"));
            rs.setValue(b::AvecRemiseBS, FieldValue::boolean(false));
        }
        rs.setValue(b::SalaireReel, FieldValue::boolean(f.mnuSR->isChecked()));
        rs.setValue(b::Abattement,
                    FieldValue(f.mnuSR->isChecked() ? state.Calcul.PointsAbattement : tv::Decimal()));
        rs.setValue(b::BaseForfaitaire, FieldValue::boolean(f.mnuBF->isChecked()));
        tv::encodings::LineTicks ticks{};
        bool any = false;
        for (int i = 0; i < 15; ++i) {
            ticks[std::size_t(i)] = f.ChkBaseCSG[std::size_t(i)]->isChecked();
            any = any || ticks[std::size_t(i)];
        }
        rs.setValue(b::ListeBaseCSG, tv::encodings::writeListeBaseCSG(ticks));
        if (!any)
            f.mnuIntBaseCSG->setChecked(false);
        rs.setValue(b::IntegreBaseCSG, FieldValue::boolean(f.mnuIntBaseCSG->isChecked()));
        rs.setValue(b::HeuresCP, tv::encodings::writeHeuresCP(f.TxtHCP->text(), f.mnuCPnepas->isChecked()));
        rs.setValue(b::IndImposables, FieldValue::boolean(state.IndemnitesImposables == 1));
        rs.update();
        state.ModifEnCours = false;
        f.CmdEnrMod->setEnabled(false);
        f.CmdModifie->setEnabled(true);
        for (QAction *a : {f.mnuMess, f.mnuIntBaseCSG, f.mnuBF, f.mnuSR, f.mnuRBS, f.mnuCPnepas})
            a->setEnabled(false);
        tv::tavelin::Remplit_Liste(f, state);
    }

    // The amounts the window shows, for a compact comparison.
    QString amounts() const
    {
        auto &f = *frm;
        return QStringList{f.LblBaseRet->text(), f.LblP[0]->text(), f.LblP[7]->text(), f.LblS[0]->text(),
                           f.LblRetP->text(),    f.LblBaseCSG->text(), f.LblRDS->text(), f.LblCSG->text(),
                           f.LblCSGD->text(),    f.LblRetS->text(),  f.LblImpF->text(), f.LblSalNetF->text()}
            .join(QLatin1Char(' '));
    }
    static constexpr const char *kMontantsInitiaux =
        "1000,00 200,00 20,00 50,00 220,00 970,00 4,85 23,28 49,47 127,60 900,53 922,40";

    qint64 fevrier = 0, mars = 0;
};

} // namespace tv::test
