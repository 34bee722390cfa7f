#pragma once
// Payslips to compute in the tests: a plain one of 100 hours at 10,00 and the typical payslip of
// October 2005 worked out by hand in CalculBulletinTest.

#include "tavelin/compute/Bulletin.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace tv::compute::testing {

// The text a computation wrote, or "<non écrit>" for a control it left alone.
inline QString shown(const Written &text) { return text ? *text : QStringLiteral("<non écrit>"); }

inline Decimal dec(const char *text) { return Decimal::of(text); }

// 100 hours at 10,00, nothing else: gross and contribution base 1000,00, no contribution line,
// CSG / RDS on 97 %.
inline PayslipInput simplePayslip(const QString &annee = QStringLiteral("2005"),
                                  const QString &mois = QStringLiteral("OCTOBRE")) {
    PayslipInput in;
    in.PourcentHS = dec("10");
    in.BaseCSG = dec("97");
    in.PrelBase = dec("100");
    in.Smic = dec("8,03");
    in.Annee = in.AnneeBulletin = annee;
    in.Mois = in.MoisBulletin = mois;
    in.TxtHeure = QStringLiteral("100");
    in.TxtPrix = QStringLiteral("10,00");
    in.TxtHeureS = QStringLiteral("0");
    in.TxtAnciennete = QStringLiteral("0");
    in.TxtRDS = QStringLiteral("0,5");
    in.TxtCSG = QStringLiteral("2,4");
    in.TxtCSGD = QStringLiteral("5,1");
    return in;
}

// October 2005: 151,67 h at 10,00, 5 % seniority, 10 overtime hours at +25 %, monthly paid leave,
// 20,00 of exempt allowances (not taxable), the usual lines of a household employee.
inline PayslipInput payslipOctober2005() {
    PayslipInput in = simplePayslip();
    in.PourcentHS = dec("25");
    in.TxtHeure = QStringLiteral("151,67");
    in.TxtHeureS = QStringLiteral("10");
    in.TxtAnciennete = QStringLiteral("5");
    in.ChkCPM = true;
    in.LblInd = QStringLiteral("20");
    const char *employeur[NombreLignes] = {"12,8", "8,3", "", "2,3", "5,4", "0,1", "4,5",
                                           "0,8", "0,15", "4,04", "1,2", "0", "0", "0"};
    const char *salarie[NombreLignes] = {"0,75", "6,55", "0,1", "", "", "", "3",
                                         "0,8", "", "2,44", "0,8", "0", "0", "0"};
    for (int i = 0; i < NombreLignes; ++i) {
        in.TxtP[i] = QString::fromUtf8(employeur[i]);
        in.TxtS[i] = QString::fromUtf8(salarie[i]);
    }
    return in;
}

} // namespace tv::compute::testing
