#pragma once
// What the payslip computation reads: the texts of the main window's boxes and labels, the fields of
// the payslip's record that it reads directly, the per-payslip check marks and the variables that
// describe the payslip shown. Members bear the names of the controls, fields and variables they
// mirror, so filling one from the window is a plain copy.
//
// Texts are taken as the window holds them (decimal comma; "" for an empty box). A record number
// that is Null is nullopt.

#include "common/Decimal.h"

#include <QString>

#include <array>
#include <optional>

namespace tv::compute {

inline constexpr int NombreLignes = 14; // contribution lines 0 to 13 with a rate each side

struct PayslipInput {
    // --- Fields of the payslip's record, read directly -------------------------------------------
    std::optional<Decimal> PourcentHS;   // overtime surcharge, percent (required)
    std::optional<Decimal> BaseCSG;      // CSG / RDS base, percent of the pay (required)
    std::optional<Decimal> PrelBase;     // contribution base, percent of the pay; Null keeps the factor
    std::optional<Decimal> Smic;         // hourly minimum wage; Null keeps the factor
    std::optional<Decimal> Abattement;   // "salaire réel" reduction in points
    bool IntegreBaseCSG = false;         // lines integrated into the CSG base (Null counts as false)
    QString Annee;                       // "2004"
    QString Mois;                        // "MARS"
    QString ListeBaseCSG;                // "0*3*14"; "" also for Null

    // --- Boxes and labels bound to the record ----------------------------------------------------
    QString TxtHeure;                    // hours of the month
    QString TxtPrix;                     // hourly wage
    QString TxtHeureS;                   // overtime hours ("" counts 0)
    QString TxtAnciennete;               // seniority percentage ("" counts 0)
    std::array<QString, NombreLignes> TxtP; // employer rates, percent ("" = line without amount)
    std::array<QString, NombreLignes> TxtS; // employee rates, percent
    QString TxtRDS;
    QString TxtCSG;                      // non-deductible CSG
    QString TxtCSGD;                     // deductible CSG
    QString TxtRetPatF;                  // fixed employer amount of line 14 ("" counts 0)
    QString TxtRetSalF;                  // fixed employee amount of line 14 ("" counts 0)
    QString LblIndDiv;                   // miscellaneous allowances ("" counts 0)
    QString LblInd;                      // allowances exempt from contributions ("" counts 0)
    bool ChkCPM = false;                 // paid leave paid with each monthly payslip (+10 %)

    // --- Check marks of the menus ----------------------------------------------------------------
    bool mnuBF = false;                  // "Emploi familial : base forfaitaire"
    bool mnuSR = false;                  // "Emploi familial : salaire réel"
    bool mnuFrancsPrg = false;           // franc equivalents of the totals
    bool mnuIntBaseCSG = false;          // payslips before 2002: line 7 joins the CSG base

    // --- Variables of the payslip shown ----------------------------------------------------------
    quint8 IndemnitesImposables = 0;     // 1: the exempt allowances are taxable
    QString AnneeBulletin;               // year of the payslip (low-wage reduction)
    QString MoisBulletin;                // month name of the payslip (low-wage reduction)
};

} // namespace tv::compute
