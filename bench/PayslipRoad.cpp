// Times the payslip road on generated bases of 1,200 and 20,000 payslips: the refill of the payslip
// list, the display of one payslip with its year-to-date total (the real computation), and the save
// of a new payslip (the new-payslip command with its dialogs answered, then the save).
//
// Run by hand: build-test/bench/bench_PayslipRoad [payslips ...]
#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/road/FrmChoix.h"
#include "tavelin/main/road/FrmNouveau.h"
#include "tavelin/main/road/NewPayslipRules.h"
#include "tavelin/main/road/SavePayslip.h"

#include "common/Months.h"
#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Services.h"
#include "platform/XpButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cstdio>

using namespace tv::tavelin;

namespace {

// Every box answered at once: the year of the new payslip, Yes/OK to the rest.
struct AutoServices : tv::platform::MessageService, tv::platform::InputService, tv::platform::ClockService {
    // The first 80 characters of each box are logged to stderr; a Yes/No box gets Yes and every
    // other box gets Ok.
    tv::platform::Answer show(QWidget *, const tv::platform::MessageRequest &r) override
    {
        std::fprintf(stderr, "  (box: %s)\n", qPrintable(r.text.left(80)));
        return r.buttons == tv::platform::Buttons::YesNo ? tv::platform::Answer::Yes : tv::platform::Answer::Ok;
    }
    // The input box never cancels and always returns `year`, whatever it asks.
    std::optional<QString> askOrCancel(QWidget *, const QString &, const QString &, const QString &) override
    {
        return year;
    }
    // Today is a fixed day, so every run sees the same date; pause returns at once, and timer
    // intervals are passed through unchanged.
    QDate today() override { return QDate(2024, 3, 15); }
    void pause(int) override {}
    int timerInterval(int ms) override { return ms; }
    QString year = QStringLiteral("2999"); // after every generated year: the new payslip sorts last
};

// Payslips of 10 employees, month after month from January 2002, with the built-in rates.
void generate(const QString &path, int count)
{
    // The base holds 10 employees, NOM0 to NOM9, whose names match the Nom of the generated
    // payslips.
    tv::platform::createEmptyBase(path);
    tv::platform::Database db(path);
    SQLite::Transaction tx(db.sqlite());
    SQLite::Statement employee(db.sqlite(), "INSERT INTO \"Salarié\" VALUES (?, ?, 'Adresse', '1 23', '120', "
                                            "'Ménage', '', '01/01/1985')");
    for (int e = 0; e < 10; ++e) {
        employee.bind(1, QStringLiteral("NOM%1").arg(e).toStdString());
        employee.bind(2, "Prenom");
        employee.exec();
        employee.reset();
    }
    QStringList columns;
    for (int i = 0; i < tv::bulletin::Index; ++i)
        columns << QStringLiteral("?");
    // One placeholder for each field before tv::bulletin::Index, then a literal NULL for the last
    // column.
    SQLite::Statement payslip(db.sqlite(),
                              QStringLiteral("INSERT INTO \"Bulletin\" VALUES (%1, NULL)").arg(columns.join(',')).toStdString());
    const tv::tavelin::road::BuiltInRates &rates = tv::tavelin::road::builtInRates();
    auto number = [](const QString &text) { return QString(text).replace(',', '.').toDouble(); };
    for (int n = 0; n < count; ++n) {
        namespace b = tv::bulletin;
        // Ten payslips per month and 120 per year: for n = 125, employee 5, month 0 (January) and
        // year 2003.
        const int employeeNo = n % 10;
        const int month = (n / 10) % 12;
        const int year = 2002 + n / 120;
        // Every parameter is first bound to NULL, so no value from the previous payslip remains on
        // the reused statement; only the fields below get values.
        for (int i = 1; i <= tv::bulletin::Index; ++i)
            payslip.bind(i); // Null
        // Field indices count from 0 while SQLite parameters count from 1, hence each + 1.
        payslip.bind(b::Nom + 1, QStringLiteral("NOM%1").arg(employeeNo).toStdString());
        payslip.bind(b::Prenom + 1, "Prenom");
        payslip.bind(b::Annee + 1, std::to_string(year));
        payslip.bind(b::Mois + 1, tv::monthName(month + 1).toStdString());
        payslip.bind(b::Heure + 1, 100.0);
        payslip.bind(b::PrixHeure + 1, 10.0);
        payslip.bind(b::Anciennete + 1, 3.0);
        payslip.bind(b::HeureS + 1, 0.0);
        payslip.bind(b::TauxRDS + 1, number(rates.rds));
        payslip.bind(b::TauxCSG + 1, number(rates.csg));
        payslip.bind(b::TauxCSGd + 1, number(rates.csgd));
        // Each of the 14 contribution lines gets an employer rate and an employee rate from the
        // built-in rates.
        for (int i = 0; i < 14; ++i) {
            payslip.bind(b::tauxP(i) + 1, number(rates.employer[std::size_t(i)]));
            payslip.bind(b::tauxS(i) + 1, number(rates.employee[std::size_t(i)]));
        }
        payslip.bind(b::Conges + 1, 0);
        payslip.bind(b::CongesMensuels + 1, 0);
        payslip.bind(b::PourcentHS + 1, 25.0);
        payslip.bind(b::BaseCSG + 1, 97.0);
        payslip.bind(b::PrelBase + 1, 100.0);
        payslip.bind(b::Smic + 1, 8.7);
        payslip.bind(b::Indemnites + 1, "0,00");
        payslip.bind(b::IndemnitesDiv + 1, "0,00");
        payslip.exec();
        payslip.reset();
    }
    tx.commit();
}

// The vector is taken by copy and sorted, and the middle element is returned (the upper one of two
// for an even size); the list must not be empty.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

void run(int count)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavelin.mdb"));
    generate(path, count);

