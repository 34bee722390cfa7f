// Answers to the factor, points and line-name dialogs, read without a window; the filter of text
// entered in the input boxes by other means than typed keys.
#include "tavelin/main/rates/EntryBoxes.h"
#include "tavelin/main/rates/RatesAnswers.h"

#include <gtest/gtest.h>

using namespace tv::tavelin::rates;
using tv::Decimal;
using Effet = ReponseLue::Effet;

namespace {

// One row of the factor table. The expected value and label text are checked only for an accepted
// answer, and the message part only for a refused one; the fields that do not apply stay empty.
struct CasFacteur {
    Facteur facteur;
    const char *reponse;
    Effet effet;
    const char *valeur; // Accepte: the factor kept
    const char *texte;  // Accepte: the label's text
    const char *message; // Refuse: a part of the message
};

// For the percentage factors an accepted answer is divided by 100, so "97.5%" keeps 0,975 and
// labels "97,5". The SMIC is kept as typed. Blank answers change nothing. BaseCSG refuses 0, while
// MajorationHS accepts it. An overlong digit string counts as non-numeric, not as out of range.
const CasFacteur kCas[] = {
    {Facteur::BaseCSG, "97.5%", Effet::Accepte, "0.975", "97,5", ""},
    {Facteur::BaseCSG, " 100 ", Effet::Accepte, "1", "100", ""},
    {Facteur::BaseCSG, "98 %", Effet::Accepte, "0.98", "98", ""},
    {Facteur::BaseCSG, "", Effet::Aucun, "", "", ""},
    {Facteur::BaseCSG, "   ", Effet::Aucun, "", "", ""},
    {Facteur::BaseCSG, "beaucoup", Effet::Refuse, "", "", "non numérique"},
    {Facteur::BaseCSG, "97%%", Effet::Refuse, "", "", "non numérique"},
    {Facteur::BaseCSG, "150", Effet::Refuse, "", "", "ne peut pas dépasser 100%"},
    {Facteur::BaseCSG, "-3", Effet::Refuse, "", "", "supérieur à 0%"},
    {Facteur::BaseCSG, "0", Effet::Refuse, "", "", "supérieur à 0%"},
    {Facteur::MajorationHS, "25", Effet::Accepte, "0.25", "25", ""},
    {Facteur::MajorationHS, "0", Effet::Accepte, "0", "0", ""},
    {Facteur::MajorationHS, "-10", Effet::Refuse, "", "", "entre 0% et 100%"},
    {Facteur::BasePrel, "40,5", Effet::Accepte, "0.405", "40,5", ""},
    {Facteur::BasePrel, "101", Effet::Refuse, "", "", "ne peut pas dépasser 100%"},
    {Facteur::SmicHoraire, "9.61", Effet::Accepte, "9.61", "9,61", ""},
    {Facteur::SmicHoraire, "0", Effet::Refuse, "", "", "SMIC horaire doit être supérieur à 0"},
    {Facteur::SmicHoraire, "8,7%", Effet::Refuse, "", "", "non numérique"},
    {Facteur::SmicHoraire, "1e3", Effet::Refuse, "", "", "non numérique"},
    {Facteur::SmicHoraire, "99999999999999999999999999999", Effet::Refuse, "", "", "non numérique"},
};

} // namespace

TEST(RatesAnswers, FactorAnswersAreCleanedTakenOrRefused)
{
    for (const CasFacteur &c : kCas) {
        SCOPED_TRACE(c.reponse);
        // The factor in force is 8,7 for the SMIC and 0,97 for the others. Every refusal must end
        // by quoting it back, as "8,7" or "97%".
        const Decimal actuel = c.facteur == Facteur::SmicHoraire ? Decimal::of("8.7") : Decimal::of("0.97");
        const ReponseLue r = lireFacteur(c.facteur, QString::fromUtf8(c.reponse), actuel);
        EXPECT_EQ(r.effet, c.effet);
        // A result of Aucun is checked for its effect alone.
        if (c.effet == Effet::Accepte) {
            EXPECT_EQ(r.valeur, Decimal::of(c.valeur));
            EXPECT_EQ(r.texte, QString::fromUtf8(c.texte));
        }
        if (c.effet == Effet::Refuse) {
            EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.message))) << r.message.toStdString();
            // The message says what stays in force.
            EXPECT_TRUE(r.message.endsWith(c.facteur == Facteur::SmicHoraire ? QStringLiteral("fixé à 8,7.")
                                                                             : QStringLiteral("fixé à 97%.")))
                << r.message.toStdString();
        }
    }
}

