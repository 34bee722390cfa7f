// The payslip before 2002, in francs with the euro equivalent beside every amount. Amounts go from
// step to step exact, every digit kept (see ExactAmount); only the texts are rounded to the cent.
// No flat base, no reduction in points, no fixed amounts of line 14, no list of lines in the CSG
// base: line 7 joins it when the menu entry of the CSG integrations is checked.

#include "tavelin/compute/Bulletin.h"
#include "tavelin/compute/ComputeSteps.h"
#include "tavelin/compute/ExactAmount.h"

#include <array>

namespace tv::compute {

using namespace steps;

namespace {

// The amount of one contribution line, rate (as shown) x base / 100, kept exact; a line without a
// rate has its label emptied and counts 0.
ExactAmount lineAmount(const Written &rate, const char *box, int i, const ExactAmount &base, Written &label) {
    if (!rate || isEmpty(*rate)) {
        label = QString();
        return ExactAmount();
    }
    const ExactAmount amount = (ExactAmount(required(*rate, indexed(box, i))) * base).shifted(2);
    label = twoAmounts(amount);
    return amount;
}

void calculer(const PayslipInput &in, ComputeState &st, PayslipResult &out) {
    // 1. and 2. (the amount of the lines added to the CSG base is left as it is).
    startPayslip(in, st);

    // 3. to 8. The pay; the overtime wage is used as written, to the centime.
    out.LblHS = surchargeText(st.TauxMajorationHS);
    const Decimal heures = required(in.TxtHeure, QStringLiteral("TxtHeure"));
    const Decimal prix = required(in.TxtPrix, QStringLiteral("TxtPrix"));
    const ExactAmount montant = ExactAmount(heures) * prix;
    out.LblMontant = twoAmounts(montant);
    const Decimal prixS = cents(prix + prix * st.TauxMajorationHS);
    out.TxtPrixS = F(prixS);
    const Decimal heuresS = zeroIfEmpty(in.TxtHeureS, QStringLiteral("TxtHeureS"));
    const ExactAmount montantHS = ExactAmount(prixS) * heuresS;
    out.LblMontantHS = twoAmounts(montantHS);
    const Decimal anciennete = zeroIfEmpty(in.TxtAnciennete, QStringLiteral("TxtAnciennete"));
    const ExactAmount montantAnc = (ExactAmount(anciennete) * (montant + montantHS)).shifted(2);
    out.LblMontAnc = twoAmounts(montantAnc);
    st.SalaireBase = montant.toDecimal();
    st.MontantAnciennete = montantAnc.toDecimal();
    st.MontantHS = montantHS.toDecimal();

    // 9. to 12. Allowances, monthly paid leave, gross pay.
    out.LblIndDiv = allowanceText(in.LblIndDiv);
    st.MontantIndemDiv = required(*out.LblIndDiv, QStringLiteral("LblIndDiv"));
    ExactAmount conges;
    if (in.ChkCPM)
        conges = (montantAnc + montant + montantHS + st.MontantIndemDiv).shifted(1);
    st.MontantConges = conges.toDecimal();
    out.LblMontantConges = twoAmounts(conges);
    out.LblInd = allowanceText(in.LblInd);
    out.LblIndAP = twoAmounts(required(*out.LblInd, QStringLiteral("LblInd")));
    st.IndemnitesExo = required(*out.LblInd, QStringLiteral("LblInd"));
    const ExactAmount paie = montant + montantAnc + montantHS + conges + st.MontantIndemDiv;
    out.LblSalBrut = twoAmounts(paie);

    // 13. to 15. Rates with two decimals (a third typed decimal is rounded away and the amounts use
    // the rate as shown), contribution base.
    for (int i = 0; i < NombreLignes; ++i) {
        out.TxtP[i] = reformat(in.TxtP[i]);
        out.TxtS[i] = reformat(in.TxtS[i]);
    }
    const ExactAmount base = paie * st.TauxBasePrel;
    out.LblBaseRet = twoAmounts(base);
    rewriteCsgRates(in, out);

    // 16. and 17. Line amounts.
    std::array<ExactAmount, NombreLignes> P{}, S{};
    for (int i = 0; i < NombreLignes; ++i)
        P[i] = lineAmount(out.TxtP[i], "TxtP", i, base, out.LblP[i]);
    for (int i = 0; i < NombreLignes; ++i)
        S[i] = lineAmount(out.TxtS[i], "TxtS", i, base, out.LblS[i]);

    // 18. and 19. CSG / RDS base and amounts.
    const ExactAmount baseCSG = (in.mnuIntBaseCSG ? base + P[7] : base) * st.TauxBaseCSG;
    out.LblBaseCSG = twoAmounts(baseCSG);
    const ExactAmount rds = (ExactAmount(required(*out.TxtRDS, QStringLiteral("TxtRDS"))) * baseCSG).shifted(2);
    st.MontantRDS = rds.toDecimal();
    out.LblRDS = twoAmounts(rds);
    const ExactAmount csg = (ExactAmount(required(*out.TxtCSG, QStringLiteral("TxtCSG"))) * baseCSG).shifted(2);
    st.MontantCSGNonDed = csg.toDecimal();
    out.LblCSG = twoAmounts(csg);
    const ExactAmount csgD = (ExactAmount(required(*out.TxtCSGD, QStringLiteral("TxtCSGD"))) * baseCSG).shifted(2);
    st.MontantCSGDed = csgD.toDecimal();
    out.LblCSGD = twoAmounts(csgD);

    // 20. to 22. Totals and net pay; the exempt allowances always count as taxable.
    ExactAmount sommeP, sommeS;
    for (int i = 0; i < NombreLignes; ++i) {
        sommeP += P[i];
        sommeS += S[i];
    }
    out.LblRetP = twoAmounts(sommeP);
    out.LblRetS = twoAmounts(sommeS + rds + csg + csgD);
    const ExactAmount netImposable = paie + st.IndemnitesExo - (sommeS + csgD);
    st.NetImposable = netImposable.toDecimal();
    out.LblImpF = twoAmounts(netImposable);
    out.LblSalNet = twoAmounts(netImposable - rds - csg - st.IndemnitesExo);
    out.LblSalNetF = twoAmounts(netImposable - rds - csg);
}

} // namespace

PayslipResult Calcul_Bulletin_Francs(const PayslipInput &in, ComputeState &state) {
    PayslipResult out;
    runSteps(out, prefixeBulletin(), [&] { calculer(in, state, out); });
    return out;
}

} // namespace tv::compute
