#pragma once
// Payslip records built in memory for the yearly reports, and the fixture year 2005 of DURAND Anne
// whose figures the tests check against amounts worked out by hand.
//
// Every payslip of the year: 10 % overtime surcharge, CSG base 97 %, contribution base 100 %, SMIC
// 8,03, RDS 0,5 %, CSG 2,4 %, deductible CSG 5,1 %, one contribution line (employer 10 %, employee
// 5 %), hourly wage 10,00, 100 hours. A plain one: gross 1000,00, base 1000,00, CSG base 970,00,
// RDS 4,85, CSG 23,28, deductible CSG 49,47, employee line 50,00, employer line 100,00.
//
//   JANVIER    plain
//   FEVRIER    flat base: base 803,00 (100 h at the SMIC); CSG base 778,91: RDS 3,89, CSG 18,69,
//              deductible 39,72; lines 80,30 and 40,15; gross still 1000,00
//   MARS       "salaire réel", 2 points: reduction 20,00, employer 80,00
//   AVRIL      plain
//   AVRIL      0 hour, exempt allowances 50,00 counted as taxable: every amount 0
//   MAI        leave taken "14"
//   JUIN       monthly leave (+10 %), leave mark "M": gross and base 1100,00; CSG base 1067,00: RDS
//              5,34, CSG 25,61, deductible 54,42; lines 110,00 and 55,00
//   JUILLET    catch-up entry "35*" (leave taken flag set)
//   AOUT       old record without low-wage reduction (Null)
//   SEPTEMBRE  low-wage reduction 12,34
//   OCTOBRE    overtime hours left empty; fixed amounts of line 14: employer 5,00, employee 3,00
//   NOVEMBRE   10 overtime hours at 11,00: gross and base 1110,00; CSG base 1076,70: RDS 5,38, CSG
//              25,84, deductible 54,91; lines 111,00 and 55,50
//   DECEMBRE   plain

#include "common/Decimal.h"
#include "common/Tables.h"
#include "platform/FieldValue.h"
#include "tavelin/reports/ReportRecords.h"

#include <QList>
#include <QMap>