TEST(RatesAnswers, DefaultAnswersShowTheFactorInForce)
{
    // The default answer shows the factor in force as the label would. A percentage is multiplied
    // by 100, written with a comma and stripped of trailing zeros, so 0.125 gives "12,5". The SMIC
    // "8.70" gives "8,7".
    EXPECT_EQ(reponseParDefaut(Facteur::BaseCSG, Decimal::of("0.97")), "97");
    EXPECT_EQ(reponseParDefaut(Facteur::MajorationHS, Decimal::of("0.125")), "12,5");
    EXPECT_EQ(reponseParDefaut(Facteur::BasePrel, Decimal(1)), "100");
    EXPECT_EQ(reponseParDefaut(Facteur::SmicHoraire, Decimal::of("8.70")), "8,7");
}

TEST(RatesAnswers, PointsAreANumberFrom0To100)
{
    // Points are not divided by 100, so "12.5" keeps 12,5. Each refusal ends by saying the
    // previous reduction is kept, the same outcome Cancel has on the payslip.
    EXPECT_EQ(lirePoints("15").effet, Effet::Accepte);
    EXPECT_EQ(lirePoints("12.5").valeur, Decimal::of("12.5"));
    EXPECT_EQ(lirePoints("").effet, Effet::Aucun);
    for (const char *refuse : {"quinze", "-1", "101"}) {
        const ReponseLue r = lirePoints(QString::fromUtf8(refuse));
        EXPECT_EQ(r.effet, Effet::Refuse) << refuse;
        EXPECT_TRUE(r.message.endsWith(QStringLiteral("La réduction précédente est conservée."))) << refuse;
    }
}

TEST(RatesAnswers, LineNames)
{
    // A name is set to a capital first letter and lower case after it. The ignored name matches
    // "Votre choix" whole in any case, so a trailing " 2" makes it count.
    EXPECT_EQ(normaliseLibelle("VOTRE CHOIX"), "Votre choix");
    EXPECT_EQ(normaliseLibelle("votre Choix"), "Votre choix");
    EXPECT_EQ(normaliseLibelle("Mutuelle"), "Mutuelle");
    EXPECT_TRUE(estLibelleIgnore("VoTrE cHoIx"));
    EXPECT_FALSE(estLibelleIgnore("Votre choix 2"));

    EXPECT_EQ(libelleParDefaut(3, "Accident du Travail"), "Accident du Travail");
    EXPECT_EQ(libelleParDefaut(14, QString::fromUtf8("Prélèvement fixe (à nommer)")), "");
    EXPECT_EQ(libelleParDefaut(14, "Plvt fixe : Mutuelle"), "Mutuelle");

    EXPECT_EQ(libelleLigneFixe("Mutuelle"), "Plvt fixe : Mutuelle");
    EXPECT_EQ(libelleLigneFixe(QString::fromUtf8("Prélèvement fixe (à nommer)")),
              QString::fromUtf8("Prélèvement fixe (à nommer)"));

    EXPECT_EQ(invitationLibelle(2),
              QString::fromUtf8("Indiquez l'intitulé du poste de charge.\n\nSi vous voulez que ce poste soit ignoré à "
                                "l'impression, vous devez impérativement inscrire : \n\n\"Votre choix\""));
    EXPECT_TRUE(invitationLibelle(14).endsWith(QString::fromUtf8("\"Prélèvement fixe (à nommer)\"")));
}

TEST(RatesAnswers, PastedTextGoesThroughTheKeyFilter)
{
    // A point becomes a comma in the rate, hour and leave boxes, and CR/LF are dropped. The
    // seniority box keeps its point, and a newline is dropped inside it, so "2\n5" gives "25".
    EXPECT_EQ(texteFiltre(Boite::Taux, "12.5"), "12,5");
    EXPECT_EQ(texteFiltre(Boite::Heure, "151.67\r\n"), "151,67");
    EXPECT_EQ(texteFiltre(Boite::Anciennete, "2.5"), "2.5");
    EXPECT_EQ(texteFiltre(Boite::Anciennete, "2\n5"), "25");
    EXPECT_EQ(texteFiltre(Boite::Conges, "7.5"), "7,5");
}
