#pragma once
// The answers to the dialogs of the rates sheet and of the per-payslip options, read without a
// window: the four factors of a payslip (CSG / RDS base, overtime surcharge, contribution base,
// hourly SMIC), the points of the "salaire réel" reduction and the names of the contribution lines.
//
// An answer is read as the user typed it: every "." becomes the decimal comma, blanks around it are
// ignored, and a percentage may end with one "%". An empty answer (or a cancelled box) changes
// nothing; an answer that is no number, or a value no payslip can have, is refused with a French
// message and changes nothing either.

#include "common/Decimal.h"

#include <QString>

namespace tv::tavelin::rates {

// The four factors of a payslip, each with its button on the rates sheet.
enum class Facteur {
    BaseCSG,      // TauxCSG: share of the gross pay taken as CSG / RDS base, per cent
    MajorationHS, // TauxHS: overtime surcharge, per cent
    BasePrel,     // BasePrel: share of the gross pay taken as contribution base, per cent
    SmicHoraire,  // CmdP: hourly SMIC, an amount
};

// What an answer does.
struct ReponseLue {
    enum class Effet {
        Aucun,   // empty answer or cancelled box: nothing changes
        Accepte, // the value is taken
        Refuse,  // no number, or a value out of bounds: `message` says why, nothing changes
    };
    Effet effet = Effet::Aucun;
    tv::Decimal valeur; // Accepte: the factor as kept (a fraction for the three shares, the SMIC as typed)
    QString texte;      // Accepte: the answer as the bound label shows it ("97,5" for "97.5%")
    QString message;    // Refuse: the message to show (error icon)
};

// Default answer of a factor's input box: the share x 100 ("97" for 0,97), or the SMIC ("8,7").
QString reponseParDefaut(Facteur facteur, const tv::Decimal &actuel);

// Reads the answer to a factor's input box; `actuel` is the factor in force (for the messages).
ReponseLue lireFacteur(Facteur facteur, const QString &reponse, const tv::Decimal &actuel);

// Reads the answer to the points question of "salaire réel": 0 to 100 points.
ReponseLue lirePoints(const QString &reponse);

// ---- Line names --------------------------------------------------------------------------------

// The prompt of the naming dialog of line 0..14.
QString invitationLibelle(int ligne);
// Its default answer: the line's current name (lines 0..13); for line 14 the name the user gave
// (the caption less its first 12 characters when it begins with "Plvt"), else "".
QString libelleParDefaut(int ligne, const QString &nomActuel);
// "votre choix" in any mix of capitals is "Votre choix"; any other answer stands as typed.
QString normaliseLibelle(const QString &reponse);
// True when the answer takes the line out of use ("votre choix" in any mix of capitals).
bool estLibelleIgnore(const QString &reponse);
// Name of line 14 for an answer: "Plvt fixe : " + the answer, or the default name when the answer is
// exactly "Prélèvement fixe (à nommer)".
QString libelleLigneFixe(const QString &reponse);

} // namespace tv::tavelin::rates
