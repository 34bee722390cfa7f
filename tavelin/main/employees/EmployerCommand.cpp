// The employer command ("&Employeur"): asks the name, the address and the three numbers, writes the
// one Employeur record, then shows the summary and the employer line of the main window. The record
// is replaced in one transaction; a failed write is told and keeps the old values everywhere.

#include "tavelin/main/BaseGone.h"
#include "tavelin/main/archives/ConsultedArchive.h"
#include "tavelin/main/employees/EmployeeCommands.h"
#include "tavelin/main/employees/EmployerRecord.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/TavelinState.h"

#include "common/FieldEncodings.h"
#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Services.h"

#include <QLabel>

namespace tv::tavelin {

using tv::platform::Answer;
using tv::platform::Buttons;
using tv::platform::Icon;
using tv::platform::MessageRequest;
using tv::platform::services;

void mnuEmployeur_Click(FrmTavelin &frm, TavelinState &state) {
    if (baseIntrouvable(frm) || ecritureRefuseeArchive(frm, state))
        return;
    tv::platform::Services &sv = services();
    const employer::Proposal proposed = employer::proposal(state.NomEmployeur);

    if (sv.messages->show(&frm, MessageRequest{QString::fromUtf8("Enregistrer vos nom et adresse pour l'impression "
                                                                 "du bulletin ?"),
                                               {}, Icon::Question, Buttons::YesNo, Answer::Yes}) != Answer::Yes)
        return;
    const QString title; // the boxes bear the program's title
    const QString name = sv.input->ask(&frm, QStringLiteral("Votre nom :"), title, proposed.name);
    if (name.isEmpty())
        return;
    const QString address = sv.input->ask(&frm, QStringLiteral("Votre adresse :"), title, proposed.address);
    if (address.isEmpty())
        return;
    // Each number as confirmed, emptied included; a cancel keeps the number stored.
    const auto number = [&](const QString &prompt, const QString &stored) {
        return sv.input->askOrCancel(&frm, prompt, title, stored).value_or(stored);
    };
    employer::Employer e;
    e.Siret = number(QString::fromUtf8("Votre numéro SIRET :"), state.Siret);
    e.NumUrssaf = number(QString::fromUtf8("Votre numéro URSSAF :"), state.NumUrssaf);
    e.CodeApe = number(QStringLiteral("Votre code APE :"), state.CodeApe);
    e.NomEmployeur = name + QString::fromUtf8(tv::encodings::EmployerSeparator) + address;

    try {
        employer::replaceEmployer(state.cheminBase(), e);
    } catch (const tv::platform::DataError &error) {
        sv.messages->error(error.message() + QStringLiteral("\n\nLes coordonnées précédentes de l'employeur sont "
                                                            "conservées."),
                           &frm);
        return;
    }
    state.NomEmployeur = e.NomEmployeur;
    state.Siret = e.Siret;
    state.NumUrssaf = e.NumUrssaf;
    state.CodeApe = e.CodeApe;
    sv.messages->show(&frm, MessageRequest{employer::summary(e), {}, Icon::None, Buttons::Ok});
    frm.LblEmployeur->setText(employer::caption(e));
    // Data2 back on the shown payslip's employee, by the payslip's whole names as the display found
    // it (the list line cuts a long surname).
    try {
        pointAtShownEmployee(frm, state);
    } catch (const tv::platform::DataError &) {
        // The employee is looked up again by the next display.
    }
}

} // namespace tv::tavelin
