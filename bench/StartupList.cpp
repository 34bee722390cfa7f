// Start-up of the main window, refill of the payslip list and display of a payslip on generated
// bases of 49, 1,200 and 20,000 payslips.
//
// Run by hand:  QT_QPA_PLATFORM=offscreen build-test/bench/bench_StartupList
// Each base size runs in a process of its own (the program starts itself with the size as argument),
// so that the memory figure is the growth of that process alone. Times are medians of 5 runs.
//
//   start-up   the main window's load beyond the splash (options, data bases, list, the last payslip
//              shown) and its first paint;
//   refill     the whole list again ("Tous" > "Tous" without its count box), the last payslip shown;
//   selection  a payslip of December picked in the list: shown with its year to date;
//   memory     the process's resident memory after the load, less that of the same load on a base of
//              one payslip, divided by the number of payslips beyond it; "heap" the same for the memory
//              the program holds (without the freed blocks the allocator keeps); and the growth alone
//              from 1,200 to 20,000 payslips.

#include "platform/Database.h"
#include "platform/Services.h"
#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipList.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"

#include "common/Months.h"
#include "common/Tables.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 5;

// Heap in use by this process in KB (what the program holds, without the freed blocks the allocator keeps).
long heapInUseKb()
{
    return long(mallinfo2().uordblks / 1024);
}

