#pragma once
// An archive whose year is still in the live data base: archiving writes Archive_<year>.bds, then
// removes the year from the base; a run cut short between the two leaves the year in both files.
// Settling compares the payslips of that year in the two files: when they are the same the removal
// is finished; otherwise nothing is changed and the user is told which file holds what. An archive
// that cannot be read beside a base that still holds its year is told too: its name keeps the year
// from being archived.
//
// Done at start for every Archive_<yyyy>.bds of the data folder, and by "Archiver une année" before
// it refuses a year whose archive exists. No window here: each outcome carries its French message.

#include "tavelin/main/archives/ArchiveFiles.h"

#include <QList>
#include <QString>

#include <optional>

namespace SQLite {
class Database;
}

namespace tv::tavelin::archives {

struct ArchiveSettling {
    enum class Outcome {
        Nothing,    // the base holds no payslip of the year (or a file is not a base of this layout)
        Finished,   // the same payslips in both: the year has now left the base
        SavedSince, // none of the archive's payslips is in the base: payslips of the year saved since
        Differ,     // the two files hold different payslips of the year: nothing changed
        Failed,     // a file could not be read or the base written: nothing changed
        Unreadable, // the archive is no sound base of this layout (damaged, truncated, another format):
                    // nothing changed, and the year cannot be archived while the file is there
    };
    Outcome outcome = Outcome::Nothing;
    QString year;
    QString message; // French; empty for Nothing
};

// The year of an archive named by the archive command, "Archive_" + four digits + ".bds"; "" for
// any other name (an archive renamed by the user is left alone).
QString yearOfArchiveName(const QString &fileName);

// Settles the archive of `year` in the data folder against the live base (see above). The removal
// is one transaction of the base, checked against the count compared; the observer is passed
// Step::YearDeleted before it commits.
ArchiveSettling settleArchive(const QString &dataFolder, const QString &year, const StepObserver &observer = {});

// After an archiving that failed once its archive was in place, before the archive is removed: nullopt
// when every payslip of the archive of `year` is in the live base (matched by its Index, changed since
// or not), so that the archive may go; otherwise the French account of what each file holds, the
// archive then to be kept (a comparison that cannot be made keeps it too, and says why).
std::optional<QString> payslipsOnlyInArchive(const QString &dataFolder, const QString &year);

// Whether the payslips of `year` in the base `db` are exactly those of the archive attached to it as
// "archive", row for row: the archiving removes the year from the base only then, in the transaction
// that removes it, so that no payslip changed meanwhile by another program leaves the base.
bool sameYearInBoth(SQLite::Database &db, const QString &year);

// At start, once the live base is in place and the start found it of the current layout (it is not
// examined again): every archive named by the archive command is settled, the base's years read once;
// nothing while another program's work is still under way after `waitMs` (its archive is no archiving
// cut short). Returns what is to be told: the outcomes Finished, Differ, Failed and Unreadable (payslips saved in
// the base since the archive was made are the user's own doing and told only by the archive command).
QList<ArchiveSettling> settleArchivesAtStart(const QString &dataFolder, int waitMs = tv::platform::kWorkWaitMs);

} // namespace tv::tavelin::archives
