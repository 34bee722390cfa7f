/*
 * Flattens what a computation wrote into (name, index, text) entries, in the order it wrote them.
 * Each member left nullopt is skipped, so its control keeps its text. PayslipResult and
 * RemiseResult share six pay labels, which addPay lists once for both.
 */
#include "tavelin/compute/PayslipResult.h"

namespace tv::compute {

namespace {

// Index -1 marks a single control; 0 to 13, or 0 to 3 for LblFR, is a position in its control
// array.
void add(QList<WrittenControl> &list, const char *name, const Written &text, int index = -1) {
    if (text)
        list.append({QLatin1String(name), index, *text});
}

// The pay labels that the payslip and the low-wage reduction both write, in the order they write them.
template <typename Result>
void addPay(QList<WrittenControl> &list, const Result &r) {
    add(list, "LblMontant", r.LblMontant);
    add(list, "TxtPrixS", r.TxtPrixS);
    add(list, "LblMontantHS", r.LblMontantHS);
    add(list, "LblMontAnc", r.LblMontAnc);
    add(list, "LblIndDiv", r.LblIndDiv);
    add(list, "LblMontantConges", r.LblMontantConges);
}

} // namespace

QList<WrittenControl> writtenControls(const PayslipResult &r) {
    QList<WrittenControl> list;
    add(list, "LblHS", r.LblHS);
    addPay(list, r);
    add(list, "LblInd", r.LblInd);
    add(list, "LblIndAP", r.LblIndAP);
    add(list, "LblSalBrut", r.LblSalBrut);
    // Rates are interleaved line by line (TxtP(0), TxtS(0), TxtP(1), ...), whereas the amounts
    // below list every LblP before any LblS.
    for (int i = 0; i < NombreLignes; ++i) {
        add(list, "TxtP", r.TxtP[i], i);
        add(list, "TxtS", r.TxtS[i], i);
    }
    add(list, "TxtRetPatF", r.TxtRetPatF);
    add(list, "TxtRetSalF", r.TxtRetSalF);
    add(list, "LblBaseRet", r.LblBaseRet);
    add(list, "TxtRDS", r.TxtRDS);
    add(list, "TxtCSG", r.TxtCSG);
    add(list, "TxtCSGD", r.TxtCSGD);
    for (int i = 0; i < NombreLignes; ++i)
        add(list, "LblP", r.LblP[i], i);
    for (int i = 0; i < NombreLignes; ++i)
        add(list, "LblS", r.LblS[i], i);
    add(list, "LblBaseCSG", r.LblBaseCSG);
    add(list, "LblRDS", r.LblRDS);
    add(list, "LblCSG", r.LblCSG);
    add(list, "LblCSGD", r.LblCSGD);
    add(list, "LblRetP", r.LblRetP);
    add(list, "LblRetS", r.LblRetS);
    add(list, "LblImpF", r.LblImpF);
    add(list, "LblSalNet", r.LblSalNet);
    add(list, "LblSalNetF", r.LblSalNetF);
    for (int i = 0; i < 4; ++i)
        add(list, "LblFR", r.LblFR[i], i);
    return list;
}

QList<WrittenControl> writtenControls(const RemiseResult &r) {
    QList<WrittenControl> list;
    // Only the pay labels and LblSalBrut are listed: LblRemise, the reduction, its message and the
    // mnuRBS mark are left to the caller.
    addPay(list, r);
    add(list, "LblSalBrut", r.LblSalBrut);
    return list;
}

} // namespace tv::compute
