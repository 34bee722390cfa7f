// The payslip from 2002 on, in the chosen currency, step by step in the order the amounts are
// written: a step that needs an amount written before it uses it as written, to the cent.

#include "tavelin/compute/Bulletin.h"
#include "tavelin/compute/ComputeSteps.h"

#include "common/FrenchText.h"
#include "common/Months.h"

#include <array>

namespace tv::compute {

using namespace steps;

namespace {

// Payslips from March 2009 on name the lines added to the CSG base in their own list; earlier ones
// add the employer amount of line 7 (prévoyance).
bool avantMars2009(const PayslipInput &in) {
    const int annee = leadingNumber(in.Annee);
    return annee < 2009 || (annee == 2009 && monthNumber(in.Mois) < 3);
}

// A line of the list "0*3*14" as a line number 0 to 14; -1 for anything else.
int numeroDeLigne(const QString &entree) {
    bool ok = false;
    const int n = entree.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= NombreLignes ? n : -1;
}

// The payslip computation proper; writes into `out` and `st` as it goes, throws StepFailure.
void calculer(const PayslipInput &in, ComputeState &st, PayslipResult &out) {
    // 1. and 2. Amounts of the contribution base and of the lines added to the CSG base start from
    // nothing; factors of the payslip, the "salaire réel" points included.
    st.MontantIntegreCSG = Decimal();
    startPayslip(in, st);
    st.PointsAbattement = (in.mnuSR && in.Abattement) ? *in.Abattement : Decimal();

    // 3. to 7. The pay as earned.
    out.LblHS = surchargeText(st.TauxMajorationHS);
    const PayAsEarned pay = payAsEarned(in, st.TauxMajorationHS, out);
    const Decimal &heures = pay.heures, &heuresS = pay.heuresS, &anciennete = pay.anciennete;
    const Decimal &montant = pay.montant, &montantHS = pay.montantHS, &montantAnc = pay.montantAnc;

    // 8. The contribution base: the pay as earned, or with the flat base the same hours at the SMIC.
    if (!in.mnuBF) {
        st.SalaireBase = montant;
        st.MontantAnciennete = montantAnc;
        st.MontantHS = montantHS;
    } else {
        st.SalaireBase = cents(heures * st.SmicHoraire);
        st.MontantHS = cents(heuresS * (st.SmicHoraire * st.TauxMajorationHS + st.SmicHoraire));
        st.MontantAnciennete = cents(anciennete * (st.MontantHS + st.SalaireBase) / Decimal(100));
    }

    // 9. Miscellaneous allowances.
    out.LblIndDiv = allowanceText(in.LblIndDiv);
    st.MontantIndemDiv = required(*out.LblIndDiv, QStringLiteral("LblIndDiv"));

    // 10. Monthly paid leave, a tenth of the pay as earned.
    Decimal conges;
    if (in.ChkCPM)
        conges = cents((montant + montantAnc + montantHS + st.MontantIndemDiv) / Decimal(10));
    out.LblMontantConges = F(conges);
    st.MontantConges = conges;

    // 11. Allowances exempt from contributions.
    out.LblInd = allowanceText(in.LblInd);
    out.LblIndAP = reformat(*out.LblInd);
    st.IndemnitesExo = required(*out.LblInd, QStringLiteral("LblInd"));

    // 12. Gross pay (exempt allowances excluded).
    const Decimal brut = montant + montantAnc + montantHS + conges + st.MontantIndemDiv;
    out.LblSalBrut = F(brut);

    // 13. and 14. Rates and fixed amounts shown as they will be used.
    for (int i = 0; i < NombreLignes; ++i) {
        out.TxtP[i] = formatRateText(in.TxtP[i]);
        out.TxtS[i] = formatRateText(in.TxtS[i]);
    }
    out.TxtRetPatF = reformat(in.TxtRetPatF);
    out.TxtRetSalF = reformat(in.TxtRetSalF);

    // 15. Contribution base.
    const Decimal baseRet = cents((st.MontantAnciennete + st.SalaireBase + st.MontantHS + st.MontantConges
                                   + st.MontantIndemDiv) * st.TauxBasePrel);
    out.LblBaseRet = F(baseRet);

    // 16. RDS and CSG rates.
    rewriteCsgRates(in, out);

    // 17. to 19. Employer amounts, the "salaire réel" reduction, employee amounts.
    std::array<Decimal, NombreLignes> P{}, S{};
    for (int i = 0; i < NombreLignes; ++i)
        P[i] = lineAmount(out.TxtP[i], "TxtP", i, baseRet, out.LblP[i]);
    st.MontantAbattement = cents(baseRet * st.PointsAbattement / Decimal(100));
    for (int i = 0; i < NombreLignes; ++i)
        S[i] = lineAmount(out.TxtS[i], "TxtS", i, baseRet, out.LblS[i]);

    // 20. CSG / RDS base.
    Decimal baseCSG;
    if (in.IntegreBaseCSG && avantMars2009(in)) {
        baseCSG = cents((baseRet + P[7]) * st.TauxBaseCSG);
    } else if (in.IntegreBaseCSG && !isEmpty(in.ListeBaseCSG)) {
        st.LignesBaseCSG = in.ListeBaseCSG.split(QLatin1Char('*'));
        for (const QString &entree : st.LignesBaseCSG) {
            const int n = numeroDeLigne(entree);
            if (n == NombreLignes)
                st.MontantIntegreCSG += zeroIfEmpty(*out.TxtRetPatF, QStringLiteral("TxtRetPatF"));
            else if (n >= 0)
                st.MontantIntegreCSG += P[n];
        }
        baseCSG = cents((baseRet + st.MontantIntegreCSG) * st.TauxBaseCSG);
    } else {
        if (in.IntegreBaseCSG && st.AvertissementCSG == 0)
            st.AvertissementCSG = 1;
        baseCSG = cents(baseRet * st.TauxBaseCSG);
    }
    out.LblBaseCSG = F(baseCSG);

    // 21. RDS and CSG amounts.
    st.MontantRDS = cents(baseCSG * required(*out.TxtRDS, QStringLiteral("TxtRDS")) / Decimal(100));
    out.LblRDS = F(st.MontantRDS);
    st.MontantCSGNonDed = cents(baseCSG * required(*out.TxtCSG, QStringLiteral("TxtCSG")) / Decimal(100));
    out.LblCSG = F(st.MontantCSGNonDed);
    st.MontantCSGDed = cents(baseCSG * required(*out.TxtCSGD, QStringLiteral("TxtCSGD")) / Decimal(100));
    out.LblCSGD = F(st.MontantCSGDed);

    // 22. to 24. Fixed amounts of line 14 and the two totals.
    const Decimal fixeP = zeroIfEmpty(*out.TxtRetPatF, QStringLiteral("TxtRetPatF"));
    const Decimal fixeS = zeroIfEmpty(*out.TxtRetSalF, QStringLiteral("TxtRetSalF"));
    Decimal sommeP, sommeS;
    for (int i = 0; i < NombreLignes; ++i) {
        sommeP += P[i];
        sommeS += S[i];
    }
    const Decimal totalP = sommeP - st.MontantAbattement + fixeP;
    out.LblRetP = F(totalP);
    const Decimal totalS = sommeS + fixeS + st.MontantRDS + st.MontantCSGNonDed + st.MontantCSGDed;
    out.LblRetS = F(totalS);

    // 25. and 26. Net taxable pay and net pay.
    const bool imposables = in.IndemnitesImposables == 1;
    st.NetImposable = montant + montantAnc + montantHS + st.MontantConges + st.MontantIndemDiv
                      + (imposables ? st.IndemnitesExo : Decimal()) - (sommeS + fixeS + st.MontantCSGDed);
    out.LblImpF = F(st.NetImposable);
    const Decimal netAPayer = st.NetImposable + (imposables ? Decimal() : st.IndemnitesExo) - st.MontantRDS
                              - st.MontantCSGNonDed;
    out.LblSalNet = F(netAPayer - st.IndemnitesExo);
    out.LblSalNetF = F(netAPayer);

    // 27. Franc equivalents of the totals.
    const std::array<Decimal, 4> totaux = {totalP, totalS, st.NetImposable, netAPayer};
    for (int i = 0; i < 4; ++i)
        out.LblFR[i] = in.mnuFrancsPrg
                           ? QStringLiteral("(soit ") + F(totaux[i] * FrancsParEuro()) + QStringLiteral(" Francs)")
                           : QString();
}

} // namespace

Decimal FrancsParEuro() {
    static const Decimal francs = Decimal::of("6.55957");
    return francs;
}

bool estBulletinEnFrancs(const QString &annee) { return leadingNumber(annee) < 2002; }

PayslipResult Calcul_Bulletin(const PayslipInput &in, ComputeState &state) {
    PayslipResult out;
    runSteps(out, prefixeBulletin(), [&] { calculer(in, state, out); });
    return out;
}

PayslipResult calculBulletinSelonAnnee(const QString &anneeBulletin, const PayslipInput &in, ComputeState &state) {
    return estBulletinEnFrancs(anneeBulletin) ? Calcul_Bulletin_Francs(in, state) : Calcul_Bulletin(in, state);
}

} // namespace tv::compute
