// The taxable pay of the year up to the shown month: every payslip of the employee in that year
// whose month is not after the shown one, whatever its paid-leave flag, each computed with its own
// fields and options, added up to the cent as each payslip shows it.

#include "tavelin/compute/Bulletin.h"
#include "tavelin/compute/ComputeSteps.h"

#include "common/Months.h"

#include <stdexcept>

namespace tv::compute {

CumulResult Cumul_Imposable(const QList<PayslipInput> &payslipsOfYear, const QString &MoisBulletin,
                            const QString &AnneeBulletin, ComputeState &state) {
    CumulResult result;
    const int moisAffiche = monthNumber(MoisBulletin);
    state.NetImposable = Decimal();
    Decimal total;
    auto arret = [&](int i, const QString &error, const QString &control) {
        result.error = error;
        result.errorControl = control;
        result.failedPayslip = i;
        result.CumulImposable = total;
        return result;
    };
    for (int i = 0; i < payslipsOfYear.size(); ++i) {
        const PayslipInput &bulletin = payslipsOfYear[i];
        if (monthNumber(bulletin.Mois) > moisAffiche)
            continue;
        const PayslipResult calcul = calculBulletinSelonAnnee(AnneeBulletin, bulletin, state);
        if (!calcul.ok())
            return arret(i, calcul.error, calcul.errorControl);
        try {
            total += steps::cents(state.NetImposable);
        } catch (const std::exception &) {
            return arret(i, QStringLiteral("Calcul du cumul imposable impossible : dépassement de capacité."), {});
        }
    }
    result.CumulImposable = total;
    state.CumulImposable = total;
    return result;
}

} // namespace tv::compute
