#pragma once
// The run over the bases of an update plan, the main base first and then each archive in list order.
//
// For each base: the old base is probed, its layout told as Tavelin's start check tells it (a base of
// a newer version of the program, or no base of this program, is skipped, untouched: the main base of
// a newer version as well, so that the update ends and Tavelin refuses it as at any other start); a
// base of the oldest layout without a CSG base share, holding payslips, has the CSG/RDS question
// asked (again until the answer is a number; Cancel stops the run before anything of that base is
// copied); the base is migrated into its copy in one transaction and
// the copy checked to hold every record; the old base is kept as a backup and the complete copy
// renamed over its name.
//
// The marker "Copie de Tavelin.mdb" is removed only once every base has been passed: a run stopped
// earlier (Cancel, a failure of the main base, a kill) leaves it, so the next start of Tavelin hands
// over again and the update is completed. So does a run that left a base another program wrote while
// it was migrated (a Tavelin started meanwhile): the copy replaces the old base only while the old base
// is as the migration read it.
//
// The answer to the question is kept in the data folder from the start of the update until the marker
// is removed (an empty answer while none was given; the kept answer is removed first, and the marker
// stays when it cannot be, so no later update finds it): the run that takes up a stopped update
// starts with it, as the archives it has still to migrate would have, and asks only what the
// uninterrupted run would have asked. When the kept answer is lost, that run asks the question before
// the first base whose payslips would otherwise stay without a CSG base share.

#include "mivrane/BaseMigration.h"
#include "mivrane/UpdateMessages.h"
#include "mivrane/UpdatePreparation.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tv::mivrane {

// What the run asks of its window.
class MigrationHost : public ProgressSink {
public:
    // The CSG/RDS base question: the answer as typed, "" for Cancel.
    virtual QString askBaseCSG() = 0;
    // An answer that is no number: the user is told so before the question comes again.
    virtual void refuseBaseCSG(const QString &answer) = 0;
    // Lets the window's events run once (between two bases).
    virtual void yieldEvents() = 0;
};

struct RunResult {
    enum class Outcome {
        Completed,      // every base passed; notMigrated lists the bases left as they were
        Cancelled,      // the question was cancelled: the bases not reached are as they were
        MainBaseFailed, // the main base could not be migrated and is as it was; notMigrated[0] says why
    };
    Outcome outcome = Outcome::Completed;
    QList<BaseFailure> notMigrated;
    QString reponseBaseCSG; // the latest answer to the question ("" when none was asked)
    QStringList notReached; // Cancelled: the base whose question was cancelled and those after it
    // Completed: the marker could not be removed (Tavelin would hand over again at every start).
    bool markerLeft = false;
    // Completed: the kept answer to the question could not be removed; the marker is left with it, so
    // the update is taken up again at every start until the file is gone.
    bool answerLeft = false;
    // Completed: an archive another program wrote while it was migrated was left as it is (in
    // notMigrated); the marker and the kept answer stay, so the next start of Tavelin takes the update
    // up again.
    bool takenUpAgain = false;
};

RunResult runMigration(const UpdatePlan &plan, MigrationHost &host);

} // namespace tv::mivrane