namespace tv::test::reports {

using tv::platform::FieldValue;
using tv::reports::Record;
namespace b = tv::bulletin;

inline FieldValue num(const char *text) { return FieldValue(tv::Decimal::of(text)); }
inline FieldValue yes() { return FieldValue::boolean(true); }

// A record of the fixture's rates; `more` overrides fields by ordinal.
inline Record payslipRecord(const QString &annee, const QString &mois, const QMap<int, FieldValue> &more = {}) {
    Record r;
    for (int i = 0; i < b::FieldCount; ++i)
        r.append(FieldValue());
    r[b::Nom] = FieldValue(QStringLiteral("DURAND"));
    r[b::Prenom] = FieldValue(QStringLiteral("Anne"));
    r[b::Annee] = FieldValue(annee);
    r[b::Mois] = FieldValue(mois);
    r[b::Heure] = num("100");
    r[b::PrixHeure] = num("10");
    r[b::Anciennete] = num("0");
    r[b::HeureS] = num("0");
    r[b::Conges] = FieldValue::boolean(false);
    r[b::CongesMensuels] = FieldValue::boolean(false);
    r[b::TauxRDS] = num("0.5");
    r[b::TauxCSG] = num("2.4");
    r[b::TauxCSGd] = num("5.1");
    r[b::TauxP0] = num("10");
    r[b::TauxS0] = num("5");
    r[b::PourcentHS] = num("10");
    r[b::BaseCSG] = num("97");
    r[b::PrelBase] = num("100");
    r[b::Smic] = num("8.03");
    r[b::RemiseBS] = num("0");
    r[b::Indemnites] = FieldValue(QStringLiteral("0,00"));
    r[b::IndemnitesDiv] = FieldValue(QStringLiteral("0,00"));
    for (auto it = more.begin(); it != more.end(); ++it)
        r[it.key()] = it.value();
    return r;
}

inline QList<Record> fixtureYear2005() {
    const QString y = QStringLiteral("2005");
    return {
        payslipRecord(y, QStringLiteral("JANVIER")),
        payslipRecord(y, QStringLiteral("FEVRIER"), {{b::BaseForfaitaire, yes()}}),
        payslipRecord(y, QStringLiteral("MARS"), {{b::SalaireReel, yes()}, {b::Abattement, num("2")}}),
        payslipRecord(y, QStringLiteral("AVRIL")),
        payslipRecord(y, QStringLiteral("AVRIL"),
                      {{b::Heure, num("0")}, {b::Indemnites, FieldValue(QStringLiteral("50,00"))},
                       {b::IndImposables, yes()}}),
        payslipRecord(y, QStringLiteral("MAI"), {{b::Conges, yes()}, {b::HeuresCP, FieldValue(QStringLiteral("14"))}}),
        payslipRecord(y, QStringLiteral("JUIN"),
                      {{b::CongesMensuels, yes()}, {b::Conges, yes()}, {b::HeuresCP, FieldValue(QStringLiteral("M"))}}),
        payslipRecord(y, QStringLiteral("JUILLET"),
                      {{b::Conges, yes()}, {b::HeuresCP, FieldValue(QStringLiteral("35*"))}}),
        payslipRecord(y, QStringLiteral("AOUT"), {{b::RemiseBS, FieldValue()}}),
        payslipRecord(y, QStringLiteral("SEPTEMBRE"), {{b::AvecRemiseBS, yes()}, {b::RemiseBS, num("12.34")}}),
        payslipRecord(y, QStringLiteral("OCTOBRE"),
                      {{b::HeureS, FieldValue()}, {b::TxFixeP, num("5")}, {b::TxFixeS, num("3")}}),
        payslipRecord(y, QStringLiteral("NOVEMBRE"), {{b::HeureS, num("10")}}),
        payslipRecord(y, QStringLiteral("DECEMBRE")),
    };
}

// A franc year, 1999, of MARTIN Paul, with amounts that do not fall on the centime: eight employer
// and five employee lines, CSG base 95 %; overtime, seniority, monthly leave, exempt and other
// allowances, low-wage reductions, the CSG integrations, and a third quarter of allowances alone
// (0 hour) on a contribution base of 40 %.
inline QList<Record> fixtureFrancYear1999() {
    const char *patronaux[8] = {"12.8", "8.2", "1.6", "5.4", "2.22", "4.2", "0.1", "1.5"};
    const char *salariaux[5] = {"0.75", "6.55", "3.12", "2.21", "0.1"};
    auto bulletin = [&](const char *mois, const char *heures, const char *prix,
                        const QMap<int, FieldValue> &more = {}) {
        QMap<int, FieldValue> fields = {
            {b::Heure, num(heures)}, {b::PrixHeure, num(prix)}, {b::BaseCSG, num("95")}, {b::PourcentHS, num("25")}};
        for (int i = 0; i < 8; ++i)
            fields.insert(b::TauxP0 + i, num(patronaux[i]));
        for (int i = 0; i < 5; ++i)
            fields.insert(b::TauxS0 + i, num(salariaux[i]));
        for (auto it = more.begin(); it != more.end(); ++it)
            fields.insert(it.key(), it.value());
        Record r = payslipRecord(QStringLiteral("1999"), QString::fromLatin1(mois), fields);
        r[b::Nom] = FieldValue(QStringLiteral("MARTIN"));
        r[b::Prenom] = FieldValue(QStringLiteral("Paul"));
        return r;
    };
    auto text = [](const char *t) { return FieldValue(QString::fromUtf8(t)); };
    return {
        bulletin("JANVIER", "151.67", "43.27"),
        bulletin("FEVRIER", "86.67", "47.13", {{b::HeureS, num("4.5")}}),
        bulletin("MARS", "65.33", "51.85", {{b::Anciennete, num("3")}}),
        bulletin("AVRIL", "151.67", "43.27", {{b::CongesMensuels, yes()}, {b::HeuresCP, text("M")}}),
        bulletin("MAI", "120.5", "44.44", {{b::Indemnites, text("123,45")}}),
        bulletin("JUIN", "100", "45.67", {{b::AvecRemiseBS, yes()}, {b::RemiseBS, num("312.45")}}),
        bulletin("JUILLET", "0", "45.67", {{b::PrelBase, num("40")}, {b::IndemnitesDiv, text("463,27")}}),
        bulletin("SEPTEMBRE", "0", "45.67",
                 {{b::PrelBase, num("40")}, {b::IndemnitesDiv, text("1234,56")}, {b::IntegreBaseCSG, yes()}}),
        bulletin("OCTOBRE", "151.67", "43.27", {{b::IntegreBaseCSG, yes()}}),
        bulletin("NOVEMBRE", "77.77", "49.99",
                 {{b::HeureS, num("3.25")}, {b::AvecRemiseBS, yes()}, {b::RemiseBS, num("101.01")}}),
        bulletin("DECEMBRE", "151.67", "43.27",
                 {{b::Conges, yes()},
                  {b::HeuresCP, text("24")},
                  {b::IndemnitesDiv, text("250")},
                  {b::Indemnites, text("77,77")}}),
    };
}

} // namespace tv::test::reports
