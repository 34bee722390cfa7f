#pragma once
// A main window on the base of the payslip-list tests, with the payslip road wired, fakes of the
// employee windows' hooks, a stand-in computation, and a driver that answers the road's modal
// dialogs (FrmChoix, FrmNouveau, FrmMess) as a user would.

#include "main/PayslipListFixture.h"
#include "support/ModalDriver.h"

#include "tavelin/main/road/FrmChoix.h"
#include "tavelin/main/road/FrmNouveau.h"
#include "tavelin/main/road/FrmOK.h"
#include "tavelin/main/road/RoadWiring.h"

#include "platform/Database.h"
#include "platform/XpButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPointer>
#include <QTimer>

#include <SQLiteCpp/Database.h>

#include <functional>

namespace tv::test {

class RoadFixture : public PayslipListFixture {
protected:
    // Shows a payslip of the fixture by selecting its line.
    void show(const char *payslip)
    {
        const int row = rowOf(payslip);
        ASSERT_GE(row, 0) << payslip;
        frm->LstDate->setCurrentRow(row);
        ASSERT_EQ(currentIndex(), indexes.value(payslip));
    }
    void SetUp() override
    {
        PayslipListFixture::SetUp();
        // Payslips that can be computed, as the saves store them: a wage and the RDS and CSG rates.
        execSql("UPDATE \"Bulletin\" SET \"PrixHeure\" = coalesce(\"PrixHeure\", 9), \"TauxRDS\" = 0.5, "
                "\"TauxCSG\" = 2.4, \"TauxCSGd\" = 5.1");
        tv::tavelin::wirePayslipRoad(*frm, state);
        // The notices stay long enough on the screen to be read by the driver.
        sv.setTimerInterval(40);
        driver.observer = [this](QWidget *w) {
            if (auto *notice = qobject_cast<tv::tavelin::FrmOK *>(w))
                notices << notice->LblMess->text();
        };
        frm->CmdEnrBul->setEnabled(false);
        frm->CmdEnrMod->setEnabled(false);
        state.employeeCount = [this](tv::tavelin::FrmTavelin &) { return employees; };
        state.showEmployeeListForNewPayslip = [this](tv::tavelin::FrmTavelin &) {
            ++listShown;
            setCurrentEmployee(listPick);
            state.SalarieAReprendre = false;
        };
        state.enterNewEmployee = [this](tv::tavelin::FrmTavelin &) {
            ++newEmployeeShown;
            if (newEmployee.isEmpty()) {
                state.NouveauEnCours = false;
                return;
            }
            addEmployee(newEmployee);
            setCurrentEmployee(newEmployee);
        };
        state.computeShownPayslip = [this](tv::tavelin::FrmTavelin &f, bool) -> std::optional<tv::Decimal> {
            computed << f.Data1->recordset().value(tv::bulletin::Index).toInteger();
            return tv::Decimal();
        };
    }

    // A payslip added by a test, with a wage and the RDS and CSG rates unless `more` gives them: one
    // that the saves could have stored.
    qint64 addPayslip(const QString &nom, const QString &prenom, const QString &annee, const QString &mois, int heure,
                      bool conges = false, bool congesMensuels = false,
                      QMap<int, tv::platform::FieldValue> more = {})
    {
        namespace b = tv::bulletin;
        using tv::platform::FieldValue;
        const std::pair<int, const char *> computable[] = {
            {b::PrixHeure, "9"}, {b::TauxRDS, "0.5"}, {b::TauxCSG, "2.4"}, {b::TauxCSGd, "5.1"}};
        for (const auto &[ordinal, value] : computable)
            if (!more.contains(ordinal))
                more.insert(ordinal, FieldValue(tv::Decimal::of(value)));
        return PayslipListFixture::addPayslip(nom, prenom, annee, mois, heure, conges, congesMensuels, more);
    }

    // The current-employee variables from an employee's eight fields.
    void setCurrentEmployee(const QStringList &e)
    {
        state.NomSalarie = e.value(0);
        state.PrenomSalarie = e.value(1);
        state.AdresseSalarie = e.value(2);
        state.NumSecu = e.value(3);
        state.CoefSalarie = e.value(4);
        state.SecteurActivite = e.value(5);
        state.DateDebutSalarie = e.value(7);
    }

    // The answers of FrmChoix: the option ("Opt1".."Opt3", or "" for none) then "OK ...", or "Annuler".
    void chooseEmployee(const char *option)
    {
        const QString name = QString::fromLatin1(option);
        driver.on(QStringLiteral("FrmChoix"), [name](QWidget *w) {
            auto *choix = static_cast<tv::tavelin::FrmChoix *>(w);
            if (name == QLatin1String("Annuler")) {
                choix->CmdStop->click();
                return;
            }
            if (!name.isEmpty())
                choix->findChild<QRadioButton *>(name)->click();
            choix->cmdChoix->click();
        });
    }

    // The year answered in the input box, then the month picked (-1: the one proposed) and "OK".
    void chooseMonth(const QString &year, int monthRow = -1)
    {
        inMonthDialog(year, [monthRow](tv::tavelin::FrmNouveau *nouveau) {
            if (monthRow >= 0)
                nouveau->CboMoisList->setCurrentRow(monthRow);
            nouveau->CmdExit->click();
        });
    }

    // The year answered in the input box ("": the dialog closes itself), then `act` done in the month
    // dialog once it shows the year.
    void inMonthDialog(const QString &year, std::function<void(tv::tavelin::FrmNouveau *)> act)
    {
        sv.expectInput(QStringLiteral("Tavelin de l'année :"), year);
        if (year.isEmpty())
            return;
        driver.on(
            QStringLiteral("FrmNouveau"),
            [act = std::move(act)](QWidget *w) { act(static_cast<tv::tavelin::FrmNouveau *>(w)); },
            [](QWidget *w) { return static_cast<tv::tavelin::FrmNouveau *>(w)->LblAnnee->isVisible(); });
    }

    // Every record of Bulletin, by Index, as its fields' texts.
    QMap<qint64, QStringList> allPayslips()
    {
        tv::platform::DataControl data;
        data.setDatabaseName(path);
        data.setRecordSource(QString::fromUtf8(tv::tables::Bulletin));
        data.refresh();
        QMap<qint64, QStringList> records;
        auto &rs = data.recordset();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (const auto &v : rs.currentRecord())
                fields << v.toText();
            records.insert(rs.value(tv::bulletin::Index).toInteger(), fields);
        }
        return records;
    }

    void execSql(const char *sql)
    {
        tv::platform::Database db(path);
        db.sqlite().exec(sql);
    }
    // The number that a query of one count gives.
    int count(const char *sql)
    {
        tv::platform::Database db(path);
        return db.sqlite().execAndGet(sql).getInt();
    }

    ModalDriver driver;
    int employees = 4;
    QStringList listPick{"DUPONT", "Marie", "3 rue des Lilas\n75000 Paris", "2 75 03 75 001 002", "120", "Ménage",
                         "", "01/02/1998"};
    QStringList newEmployee;
    int listShown = 0;
    int newEmployeeShown = 0;
    QList<qint64> computed;
    QStringList notices; // the texts of the notices shown
};

} // namespace tv::test
