#pragma once
// The printed payslip: one A4 portrait page drawn in twips (the title with the month in a box, the
// employer, the pay lines, the contribution table, the totals, the net pay, the employee box, the
// comment and the edit date).
//
// PayslipPage holds everything the page prints, as the main window shows it for the payslip
// (captions and texts of its controls) and as the computation left it (amounts as exact decimals).
// drawPayslipPage draws it; it asks nothing and changes nothing: the edit date is fixed beforehand
// (EditDate.h) and given in DateEdition. The same drawing serves the printer, a PDF file and the
// preview's picture.

#include "common/Decimal.h"
#include "platform/PageSurface.h"

#include <QString>

#include <array>

namespace tv::platform {
class TwipsPainter;
}

namespace tv::tavelin {

struct PayslipPage {
    // --- Heading and edit date ------------------------------------------------------------------
    QString MoisBulletin;  // "MARS"
    QString AnneeBulletin; // "2004"; read as a number it chooses francs (before 2002) or not
    bool dateEnHaut = false;  // the edit date is printed under the heading
    bool dateEnBas = false;   // the edit date is printed at the bottom
    QString DateEdition;      // the fixed date; "" when none is printed (a blank line at the top)

    // --- Employer -------------------------------------------------------------------------------
    QString NomEmployeur, Siret, NumUrssaf, CodeApe;

    // --- Pay lines ------------------------------------------------------------------------------
    QString TxtHeure, TxtPrix, TxtHeureS, TxtPrixS, TxtAnciennete;
    QString LblMontant, LblMontantHS, LblMontAnc, LblMontantConges, LblIndDiv, LblSalBrut;
    QString LblDiv; // nature of the miscellaneous allowances, "" when none
    tv::Decimal TauxMajorationHS = tv::Decimal::of("0.1");
    QString TexteDevise = QStringLiteral("Euros");

    // --- Paid leave -----------------------------------------------------------------------------
    bool ChkCP = false;  // paid leave taken with this payslip
    bool ChkCPM = false; // paid leave settled monthly
    QString TxtHCP;      // leave taken, hours or days, or "M"
    QString LblHJ = QStringLiteral("Heure(s)");

    // --- Contribution table ---------------------------------------------------------------------
    bool ImprimeCotisPatronales = true; // the employer columns are printed
    QString LblBaseCSG, TxtRDS, LblRDS, TxtCSG, LblCSG, TxtCSGD, LblCSGD, LblBaseRet;
    std::array<QString, 14> TxtP, LblP, TxtS, LblS;
    std::array<QString, 15> Lbl; // names of lines 0 to 14
    QString TxtRetSalF;          // fixed employee amount of line 14

    // --- Totals and net pay ---------------------------------------------------------------------
    QString LblRetP, LblRetS, LblRemise;
    tv::Decimal MontantAbattement, PointsAbattement;
    bool mnuSR = false;  // "salaire réel" abatement
    bool mnuRBS = false; // low-wage reduction
    QString LblInd, LblIndImp, LblSalNet;
    tv::Decimal NetImposable, MontantRDS, MontantCSGNonDed, IndemnitesExo, CumulImposable;
    quint8 IndemnitesImposables = 0;
    bool mnuFrancs = false; // franc equivalents of the net amounts (from 2002)

    // --- Employee -------------------------------------------------------------------------------
    QString NomSalarie, PrenomSalarie, AdresseSalarie, NumSecu, SecteurActivite, CoefSalarie;

    // --- Comment --------------------------------------------------------------------------------
    QString TexteCommentaire; // "$" separates its lines, a leading "#" prints a line in bold
};

// Draws the page. The painter's surface gives the drawable width and whether it is the printer
// (thicker rules there). A page whose content would pass the bottom (a long comment) goes on on a
// second page.
void drawPayslipPage(tv::platform::TwipsPainter &page, const PayslipPage &payslip);

// The print job of the page (drawPayslipPage on each surface); PrintedNames.h names it.
tv::platform::PrintJob payslipJob(const PayslipPage &payslip, int copies = 1);

} // namespace tv::tavelin
