// Time of an update of a 20,000-payslip data base, for each older layout and for a base already of
// the current layout: bench_MivraneMigration [payslips]
//
// Each case makes its own data folder in a temporary folder: CheminData.cfg, the update marker and a
// Tavelin.mdb of the layout, then times the preparation (copies and backup) and the run (migration
// of every record in one transaction, count check, replacement).
#include "common/CheminData.h"
#include "common/Tables.h"
#include "mivrane/MigrationRun.h"
#include "mivrane/PayslipRules.h"
#include "mivrane/UpdateFiles.h"
#include "mivrane/UpdatePreparation.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>

namespace {

// Migration host that never waits on a person: the base-CSG question is always answered "97", a
// refusal is ignored, each progress text only bumps `texts`, and no events are processed between
// steps.
class SilentHost : public tv::mivrane::MigrationHost {
public:
    int texts = 0;
    QString askBaseCSG() override { return QStringLiteral("97"); }
    void refuseBaseCSG(const QString &) override {}
    void progress(const QString &) override { ++texts; }
    void yieldEvents() override {}
};

// Takes the first n field names of the current payslip layout in ordinal order, so
// currentNames(79) gives the fields at ordinals 0 to 78.
QStringList currentNames(int n) {
    QStringList names;
    for (int k = 0; k < n; ++k) names << tv::bulletinLayout().fieldName(k);
    return names;
}

// A main base whose Bulletin has the given fields, filled with `count` payslips.
void makeBase(const QString &path, const QStringList &names, int count, bool current) {
    // A current base gets its tables from createEmptyBase and none are created below; an older
    // base gets a Bulletin with only the given names, plus minimal Employeur and Salarié tables.
    if (current) tv::platform::createEmptyBase(path);
    // OPEN_CREATE is needed for the older layouts, whose file does not exist yet at this point.
    SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    if (!current) {
        QStringList columns;
        for (const QString &name : names) {
            // Each column takes its declared type from the current layout's field of the same
            // name, so every name passed in must be a name that layout knows.
            const int ordinal = tv::bulletinLayout().ordinalOf(name);
            columns << tv::quoteIdentifier(name) + QLatin1Char(' ') + tv::declaredType(tv::bulletinLayout().fieldType(ordinal));
        }
        db.exec("CREATE TABLE \"Bulletin\" (" + columns.join(", ").toStdString() + ")");
        db.exec("CREATE TABLE \"Employeur\" (\"NomAdresse\" TEXT, \"NumeroSiret\" TEXT, \"NumeroUrssaf\" TEXT, \"NumeroApe\" TEXT)");
        db.exec("CREATE TABLE \"Salarié\" (\"Nom\" TEXT, \"Prenom\" TEXT, \"Adresse\" TEXT, \"Matricule\" TEXT, "
                "\"Coefficient\" TEXT, \"Secteur\" TEXT, \"Notes\" TEXT, \"DateDebut\" TEXT)");
    }
    // All `count` payslips and the other rows are committed together, so the inserts are not each
    // written to disk as their own commit.
    SQLite::Transaction transaction(db);
    QStringList quoted;
    for (const QString &name : names) quoted << tv::quoteIdentifier(name);
    // One "?" per name in the same order, so parameter k + 1 matches names[k]; three names give
    // "VALUES (?, ?, ?)".
    SQLite::Statement insert(db, "INSERT INTO \"Bulletin\" (" + quoted.join(", ").toStdString() + ") VALUES (" +
                                     QStringList(names.size(), QStringLiteral("?")).join(", ").toStdString() + ")");
    const QStringList months = {"JANVIER", "FEVRIER", "MARS", "AVRIL", "MAI", "JUIN", "JUILLET", "AOUT", "SEPTEMBRE",
                                "OCTOBRE", "NOVEMBRE", "DECEMBRE"};
    // Nom cycles over 40 employees, matching the 40 Salarié rows. Annee is 1995 + (i / 12) % 15,
    // so i = 25 gives 1997 and the years stay within 1995 to 2009. HeuresCP is "M" on every
    // seventh payslip, Smic and BaseCSG are bound NULL, and other numbers depend on the column
    // position, not on the payslip.
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < names.size(); ++k) {
            const QString &name = names[k];
            const tv::FieldType type = tv::bulletinLayout().fieldType(tv::bulletinLayout().ordinalOf(name));
            if (name == "Nom") insert.bind(k + 1, "SALARIE" + std::to_string(i % 40));
            else if (name == "Annee") insert.bind(k + 1, std::to_string(1995 + (i / 12) % 15));
            else if (name == "Mois") insert.bind(k + 1, months[i % 12].toStdString());
            else if (name == "Indemnites" || name == "IndemnitesDiv") insert.bind(k + 1, "12.50");
            else if (name.startsWith("Libelle")) insert.bind(k + 1, "%00000Ligne " + name.toStdString());
            else if (name == "HeuresCP") insert.bind(k + 1, i % 7 == 0 ? "M" : "");
            else if (name == "Smic" || name == "BaseCSG") insert.bind(k + 1);
            else if (type == tv::FieldType::Boolean) insert.bind(k + 1, i % 2);
            else if (type == tv::FieldType::Number) insert.bind(k + 1, 1.25 * (k + 1));
            else insert.bind(k + 1, "texte " + std::to_string(k));
        }
        // reset() after exec() lets the same statement be rebound for the next payslip.
        insert.exec();
        insert.reset();
    }
    // The Salarié names SALARIE0 to SALARIE39 are the same as the Nom values given to the
    // payslips.
    db.exec("INSERT INTO \"Employeur\" VALUES ('EMPLOYEUR  -  adresse', '1', '2', '3')");
    for (int i = 0; i < 40; ++i)
        db.exec("INSERT INTO \"Salarié\" (\"Nom\", \"Prenom\") VALUES ('SALARIE" + std::to_string(i) + "', 'Prénom')");
    transaction.commit();
}

