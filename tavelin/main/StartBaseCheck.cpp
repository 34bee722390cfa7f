#include "tavelin/main/StartBaseCheck.h"

#include "platform/BaseExamination.h"
#include "platform/BaseFiles.h"
#include "platform/BaseJournal.h"
#include "platform/DataError.h"
#include "platform/Database.h"
#include "platform/PathText.h"
#include "platform/Services.h"
#include "tavelin/main/MainLoadSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace tv::tavelin {

namespace {

const QString kBase = QStringLiteral("Tavelin.mdb");
const QString kMarqueur = QStringLiteral("Copie de Tavelin.mdb");
const QString kMivrane = QStringLiteral("Mivrane");

// Whether this program may write there: the permissions, and a file system mounted read-only.
bool inscriptible(const QString &path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// The empty base of the current layout put in place as the update marker: made under a hidden name
// beside it, then renamed. nullopt when done, otherwise why not.
std::optional<QString> poseMarqueur(const QString &cheminData) {
    const QDir data(cheminData);
    const QString partiel = data.filePath(QStringLiteral(".") + kMarqueur + QStringLiteral(".tmp"));
    try {
        QFile::remove(partiel);
        tv::platform::createEmptyBase(partiel);
        tv::platform::replaceByRename(partiel, data.filePath(kMarqueur));
    } catch (const tv::platform::DataError &e) {
        QFile::remove(partiel);
        return e.message();
    }
    return std::nullopt;
}

QString raisonBaseAncienne(const QString &cheminBase) {
    return QStringLiteral("Le fichier %1 est une base de données d'une version précédente du programme : elle doit "
                          "être mise à jour avant d'être ouverte.")
        .arg(tv::platform::shown(cheminBase));
}

// An older base handed to the update program, as after an upgrade. false when it cannot be: `raison`
// then says why, and the data folder is as it was.
bool passeAMivrane(const QString &cheminData, const QString &programFolder, QWidget *owner, QString &raison) {
    tv::platform::Services &sv = tv::platform::services();
    const QString base = QDir(cheminData).filePath(kBase);
    const QString mivrane = QDir(programFolder).filePath(kMivrane);
    if (!fichierPresent(programFolder, kMivrane)) {
        raison = raisonBaseAncienne(base) +
                 QStringLiteral("\n\nLe programme de mise à jour %1 ne se trouve pas dans le répertoire du programme. "
                                "Réinstallez le programme, puis relancez Tavelin : la base sera mise à jour à ce "
                                "moment-là. Le fichier est laissé tel quel.")
                     .arg(tv::platform::shown(mivrane));
        return false;
    }
    if (const auto pourquoi = poseMarqueur(cheminData)) {
        raison = raisonBaseAncienne(base) +
                 QStringLiteral("\n\nLa mise à jour ne peut pas être préparée dans le répertoire des données :\n%1\n\n"
                                "Le fichier est laissé tel quel. Réglez d'abord ce qui est dit ci-dessus (un "
                                "répertoire en lecture seule à rendre accessible en écriture, de la place à libérer "
                                "sur un disque plein), puis relancez Tavelin : la base sera mise à jour à ce "
                                "moment-là.")
                     .arg(*pourquoi);
        return false;
    }
    if (!sv.process->startProgram(mivrane)) {
        // Without the update program the marker would hand every later start over again.
        QFile::remove(QDir(cheminData).filePath(kMarqueur));
        sv.messages->error(messageMivraneImpossible(mivrane), owner);
    }
    sv.process->endProgram(0);
    return true;
}

} // namespace

QString raisonLectureSeule(const QString &cheminData) {
    const QString base = QDir(cheminData).filePath(kBase);
    QString quoi;
    QString remede;
    if (QFileInfo(cheminData).isDir() && !inscriptible(cheminData)) {
        quoi =
            QStringLiteral("Le répertoire des données %1 est en lecture seule.").arg(tv::platform::shown(cheminData));
        remede = QStringLiteral("rendez ce répertoire accessible en écriture (support amovible protégé ou monté en "
                                "lecture seule, droits d'accès)");
    } else if (QFileInfo(base).isFile() && !inscriptible(base)) {
        quoi = QStringLiteral("La base de données %1 est en lecture seule.").arg(tv::platform::shown(base));
        remede = QStringLiteral("rendez ce fichier accessible en écriture (ses droits d'accès)");
    } else {
        return {};
    }
    return quoi + QStringLiteral("\n\nVos bulletins peuvent être consultés et imprimés, mais aucun bulletin, salarié "
                                 "ou employeur ne pourra être enregistré ni modifié. Pour travailler normalement, "
                                 "fermez Tavelin et %1.")
                      .arg(remede);
}

BaseAuDemarrage verifieBaseAuDemarrage(const QString &cheminData, const QString &programFolder, QWidget *owner,
                                       int attenteMs) {
    using tv::platform::BaseState;
    BaseAuDemarrage resultat;
    // Journals an earlier version set aside, which no base of the folder takes back now: told first.
    if (const QString laisses = tv::platform::journalsLeftAsideNotice(cheminData, tv::platform::journalsLeftAside(cheminData));
        !laisses.isEmpty())
        tv::platform::services().messages->warning(laisses, owner);
    const QString base = QDir(cheminData).filePath(kBase);
    if (!QFileInfo::exists(base))
        return resultat; // the load tells it when it opens the base
    // Read as the program will read it: a write cut short is rolled back first, a program writing it
    // waited for.
    const tv::platform::BaseExamination examen = tv::platform::examineBase(base, attenteMs);
    switch (examen.state) {
    case BaseState::Current:
        if (const QString lectureSeule = raisonLectureSeule(cheminData); !lectureSeule.isEmpty())
            tv::platform::services().messages->warning(lectureSeule, owner);
        return resultat;
    case BaseState::Older:
        resultat.ancienneVersion = true;
        if (passeAMivrane(cheminData, programFolder, owner, resultat.raison)) {
            resultat.suite = BaseAuDemarrage::Suite::PasseeAMivrane;
            return resultat;
        }
        break;
    default:
        resultat.raison = examen.reason;
        // Only a damaged base is brought back by a copy or a repair: a base of a newer version, of
        // another program, or one in use is not to be replaced.
        resultat.conseilRestaurer = examen.state == BaseState::Damaged;
        break;
    }
    resultat.suite = BaseAuDemarrage::Suite::NePasOuvrir;
    return resultat;
}

} // namespace tv::tavelin
