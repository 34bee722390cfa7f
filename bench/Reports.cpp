// Times the yearly reports on generated bases: the URSSAF summary and the annual summary of one
// year of 12 payslips, on a base of that one year and on a base of 5 employees over 20 years
// (1,200 payslips), reading the year from the base each time as the commands do.
//
//     build-test/bench/bench_Reports

#include "common/Decimal.h"
#include "common/Months.h"
#include "common/Tables.h"
#include "platform/Database.h"
#include "platform/DataControl.h"
#include "platform/Recordset.h"
#include "platform/Selections.h"
#include "tavelin/reports/AnnualSummary.h"
#include "tavelin/reports/LeaveBalance.h"
#include "tavelin/reports/ReportRecords.h"
#include "tavelin/reports/UrssafSummary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using tv::platform::FieldValue;

// A base of `employees` employees with 12 payslips a year from `firstYear` on, for `years` years.
void fillBase(const QString &path, int employees, int years, int firstYear) {
    // The other columns are left to the defaults of the empty base.
    tv::platform::createEmptyBase(path);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Transaction t(db);
    // Most values are literals in the SQL; the six parameters are Nom, Prenom, Annee, Mois, Conges
    // and HeuresCP.
    SQLite::Statement ins(db, "INSERT INTO \"Bulletin\" (\"Nom\",\"Prenom\",\"Annee\",\"Mois\",\"Heure\",\"PrixHeure\","
                              "\"Anciennete\",\"HeureS\",\"TauxRDS\",\"TauxCSG\",\"TauxCSGd\",\"TauxP0\",\"TauxP1\","
                              "\"TauxS0\",\"TauxS1\",\"PourcentHS\",\"BaseCSG\",\"PrelBase\",\"Smic\",\"RemiseBS\","
                              "\"Indemnites\",\"IndemnitesDiv\",\"Conges\",\"CongesMensuels\",\"HeuresCP\") VALUES "
                              "(?,?,?,?,120,10.5,2,4,0.5,2.4,5.1,12.8,8.3,0.75,6.55,25,97,100,8.03,0,'0,00','0,00',"
                              "?,0,?)");
    // Builds employees × years × 12 payslips: 1 × 1 × 12 = 12 for the small base and 5 × 20 × 12 =
    // 1,200 for the big one.
    for (int e = 0; e < employees; ++e)
        for (int y = 0; y < years; ++y)
            for (int m = 1; m <= 12; ++m) {
                ins.bind(1, ("NOM" + std::to_string(e)).c_str());
                ins.bind(2, "Prenom");
                ins.bind(3, std::to_string(firstYear + y));
                ins.bind(4, tv::monthName(m).toStdString());
                // Only August has leave: Conges is 1 and HeuresCP is "7,5". Every other month gets
                // 0 and NULL.
                ins.bind(5, m == 8 ? 1 : 0);
                if (m == 8)
                    ins.bind(6, "7,5");
                else
                    ins.bind(6);
                ins.exec();
                ins.reset();
            }
    t.commit();
}

// Median of `runs` timings of f, in milliseconds.
template <typename F>
double medianMs(int runs, F f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // With 21 runs, index 10 of the sorted timings is the exact median.
    return ms[ms.size() / 2];
}

void measure(const char *what, const QString &path) {
    // Both bases contain the year 2010 for NOM0: the small base has only that year, and the big
    // one covers 2000 to 2019.
    const auto year = tv::platform::selections::payslipsOfYearForEmployee(QStringLiteral("2010"),
                                                                          QStringLiteral("NOM0"), QStringLiteral("Prenom"));
    const double urssaf = medianMs(21, [&] {
        tv::compute::ComputeState st;
        // A fresh ComputeState and a fresh read of the records on each run, so reading the base is
        // timed along with the computation.
        const auto f = tv::reports::Calcul_Urssaf(tv::reports::readRecords(path, year), st);
        // An error is printed, but its run is still counted among the timings.
        if (!f.error.isEmpty())
            std::printf("error: %s\n", qPrintable(f.error));
    });
    const double bilan = medianMs(21, [&] {
        tv::compute::ComputeState st;
        const auto r = tv::reports::Calcul_Bilan(tv::reports::readRecords(path, year), st);
        if (!r.ok())
            std::printf("error: %s\n", qPrintable(r.error));
    });
    // Paid leave reads all of NOM0's payslips, not only those of 2010, and that year is passed to
    // the computation separately.
    const double conges = medianMs(21, [&] {
        const auto records = tv::reports::readRecords(
            path, tv::platform::selections::payslipsOfEmployee(QStringLiteral("NOM0"), QStringLiteral("Prenom")));
        (void)tv::reports::Calcul_Conges(records, QStringLiteral("2010"), false, 30);
    });
    std::printf("%-36s URSSAF %6.2f ms   annual summary %6.2f ms   paid leave %6.2f ms\n", what, urssaf, bilan, conges);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("Un an.mdb"));
    const QString big = dir.filePath(QStringLiteral("Vingt ans.mdb"));
    // The small base is 1 employee over 1 year from 2010 (12 payslips); the big one is 5 employees
    // over 20 years from 2000.
    fillBase(small, 1, 1, 2010);
    fillBase(big, 5, 20, 2000);
    std::printf("Median of 21 runs, the year's payslips read from the base each time:\n");
    measure("one year of 12 payslips", small);
    measure("5 employees over 20 years (1,200)", big);
    return 0;
}
