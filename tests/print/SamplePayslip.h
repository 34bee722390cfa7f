/*
 * Builds one fixed PayslipPage for March 2004, filled field by field with display strings and a
 * few Decimal amounts, and returns it by value so each caller gets its own copy to change. The
 * figures agree with one another: 151,67 h × 10 gives LblMontant 1516,70, 4 h × 11,00 gives
 * LblMontantHS 44,00, and 1516,70 + 44,00 + 46,82 + 3,00 gives LblSalBrut 1610,52.
 */
#pragma once
// A sample payslip page for the print tests and the page benchmark.

#include "tavelin/print/PayslipPage.h"

namespace tv::tavelin::sample {

// March 2004: 151,67 h at 10,00, 4 overtime hours, employer SIRET/URSSAF/APE, an employee with
// address, sector and coefficient, lines 0, 1 and 7, "Mutuelle" on line 11, a comment.
inline PayslipPage mars2004() {
    PayslipPage b;
    b.MoisBulletin = "MARS";
    b.AnneeBulletin = "2004";
    b.NomEmployeur = "LEBLANC Anne  -  12 rue Haute 75001 Paris";
    b.Siret = "123 456 789 00012";
    b.NumUrssaf = "750 1234567";
    b.CodeApe = "950Z";
    b.TxtHeure = "151,67";
    b.TxtPrix = "10";
    b.TxtHeureS = "4";
    b.TxtPrixS = "11,00";
    b.TxtAnciennete = "3";
    b.LblMontant = "1516,70";
    b.LblMontantHS = "44,00";
    b.LblMontAnc = "46,82";
    b.LblMontantConges = "0,00";
    b.LblIndDiv = "3,00";
    b.LblSalBrut = "1610,52";
    b.TexteDevise = "Euros";
    b.LblBaseCSG = "1562,20";
    b.TxtRDS = "0,50";
    b.LblRDS = "7,81";
    b.TxtCSG = "2,40";
    b.LblCSG = "37,49";
    b.TxtCSGD = "5,10";
    b.LblCSGD = "79,67";
    b.LblBaseRet = "1610,52";
    // Fifteen labels, one per contribution line; the loop below relies on the array holding
    // exactly 15 entries.
    const char *names[15] = {"Malad. Matern. Invalid. Décès", "Vieillesse", "Veuvage", "Accident du Travail",
                             "Allocations Familiales", "Aide au logement", "Retraite complémentaire", "Prévoyance",
                             "Contr. Form. Profession", "Assurance chômage", "AGFF", "Mutuelle", "Votre choix",
                             "Votre choix", "Prélèvement fixe (à nommer)"};
    // fromUtf8 keeps the accents of the source literals, such as "Décès" and "Prévoyance".
    for (int i = 0; i < 15; ++i)
        b.Lbl[std::size_t(i)] = QString::fromUtf8(names[i]);
    b.TxtP[0] = "12,80";
    b.LblP[0] = "206,15";
    b.TxtS[0] = "0,75";
    b.LblS[0] = "12,08";
    b.TxtP[1] = "8,30";
    b.LblP[1] = "133,67";
    b.TxtS[1] = "6,55";
    b.LblS[1] = "105,49";
    b.TxtP[7] = "1,50";
    b.LblP[7] = "24,16";
    b.TxtS[7] = "0,13";
    b.LblS[7] = "2,01";
    // LblRetP 363,98 is 206,15 + 133,67 + 24,16, and LblRetS 244,55 is the three employee shares
    // 119,58 plus RDS, CSG and CSGD, 124,97.
    b.LblRetP = "363,98";
    b.LblRetS = "244,55";
    b.LblRemise = "0";
    b.LblInd = "12,50";
    b.LblIndImp = " (non imposables)";
    b.LblSalNet = "1365,97";
    // 1411,27 is LblSalNet 1365,97 plus the RDS 7,81 and the non-deductible CSG 37,49.
    b.NetImposable = tv::Decimal::of("1411,27");
    b.MontantRDS = tv::Decimal::of("7.81");
    b.MontantCSGNonDed = tv::Decimal::of("37.49");
    b.IndemnitesExo = tv::Decimal::of("12.5");
    b.CumulImposable = tv::Decimal::of("4233.81");
    b.NomSalarie = "DUPONT";
    b.PrenomSalarie = "Marie";
    b.AdresseSalarie = "3 rue des Lilas\r\n75000 Paris";
    b.NumSecu = "2 75 03 75 001 002";
    b.SecteurActivite = QString::fromUtf8("Ménage");
    b.CoefSalarie = "120";
    b.TexteCommentaire = "#Prime de fin de trimestre$Merci";
    return b;
}

} // namespace tv::tavelin::sample
