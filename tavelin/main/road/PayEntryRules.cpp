/*
 * Builds, without touching the window, the texts and amounts of the payslip pay entries. It holds
 * fixed French captions, prompts and questions, and two computations that parse French-formatted
 * numbers. monthlyLeaveAmounts sums four labels and derives the leave and gross amounts from them.
 * exemptAllowance passes an answer through normaliseAmountAnswer before parsing, so its caller
 * gets either a two-decimal amount or nothing. No state is kept between calls.
 */
#include "tavelin/main/road/PayEntryRules.h"

#include "common/FrenchText.h"

namespace tv::tavelin::road {

namespace {

// Any text that parseFrenchNumber rejects counts as a default-constructed Decimal, so one bad
// label does not stop the sum.
tv::Decimal numberOrZero(const QString &text)
{
    return tv::parseFrenchNumber(text).value_or(tv::Decimal());
}

} // namespace

QString leaveCaptionMonthly(bool leaveTyped)
{
    return leaveTyped ? QString::fromUtf8("Congés payés (mensualisés) utilisés")
                      : QString::fromUtf8("Congés payés (mensualisés)");
}

QString leaveCaptionSettled() { return QString::fromUtf8("Congés payés règlés et utilisés"); }

MonthlyLeaveAmounts monthlyLeaveAmounts(bool ticked, const QString &base, const QString &anciennete,
                                        const QString &heuresSup, const QString &indemDiv)
{
    // The four labels are summed first and the tenth is taken of the total. For example, base
    // 1000, seniority 50, overtime 0 and allowances 150 give pay 1200, leave 120 and gross 1320
    // when ticked, each formatted to two decimals.
    const tv::Decimal pay = numberOrZero(base) + numberOrZero(anciennete) + numberOrZero(heuresSup) +
                            numberOrZero(indemDiv);
    const QString conges = ticked ? tv::formatAmount(pay / tv::Decimal(10), 2) : QStringLiteral("0,00");
    // The gross re-reads the formatted leave text rather than using pay / 10, so it adds the
    // amount as rounded to two decimals. When unticked, the leave is "0,00" and the gross is the
    // plain sum.
    return {conges, tv::formatAmount(pay + numberOrZero(conges), 2)};
}

QString exemptAllowancePrompt()
{
    return QString::fromUtf8("Montant de l'indemnité exonérée de charges : \n(inscrire '0' si elle est nulle)");
}

QString taxableAllowanceQuestion() { return QString::fromUtf8("Ces indemnités sont-elles imposables ?"); }

QString notANumberMessage() { return QString::fromUtf8("Vous avez entré une valeur non numérique !"); }

QString normaliseAmountAnswer(const QString &answer)
{
    QString a = answer;
    // Every "." becomes ",", so "12.5" is read as "12,5". An empty result is then replaced by "0".
    a.replace(QLatin1Char('.'), QLatin1Char(','));
    return a.isEmpty() ? QStringLiteral("0") : a;
}

std::optional<ExemptAllowance> exemptAllowance(const QString &answer)
{
    const QString a = normaliseAmountAnswer(answer);
    const std::optional<tv::Decimal> value = tv::parseFrenchNumber(a);
    if (!value)
        return std::nullopt;
    // askTaxable compares the normalised text, not the value. "0" gives false, but "0,00" or "00"
    // still parse to zero and still lead to the question.
    return ExemptAllowance{tv::formatAmount(*value, 2), a != QLatin1String("0")};
}

QString miscNaturePrompt() { return QString::fromUtf8("Nature des indemnités diverses : "); }

QString miscWantedQuestion() { return QString::fromUtf8("Voulez-vous inscrire des indemnités diverses ?"); }

QString miscAmountPrompt()
{
    return QString::fromUtf8("Montant des indemnités diverses : \n(inscrire '0' si elle est nulle)");
}

QString commentHelpLines()
{
    return QString::fromUtf8("On peut écrire plusieurs lignes, en séparant les textes de chaque ligne par le "
                             "caractère \"$\"(sans espace, ni saut de ligne)\n\n"
                             "Exemple : LIGNE$LIGNE2$LIGNE3\n\n"
                             "Plusieurs \"$\" entraineront des sauts de lignes supplémentaires.");
}

QString commentHelpBold()
{
    return QString::fromUtf8("Le caractère \"#\" ,placé au début d'une ligne, entrainera son impression en "
                             "caractères gras.");
}

QString deleteQuestion(const QString &mois, const QString &annee)
{
    // Month and year are joined exactly as given, with one space between them.
    return QStringLiteral("Supprimer le bulletin de ") + mois + QLatin1Char(' ') + annee + QStringLiteral(" ?");
}

QString deleteTitle() { return QStringLiteral("Confirmez la suppression"); }

QString emptyFileHeading() { return QStringLiteral("  FICHIER VIDE  "); }

} // namespace tv::tavelin::road
