/*
 * Carries out the file work on the data folder: archiving a year, making the consultation copy of
 * an archive, returning to the live base, settling the folder at start, copying the base to
 * another folder, and restoring. The operations that change the data folder first take its work
 * lock through WorkUnderWay, and refuse with a message when another work holds it. New files are
 * built through BaseCopy: copyFrom writes a partial file and commit puts it under the target's
 * name. Thrown StepFailure and std::exception values are caught in each operation, and a local
 * lambda turns them into a French Failure. The observer is told each Step once it is reached.
 */
#include "tavelin/main/archives/ArchiveFiles.h"

#include "platform/BaseExamination.h"
#include "platform/BaseFiles.h"
#include "platform/BaseOpening.h"
#include "platform/BaseStamp.h"
#include "platform/ConsultationCopy.h"
#include "platform/DataFolderWork.h"
#include "platform/DataError.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/MessageText.h"
#include "platform/PathText.h"
#include "tavelin/main/archives/ArchiveSettling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>

#include <exception>

namespace tv::tavelin::archives {

namespace {

using tv::platform::BaseCopy;
using tv::platform::DataFault;
using tv::platform::Failure;
using tv::platform::shortenedPath;

using tv::platform::nativePath;
using tv::platform::shown;

// An empty StepObserver is skipped here, because calling an empty std::function would throw
// bad_function_call.
void pass(const StepObserver &observer, Step step) {
    if (observer)
        observer(step);
}

// Compares Annee as text, so "2003" only matches rows whose Annee holds exactly that text.
int countYear(SQLite::Database &db, const QString &year) {
    SQLite::Statement query(db, "SELECT COUNT(*) FROM \"Bulletin\" WHERE \"Annee\" = ?");
    query.bind(1, year.toStdString());
    query.executeStep();
    return query.getColumn(0).getInt();
}

// Together with countYear, a total equal to the year's count proves that a file holds that year
// and no other.
int countAll(SQLite::Database &db) { return db.execAndGet("SELECT COUNT(*) FROM \"Bulletin\"").getInt(); }

// A failure of a step, as an exception the operations turn into their message.
struct StepFailure {
    // Carried unchanged from the throw to the catch, which hands it to the operation's failed
    // lambda.
    Failure failure;
};

} // namespace

// For example, "2003" gives "Archive_2003.bds". The argument "*" gives the glob Archive_*.bds that
// is used at start.
QString archiveFileName(const QString &year) { return QStringLiteral("Archive_") + year + QStringLiteral(".bds"); }

// Any non-ASCII digit is rejected before toInt runs. With current year Y, the year Y-3 is Ok and
// Y-2 is TooRecent; "12a4" and "123" are BadFormat.
YearCheck checkArchiveYear(const QString &answer, int currentYear) {
    if (answer.size() != 4)
        return YearCheck::BadFormat;
    for (QChar c : answer)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return YearCheck::BadFormat;
    if (currentYear - answer.toInt() < 3)
        return YearCheck::TooRecent;
    return YearCheck::Ok;
}

// Years without any payslip are absent from the hash. Only SQLite::Exception is turned into a
// DataError that names the base.
QHash<QString, int> payslipsByYear(const QString &base) {
    try {
        // Read as the program reads it: a write cut short in it rolled back first.
        const tv::platform::OpenedBase opened = tv::platform::openBase(base);
        SQLite::Statement query(*opened.connection, "SELECT \"Annee\", COUNT(*) FROM \"Bulletin\" GROUP BY \"Annee\"");
        QHash<QString, int> years;
        while (query.executeStep())
            years.insert(QString::fromUtf8(query.getColumn(0).getText()), query.getColumn(1).getInt());
        return years;
    } catch (const SQLite::Exception &e) {
        throw tv::platform::DataError(QStringLiteral("La base de données %1 ne peut pas être lue : %2.")
                                          .arg(shown(base), tv::platform::engineErrorText(e, base)));
    }
}

// QHash::value returns 0 for a year absent from the hash, so a year the base does not hold reads
// as zero payslips.
int payslipsOfYear(const QString &base, const QString &year) {
    return payslipsByYear(base).value(year);
}

// The order is: refuse an existing archive, count the year, copy the whole base, trim the copy to
// the year and check it, put it under its name, read it again from disk, and only then delete the
// year from the live base. The deletion happens in one transaction, which commits only if the rows
// removed equal the count taken at the start.
std::optional<Failure> archiveYear(const QString &dataFolder, const QString &year, const StepObserver &observer) {
    const QDir data(dataFolder);
    const QString base = data.filePath(kBaseName);
    const QString archive = data.filePath(archiveFileName(year));
    // %1 is the year and %2 the reason, ended by a full stop.
    const QString nothingDeleted =
        QStringLiteral("L'archivage de l'année %1 n'a pas pu être fait :\n%2\n\n"
                       "Aucun bulletin n'a été supprimé de la base de données.");
    // The lock is taken before any file is looked at, so the existence check and the count cannot
    // race another archiving in this folder.
    const tv::platform::WorkUnderWay work(dataFolder, tv::platform::FolderWork::Archiving);
    if (!work.held())
        return Failure{nothingDeleted.arg(year, tv::platform::withFullStop(work.refusal())), DataFault::WorkUnderWay};
    // Stays false until commit has put this run's archive under its name. Before that point the
    // file named like the archive is not this run's, so failed must leave it alone.
    bool archiveWritten = false;
    // The base still holds the year: the archive goes with the failure, unless it holds a payslip
    // the base no longer has (another program changed the base meanwhile), which it then keeps.
    const auto failed = [&](const Failure &why) -> Failure {
        if (!archiveWritten)
            return {nothingDeleted.arg(year, tv::platform::withFullStop(why.message)), why.fault};
        if (const auto onlyThere = payslipsOnlyInArchive(dataFolder, year))
            return {QStringLiteral("L'archivage de l'année %1 n'a pas pu être terminé :\n%2\n\n"
                                   "L'archive %3 est gardée : des bulletins de %1 qu'elle contient ne se trouvent "
                                   "plus dans la base de données, ou n'ont pas pu y être vérifiés.\n\n%4")
                        .arg(year, tv::platform::withFullStop(why.message), archiveFileName(year), *onlyThere),
                    why.fault};
        QFile::remove(archive);
        return {nothingDeleted.arg(year, tv::platform::withFullStop(why.message)), why.fault};
    };
    try {
        // Checked first, while archiveWritten is false, so that an archive already there is never
        // removed by failed.
        if (QFileInfo::exists(archive))
            throw StepFailure{{QStringLiteral("le fichier %1 existe déjà").arg(shown(archive))}};
        // The year's count in the live base before copying; every later check is measured against
        // it.
        const int expected = payslipsOfYear(base, year);
        if (expected == 0)
            throw StepFailure{{QStringLiteral("la base de données ne contient aucun bulletin de cette année")}};

        BaseCopy copy(archive);
        if (auto why = copy.copyFrom(base))
            throw StepFailure{*why};
        pass(observer, Step::ArchiveCopied);
        {
            // The copy this program just wrote under its temporary name, not yet any base's.
            SQLite::Database db(nativePath(copy.partialPath()), SQLite::OPEN_READWRITE,
                                tv::platform::Database::BusyTimeoutMs);
            // If a check below throws, the transaction is never committed, and SQLiteCpp's
            // Transaction rolls back when it is destroyed.
            SQLite::Transaction transaction(db);
            // IS NOT also removes rows whose Annee is NULL, because NULL IS NOT ? is true; only
            // rows equal to the year remain.
            SQLite::Statement trim(db, "DELETE FROM \"Bulletin\" WHERE \"Annee\" IS NOT ?");
            trim.bind(1, year.toStdString());
            trim.exec();
            // For example, with expected 40, the copy must hold 40 rows of the year and 40 in all.
            // A payslip of the year saved between the count and the copy gives 41, and the run
            // stops.
            if (countYear(db, year) != expected || countAll(db) != expected)
                throw StepFailure{{QStringLiteral("l'archive ne contient pas tous les bulletins de l'année")}};
            transaction.commit();
        }
        pass(observer, Step::ArchiveTrimmed);
        // Puts the trimmed copy under the archive's name; archiveWritten is only set after this
        // succeeds.
        if (auto why = copy.commit(false))
            throw StepFailure{*why};
        archiveWritten = true;
        pass(observer, Step::ArchiveInPlace);
        {
            // The archive as it lies on the disk, read again, before anything leaves the base.
            const tv::platform::OpenedBase written = tv::platform::openBase(archive);
            if (countYear(*written.connection, year) != expected || countAll(*written.connection) != expected)
                throw StepFailure{{QStringLiteral("l'archive écrite ne contient pas tous les bulletins de l'année")}};
        }
        {
            const tv::platform::OpenedBase opened = tv::platform::openBase(base);
            SQLite::Database &db = *opened.connection;
            // Attached so that sameYearInBoth can compare both files row by row on one connection.
            tv::platform::attachForReading(db, archive, "archive");
            // Written at once: the year compared with its archive is the year removed. Another program
            // may have saved a payslip of the year since it was copied (the count alone would miss one
            // modified).
            SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
            const QString changed = QStringLiteral("la base de données a changé pendant l'archivage");
            if (!sameYearInBoth(db, year))
                throw StepFailure{{changed}};
            SQLite::Statement remove(db, "DELETE FROM main.\"Bulletin\" WHERE \"Annee\" = ?");
            remove.bind(1, year.toStdString());
            // exec returns the number of rows deleted. A mismatch throws before commit, so the
            // deletion is rolled back.
            if (remove.exec() != expected)
                throw StepFailure{{changed}};
            // An exception from the observer here reaches the std::exception catch, and the
            // deletion is rolled back like any other failure.
            pass(observer, Step::YearDeleted);
            transaction.commit();
        }
    } catch (const StepFailure &f) {
        return failed(f.failure);
    } catch (const std::exception &e) {
        // Any other exception is turned into a Failure naming the live base.
        return failed(tv::platform::failureOf(e, base));
    }
    pass(observer, Step::Done);
    return std::nullopt;
}

// Takes the lock, checks the archive's layout, copies it beside the consultation copy's path,
// commits, and then holds the copy. Every failure message adds that the live base stayed in place.
std::optional<Failure> consultArchive(const QString &dataFolder, const QString &archive,
                                      const StepObserver &observer) {
    const QString copyPath = tv::platform::consultationCopyPath(dataFolder);
    const auto failed = [&](const Failure &why) {
        return Failure{QStringLiteral("L'archive %1 ne peut pas être consultée :\n%2\n\n"
                                      "La base de données de l'année en cours est restée en place.")
                           .arg(shown(archive), why.message),
                       why.fault};
    };
    const tv::platform::WorkUnderWay work(dataFolder, tv::platform::FolderWork::Consultation);
    if (!work.held())
        return failed({work.refusal() + QLatin1Char('.'), DataFault::WorkUnderWay});
    // Checked before copying, so a file of another layout never becomes the consultation copy.
    if (auto why = tv::platform::checkCurrentLayout(archive))
        return failed(*why);
    try {
        BaseCopy copy(copyPath);
        if (auto why = copy.copyFrom(archive))
            return failed(*why);
        pass(observer, Step::CopyReady);
        if (auto why = copy.commit(true))
            return failed(*why);
        // In place, and still under the work lock: no start finds it before it is held.
        tv::platform::holdConsultationCopy(copyPath);
    } catch (const std::exception &e) {
        return failed(tv::platform::failureOf(e, copyPath));
    }
    pass(observer, Step::Done);
    return std::nullopt;
}

// Each early return leaves the consultation copy in place, so the archive stays shown and the user
// can choose the command again.
std::optional<QString> returnToLiveBase(const QString &dataFolder, const QString &consultationCopy) {
    const tv::platform::WorkUnderWay work(dataFolder, tv::platform::FolderWork::Return);
    if (!work.held())
        return QStringLiteral("Le retour à l'année en cours n'a pas pu être fait :\n%1.\n\n"
                              "L'archive reste affichée : choisissez à nouveau «\u00a0Revenir à l'année en "
                              "cours\u00a0» (menu Options) une fois cet autre travail terminé.")
            .arg(work.refusal());
    // Only the NotPutBack outcome stops the return; every other outcome goes on to open the live
    // base.
    const tv::platform::SetAsideBase setAside = tv::platform::settleSetAsideBase(dataFolder);
    if (setAside.outcome == tv::platform::SetAsideBase::Outcome::NotPutBack)
        return setAside.message;
    const QString base = QDir(dataFolder).filePath(kBaseName);
    try {
        // Opened only to prove that it opens, and the result is discarded. Only BaseNotOpened is
        // turned into a message here.
        tv::platform::openBase(base);
    } catch (const tv::platform::BaseNotOpened &e) {
        return QStringLiteral("La base de données de l'année en cours ne peut pas être ouverte :\n%1\n\n"
                              "L'archive reste affichée. Une fois ce qui est dit ci-dessus réglé, choisissez à "
                              "nouveau «\u00a0Revenir à l'année en cours\u00a0» (menu Options).")
            .arg(e.message());
    }
    // An empty string means there is no consultation copy to remove.
    if (!consultationCopy.isEmpty())
        tv::platform::removeConsultationCopy(consultationCopy);
    return std::nullopt;
}

tv::platform::SetAsideBase settleDataFolderAtStart(const QString &dataFolder, int waitMs) {
    // Waits up to waitMs for another program's work to end before giving up.
    const tv::platform::WorkUnderWay work(dataFolder, tv::platform::FolderWork::StartSettling, waitMs);
    if (!work.held()) {
        // Another program's work still under way: what it is doing is left alone. A live base an
        // earlier version set aside is not put back now; the same rule as when it is tells what the file
        // under the live base's name is, nothing moved.
        return tv::platform::settleSetAsideBase(
            dataFolder, work.lockUnusable()
                            ? work.refusal() + QStringLiteral(" ; elle le sera au prochain démarrage de Tavelin.")
                            : work.otherWork() + QStringLiteral(" ; elle le sera au prochain démarrage de Tavelin, "
                                                                "une fois ce travail terminé."));
    }
    const QDir data(dataFolder);
    QStringList partials;
    // For the live base and for every archive, through the "*" pattern, the name partialPathOf
    // gives and its "-journal" file become entryList patterns.
    for (const QString &target : {kBaseName, archiveFileName(QStringLiteral("*"))}) {
        const QString partial = QFileInfo(BaseCopy::partialPathOf(data.filePath(target))).fileName();
        partials << partial << partial + QStringLiteral("-journal");
    }
    // Hidden and System are included so that leftover partial files that are hidden are also
    // listed.
    for (const QString &left : data.entryList(partials, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(data.filePath(left));
    tv::platform::removeLeftConsultationCopies(dataFolder);
    return tv::platform::settleSetAsideBase(dataFolder);
}

// canonicalFilePath is empty for a path that does not exist, so two missing paths are never taken
// as the same folder.
bool sameFolder(const QString &a, const QString &b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

std::optional<Failure> copyBaseToFolder(const QString &dataFolder, const QString &folder) {
    // Copying into the data folder would target the live base's own name.
    if (sameFolder(folder, dataFolder))
        return Failure{QStringLiteral("La copie ne peut pas être faite dans le répertoire des données lui-même.\n"
                                      "Choisissez un autre répertoire (une clé USB, par exemple).")};
    return tv::platform::copyBaseConsistently(QDir(dataFolder).filePath(kBaseName),
                                              QDir(folder).filePath(kBaseName));
}

namespace {

// Wraps a reason into the restore's message, keeping its fault so the remedy is chosen from it.
Failure restoreRefused(const Failure &why) {
    return {QStringLiteral("La restauration n'a pas été faite :\n%1\n\n"
                           "La base de données en place n'a pas été modifiée.")
                .arg(why.message),
            why.fault};
}

// The base in place written by another Tavelin while the copy was made: kept with what was saved.
Failure restoreRefusedForASave() {
    return {QStringLiteral("La restauration n'a pas été faite :\n"
                           "la base de données en place a été modifiée pendant la restauration par un autre Tavelin, "
                           "ouvert en même temps que celui-ci : la remplacer aurait perdu ce qu'il vient d'y "
                           "enregistrer.\n\n"
                           "La base de données en place n'a pas été remplacée : elle garde ce que l'autre Tavelin y a "
                           "enregistré.\n\n"
                           "Fermez l'autre Tavelin, vérifiez que vous voulez toujours remplacer vos données par la "
                           "copie choisie, puis recommencez la restauration."),
            DataFault::ChangedMeanwhile};
}

} // namespace

// Compares the folder that holds the source, not the source itself, with the data folder; the
// layout is checked second.
std::optional<Failure> restoreSourceRefusal(const QString &dataFolder, const QString &source) {
    if (sameFolder(QFileInfo(source).absolutePath(), dataFolder))
        return restoreRefused({QStringLiteral("ce fichier se trouve dans le répertoire des données lui-même ; "
                                              "choisissez une copie placée dans un autre répertoire.")});
    if (auto why = tv::platform::checkCurrentLayout(source))
        return restoreRefused(*why);
    return std::nullopt;
}

// The source checks run again under the lock, because the source or the folder may have changed
// since restoreSourceRefusal was first asked.
std::optional<Failure> restoreBase(const QString &dataFolder, const QString &source, const StepObserver &observer) {
    const tv::platform::WorkUnderWay work(dataFolder, tv::platform::FolderWork::Restore);
    if (!work.held())
        return restoreRefused({work.refusal() + QLatin1Char('.'), DataFault::WorkUnderWay});
    if (auto why = restoreSourceRefusal(dataFolder, source))
        return why;
    const QString base = QDir(dataFolder).filePath(kBaseName);
    try {
        // The base the user lets go, as it is now: another Tavelin open at the same time may save into
        // it until the copy takes its place, and what it saves then is never replaced.
        tv::platform::BaseStamp letGo;
        try {
            // Read before the copy so that commit can refuse to replace a base that changed since
            // this stamp.
            letGo = tv::platform::readBaseStamp(base);
        } catch (const tv::platform::BaseNotOpened &e) {
            return restoreRefused({e.clause() + QLatin1Char('.'), e.fault()}); // another program writing it
        }
        BaseCopy copy(base);
        if (auto why = copy.copyFrom(source))
            return restoreRefused(*why);
        pass(observer, Step::CopyReady);
        // ChangedMeanwhile gets its own message, explaining that another Tavelin saved into the
        // base and what to do. Any other fault gets the generic refusal.
        if (auto why = copy.commit(true, letGo))
            return why->fault == DataFault::ChangedMeanwhile ? restoreRefusedForASave() : restoreRefused(*why);
    } catch (const std::exception &e) {
        return restoreRefused(tv::platform::failureOf(e, base));
    }
    pass(observer, Step::Done);
    return std::nullopt;
}

} // namespace tv::tavelin::archives
