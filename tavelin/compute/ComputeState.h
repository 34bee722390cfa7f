#pragma once
// The variables that the payslip computation keeps between two computations, gathered in one object
// that the caller owns and hands to every computation by reference.
//
// The factors start with the program's defaults and follow the fields of each payslip computed;
// a factor whose field is empty keeps the value of the payslip computed before. The amounts are
// those of the payslip computed last.

#include "common/Decimal.h"

#include <QStringList>

namespace tv::compute {

struct ComputeState {
    // --- Factors ---------------------------------------------------------------------------------
    Decimal TauxMajorationHS = Decimal::of("0.1"); // overtime surcharge, a fraction (0,25 for 25 %)
    Decimal TauxBaseCSG = Decimal::of("0.97");     // share of the pay taken as CSG / RDS base
    Decimal TauxBasePrel = Decimal(1);             // share of the pay taken as contribution base
    Decimal SmicHoraire = Decimal::of("8.7");      // hourly minimum wage
    Decimal PointsAbattement;                      // "salaire réel": employer reduction in points

    // --- Amounts of the payslip computed last ------------------------------------------------------
    Decimal SalaireBase;        // base salary of the contribution base
    Decimal MontantAnciennete;  // seniority bonus of the contribution base
    Decimal MontantHS;          // overtime amount of the contribution base
    Decimal MontantConges;      // monthly paid leave
    Decimal MontantIndemDiv;    // miscellaneous allowances (subject to contributions)
    Decimal IndemnitesExo;      // allowances exempt from contributions
    Decimal MontantIntegreCSG;  // employer amounts added to the CSG base by the list of lines
    Decimal MontantAbattement;  // employer reduction of the "salaire réel"
    Decimal MontantRDS;
    Decimal MontantCSGNonDed;
    Decimal MontantCSGDed;
    Decimal NetImposable;       // net taxable pay, exact (not rounded to the cent)
    Decimal CumulImposable;     // taxable pay of the year up to the shown month

    // Lines whose employer amount joins the CSG base, as listed with the payslip ("0*3*14").
    QStringList LignesBaseCSG;

    // Warning on payslips from March 2009 that integrate lines into the CSG base without a list:
    // 0 none, 1 to be shown at the next activation of the main window, 2 shown.
    quint8 AvertissementCSG = 0;
};

} // namespace tv::compute