// Resident memory of this process in KB.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A base of `count` payslips: employees of ten payslips a year or more, each with a full set of rates,
// over consecutive years; some with leave, some before 2002.
void generateBase(const QString &path, int count)
{
    tv::platform::createEmptyBase(path);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Transaction tx(db);

    const int employees = std::max(1, count / 120);
    {
        SQLite::Statement ins(db, "INSERT INTO \"Salarié\" VALUES (?,?,?,?,?,?,?,?)");
        for (int e = 0; e < employees; ++e) {
            ins.bind(1, "NOM" + std::to_string(e));
            ins.bind(2, "Prénom" + std::to_string(e));
            ins.bind(3, "12 rue des Lilas 75000 Paris");
            ins.bind(4, "2 75 03 75 001 002");
            ins.bind(5, "120");
            ins.bind(6, "Ménage");
            ins.bind(7, "");
            ins.bind(8, "01/02/1990");
            ins.exec();
            ins.reset();
        }
    }

    std::string sql = "INSERT INTO \"Bulletin\" (";
    std::string marks;
    for (int i = 0; i < tv::bulletin::Index; ++i) {
        sql += (i ? ",\"" : "\"") + std::string(tv::BulletinFields[std::size_t(i)].name) + "\"";
        marks += i ? ",?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    SQLite::Statement ins(db, sql);
    namespace b = tv::bulletin;
    for (int n = 0; n < count; ++n) {
        const int e = n % employees;
        const int k = n / employees; // the employee's k-th payslip
        const int year = 1995 + k / 12;
        for (int i = 1; i <= b::Index; ++i)
            ins.bind(i); // Null
        ins.bind(b::Nom + 1, "NOM" + std::to_string(e));
        ins.bind(b::Prenom + 1, "Prénom" + std::to_string(e));
        ins.bind(b::AdresseSal + 1, "12 rue des Lilas 75000 Paris");
        ins.bind(b::MatriculeSal + 1, "2 75 03 75 001 002");
        ins.bind(b::Annee + 1, std::to_string(year));
        ins.bind(b::Mois + 1, tv::monthName(k % 12 + 1).toStdString());
        ins.bind(b::Heure + 1, 40 + n % 50);
        ins.bind(b::PrixHeure + 1, year < 2002 ? 55.5 : 9.75);
        ins.bind(b::Anciennete + 1, 3);
        ins.bind(b::Conges + 1, n % 7 == 0 ? 1 : 0);
        ins.bind(b::TauxRDS + 1, 0.5);
        ins.bind(b::TauxCSG + 1, 2.4);
        ins.bind(b::TauxCSGd + 1, 5.1);
        for (int line = 0; line < b::RateLineCount; ++line) {
            ins.bind(b::tauxP(line) + 1, 1.0 + line / 10.0);
            ins.bind(b::tauxS(line) + 1, 0.5 + line / 10.0);
        }
        ins.bind(b::CongesMensuels + 1, n % 11 == 0 ? 1 : 0);
        ins.bind(b::HeureS + 1, n % 3);
        ins.bind(b::PourcentHS + 1, 25);
        ins.bind(b::RemiseBS + 1, 0);
        ins.bind(b::TxFixeP + 1, 0);
        ins.bind(b::TxFixeS + 1, 0);
        ins.bind(b::BaseCSG + 1, 97);
        ins.bind(b::IntegreBaseCSG + 1, 0);
        ins.bind(b::AvecRemiseBS + 1, 0);
        ins.bind(b::Indemnites + 1, "0,00");
        ins.bind(b::IndemnitesDiv + 1, "0,00");
        ins.bind(b::Smic + 1, 8.03);
        ins.bind(b::HeuresCP + 1, "");
        ins.bind(b::PrelBase + 1, 100);
        ins.bind(b::SalaireReel + 1, 1);
        ins.bind(b::BaseForfaitaire + 1, 0);
        ins.bind(b::IndImposables + 1, 0);
        ins.exec();
        ins.reset();
    }
    tx.commit();
}

struct Figures {
    double startMs = 0, refillMs = 0, selectMs = 0;
    long rssAfterLoadKb = 0;
    long heapAfterLoadKb = 0;
    int lines = 0;
};

// One start of the main window on the base of the data folder, as the splash's timer does it.
std::unique_ptr<tv::tavelin::FrmTavelin> startWindow(tv::tavelin::TavelinState &state)
{
    auto frm = std::make_unique<tv::tavelin::FrmTavelin>(state);
    frm->load();
    frm->show();
    QCoreApplication::processEvents();
    return frm;
}

Figures measure(int count)
{
    QTemporaryDir dir;
    const QString programFolder = dir.filePath(QStringLiteral("programme"));
    const QString dataFolder = dir.filePath(QStringLiteral("DataCorbane/DataTavelin"));
    QDir().mkpath(programFolder);
    QDir().mkpath(dataFolder);
    generateBase(QDir(dataFolder).filePath(QStringLiteral("Tavelin.mdb")), count);

    Figures f;
    std::vector<double> starts, refills, selections;
    for (int run = 0; run < kRuns; ++run) {
        tv::tavelin::TavelinState state;
        state.ProgramFolder = programFolder;
        state.CheminData = dataFolder;
        tv::tavelin::installerCalculBulletin(state);

        QElapsedTimer t;
        t.start();
        auto frm = startWindow(state);
        starts.push_back(t.nsecsElapsed() / 1e6);
        if (run == 0) {
            f.rssAfterLoadKb = residentKb();
            f.heapAfterLoadKb = heapInUseKb();
            f.lines = frm->LstDate->count();
        }
        if (count <= 1)
            continue;

        t.restart();
        tv::tavelin::setListSource(state, tv::platform::RecordSource::wholeTable(QStringLiteral("Bulletin")));
        state.IndexBulletin = -1;
        tv::tavelin::Remplit_Liste(*frm, state);
        refills.push_back(t.nsecsElapsed() / 1e6);

        // A December payslip (eleven earlier ones in its year to date) near the middle of the list.
        int row = frm->LstDate->count() / 2;
        while (row < frm->LstDate->count() && !frm->LstDate->item(row)->text().startsWith(QStringLiteral("12/")))
            ++row;
        if (row >= frm->LstDate->count())
            row = 0;
        t.restart();
        frm->LstDate->setCurrentRow(row);
        selections.push_back(t.nsecsElapsed() / 1e6);
        frm->hide();
    }
    f.startMs = median(starts);
    f.refillMs = median(refills);
    f.selectMs = median(selections);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tv::platform::installQtServices(QStringLiteral("Tavelin"));

    const QStringList args = app.arguments();
    if (args.size() > 1) {
        // One base size in this process.
        const int count = args.at(1).toInt();
        const Figures f = measure(count);
        std::printf("%d %.2f %.2f %.2f %ld %d %ld\n", count, f.startMs, f.refillMs, f.selectMs, f.rssAfterLoadKb, f.lines,
                    f.heapAfterLoadKb);
        return 0;
    }

    auto runChild = [&](int count) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::number(count)});
        child.waitForFinished(-1);
        const QStringList v = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        Figures f;
        if (v.size() >= 6) {
            f.startMs = v[1].toDouble();
            f.refillMs = v[2].toDouble();
            f.selectMs = v[3].toDouble();
            f.rssAfterLoadKb = v[4].toLong();
            f.lines = v[5].toInt();
            f.heapAfterLoadKb = v.value(6).toLong();
        }
        return f;
    };

    // An empty base would stop the load on its explanation box: the base line holds one payslip.
    const Figures empty = runChild(1);
    std::printf("Median of %d runs; memory beyond a base of one payslip (%ld KB).\n", kRuns, empty.rssAfterLoadKb);
    std::printf("%10s %12s %12s %14s %16s %14s\n", "payslips", "start-up ms", "refill ms", "selection ms",
                "memory B/payslip", "heap B/payslip");
    Figures previous;
    int previousCount = 0;
    for (int count : {49, 1200, 20000}) {
        const Figures f = runChild(count);
        const double perPayslip = double(f.rssAfterLoadKb - empty.rssAfterLoadKb) * 1024.0 / (count - 1);
        const double heapPerPayslip = double(f.heapAfterLoadKb - empty.heapAfterLoadKb) * 1024.0 / (count - 1);
        std::printf("%10d %12.1f %12.1f %14.1f %16.0f %14.0f%s\n", count, f.startMs, f.refillMs, f.selectMs, perPayslip,
                    heapPerPayslip,
                    f.lines == count ? "" : "  (list incomplete!)");
        if (previousCount > 0 && count == 20000) {
            // The growth alone, without what any base costs once (the engine's page cache, fonts...).
            const double n = count - previousCount;
            std::printf("    growth from %d to %d payslips: %.0f B/payslip resident, %.0f B/payslip of heap\n",
                        previousCount, count, double(f.rssAfterLoadKb - previous.rssAfterLoadKb) * 1024.0 / n,
                        double(f.heapAfterLoadKb - previous.heapAfterLoadKb) * 1024.0 / n);
        }
        previous = f;
        previousCount = count;
    }
    return 0;
}
