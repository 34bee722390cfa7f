#pragma once
// The pay entries of a payslip being created or modified, without the window: the monthly paid
// leave (+ 10 %), the two allowance entries, the texts of the comment help and of the deletion.

#include <QString>

#include <optional>

namespace tv::tavelin::road {

// --- Leave settled monthly (ChkCPM) ---------------------------------------------------------------

// The captions of the leave line.
QString leaveCaptionMonthly(bool leaveTyped); // "Congés payés (mensualisés)" [+ " utilisés"]
QString leaveCaptionSettled();                // "Congés payés règlés et utilisés"

// Amounts of a modification: the leave amount (a tenth of base + seniority + overtime +
// miscellaneous allowances when ticked, "0,00" otherwise) and the gross pay, two decimals each. A
// label that is not a number counts as 0.
struct MonthlyLeaveAmounts {
    QString conges;
    QString brut;
    bool operator==(const MonthlyLeaveAmounts &) const = default;
};
MonthlyLeaveAmounts monthlyLeaveAmounts(bool ticked, const QString &base, const QString &anciennete,
                                        const QString &heuresSup, const QString &indemDiv);

// --- Exempt allowances (CmdInd) -------------------------------------------------------------------

QString exemptAllowancePrompt();      // "Montant de l'indemnité exonérée de charges : \n(inscrire '0' si elle est nulle)"
QString taxableAllowanceQuestion();   // "Ces indemnités sont-elles imposables ?"
QString notANumberMessage();          // "Vous avez entré une valeur non numérique !"

// The answer of an allowance amount: "." becomes ",", an empty answer (Cancel too) "0".
QString normaliseAmountAnswer(const QString &answer);

// What an exempt-allowance answer gives: the amount with two decimals and whether to ask if it is
// taxable (any answer but "0"); nullopt for an answer that is not a number.
struct ExemptAllowance {
    QString amount;
    bool askTaxable = false;
    bool operator==(const ExemptAllowance &) const = default;
};
std::optional<ExemptAllowance> exemptAllowance(const QString &answer);

// --- Miscellaneous allowances (CmdIndDiv) ---------------------------------------------------------

QString miscNaturePrompt();           // "Nature des indemnités diverses : "
QString miscWantedQuestion();         // "Voulez-vous inscrire des indemnités diverses ?"
QString miscAmountPrompt();           // "Montant des indemnités diverses : \n(inscrire '0' si elle est nulle)"

// --- Comment ---------------------------------------------------------------------------------------

// The two boxes that explain the comment's "$" and "#".
QString commentHelpLines();
QString commentHelpBold();

// --- Deletion --------------------------------------------------------------------------------------

// "Supprimer le bulletin de MARS 2004 ?"
QString deleteQuestion(const QString &mois, const QString &annee);
QString deleteTitle(); // "Confirmez la suppression"
QString emptyFileHeading(); // "  FICHIER VIDE  "

} // namespace tv::tavelin::road
