#pragma once
// The texts the display of a payslip writes into the main window, made without the window: the
// heading, the currency captions, the tag of the exempt allowances, the line names and the
// year-to-date captions.

#include "common/Decimal.h"

#include <QString>

#include <optional>

namespace tv::tavelin {

// A text holding a number re-written with two decimals and a decimal comma ("12,5" "12,50",
// "8.7" "8,70"); a text that is not a number, the empty text included, comes back unchanged.
QString formatTwoDecimals(const QString &text);

// "  MOIS DE MARS 2004  ".
QString payslipHeading(const QString &mois, const QString &annee);

// The tag after the exempt allowances: "" when the amount shown with two decimals is none (an empty
// text, or an amount that shows as "0,00": "0", "0,00", "0,001"), otherwise " (imposables)" or
// " (non imposables)" by the flag.
QString exemptAllowanceTag(const QString &shownAmount, quint8 indemnitesImposables);

// The name a contribution line shows: its stored name, or the line's design name when the field is
// Null or empty.
QString lineNameOrDefault(const std::optional<QString> &stored, const QString &designName);

// Lines not in use ("Votre choix") and the unnamed fixed line are shown in light grey.
bool isGreyLineName(const QString &caption);

// The currency captions of a payslip.
struct CurrencyCaptions {
    QString LblPrix;
    QString LblD;
    QString LblPrixConv;
    QString LblDevise;
    bool francLabelsVisible = false; // LblFR(0..3) and LblImpotFr
};

// Captions for a payslip of `annee` whose hourly wage is the text `wage` (decimal comma). Before 2002
// the amounts are francs shown with their euro value; from 2002 the program's currency, with the
// franc value while `francsProgramme` (the check mark of "Inscire les résultats en francs dans le
// programme") is set. A wage that is not a number gives no converted wage.
CurrencyCaptions currencyCaptions(const QString &annee, const QString &wage, bool francsProgramme,
                                  const QString &texteDevise, const QString &nomDevise);

// The singular currency name: the stored name less its last character ("Euros" "Euro").
QString singularCurrencyName(const QString &nomDevise);

// The captions of the year-to-date total.
struct YearToDateCaptions {
    QString LblImpotAnnee;
    QString LblDateImpot;
    QString LblImpot;
    QString LblImpotFr;
};

// `cumul` is the total, or nullopt when it could not be computed (both amount captions stay empty).
// `selectedLine` is the displayed line of the payslip, whose first 7 characters are its month and
// year.
YearToDateCaptions yearToDateCaptions(const QString &annee, const QString &selectedLine,
                                      const std::optional<tv::Decimal> &cumul, bool francsProgramme);

} // namespace tv::tavelin
