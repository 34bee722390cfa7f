#pragma once
// The migration of one data base (the main one or an archive) into its copy of the empty base of
// the current layout: payslips, then the employer, then the employees, record by record, in one
// transaction on the copy. The old base is only read.
//
// A base that already has the current layout (an update stopped after it had been migrated, say) is
// copied unchanged, value for value, its payslips' Index included. A base of a newer version of the
// program, or one of no layout of this program, is refused (see probeBase).
//
// The copy is checked before anything replaces the old base: it must hold as many payslips, employer
// records and employees as the old base. Otherwise migrateBase throws, with the reason in French, and
// the caller leaves the old base in place.

#include "mivrane/PayslipRules.h"
#include "platform/DataError.h"

#include <QString>

#include <optional>

namespace tv::mivrane {

// What the migration shows while it copies: the identification of each record before it is copied.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void progress(const QString &text) = 0;
};

// What the run needs to know of an old base before it copies it.
struct BaseProbe {
    int bulletinFieldCount = 0; // fields of its Bulletin table
    qint64 payslipCount = 0;
    bool currentLayout = false; // the three tables already have the current layout
};

// A base that a newer version of the program wrote (fields this version does not know): it is left
// as it is, never migrated, since its copy into this version's layout would lose those fields.
class NewerBase : public tv::platform::DataError {
public:
    using DataError::DataError;
};

// Tells the base's layout as Tavelin's start check does (platform/BaseExamination.h: a write
// interrupted in it is rolled back first), then reads its Bulletin table's field and record counts.
// Only a base of the current layout or of an older one it knows is migrated: throws NewerBase for a
// base of a newer version, DataError with the French reason for anything else (a missing file, a
// file that is not an SQLite data base, a Jet file of the Windows version, a base of other tables or
// without a Bulletin table, a damaged base, a base another program is writing).
BaseProbe probeBase(const QString &path);

// Whether some payslip of the base would be migrated without a CSG base share when no answer to the
// CSG/RDS question is at hand: its share is Null, or not a number, or the layout has no field for it.
// Throws DataError as probeBase does.
bool lacksBaseCSG(const QString &path);

struct BaseCounts {
    qint64 payslips = 0;
    qint64 employers = 0;
    qint64 employees = 0;
    bool operator==(const BaseCounts &) const = default;
};

// Migrates the base at `oldPath` into the empty base at `copyPath` and returns what the copy holds.
// reponseBaseCSG is the run's latest answer to the CSG/RDS question. Throws DataError (the copy not
// empty to start with, a read or write failure, a copy that does not hold every record of the old
// base); the copy is then incomplete and must not replace the old base.
BaseCounts migrateBase(const QString &oldPath, const QString &copyPath, const QString &reponseBaseCSG,
                       ProgressSink &sink);

// The records of the three tables of a base, a missing Employeur or Salarié table counting none.
BaseCounts countRecords(const QString &path);

} // namespace tv::mivrane
