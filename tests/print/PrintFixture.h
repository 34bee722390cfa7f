#pragma once
// A loaded main window on a base of its own, with an employer, an employee with address and
// sector, and two computed payslips (March 2004, June 2001), for the print and preview commands;
// a payslip printed as a user does it, its file read from the notice.

#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/print/FrmCopies.h"
#include "tavelin/print/FrmImprime.h"

#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/XpButton.h"
#include "support/BaseRecords.h"
#include "print/PrintScript.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QMap>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace tv::test {

class PrintFixture : public MainWindowFixture {
protected:
    using Fields = QMap<int, tv::platform::FieldValue>;

    static tv::platform::FieldValue n(const char *number) { return tv::platform::FieldValue(tv::Decimal::of(number)); }

    static Fields payslip(const char *annee, const char *mois) {
        namespace b = tv::bulletin;
        using tv::platform::FieldValue;
        return {
            {b::Nom, "DUPONT"}, {b::Prenom, "Marie"}, {b::Annee, annee}, {b::Mois, mois},
            {b::Heure, n("151.67")}, {b::PrixHeure, n("10")}, {b::Anciennete, n("3")}, {b::HeureS, n("4")},
            {b::Conges, FieldValue::boolean(false)}, {b::CongesMensuels, FieldValue::boolean(false)},
            {b::TauxRDS, n("0.5")}, {b::TauxCSG, n("2.4")}, {b::TauxCSGd, n("5.1")},
            {b::tauxP(0), n("12.8")}, {b::tauxS(0), n("0.75")}, {b::tauxP(1), n("8.3")}, {b::tauxS(1), n("6.55")},
            {b::PourcentHS, n("10")}, {b::BaseCSG, n("97")}, {b::PrelBase, n("100")}, {b::Smic, n("8.03")},
            {b::Indemnites, "12,5"}, {b::IndemnitesDiv, "3"}, {b::IndImposables, FieldValue::boolean(false)},
            {b::Commentaire, "#Prime de fin de trimestre$Merci"},
        };
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        tv::platform::createEmptyBase(state.cheminBase());
        add(QString::fromUtf8(tv::tables::Employeur),
            {{0, "LEBLANC Anne  -  12 rue Haute 75001 Paris"}, {1, "123 456 789 00012"}, {2, ""}, {3, "950Z"}});
        add(QString::fromUtf8(tv::tables::Salarie),
            {{0, "DUPONT"}, {1, "Marie"}, {2, "3 rue des Lilas\r\n75000 Paris"}, {3, "2 75 03 75 001 002"},
             {4, "120"}, {5, QString::fromUtf8("Ménage")}});
        juin2001 = add(QString::fromUtf8(tv::tables::Bulletin), payslip("2001", "JUIN"));
        mars2004 = add(QString::fromUtf8(tv::tables::Bulletin), payslip("2004", "MARS"));

        tv::tavelin::installerCalculBulletin(state);
        frm = std::make_unique<tv::tavelin::FrmTavelin>(state);
        ASSERT_EQ(frm->load(), tv::tavelin::FrmTavelin::LoadResult::Ready);
        ASSERT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join('|').toStdString();
    }

    qint64 add(const QString &table, const Fields &fields) { return addRecord(state.cheminBase(), table, fields); }

    void show(qint64 index) {
        for (int row = 0; row < frm->LstDate->count(); ++row)
            if (tv::tavelin::indexOfLine(*frm, row) == index) {
                if (frm->LstDate->currentRow() == row)
                    tv::tavelin::LstDate_Click(*frm, state);
                else
                    frm->LstDate->setCurrentRow(row);
                return;
            }
        FAIL() << "no line for payslip " << index;
    }

    // Another employee named DUPONT Marie, with the social-security number `secondNumber` (nullptr:
    // none), and a payslip of AVRIL 2004 for each (100 hours under `firstNumber`, 60 under
    // `secondNumber`), as a base of the former version could hold them; the list refilled. Their
    // Indexes.
    std::pair<qint64, qint64> namesakesOfAvril(const char *firstNumber, const char *secondNumber) {
        namespace b = tv::bulletin;
        Fields employee{{0, "DUPONT"}, {1, "Marie"}};
        Fields first = payslip("2004", "AVRIL");
        first[b::Heure] = n("100");
        Fields second = payslip("2004", "AVRIL");
        second[b::Heure] = n("60");
        if (firstNumber)
            first[b::MatriculeSal] = firstNumber;
        if (secondNumber)
            employee[3] = second[b::MatriculeSal] = secondNumber;
        add(QString::fromUtf8(tv::tables::Salarie), employee);
        const qint64 premiere = add(QString::fromUtf8(tv::tables::Bulletin), first);
        const qint64 seconde = add(QString::fromUtf8(tv::tables::Bulletin), second);
        tv::tavelin::Remplit_Liste(*frm, state);
        return {premiere, seconde};
    }

    // The copies dialog answered: the option (direct printing or preview first), the count, "&Imprimer".
    static std::function<void(tv::tavelin::FrmCopies &)> copies(const char *count, bool direct) {
        return [count, direct](tv::tavelin::FrmCopies &d) {
            (direct ? d.Opt2 : d.Opt1)->click();
            d.CboNb->setEditText(QString::fromLatin1(count));
            d.CmdOK->click();
        };
    }

    // What a print left: the file the notice named, and the figures of the payslip as the window
    // showed them.
    struct PrintedPayslip {
        QString file;
        QString brut, net;
    };
    // Shows the payslip, prints it (one copy, directly, no printer) and reads the notice.
    PrintedPayslip print(qint64 index) {
        show(index);
        PrintedPayslip p{{}, frm->LblSalBrut->text(), frm->LblSalNet->text()};
        QString said;
        ModalScript modals;
        modals.then<tv::tavelin::FrmCopies>(copies(" 1", true))
            .then<tv::tavelin::FrmImprime>(tv::test::readNotice(&said));
        frm->CmdImprime->click();
        p.file = QDir(state.CheminData).filePath(said.section(QLatin1Char('\n'), 2, 2));
        return p;
    }

    // Field 69 of a stored payslip.
    QString storedEditDate(qint64 index) { return storedText(index, tv::bulletin::DateEdite); }

    // A field of a stored payslip, as text.
    QString storedText(qint64 index, int ordinal) {
        tv::platform::DataControl data;
        data.setDatabaseName(state.cheminBase());
        data.setRecordSource(QString::fromUtf8(tv::tables::Bulletin));
        data.refresh();
        auto &rs = data.recordset();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.value(tv::bulletin::Index).toInteger() == index)
                return rs.value(ordinal).toText();
        return QStringLiteral("<none>");
    }

    qint64 juin2001 = -1;
    qint64 mars2004 = -1;
};

} // namespace tv::test
