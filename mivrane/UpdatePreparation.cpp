#include "mivrane/UpdatePreparation.h"

#include "common/CheminData.h"
#include "mivrane/BaseMigration.h"
#include "mivrane/UpdateFiles.h"
#include "mivrane/UpdateMessages.h"
#include "platform/BaseFiles.h"
#include "platform/DataError.h"
#include "platform/FileInUse.h"
#include "platform/ConsultationCopy.h"
#include "platform/SetAsideBase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <limits>
#include <optional>

namespace tv::mivrane {

using tv::platform::DataError;

namespace {

// The first base that a program holds open, once waited up to `waitMs` for them all to be released;
// "" when none is open.
QString baseHeldOpen(const QStringList &paths, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const auto open = std::find_if(paths.begin(), paths.end(), tv::platform::isBaseOpen);
        if (open == paths.end()) return {};
        if (waited.elapsed() >= waitMs) return *open;
        QThread::msleep(100);
    }
}

} // namespace

QString UpdatePlan::pathOf(const QString &fileName) const { return QDir(cheminData).filePath(fileName); }

UpdatePlan prepareUpdate(const QString &programFolder, int releaseWaitMs) {
    UpdatePlan plan;
    const auto chemin = readCheminData(programFolder);
    if (!chemin || chemin->trimmed().isEmpty()) throw DataError(cheminDataMissingMessage());
    plan.cheminData = *chemin;
    if (!QFileInfo(plan.cheminData).isDir()) throw DataError(dataFolderMissingMessage(plan.cheminData));
    plan.work = std::make_shared<tv::platform::WorkUnderWay>(plan.cheminData, tv::platform::FolderWork::Update);
    if (!plan.work->held())
        throw DataError(anotherWorkMessage(plan.work->refusal()), tv::platform::DataFault::WorkUnderWay);

    const QStringList archives = listArchives(plan.cheminData);
    QStringList bases{plan.pathOf(kMainBase)};
    for (const QString &archive : archives) bases << plan.pathOf(archive);
    // A Tavelin showing an archive holds its consultation copy; one of an earlier version may hold the
    // live base it set aside.
    bases << tv::platform::consultationCopies(plan.cheminData) << plan.pathOf(tv::platform::kSetAsideBaseName);
    if (const QString open = baseHeldOpen(bases, releaseWaitMs); !open.isEmpty())
        throw DataError(baseOpenElsewhereMessage(open));
    tv::platform::removeLeftConsultationCopies(plan.cheminData);
    removeKeptAnswerLeftovers(plan.cheminData);
    // A live base an earlier version of Tavelin set aside while it showed an archive goes back first, as
    // Tavelin's start puts it back, or nothing is touched. Any other file of that name is left as it is
    // and told by the Tavelin this program starts when it ends, once.
    const tv::platform::SetAsideBase setAside = tv::platform::settleSetAsideBase(plan.cheminData);
    if (setAside.outcome == tv::platform::SetAsideBase::Outcome::NotPutBack)
        throw DataError(setAside.message + QStringLiteral("\n\nRéglez d'abord ce qui est dit ci-dessus, puis démarrez "
                                                          "Tavelin : la base de l'année en cours sera remise en place, "
                                                          "puis mise à jour."));

    // A main base of a newer version is left as it is by the run, which says so; it needs no backup,
    // which would replace the one of an earlier update.
    std::optional<BaseProbe> main;
    try {
        main = probeBase(plan.pathOf(kMainBase));
    } catch (const NewerBase &) {
    }
    const BaseProbe marker = probeBase(plan.pathOf(kMarker));
    if (!marker.currentLayout || countRecords(plan.pathOf(kMarker)) != BaseCounts{})
        throw DataError(markerNotEmptyMessage());

    plan.resumed = main && main->currentLayout;
    plan.anciennesBases << kMainBase;
    if (archives.size() > std::numeric_limits<qint16>::max())
        throw DataError(QStringLiteral("Le dossier des données contient trop d'archives (%1).").arg(archives.size()));
    plan.anciennesBases << archives;
    try {
        for (int index = 0; index < plan.anciennesBases.size(); ++index) {
            plan.nouvellesBases << workCopyName(index);
            tv::platform::copyBaseReplacing(plan.pathOf(kMarker), plan.pathOf(workCopyName(index)));
        }

        const QString backup = plan.pathOf(kMainBackup);
        if (main && !(main->currentLayout && QFileInfo::exists(backup)))
            tv::platform::copyBaseReplacing(plan.pathOf(kMainBase), backup);

        const QString obsolete = plan.pathOf(kObsoleteBase);
        if (QFileInfo::exists(obsolete) && !QFile::remove(obsolete))
            throw DataError(
                QStringLiteral("Le fichier « %1 » ne peut pas être supprimé.").arg(QDir::toNativeSeparators(obsolete)));
    } catch (const DataError &) {
        // A copy that cannot be written (a full disk): the empty copies already made go too.
        for (const QString &copy : plan.nouvellesBases) QFile::remove(plan.pathOf(copy));
        throw;
    }
    return plan;
}

} // namespace tv::mivrane
