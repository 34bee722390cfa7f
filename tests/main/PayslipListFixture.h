#pragma once
// A main window on a base of its own holding several employees and their payslips over several
// years (one before 2002), for the tests of the payslip list and the payslip display.
//
// Employees: DUPONT Marie, O'BRIEN Sean, a 35-character surname (LongName), MARTIN Paul (no payslip).
// A payslip of ANCIEN Louis has no employee record (deleted after the payslip was saved).
// Payslips (table order = insertion order), Heure distinct so a test can tell them apart:
//   DUPONT  DECEMBRE 2003        Heure 1
//   DUPONT  JANVIER  2004        Heure 10
//   DUPONT  FEVRIER  2004        Heure 20
//   DUPONT  FEVRIER  2004 CP     Heure 5
//   DUPONT  MARS     2004        Heure 30   (the richly filled one: leave, comment, names, ...)
//   DUPONT  AVRIL    2004        Heure 40
//   O'BRIEN MARS     2001        Heure 50   (francs)
//   O'BRIEN MARS     2004        Heure 60
//   O'BRIEN MARS     2004        Heure 61   (same month and flag as the one before)
//   ANCIEN  JUIN     2004        Heure 70
//   long    JANVIER  2005 CPM    Heure 80   (Conges and CongesMensuels both true)

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"

#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Database.h"

#include "support/ScriptedServices.h"

#include <QListWidget>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tv::test {

inline const QString LongName = QStringLiteral("DE LA ROCHEFOUCAULD-MONTMORENCY-XYZ"); // 35 characters

class PayslipListFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Tavelin.mdb"));
        tv::platform::createEmptyBase(path);

        addEmployee({"DUPONT", "Marie", "3 rue des Lilas\n75000 Paris", "2 75 03 75 001 002", "120", "Ménage",
                     "", "01/02/1998"});
        addEmployee({"O'BRIEN", "Sean", "Dublin", "1 60 01 99 123 456", "130", "Jardin", "", "15/06/2000"});
        addEmployee({LongName, "Jean", "Lyon", "1 55 05 69 777 888", "140", "Garde", "", "jj/mm/aaaa"});
        addEmployee({"MARTIN", "Paul", "Nice", "1 70 07 06 555 666", "150", "Cuisine", "", "01/01/2010"});

        using tv::platform::FieldValue;
        namespace b = tv::bulletin;
        indexes["DUPONT 12/2003"] = addPayslip("DUPONT", "Marie", "2003", "DECEMBRE", 1);
        indexes["DUPONT 01/2004"] = addPayslip("DUPONT", "Marie", "2004", "JANVIER", 10);
        indexes["DUPONT 02/2004"] = addPayslip("DUPONT", "Marie", "2004", "FEVRIER", 20);
        indexes["DUPONT 02/2004 CP"] = addPayslip("DUPONT", "Marie", "2004", "FEVRIER", 5, true);
        indexes["DUPONT 03/2004"] = addPayslip(
            "DUPONT", "Marie", "2004", "MARS", 30, false, false,
            {{b::PrixHeure, FieldValue(tv::Decimal::of("10"))},
              {b::HeuresCP, "16*"},
              {b::DateEdite, "01/04/2004"},
              {b::Commentaire, "Prime de fin de trimestre"},
              {b::IntegreBaseCSG, FieldValue::boolean(true)},
              {b::AvecRemiseBS, FieldValue::boolean(false)},
              {b::SalaireReel, FieldValue::boolean(true)},
              {b::BaseForfaitaire, FieldValue::boolean(false)},
              {b::IndImposables, FieldValue::boolean(true)},
              {b::Indemnites, "12,50"},
              {b::IndemnitesDiv, "3,00"},
              {b::Libelle0, ""},
              {b::Libelle11, "Mutuelle"},
              {b::Libelle12, "Votre choix"},
              {b::ListeBaseCSG, "0*3*14"}});
        indexes["DUPONT 04/2004"] = addPayslip("DUPONT", "Marie", "2004", "AVRIL", 40);
        indexes["O'BRIEN 03/2001"] = addPayslip(
            "O'BRIEN", "Sean", "2001", "MARS", 50, false, false, {{b::PrixHeure, FieldValue(tv::Decimal::of("50"))}});
        indexes["O'BRIEN 03/2004"] = addPayslip("O'BRIEN", "Sean", "2004", "MARS", 60);
        indexes["O'BRIEN 03/2004 bis"] = addPayslip("O'BRIEN", "Sean", "2004", "MARS", 61);
        indexes["ANCIEN 06/2004"] = addPayslip("ANCIEN", "Louis", "2004", "JUIN", 70);
        indexes["LONG 01/2005"] = addPayslip(LongName, "Jean", "2005", "JANVIER", 80, true, true);

        openWindow();
    }

    // A window on the base, with the list wired and the employee picker answering `picked`.
    void openWindow()
    {
        frm = std::make_unique<tv::tavelin::FrmTavelin>(state);
        frm->Data1->setDatabaseName(path);
        frm->Data2->setDatabaseName(path);
        for (int i = 0; i < tv::LineCount; ++i)
            state.LibellesOrigine[std::size_t(i)] = tv::defaultLineName(i);
        state.pickEmployee = [this](tv::tavelin::FrmTavelin &) {
            ++pickerShown;
            if (picked.isEmpty())
                return false;
            state.SalarieChoisi = picked;
            return true;
        };
        tv::tavelin::wirePayslipList(*frm, state);
    }

    void addEmployee(const QStringList &fields)
    {
        tv::platform::DataControl data;
        data.setDatabaseName(path);
        data.setRecordSource(QString::fromUtf8(tv::tables::Salarie));
        data.refresh();
        auto &rs = data.recordset();
        rs.addNew();
        for (int i = 0; i < fields.size(); ++i)
            rs.setValue(i, fields.at(i));
        rs.update();
    }

    // Adds a payslip; `more` gives other fields by ordinal. Returns its Index.
    qint64 addPayslip(const QString &nom, const QString &prenom, const QString &annee, const QString &mois, int heure,
                      bool conges = false, bool congesMensuels = false,
                      const QMap<int, tv::platform::FieldValue> &more = {})
    {
        namespace b = tv::bulletin;
        using tv::platform::FieldValue;
        tv::platform::DataControl data;
        data.setDatabaseName(path);
        data.setRecordSource(QString::fromUtf8(tv::tables::Bulletin));
        data.refresh();
        auto &rs = data.recordset();
        rs.addNew();
        rs.setValue(b::Nom, nom);
        rs.setValue(b::Prenom, prenom);
        rs.setValue(b::Annee, annee);
        rs.setValue(b::Mois, mois);
        rs.setValue(b::Heure, FieldValue(tv::Decimal(heure)));
        rs.setValue(b::Conges, FieldValue::boolean(conges));
        rs.setValue(b::CongesMensuels, FieldValue::boolean(congesMensuels));
        for (auto it = more.begin(); it != more.end(); ++it)
            rs.setValue(it.key(), it.value());
        rs.update();
        return rs.value(b::Index).toInteger();
    }

    // The row of LstDate whose item data is the payslip's Index; -1 when none.
    int rowOf(const char *payslip) const
    {
        const qint64 index = indexes.value(payslip, -2);
        for (int row = 0; row < frm->LstDate->count(); ++row)
            if (tv::tavelin::indexOfLine(*frm, row) == index)
                return row;
        return -1;
    }

    // The Index of the payslip current in Data1; -1 when none.
    qint64 currentIndex() const
    {
        const auto &rs = frm->Data1->recordset();
        return rs.hasCurrent() ? rs.value(tv::bulletin::Index).toInteger() : -1;
    }

    QStringList listTexts(QListWidget *list) const
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    // Fills the list on the whole table with the last line selected (as the load does).
    void fillWholeList()
    {
        state.SourceListe = QStringLiteral("Bulletin");
        state.IndexBulletin = -1;
        tv::tavelin::Remplit_Liste(*frm, state);
    }

    ScriptedServices sv;
    QTemporaryDir dir;
    QString path;
    QMap<QString, qint64> indexes;
    tv::tavelin::TavelinState state;
    std::unique_ptr<tv::tavelin::FrmTavelin> frm;
    QStringList picked;
    int pickerShown = 0;
};

} // namespace tv::test
