// The payslip before 2002, in francs with the euro equivalent beside every amount. Amounts go from
// step to step exact, without rounding; only the texts are rounded to the cent. No flat base, no
// reduction in points, no fixed amounts of line 14, no list of lines in the CSG base: line 7 joins
// it when the menu entry of the CSG integrations is checked.

#include "tavelin/compute/Bulletin.h"
#include "tavelin/compute/ComputeSteps.h"

#include <array>

namespace tv::compute {

using namespace steps;

namespace {

const QString kPrefixe = QStringLiteral("Calcul du bulletin impossible");

void calculer(const PayslipInput &in, ComputeState &st, PayslipResult &out) {
    // 1. and 2. (the amount of the lines added to the CSG base is left as it is).
    startPayslip(in, st);

    // 3. to 8. The pay; the overtime wage is used as written, to the centime.
    out.LblHS = surchargeText(st.TauxMajorationHS);
    const Decimal heures = required(in.TxtHeure, QStringLiteral("TxtHeure"));
    const Decimal prix = required(in.TxtPrix, QStringLiteral("TxtPrix"));
    const Decimal montant = heures * prix;
    out.LblMontant = twoAmounts(montant);
    const Decimal prixS = cents(prix + prix * st.TauxMajorationHS);
    out.TxtPrixS = F(prixS);
    const Decimal heuresS = zeroIfEmpty(in.TxtHeureS, QStringLiteral("TxtHeureS"));
    const Decimal montantHS = prixS * heuresS;
    out.LblMontantHS = twoAmounts(montantHS);
    const Decimal anciennete = zeroIfEmpty(in.TxtAnciennete, QStringLiteral("TxtAnciennete"));
    const Decimal montantAnc = anciennete * (montant + montantHS) / Decimal(100);
    out.LblMontAnc = twoAmounts(montantAnc);
    st.SalaireBase = montant;
    st.MontantAnciennete = montantAnc;
    st.MontantHS = montantHS;

    // 9. to 12. Allowances, monthly paid leave, gross pay.
    out.LblIndDiv = isEmpty(in.LblIndDiv) ? QStringLiteral("0,00") : reformat(in.LblIndDiv);
    st.MontantIndemDiv = required(*out.LblIndDiv, QStringLiteral("LblIndDiv"));
    if (in.ChkCPM)
        st.MontantConges = (st.MontantAnciennete + st.SalaireBase + st.MontantHS + st.MontantIndemDiv) / Decimal(10);
    out.LblMontantConges = twoAmounts(st.MontantConges);
    out.LblInd = isEmpty(in.LblInd) ? QStringLiteral("0,00") : reformat(in.LblInd);
    out.LblIndAP = twoAmounts(required(*out.LblInd, QStringLiteral("LblInd")));
    st.IndemnitesExo = required(*out.LblInd, QStringLiteral("LblInd"));
    const Decimal paie = st.SalaireBase + st.MontantAnciennete + st.MontantHS + st.MontantConges + st.MontantIndemDiv;
    out.LblSalBrut = twoAmounts(paie);

    // 13. to 15. Rates with two decimals (a third typed decimal is rounded away and the amounts use
    // the rate as shown), contribution base.
    for (int i = 0; i < NombreLignes; ++i) {
        out.TxtP[i] = reformat(in.TxtP[i]);
        out.TxtS[i] = reformat(in.TxtS[i]);
    }
    const Decimal base = paie * st.TauxBasePrel;
    out.LblBaseRet = twoAmounts(base);
    rewriteCsgRates(in, out);

    // 16. and 17. Line amounts.
    std::array<Decimal, NombreLignes> P{}, S{};
    for (int i = 0; i < NombreLignes; ++i)
        P[i] = lineAmount(out.TxtP[i], "TxtP", i, base, out.LblP[i], exact, twoAmounts);
    for (int i = 0; i < NombreLignes; ++i)
        S[i] = lineAmount(out.TxtS[i], "TxtS", i, base, out.LblS[i], exact, twoAmounts);

    // 18. and 19. CSG / RDS base and amounts.
    const Decimal baseCSG = (in.mnuIntBaseCSG ? base + P[7] : base) * st.TauxBaseCSG;
    out.LblBaseCSG = twoAmounts(baseCSG);
    st.MontantRDS = required(*out.TxtRDS, QStringLiteral("TxtRDS")) * baseCSG / Decimal(100);
    out.LblRDS = twoAmounts(st.MontantRDS);
    st.MontantCSGNonDed = required(*out.TxtCSG, QStringLiteral("TxtCSG")) * baseCSG / Decimal(100);
    out.LblCSG = twoAmounts(st.MontantCSGNonDed);
    st.MontantCSGDed = required(*out.TxtCSGD, QStringLiteral("TxtCSGD")) * baseCSG / Decimal(100);
    out.LblCSGD = twoAmounts(st.MontantCSGDed);

    // 20. to 22. Totals and net pay; the exempt allowances always count as taxable.
    Decimal sommeP, sommeS;
    for (int i = 0; i < NombreLignes; ++i) {
        sommeP += P[i];
        sommeS += S[i];
    }
    out.LblRetP = twoAmounts(sommeP);
    out.LblRetS = twoAmounts(sommeS + st.MontantRDS + st.MontantCSGNonDed + st.MontantCSGDed);
    st.NetImposable = paie + st.IndemnitesExo - (sommeS + st.MontantCSGDed);
    out.LblImpF = twoAmounts(st.NetImposable);
    out.LblSalNet = twoAmounts(st.NetImposable - st.MontantRDS - st.MontantCSGNonDed - st.IndemnitesExo);
    out.LblSalNetF = twoAmounts(st.NetImposable - st.MontantRDS - st.MontantCSGNonDed);
}

} // namespace

PayslipResult Calcul_Bulletin_Francs(const PayslipInput &in, ComputeState &state) {
    PayslipResult out;
    runSteps(out, kPrefixe, [&] { calculer(in, state, out); });
    return out;
}

} // namespace tv::compute