void runCase(const char *what, const QStringList &names, int count, bool current) {
    // The temporary folder and everything in it are deleted when runCase returns, so each case
    // starts from nothing.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("Programme"));
    const QString data = dir.filePath(QStringLiteral("DataTavelin"));
    QDir().mkpath(program);
    QDir().mkpath(data);
    // The data folder is reached only through the program folder's CheminData.cfg, because
    // prepareUpdate is given the program folder alone.
    tv::writeCheminData(program, data);
    tv::platform::createEmptyBase(QDir(data).filePath(tv::mivrane::kMarker));
    makeBase(QDir(data).filePath(tv::mivrane::kMainBase), names, count, current);

    // The clock starts after the base is built, so generating the base is not timed; `prepared`
    // covers prepareUpdate, and total − prepared covers the migration run.
    QElapsedTimer clock;
    clock.start();
    const tv::mivrane::UpdatePlan plan = tv::mivrane::prepareUpdate(program);
    const qint64 prepared = clock.elapsed();
    SilentHost host;
    const tv::mivrane::RunResult result = tv::mivrane::runMigration(plan, host);
    const qint64 total = clock.elapsed();
    // The payslip count is read back from the main base after the run, so it reflects the replaced
    // file.
    const auto counts = tv::mivrane::countRecords(QDir(data).filePath(tv::mivrane::kMainBase));
    // "complete" is printed only when the outcome is Completed and no record is listed as not
    // migrated; any other result prints "FAILED".
    std::printf("%-34s %6d payslips: preparation %5lld ms, migration %5lld ms, total %5lld ms (%s, %lld payslips after)\n",
                what, count, static_cast<long long>(prepared), static_cast<long long>(total - prepared),
                static_cast<long long>(total),
                result.outcome == tv::mivrane::RunResult::Outcome::Completed && result.notMigrated.isEmpty() ? "complete"
                                                                                                          : "FAILED",
                static_cast<long long>(counts.payslips));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // A non-numeric argument makes atoi return 0, which runs every case on bases with no payslips.
    const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
    // The 38-field case uses the first 38 names of the oldest layout, and the last case passes
    // current = true, so its tables come from createEmptyBase.
    runCase("oldest layout (66 fields)", tv::mivrane::oldestLayoutNames(), count, false);
    runCase("oldest layout (38 fields)", tv::mivrane::oldestLayoutNames().mid(0, 38), count, false);
    runCase("newer layout (79 fields)", currentNames(79), count, false);
    runCase("current layout (copied unchanged)", currentNames(79), count, true);
    return 0;
}
