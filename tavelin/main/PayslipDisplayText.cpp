/*
 * Builds the texts that the payslip display writes, using only the values passed in. Numbers are
 * read as French numbers and written back through formatAmount. The currency and year-to-date
 * captions depend on whether estBulletinEnFrancs holds for the payslip's year, and they convert
 * with FrancsParEuro one way or the other. Nothing here touches the window: the caller copies each
 * caption into its label.
 */
#include "tavelin/main/PayslipDisplayText.h"

#include "common/FrenchText.h"
#include "common/OptionFiles.h"
#include "tavelin/compute/Bulletin.h"

namespace tv::tavelin {

namespace {

using tv::formatAmount;
using tv::compute::estBulletinEnFrancs;
using tv::compute::FrancsParEuro;

std::optional<tv::Decimal> numberOf(const QString &text)
{
    return tv::parseFrenchNumber(text);
}

} // namespace

// A text that parses comes back as its amount re-formatted. Any other text, the empty one
// included, is returned as given.
QString formatTwoDecimals(const QString &text)
{
    const auto n = numberOf(text);
    return n ? formatAmount(*n) : text;
}

QString payslipHeading(const QString &mois, const QString &annee)
{
    return QStringLiteral("  MOIS DE ") + mois + QLatin1Char(' ') + annee + QStringLiteral("  ");
}

QString exemptAllowanceTag(const QString &shownAmount, quint8 indemnitesImposables)
{
    const auto amount = numberOf(shownAmount);
    // The amount is rounded to two places before the zero test, so "0,004" gets no tag. A
    // non-empty text that is not a number still gets one.
    if (shownAmount.isEmpty() || (amount && amount->rounded(2).isZero()))
        return {};
    return indemnitesImposables == 1 ? QStringLiteral(" (imposables)") : QStringLiteral(" (non imposables)");
}

QString lineNameOrDefault(const std::optional<QString> &stored, const QString &designName)
{
    return (stored && !stored->isEmpty()) ? *stored : designName;
}

bool isGreyLineName(const QString &caption)
{
    return caption == QStringLiteral("Votre choix") || caption == QStringLiteral("Prélèvement fixe (à nommer)");
}

QString singularCurrencyName(const QString &nomDevise)
{
    return nomDevise.left(nomDevise.size() - 1);
}

CurrencyCaptions currencyCaptions(const QString &annee, const QString &wage, bool francsProgramme,
                                  const QString &texteDevise, const QString &nomDevise)
{
    CurrencyCaptions c;
    const auto w = numberOf(wage);
    // In a franc year the wage is in francs, so the converted wage is the wage divided by
    // FrancsParEuro, and the franc labels are hidden because the amounts already are francs. Later
    // years multiply instead, and only while francsProgramme is set.
    if (estBulletinEnFrancs(annee)) {
        c.LblPrix = QStringLiteral("Francs");
        c.LblD = QStringLiteral("Devise : Franc et Euro");
        if (w)
            c.LblPrixConv = QLatin1Char('(') + formatAmount(*w / FrancsParEuro()) + QStringLiteral(" Euros)");
        c.LblDevise = QStringLiteral("Franc et Euro");
        c.francLabelsVisible = false;
    } else {
        c.LblPrix = francsProgramme ? texteDevise : QString();
        c.LblD = QStringLiteral("Devise : ") + tv::currencyPluralText(nomDevise);
        if (francsProgramme && w)
            c.LblPrixConv = QLatin1Char('(') + formatAmount(*w * FrancsParEuro()) + QStringLiteral(" Francs)");
        c.LblDevise = singularCurrencyName(nomDevise);
        c.francLabelsVisible = true;
    }
    return c;
}

YearToDateCaptions yearToDateCaptions(const QString &annee, const QString &selectedLine,
                                      const std::optional<tv::Decimal> &cumul, bool francsProgramme)
{
    YearToDateCaptions c;
    c.LblImpotAnnee = QStringLiteral("Montant imposable pour l'année   ") + annee;
    // The display line begins with month, slash and year (displayLine), so its first seven
    // characters are that pair.
    c.LblDateImpot = QStringLiteral("à la fin de ") + selectedLine.left(7);
    if (!cumul)
        return c;
    if (estBulletinEnFrancs(annee)) {
        c.LblImpot = formatAmount(*cumul) + QStringLiteral(" / ") + formatAmount(*cumul / FrancsParEuro());
    } else {
        c.LblImpot = formatAmount(*cumul);
        if (francsProgramme)
            c.LblImpotFr =
                QStringLiteral("(soit ") + formatAmount(*cumul * FrancsParEuro()) + QStringLiteral(" Francs)");
    }
    return c;
}

} // namespace tv::tavelin
