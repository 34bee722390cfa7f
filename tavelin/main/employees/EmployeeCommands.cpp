/*
 * Connects the main window's employee menu entries to their handlers and installs in the state the
 * hooks other windows call, each a lambda that takes the main window. Every handler first stops
 * when baseIntrouvable holds, and the two that write also stop when ecritureRefuseeArchive holds.
 * The identity view reads the shown payslip's employee again through Data2 before opening the
 * dialog. The list's reload turns a DataError into false.
 */
#include "tavelin/main/employees/EmployeeCommands.h"
#include "tavelin/main/BaseGone.h"
#include "tavelin/main/archives/ConsultedArchive.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/employees/FrmListe.h"
#include "tavelin/main/employees/FrmSalarie.h"

#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Services.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>

namespace tv::tavelin {

using namespace tv::tavelin::employees;
using tv::platform::services;

namespace {

// Shows the identity dialog prepared for a new employee, modally.
void showNewEmployeeDialog(FrmTavelin &frm, TavelinState &state) {
    FrmSalarie dialog(frm, state);
    dialog.prepareNew();
    dialog.exec();
}

// The list opens as a picker with its delete button disabled; a pick counts only when
// SalarieChoisi holds two or more characters once the list is closed.
bool pickEmployee(FrmTavelin &frm) {
    FrmListe &liste = employeeList(frm);
    liste.CmdSupprime->setEnabled(false);
    liste.showModal();
    return frm.state().SalarieChoisi.size() >= 2;
}

} // namespace

void wireEmployeeCommands(FrmTavelin &frm, TavelinState &state) {
    // The lambdas capture frm and state by reference, so state must outlive frm; the connections
    // end with frm, their context object.
    QObject::connect(frm.mnuNouveau, &QAction::triggered, &frm, [&frm, &state] { mnuNouveau_Click(frm, state); });
    QObject::connect(frm.mnuModifDonnees, &QAction::triggered, &frm,
                     [&frm, &state] { mnuModifDonnees_Click(frm, state); });
    QObject::connect(frm.mnuIdentité, &QAction::triggered, &frm, [&frm, &state] { mnuIdentite_Click(frm, state); });
    QObject::connect(frm.mnuListe, &QAction::triggered, &frm, [&frm, &state] { mnuListe_Click(frm, state); });
    QObject::connect(frm.mnuEmployeur, &QAction::triggered, &frm, [&frm, &state] { mnuEmployeur_Click(frm, state); });

    // The hooks take the window as a parameter rather than capturing it, and reach the state
    // through f.state().
    state.pickEmployee = [](FrmTavelin &f) { return pickEmployee(f); };
    state.employeeCount = [](FrmTavelin &f) { return employeeList(f).CboSalarie->count(); };
    state.showEmployeeListForNewPayslip = [](FrmTavelin &f) {
        f.state().SalarieAReprendre = true;
        employeeList(f).showModal();
    };
    state.enterNewEmployee = [](FrmTavelin &f) { showNewEmployeeDialog(f, f.state()); };
}

bool reloadEmployeeList(FrmTavelin &frm) {
    FrmListe &liste = employeeList(frm);
    try {
        liste.reload();
    } catch (const tv::platform::DataError &) {
        return false;
    }
    return true;
}

void mnuNouveau_Click(FrmTavelin &frm, TavelinState &state) {
    if (baseIntrouvable(frm) || ecritureRefuseeArchive(frm, state))
        return;
    showNewEmployeeDialog(frm, state);
}

void mnuModifDonnees_Click(FrmTavelin &frm, TavelinState &state) {
    if (baseIntrouvable(frm) || ecritureRefuseeArchive(frm, state))
        return;
    // ModifEnCours is true only while the list is shown for modification, and is cleared when that
    // call returns.
    state.ModifEnCours = true;
    employeeList(frm).showForModification();
    state.ModifEnCours = false;
}

void mnuIdentite_Click(FrmTavelin &frm, TavelinState &state) {
    if (baseIntrouvable(frm))
        return;
    // With no payslip in LstDate there is no shown employee to read.
    if (frm.LstDate->count() == 0) {
        services().messages->error(QStringLiteral("Pas de bulletin enregistré !"), &frm);
        return;
    }
    // The employee of the shown payslip, read again: a record deleted or changed since is seen as such.
    EmployeeFields fields;
    bool found = false;
    try {
        tv::platform::DataControl &data = *frm.Data2;
        // Only when Data2 is on table Salarié is its current record read; on any other table found
        // stays false and the message below is shown.
        if (data.recordSource().table == QString::fromUtf8(tv::tables::Salarie)) {
            data.refresh();
            const auto &rs = data.recordset();
            found = rs.hasCurrent();
            for (int i = 0; found && i < int(fields.size()); ++i) {
                const auto v = rs.value(i);
                // Fields are copied by ordinal, 0 to 7, with null values as empty text.
                fields[std::size_t(i)] = v.isNull() ? QString(QLatin1String("")) : v.toText();
            }
        }
    } catch (const tv::platform::DataError &) {
        found = false;
    }
    if (!found) {
        services().messages->information(QString::fromUtf8("Ce salarié n'est plus présent dans la liste."), &frm);
        return;
    }
    FrmSalarie dialog(frm, state);
    dialog.prepareView(fields);
    dialog.exec();
}

void mnuListe_Click(FrmTavelin &frm, TavelinState &) {
    if (baseIntrouvable(frm))
        return;
    employeeList(frm).showModeless();
}

} // namespace tv::tavelin
