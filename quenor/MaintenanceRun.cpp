#include "quenor/MaintenanceRun.h"

#include "quenor/CompactDatabase.h"
#include "quenor/Leftovers.h"
#include "quenor/QuenorError.h"
#include "quenor/RepairDatabase.h"

#include "common/WholeFile.h"
#include "platform/ConsultationCopy.h"
#include "platform/DataFolderWork.h"
#include "platform/SetAsideBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tv::quenor {

MaintenanceRun::MaintenanceRun(const QString &cheminData, const QStringList &bases, Checkpoint checkpoint)
    : m_folder(cheminData), m_bases(bases), m_checkpoint(std::move(checkpoint)) {}

namespace {

// The report of a rebuilt base, kept beside it from the moment the rebuilt base is ready until the
// user was told: a run stopped in between tells it at the next run.
QString reportFile(const QString &folder, const QString &baseName) {
    return QDir(folder).filePath(QStringLiteral(".%1.reconstruite").arg(baseName));
}

} // namespace

void MaintenanceRun::settleLeftovers() {
    if (!m_reportsRecalled) {
        // A live base an earlier version of Tavelin set aside while it showed an archive goes back
        // first, as Tavelin's start puts it back, or nothing is touched; any other file of that name is
        // left, and told once the work is over.
        tv::platform::removeLeftConsultationCopies(m_folder);
        const tv::platform::SetAsideBase setAside = tv::platform::settleSetAsideBase(m_folder);
        if (setAside.outcome == tv::platform::SetAsideBase::Outcome::NotPutBack)
            throw QuenorError(
                setAside.message +
                QStringLiteral("\n\nAucune base n'a été réparée ni compactée. Réglez d'abord ce qui est dit "
                               "ci-dessus, puis relancez la maintenance : elle remettra la base de l'année en "
                               "cours en place avant de commencer."));
        if (setAside.outcome == tv::platform::SetAsideBase::Outcome::Left)
            m_found = setAside.message;
    }
    m_notes += tv::quenor::settleLeftovers(m_folder);
    if (m_reportsRecalled)
        return;
    m_reportsRecalled = true;
    for (int numBase = 0; numBase < m_bases.size(); ++numBase) {
        QFile file(reportFile(m_folder, m_bases.at(numBase)));
        if (file.open(QIODevice::ReadOnly)) {
            m_rebuilt.insert(numBase);
            m_rebuildReports[numBase] = QString::fromUtf8(file.readAll());
        }
    }
}

QStringList MaintenanceRun::notes() const { return m_rebuildReports.values() + m_notes; }

QString MaintenanceRun::found() const {
    if (m_found.isEmpty())
        return {};
    return QStringLiteral("Avant de réparer et de compacter les bases, la maintenance a trouvé ceci :\n\n") + m_found;
}

void MaintenanceRun::told() {
    for (auto it = m_rebuildReports.cbegin(); it != m_rebuildReports.cend(); ++it) {
        QFile file(reportFile(m_folder, m_bases.value(it.key())));
        if (file.open(QIODevice::ReadOnly) && file.readAll() == it.value().toUtf8()) {
            file.close();
            file.remove();
        }
    }
    m_rebuildReports.clear();
    m_notes.clear();
}

QString MaintenanceRun::failureMessage(const QuenorError &failure) const {
    if (failure.fault() != tv::platform::DataFault::DiskFull)
        return failure.message();
    return failure.message() +
           QStringLiteral("\n\nLe disque qui contient le dossier des données (%1) est plein : libérez-y de la place "
                          "(videz la corbeille, supprimez ou déplacez sur un autre support des fichiers dont vous "
                          "n'avez plus besoin), puis relancez « Réparer et compacter ». Les bases de données sont "
                          "restées entières.")
               .arg(QDir::toNativeSeparators(m_folder));
}

void MaintenanceRun::repair(int numBase) {
    const QString name = m_bases.value(numBase);
    m_skipped.remove(numBase);
    try {
        QString report;
        const auto keepReport = [&](const RepairOutcome &rebuilt) {
            report = describeRepair(name, rebuilt, {m_folder, m_backupFolder});
            if (!tv::replaceFileContent(reportFile(m_folder, name), report.toUtf8()))
                throw QuenorError(QStringLiteral("Impossible d'écrire le compte rendu de la réparation de « %1 » "
                                                 "dans le dossier des données. La base est laissée telle quelle.")
                                      .arg(name));
        };
        const RepairOutcome outcome = repairDatabase(QDir(m_folder).filePath(name), m_checkpoint, keepReport);
        if (outcome.rebuilt) {
            m_rebuilt.insert(numBase);
            m_rebuildReports[numBase] = report;
        }
    } catch (const NotReadableBase &e) {
        // The main base stops the run, with the copies that can be put back in its place.
        if (numBase == 0)
            throw NotReadableBase(e.message() + QStringLiteral("\n\n") +
                                  copiesToPutBack(name, {m_folder, m_backupFolder}));
        m_skipped.insert(numBase);
        m_notes.append(QStringLiteral("Archive « %1 » non traitée : %2 Si vous avez une copie en bon état de ce "
                                      "fichier (sur une clé USB, par exemple), remettez-la à sa place, puis relancez "
                                      "« Réparer et compacter » ; sinon, déplacez ce fichier hors du dossier des "
                                      "données (%3), où il n'est pas une archive de ce programme.")
                           .arg(name, e.message(), QDir::toNativeSeparators(m_folder)));
    } catch (const QuenorError &e) {
        // The rebuilt base did not take the place of a base another program wrote meanwhile: no report
        // of a rebuild that did not happen, only the one of a stopped run's rebuild still to be told.
        if (e.fault() == tv::platform::DataFault::ChangedMeanwhile) {
            const QString report = reportFile(m_folder, name);
            if (!m_rebuildReports.contains(numBase))
                QFile::remove(report);
            else
                tv::replaceFileContent(report, m_rebuildReports.value(numBase).toUtf8());
        }
        throw;
    }
}

void MaintenanceRun::compact(int numBase) {
    if (m_skipped.contains(numBase))
        return;
    // Nothing is left by a run of this program that went through; the same care as at the start.
    settleLeftovers();
    // After a rebuild the uncompacted main base holds only what could be read: a copy kept by an
    // earlier run, of a sound base, is worth more.
    Uncompacted uncompacted = numBase == 0 ? Uncompacted::KeptAsAncienRepare : Uncompacted::Dropped;
    if (numBase == 0 && m_rebuilt.contains(0) && QFileInfo::exists(QDir(m_folder).filePath(kAncienRepare)))
        uncompacted = Uncompacted::Dropped;
    compactDatabase(m_folder, m_bases.value(numBase), uncompacted, m_checkpoint);
}

void settleAtStart(const QString &cheminData) {
    const tv::platform::WorkUnderWay work(cheminData, tv::platform::FolderWork::StartSettling);
    if (work.held())
        tv::platform::removeLeftConsultationCopies(cheminData);
}

QString refusedForAnotherWork(const QString &refusal) {
    return QStringLiteral("La maintenance n'a pas été faite : %1.\n\nAucune base n'a été réparée ni compactée.")
        .arg(refusal);
}

void MaintenanceRun::runAll() {
    const tv::platform::WorkUnderWay work(m_folder, tv::platform::FolderWork::Maintenance);
    if (!work.held())
        throw QuenorError(refusedForAnotherWork(work.refusal()), tv::platform::DataFault::WorkUnderWay);
    settleLeftovers();
    for (int numBase = 0; numBase < m_bases.size(); ++numBase) {
        repair(numBase);
        compact(numBase);
    }
}

} // namespace tv::quenor
