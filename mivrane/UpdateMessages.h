#pragma once
// The texts the update program shows: its notice, its question, its end and failure messages.

#include <QList>
#include <QString>
#include <QStringList>

namespace tv::mivrane {

// A base that was not migrated, and why (a French sentence or clause).
struct BaseFailure {
    QString base; // file name, without folder
    QString reason;
    bool operator==(const BaseFailure &) const = default;
};

// Why a base of a newer version of the program is not migrated (its line in the list of the bases
// left as they were).
QString newerBaseReason();

// The notice shown before the window: what is about to be updated.
QString noticeMessage(int nbArchives);

// The CSG/RDS base question: prompt, title and proposed answer.
QString baseCSGPrompt();
QString baseCSGTitle();
QString baseCSGProposed();

// An answer to the question that is no number.
QString baseCSGNotANumberMessage(const QString &answer);

// The end message: what was updated and, when some archives could not be, which ones and why.
QString endMessage(int nbArchives, const QList<BaseFailure> &notMigrated);
// The end message of a run that passed every base and left each as it was (a base of a newer
// version, archives that could not be read): that nothing was updated, and why for each base.
QString nothingUpdatedMessage(const QList<BaseFailure> &notMigrated);
// The message of a run stopped by Cancel (or an empty answer) at the question: which bases stayed as
// they were (notReached, the main base first when it is one of them), and that the update is taken up
// at every start of Tavelin until the question is answered; the archives passed over before, if any.
QString abortMessage(const QStringList &notReached, const QList<BaseFailure> &notMigrated = {});
// The message of a run whose bases were all passed but whose marker could not be removed: every start
// of Tavelin would hand over again; the user removes it, then starts Tavelin.
QString markerLeftMessage(const QString &markerPath, const QList<BaseFailure> &notMigrated);
// Every base passed, but the kept answer to the CSG/RDS question could not be removed: the update is
// taken up again at every start until the file is gone.
QString keptAnswerLeftMessage(const QString &answerPath, const QList<BaseFailure> &notMigrated);
// Why a base another program (a Tavelin started meanwhile) wrote while it was migrated is not: it is
// left as it is, with what was saved, and migrated at the next start of Tavelin.
QString changedDuringUpdateReason();
// The end message of a run that left archives another program wrote while they were migrated (their
// reasons in notMigrated, with those of the archives passed over for other reasons): the update is not
// finished, and is taken up again at the next start of Tavelin, once that program is closed.
QString unfinishedUpdateMessage(const QList<BaseFailure> &notMigrated);
// The message of a main base that could not be migrated: it is left as it was.
QString mainBaseFailureMessage(const BaseFailure &failure);
// A failure of the preparation, before anything is migrated.
QString preparationFailureMessage(const QString &reason);
// CheminData.cfg missing or without a data folder.
QString cheminDataMissingMessage();
// The data folder named by CheminData.cfg does not exist.
QString dataFolderMissingMessage(const QString &cheminData);
// A base to migrate that another program (a Tavelin still running) has open.
QString baseOpenElsewhereMessage(const QString &path);
// Another program's work on the data folder still under way (`refusal`, from the work lock).
QString anotherWorkMessage(const QString &refusal);
// The update marker is not the empty base of this version.
QString markerNotEmptyMessage();
// Tavelin could not be started at the end.
QString tavelinNotStartedMessage(const QString &path);

} // namespace tv::mivrane
