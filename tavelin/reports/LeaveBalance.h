#pragma once
// The paid-leave balance of one employee for a reference year Y (Calcul_Conges): leave acquired from
// 1 June of Y - 1 to 31 May of Y, leave used from 1 June of Y to 31 May of Y + 1, what remains, and
// the leave being acquired from 1 June of Y to 31 May of Y + 1. The figures come from the stored
// payslips alone; none is recomputed.
//
// In hours the acquired leave is a tenth, rounded up, of the hours worked (normal and overtime) of
// the payslips whose leave is not settled monthly; in days it is the annual number of days. Each
// catch-up entry ("35*") of Y or Y + 1 adds a tenth of its amount, rounded up.

#include "tavelin/reports/ReportRecords.h"

#include <QString>

#include <optional>

namespace tv::reports {

struct LeaveFigures {
    // No payslip of the employee lies in the two periods: there is no balance to show.
    bool aucunBulletin = false;
    QString LblHeuresAcquises;
    QString LblHeuresUtilisees;
    QString LblHeuresRestantes;
    QString LblHeuresEnCours;
};

// The balance for `anneeConges` (a year as typed: digits) from `records`, every payslip of the
// employee. nullopt when the balance cannot be computed: the year is no number, a payslip of the
// periods counted has no hours, or a payslip counted holds a leave amount that no report reads (its
// lines, naming the payslip, then go to `cause`). aucunBulletin when none of the payslips lies in
// the periods.
std::optional<LeaveFigures> Calcul_Conges(const QList<Record> &records, const QString &anneeConges, bool enJours,
                                          int joursCongesAnnuels, QString *cause = nullptr);

// The year a balance proposes on `today`: the year before until 31 May, the current year from 1 June.
int anneeCongesParDefaut(const QDate &today);

} // namespace tv::reports