    TavelinState state;
    // The payslip computation is installed in the state before the window is built on it.
    installerCalculBulletin(state);
    FrmTavelin frm(state);
    frm.Data1->setDatabaseName(path);
    frm.Data2->setDatabaseName(path);
    frm.CmdEnrBul->setEnabled(false);
    frm.CmdEnrMod->setEnabled(false);
    // The employee count is replaced by a constant 10, matching the employees generated.
    state.employeeCount = [](FrmTavelin &) { return 10; };

    QElapsedTimer t;
    QList<double> refill, display;
    for (int i = 0; i < 5; ++i) {
        // IndexBulletin is reset before each refill, so each of the 5 timings starts from the same
        // state.
        state.IndexBulletin = -1;
        t.start();
        Remplit_Liste(frm, state); // selects and shows the last payslip too
        refill << t.nsecsElapsed() / 1e6;
    }
    // The display alone of the last payslip (its year counts 12 payslips of its employee).
    for (int i = 0; i < 20; ++i) {
        t.start();
        // The click handler is called directly on the current selection, which the refill left on
        // the last payslip.
        LstDate_Click(frm, state);
        display << t.nsecsElapsed() / 1e6;
    }

    // A new payslip of the same employee (the dialogs answered by a timer), then its save.
    QTimer driver;
    // A 1 ms timer keeps polling the active modal window. On FrmChoix it clicks the choice button;
    // on FrmNouveau it waits until the year label is visible, then clicks CmdExit. The timer can
    // fire while a modal dialog runs its own event loop.
    driver.setInterval(1);
    QObject::connect(&driver, &QTimer::timeout, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *choix = qobject_cast<FrmChoix *>(modal))
            choix->cmdChoix->click();
        else if (auto *nouveau = qobject_cast<FrmNouveau *>(modal); nouveau && nouveau->LblAnnee->isVisible())
            nouveau->CmdExit->click();
    });
    driver.start();
    t.start();
    // click() returns only after the dialogs are closed, so `road` includes the time until the
    // timer answers them.
    frm.CmdNouveau->click();
    const double road = t.nsecsElapsed() / 1e6;
    // Price and hours are filled in before the save, so the new payslip is saved with these
    // values.
    frm.TxtPrix->setText(QStringLiteral("10"));
    frm.TxtHeure->setText(QStringLiteral("100"));
    t.start();
    CmdEnrBul_Click(frm, state);
    const double save = t.nsecsElapsed() / 1e6;

    // The last figure is the list's line count after the save, which shows whether the new payslip
    // was added.
    std::printf("%6d payslips: list refill %8.1f ms (median of 5, display included), display with year-to-date "
                "%6.1f ms (median of 20), new payslip %6.1f ms (dialogs answered), save %7.1f ms (refill, "
                "display and notice included); list now %d lines\n",
                count, median(refill), median(display), road, save, frm.LstDate->count());
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the environment already chooses one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // `answers` lives until main returns, since the installed services point to it for every run.
    AutoServices answers;
    tv::platform::Services services;
    services.messages = &answers;
    services.input = &answers;
    services.clock = &answers;
    services.programTitle = QStringLiteral("Tavelin");
    tv::platform::setServices(services);

    QList<int> counts;
    // Each argument is read with toInt, so an invalid one gives a run on an empty base; with no
    // arguments, the sizes 1,200 and 20,000 are used.
    for (int i = 1; i < argc; ++i)
        counts << QString::fromLocal8Bit(argv[i]).toInt();
    if (counts.isEmpty())
        counts = {1200, 20000};
    for (int count : counts)
        run(count);
    return 0;
}
