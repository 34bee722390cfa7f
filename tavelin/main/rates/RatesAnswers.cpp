/*
 * Reads the answers typed in the rates dialogs into ReponseLue results. Each answer is normalised
 * (decimal comma, trimmed blanks) and parsed as a French number, then checked against the factor's
 * bounds. A refusal carries the reason and what stays in force, joined by a blank line. The label
 * helpers choose the name to propose for a contribution line, recognise the ignored-line name in
 * any case, and prefix fixed-line names.
 */
#include "tavelin/main/rates/RatesAnswers.h"

#include "common/FieldEncodings.h"
#include "common/FrenchText.h"
#include "common/Tables.h"

namespace tv::tavelin::rates {

namespace {

using Effet = ReponseLue::Effet;

const QString kNonNumerique = QStringLiteral("Vous avez entré une valeur non numérique !");

// Every factor except the hourly SMIC is typed as a percentage.
bool estPourcentage(Facteur f) { return f != Facteur::SmicHoraire; }

// What stays in force when an answer is refused.
QString resteEnVigueur(Facteur f, const tv::Decimal &actuel)
{
    if (f == Facteur::SmicHoraire)
        return QStringLiteral("Le SMIC horaire reste fixé à ") + tv::shortText(actuel) + QLatin1Char('.');
    return QStringLiteral("Le taux reste fixé à ") + tv::encodings::percentText(actuel) + QStringLiteral("%.");
}

// The bounds a factor must keep; "" when the value is one a payslip can have.
QString horsLimites(Facteur f, const tv::Decimal &v)
{
    const tv::Decimal cent(100);
    switch (f) {
    case Facteur::BaseCSG:
        // Zero is refused for the two bases but allowed for the overtime markup. All three accept
        // exactly 100.
        if (v <= tv::Decimal() || v > cent)
            return QStringLiteral("Le taux retenu pour la base de calcul de la CSG et du RDS doit être supérieur "
                                  "à 0% et ne peut pas dépasser 100%.");
        break;
    case Facteur::MajorationHS:
        if (v < tv::Decimal() || v > cent)
            return QStringLiteral(
                "Le taux de majoration des heures supplémentaires doit être compris entre 0% et 100%.");
        break;
    case Facteur::BasePrel:
        if (v <= tv::Decimal() || v > cent)
            return QStringLiteral("Le pourcentage du salaire brut retenu pour les cotisations sociales doit être "
                                  "supérieur à 0% et ne peut pas dépasser 100%.");
        break;
    case Facteur::SmicHoraire:
        // The SMIC bound is exclusive at both ends: 0 and 1000 are refused, 999,99 is accepted.
        if (v <= tv::Decimal() || v >= tv::Decimal(1000))
            return QStringLiteral("Le SMIC horaire doit être supérieur à 0 et inférieur à 1000.");
        break;
    }
    return QString();
}

ReponseLue refus(const QString &pourquoi, const QString &suite)
{
    ReponseLue r;
    r.effet = Effet::Refuse;
    r.message = pourquoi + QStringLiteral("\n\n") + suite;
    return r;
}

} // namespace

QString reponseParDefaut(Facteur facteur, const tv::Decimal &actuel)
{
    return estPourcentage(facteur) ? tv::encodings::percentText(actuel) : tv::shortText(actuel);
}

ReponseLue lireFacteur(Facteur facteur, const QString &reponse, const tv::Decimal &actuel)
{
    // The comma is applied before trimming, so " 2.5 " becomes "2,5".
    QString texte = tv::toDecimalComma(reponse).trimmed();
    // An empty answer returns a default ReponseLue, without any message.
    if (texte.isEmpty())
        return {};
    // Only percentages may end with "%": "20 %" is read as "20", while "12%" for the SMIC is no
    // number.
    if (estPourcentage(facteur) && texte.endsWith(QLatin1Char('%'))) {
        texte.chop(1);
        texte = texte.trimmed();
    }
    const std::optional<tv::Decimal> nombre = tv::parseFrenchNumber(texte);
    if (!nombre)
        return refus(kNonNumerique, resteEnVigueur(facteur, actuel));
    // Bounds are checked on the number as typed, in percent, before it is converted.
    if (const QString pourquoi = horsLimites(facteur, *nombre); !pourquoi.isEmpty())
        return refus(pourquoi, resteEnVigueur(facteur, actuel));

    ReponseLue r;
    r.effet = Effet::Accepte;
    // A percentage is stored as percentToFraction of the number. The text kept is the one typed,
    // without its "%".
    r.valeur = estPourcentage(facteur) ? tv::encodings::percentToFraction(*nombre) : *nombre;
    r.texte = texte;
    return r;
}

ReponseLue lirePoints(const QString &reponse)
{
    const QString texte = tv::toDecimalComma(reponse).trimmed();
    if (texte.isEmpty())
        return {};
    const QString suite = QStringLiteral("La réduction précédente est conservée.");
    const std::optional<tv::Decimal> nombre = tv::parseFrenchNumber(texte);
    if (!nombre)
        return refus(kNonNumerique, suite);
    // Both ends are allowed: "0" and "100" are accepted, "-1" and "100,5" are refused with the
    // previous reduction kept.
    if (*nombre < tv::Decimal() || *nombre > tv::Decimal(100))
        return refus(QStringLiteral("La réduction doit être comprise entre 0 et 100 points."), suite);
    ReponseLue r;
    r.effet = Effet::Accepte;
    r.valeur = *nombre;
    r.texte = texte;
    return r;
}

QString invitationLibelle(int ligne)
{
    const QString ignore =
        ligne == tv::FixedLine ? QString::fromUtf8(tv::FixedLineDefaultName) : QString::fromUtf8(tv::UnusedLineName);
    return QStringLiteral("Indiquez l'intitulé du poste de charge.\n\nSi vous voulez que ce poste soit ignoré à "
                          "l'impression, vous devez impérativement inscrire : \n\n\"")
           + ignore + QLatin1Char('"');
}

QString libelleParDefaut(int ligne, const QString &nomActuel)
{
    if (ligne != tv::FixedLine)
        return nomActuel;
    // For the fixed line, a name that starts with "Plvt" is proposed without its first 12
    // characters. Any other name proposes nothing.
    return nomActuel.startsWith(QLatin1String("Plvt")) ? nomActuel.mid(12) : QString();
}

bool estLibelleIgnore(const QString &reponse)
{
    return reponse.compare(QString::fromUtf8(tv::UnusedLineName), Qt::CaseInsensitive) == 0;
}

QString normaliseLibelle(const QString &reponse)
{
    // The ignored-line name typed in any case is stored in its canonical spelling, so later
    // comparisons match it.
    return estLibelleIgnore(reponse) ? QString::fromUtf8(tv::UnusedLineName) : reponse;
}

QString libelleLigneFixe(const QString &reponse)
{
    // The default fixed-line name is kept bare. Any other name gets the fixed-line prefix.
    if (reponse == QString::fromUtf8(tv::FixedLineDefaultName))
        return reponse;
    return QString::fromUtf8(tv::encodings::FixedLinePrefix) + reponse;
}

} // namespace tv::tavelin::rates
