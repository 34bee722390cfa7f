// The reduction of employer contributions on low wages, from the pay of the payslip being edited.
//
// Before July 2003 it follows two fixed thresholds of the gross pay (euro amounts, converted for a
// payslip in francs) and is prorated for fewer than 169 hours; from July 2003 it is the gross pay
// times a coefficient that falls to nothing at k times the SMIC of the hours worked, evaluated as
// (k x SMIC x H - G) x T / D so that the only division comes last.

#include "tavelin/compute/Bulletin.h"
#include "tavelin/compute/ComputeSteps.h"
#include "tavelin/compute/ExactAmount.h"

#include "common/FrenchText.h"
#include "common/Months.h"

#include <QDate>

namespace tv::compute {

using namespace steps;

namespace {

const QString kPrefixe =
    QStringLiteral("Calcul de la remise sur la cotisation patronale pour les bas salaires impossible");

// Rate, divisor and SMIC multiple of the coefficient formula, by reference date.
struct Periode {
    QDate debut;
    const char *T;
    const char *D;
    const char *k;
};

const Periode &periodeDu(const QDate &date) {
    static const Periode periodes[] = {
        {QDate(2007, 7, 1), "0.281", "0.6", "1.6"},
        {QDate(2005, 7, 1), "0.26", "0.6", "1.6"},
        {QDate(2004, 7, 1), "0.234", "0.6", "1.6"},
        {QDate(2003, 7, 1), "0.208", "0.5", "1.5"},
    };
    for (const Periode &p : periodes)
        if (date >= p.debut)
            return p;
    return periodes[3]; // not reached: callers pass dates from 01/07/2003 on
}

// Before July 2003: a share of the pay below the first threshold, a falling share up to the second.
Decimal remiseAvantJuillet2003(const Decimal &G, const Decimal &W, const Decimal &heures, const Decimal &H,
                               bool enFrancs) {
    Decimal seuilBas = Decimal::of("1154.27");
    Decimal seuilHaut = Decimal::of("1500.55");
    if (enFrancs) {
        seuilBas = seuilBas * FrancsParEuro();
        seuilHaut = seuilHaut * FrancsParEuro();
    }
    if (G >= seuilHaut)
        return Decimal();
    const Decimal R = G < seuilBas ? W * Decimal::of("0.182") : (seuilHaut - W) * Decimal::of("0.607");
    if (H >= Decimal(169))
        return R;
    // Prorated on the hours worked, never above the full month of 151,67 hours. The product is kept
    // exact (in francs it has more than twelve fraction digits) so that the cent is the exact one.
    const Decimal mois = Decimal::of("151.67");
    return (ExactAmount(R) * std::min(heures, mois)).quotientTruncated(mois);
}

void calculer(const PayslipInput &in, const ComputeState &st, RemiseResult &out) {
    // 1. to 4. The pay as the payslip computation writes it.
    const PayAsEarned pay = payAsEarned(in, st.TauxMajorationHS, out);
    const Decimal &heures = pay.heures, &heuresS = pay.heuresS;
    const Decimal &montant = pay.montant, &montantHS = pay.montantHS, &montantAnc = pay.montantAnc;

    // 5. to 8. Hours, allowances, monthly paid leave, gross pay.
    const Decimal H = heures + heuresS;
    out.LblIndDiv = allowanceText(in.LblIndDiv);
    Decimal conges;
    if (in.ChkCPM)
        conges = cents((montant + montantAnc + montantHS + required(*out.LblIndDiv, QStringLiteral("LblIndDiv")))
                       / Decimal(10));
    out.LblMontantConges = F(conges);
    const Decimal G = cents(montant + montantAnc + montantHS + conges
                            + required(*out.LblIndDiv, QStringLiteral("LblIndDiv")));
    out.LblSalBrut = F(G);

    auto brutNul = [&] {
        out.message = messageBrutNul();
        out.mnuRBS = false;
        out.Remise = Decimal();
    };

    // 9. Nothing to reduce on a nil gross pay.
    if (in.TxtHeure.trimmed() == QLatin1String("0") && G.isZero())
        return brutNul();

    // 10. The reference date is the 15th of the payslip's month.
    const auto date = parseFrenchDate(QStringLiteral("15/") + Change_Mois(in.MoisBulletin) + QLatin1Char('/')
                                      + in.AnneeBulletin);
    if (!date)
        throw StepFailure{StepFailure::Kind::BadDate, QStringLiteral("MoisBulletin"), QString(),
                          in.MoisBulletin + QLatin1Char(' ') + in.AnneeBulletin};

    // 11. to 13.
    const Decimal W = montant + montantAnc + montantHS + conges;
    if (*date < QDate(2003, 7, 1)) {
        out.Remise = remiseAvantJuillet2003(G, W, heures, H, estBulletinEnFrancs(in.AnneeBulletin));
        return;
    }
    if (G.isZero())
        return brutNul();
    const Periode &p = periodeDu(*date);
    const Decimal remise = (Decimal::of(p.k) * st.SmicHoraire * H - G) * Decimal::of(p.T) / Decimal::of(p.D);
    out.Remise = remise.isNegative() ? Decimal() : remise;
}

} // namespace

QString messageBrutNul() {
    return QStringLiteral("Calcul de la remise sur la cotisation patronale pour les bas salaires impossible, "
                          "le salaire brut est nul !");
}

RemiseResult Calcul_Remise(const PayslipInput &in, const ComputeState &state) {
    RemiseResult out;
    runSteps(out, kPrefixe, [&] { calculer(in, state, out); });
    if (out.ok())
        out.LblRemise = F(out.Remise);
    return out;
}

} // namespace tv::compute
