// Repair and compaction of a data base of 50,000 payslips (and 5,000 more written then deleted, so
// the file has free pages): the time of each step of the maintenance program, then of the rebuild of
// the same base with one damaged page, and of the check of a New.mdb left by a stopped run.
//
//   bench_QuenorRepair [payslips]
#include "common/Tables.h"
#include "platform/Database.h"
#include "quenor/CompactDatabase.h"
#include "quenor/Leftovers.h"
#include "quenor/MaintenanceRun.h"
#include "quenor/QuenorFiles.h"
#include "quenor/RepairDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>

using namespace tv::quenor;

namespace {

// Paths are converted to the file-system encoding before being handed to SQLiteCpp.
std::string native(const QString &path) { return QFile::encodeName(path).toStdString(); }

// A base of the current layout with `count` payslips of every field, then `wasted` more deleted.
void makeBase(const QString &path, int count, int wasted) {
    tv::platform::createEmptyBase(path);
    SQLite::Database db(native(path), SQLite::OPEN_READWRITE);
    SQLite::Transaction transaction(db);
    db.exec("INSERT INTO \"Employeur\" VALUES ('M. DUPONT  -  1 rue des Lilas 75001 PARIS', '12345678900011', "
            "'757000000000', '95.1Z')");
    QStringList marks;
    // One placeholder for each field before tv::bulletin::Index, followed by a literal NULL for
    // the Index column.
    for (int i = 0; i < tv::bulletin::Index; ++i)
        marks.append(QStringLiteral("?"));
    SQLite::Statement add(db, QStringLiteral("INSERT INTO \"Bulletin\" VALUES (%1, NULL)")
                                  .arg(marks.join(QStringLiteral(", ")))
                                  .toStdString());
    static const char *months[] = {"JANVIER", "FEVRIER", "MARS", "AVRIL", "MAI", "JUIN",
                                   "JUILLET", "AOUT", "SEPTEMBRE", "OCTOBRE", "NOVEMBRE", "DECEMBRE"};
    // The base is built with count + wasted payslips. Each field is filled by type: a number is
    // 1.5 + (n + f) % 17, a boolean alternates, and any other field gets a text naming the field
    // and the payslip.
    for (int n = 0; n < count + wasted; ++n) {
        // reset() comes before the binds, so the statement is ready again after the previous
        // exec().
        add.reset();
        for (int f = 0; f < tv::bulletin::Index; ++f) {
            const tv::FieldType type = tv::BulletinFields[f].type;
            if (type == tv::FieldType::Number)
                add.bind(f + 1, 1.5 + (n + f) % 17);
            else if (type == tv::FieldType::Boolean)
                add.bind(f + 1, (n + f) % 2);
            else
                add.bind(f + 1, QStringLiteral("Texte %1 du bulletin %2").arg(f).arg(n).toStdString());
        }
        // Fixed fields overwrite the generic values: 40 employees, Annee 1995 + n / 1800 (n =
        // 3,600 gives 1997), the month in order, and a 120-character comment.
        add.bind(tv::bulletin::Nom + 1, QStringLiteral("SALARIE%1").arg(n % 40).toStdString());
        add.bind(tv::bulletin::Annee + 1, std::to_string(1995 + n / 1800));
        add.bind(tv::bulletin::Mois + 1, months[n % 12]);
        add.bind(tv::bulletin::Commentaire + 1, std::string(120, 'c'));
        add.exec();
    }
    // Every payslip whose Index is above `count` is deleted. If Index numbers the rows from 1 in
    // insertion order, this leaves `count` payslips and frees the pages of the rest.
    SQLite::Statement drop(db, "DELETE FROM \"Bulletin\" WHERE \"Index\" > ?");
    drop.bind(1, count);
    drop.exec();
    transaction.commit();
}

// Returns the elapsed seconds and restarts the timer, so each call measures only the time since
// the previous one.
double seconds(QElapsedTimer &timer) {
    const double s = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    return s;
}

double megabytes(const QString &path) { return double(QFileInfo(path).size()) / (1024.0 * 1024.0); }

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 50000;
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/DataTavelin");
    QDir().mkpath(folder);
    const QString base = QDir(folder).filePath(kMainBase);

    QElapsedTimer timer;
    timer.start();
    // With the default size, 5,000 payslips are written and then deleted.
    makeBase(base, count, count / 10);
    std::printf("Base of %d payslips (%d more deleted): %.1f MB, made in %.2f s\n", count, count / 10,
                megabytes(base), seconds(timer));
    // The untouched copy is used to restore the base before the whole run and again before the
    // damaged-page case.
    const QString pristine = QDir(folder).filePath(QStringLiteral("pristine.db"));
    QFile::copy(base, pristine);
    timer.restart();

    const RepairOutcome repaired = repairDatabase(base);
    std::printf("Repair (exclusive open, integrity check, reindex): %.2f s%s\n", seconds(timer),
                repaired.rebuilt ? " (rebuilt!)" : "");
    // The compaction result replaces the base; the base and kAncienRepare are then removed before
    // the copy is restored.
    compactDatabase(folder, kMainBase, Uncompacted::KeptAsAncienRepare);
    std::printf("Compaction (VACUUM INTO New.mdb, flush, check, renames): %.2f s -> %.1f MB\n", seconds(timer),
                megabytes(base));

    QFile::remove(base);
    QFile::remove(QDir(folder).filePath(kAncienRepare));
    QFile::copy(pristine, base);
    timer.restart();
    MaintenanceRun run(folder, listBases(folder));
    run.runAll();
    std::printf("Whole run of the window's button (one base): %.2f s\n", seconds(timer));

    // The same base with one damaged page of payslips.
    QFile::remove(base);
    QFile::copy(pristine, base);
    {
        // The file is closed at the end of this block, so the zero bytes are on disk before the
        // repair opens the base.
        QFile file(base);
        file.open(QIODevice::ReadWrite);
        // The offset is half the file size rounded down to a multiple of 4,096: for a
        // 10,000,000-byte file, 5,000,000 / 4096 = 1220, so 8 bytes are zeroed at 4,997,120.
        file.seek(file.size() / 2 / 4096 * 4096);
        file.write(QByteArray(8, '\0'));
    }
    timer.restart();
    const RepairOutcome rebuilt = repairDatabase(base);
    // Only the second line of the repair description is printed.
    std::printf("Repair of a base with one damaged page: %.2f s (%s)\n", seconds(timer),
                qPrintable(describeRepair(kMainBase, rebuilt).section(QLatin1Char('\n'), 1, 1)));

    // A New.mdb left by a stopped run: compared with the base before it is removed.
    {
        // VACUUM INTO writes a full copy of the base under the name kNewBase. The read-only
        // connection is closed at the end of the block, before the leftover is checked.
        SQLite::Database db(native(base), SQLite::OPEN_READONLY);
        SQLite::Statement vacuum(db, "VACUUM INTO ?");
        vacuum.bind(1, native(QDir(folder).filePath(kNewBase)));
        vacuum.exec();
    }
    timer.restart();
    settleLeftovers(folder);
    std::printf("Check of a leftover New.mdb against the base: %.2f s\n", seconds(timer));
    return 0;
}
