#include "tavelin/main/DataFolderSetup.h"

#include "common/Archives.h"
#include "common/CheminData.h"
#include "common/SettingsLine.h"
#include "common/WholeFile.h"
#include "platform/BaseFiles.h"
#include "platform/DataError.h"
#include "platform/Database.h"
#include "tavelin/main/FileMove.h"
#include "tavelin/main/RecurseDir.h"
#include "tavelin/main/SelRepertoire.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

#include <unistd.h>

namespace tv::tavelin {

namespace {

const QString kBase = QStringLiteral("Tavelin.mdb");
const QString kCopieBase = QStringLiteral("Copie de Tavelin.mdb");
const QString kDataTavelin = QStringLiteral("DataTavelin");

// A folder and a name below it, with exactly one separator between them.
QString joinPath(const QString &folder, const QString &name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

bool isFile(const QString &path) {
    return QFileInfo(path).isFile();
}

QString shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// Moves a file into a folder under the same name. nullopt when done, otherwise why it was not: the
// source then stays where it was, and no partial copy is left in the folder.
std::optional<QString> moveFile(const QString &source, const QString &folder) {
    const QString target = joinPath(folder, QFileInfo(source).fileName());
    if (QFileInfo::exists(target))
        return QStringLiteral("Un fichier de ce nom existe déjà dans le répertoire des données.");
    return moveFileTo(source, target);
}

} // namespace

QString setupIntroduction() {
    return QStringLiteral("Pour fonctionner sous Linux,\n"
                          "les données doivent être placées dans un répertoire spécifique, "
                          "différent du répertoire de l'application.");
}

namespace {
// The home folder as the boxes name it, between quotes; "" when it is not known.
QString namedHome(const QString &homeFolder) {
    return homeFolder.isEmpty() ? QString() : QStringLiteral(" « %1 »").arg(shown(homeFolder));
}
} // namespace

QString setupFolderExplanation(const QString &homeFolder) {
    return QStringLiteral("Sélectionnez uniquement le répertoire où seront enregistrées les données du programme "
                          "sur le disque dur de votre ordinateur.") +
           QStringLiteral("\n\n") +
           QStringLiteral("Ce répertoire DOIT ETRE votre dossier personnel, celui qui porte  ") + QLatin1Char('"') +
           QStringLiteral("VOTRE NOM D' UTILISATEUR") + QLatin1Char('"') + QStringLiteral(",") + namedHome(homeFolder) +
           QStringLiteral(", ou un répertoire à l'intérieur de celui-ci (par exemple ses Documents).") +
           QStringLiteral("\n\n") +
           QStringLiteral("Le programme y crée le répertoire des données DataCorbane/DataTavelin.");
}

QString recordedFolderGoneQuestion(const QString &recordedFolder) {
    return QStringLiteral("Le répertoire des données enregistré lors de l'installation est introuvable :\n%1\n\n"
                          "Il a été déplacé, renommé ou supprimé, ou il se trouve sur un disque qui n'est pas "
                          "branché.\n\n"
                          "S'il existe encore, répondez Non : Tavelin se ferme ; remettez ce répertoire à sa place "
                          "(ou branchez son disque), puis relancez Tavelin, qui retrouvera vos bulletins.\n\n"
                          "Répondez Oui pour choisir un nouvel emplacement des données : Tavelin s'installera comme "
                          "au premier démarrage, sans les bulletins de l'ancien répertoire.\n\n"
                          "Voulez-vous choisir un nouvel emplacement des données ?")
        .arg(shown(recordedFolder));
}

QString programFolderReadOnlyMessage(const QString &programFolder, bool oldBase) {
    QString text = QStringLiteral("Le répertoire du programme %1 n'est pas accessible en écriture : Tavelin doit "
                                  "pouvoir y enregistrer ses réglages, à commencer par l'emplacement de ses données.")
                       .arg(shown(programFolder));
    if (oldBase)
        text += QStringLiteral(" Il contient aussi la base de données %1 d'une version précédente, qui doit en être "
                               "retirée pour être rangée dans le répertoire des données.")
                    .arg(kBase);
    return text + QStringLiteral("\n\nAucun fichier n'a été créé ni déplacé. Rendez ce répertoire accessible en "
                                 "écriture pour votre compte (ses droits d'accès, au besoin avec l'aide de "
                                 "l'administrateur de l'ordinateur), ou installez le programme dans un répertoire à "
                                 "vous, puis relancez Tavelin.\n"
                                 "Lancement du programme interrompu.");
}

QString setupFolderInvite(const QString &homeFolder) {
    return QStringLiteral("Sélectionnez uniquement votre dossier personnel%1 ou un répertoire à l'intérieur")
        .arg(namedHome(homeFolder));
}

QString setupWrongFolderQuestion(const QString &homeFolder) {
    return QStringLiteral("Ce répertoire n'est pas le bon : les données doivent être placées dans votre dossier "
                          "personnel%1 ou dans un répertoire à l'intérieur de celui-ci (ni Public, ni Default).\n\n"
                          "Voulez-vous continuer ?")
        .arg(namedHome(homeFolder));
}

bool Repertoire_Accepte(const QString &repertoire, const QString &homeFolder) {
    static const QStringList refused = {QStringLiteral("Public"), QStringLiteral("Default")};
    for (const QString &word : refused)
        if (repertoire.contains(word, Qt::CaseInsensitive))
            return false;

    static const QStringList own = {QStringLiteral("Documents and Settings"), QStringLiteral("Utilisateurs"),
                                    QStringLiteral("Users")};
    for (const QString &word : own)
        if (repertoire.contains(word, Qt::CaseInsensitive))
            return true;

    if (homeFolder.isEmpty() || repertoire.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(repertoire);
    const QString home = QDir::cleanPath(homeFolder);
    const auto below = [](const QString &path, const QString &top) {
        return path == top || path.startsWith(top.endsWith(QLatin1Char('/')) ? top : top + QLatin1Char('/'));
    };
    if (below(folder, home))
        return true;
    // The same folders reached through a link.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QString realHome = QFileInfo(home).canonicalFilePath();
    return !realFolder.isEmpty() && !realHome.isEmpty() && below(realFolder, realHome);
}

// What the set-up has changed so far, so that a failure can put everything back.
class DataFolderSetup::Journal {
public:
    explicit Journal(const QString &cheminDataFile) : m_cfgFile(cheminDataFile) {
        QFile cfg(cheminDataFile);
        if (cfg.exists() && cfg.open(QIODevice::ReadOnly))
            m_cfgBefore = cfg.readAll();
    }

    // Creates a folder unless it exists. nullopt when the folder is there afterwards.
    std::optional<QString> createFolder(const QString &path) {
        if (QFileInfo(path).isDir())
            return std::nullopt;
        if (QFileInfo::exists(path) || !QDir().mkdir(path))
            return QStringLiteral("Impossible de créer le répertoire des données :\n%1").arg(shown(path));
        m_folders.append(path);
        return std::nullopt;
    }

    std::optional<QString> move(const QString &source, const QString &folder) {
        if (auto why = moveFile(source, folder)) {
            return QStringLiteral("Impossible de déplacer le fichier :\n%1\nvers le répertoire :\n%2\n\n%3")
                .arg(shown(source), shown(folder), *why);
        }
        m_moves.append({source, joinPath(folder, QFileInfo(source).fileName())});
        return std::nullopt;
    }

    // Puts the empty data base of the current layout at `path`, made under a hidden name beside it
    // and renamed into place once complete.
    std::optional<QString> createEmptyBase(const QString &path) {
        const QString partial =
            joinPath(QFileInfo(path).absolutePath(), QStringLiteral(".%1.tmp").arg(QFileInfo(path).fileName()));
        try {
            QFile::remove(partial);
            tv::platform::createEmptyBase(partial);
            tv::platform::replaceByRename(partial, path);
        } catch (const tv::platform::DataError &e) {
            QFile::remove(partial);
            return QStringLiteral("Impossible de créer la base de données vide :\n%1\n\n%2")
                .arg(shown(path), e.message());
        }
        m_files.append(path);
        return std::nullopt;
    }

    std::optional<QString> writeCheminData(const QString &programFolder, const QString &cheminData) {
        m_cfgWritten = true;
        const SettingsResult written = tv::writeCheminData(programFolder, cheminData);
        if (!written)
            return written.message;
        return std::nullopt;
    }

    // Puts back every file moved, the previous CheminData.cfg, and removes the folders created.
    // Returns what could not be put back.
    QStringList undo() {
        QStringList left;
        for (auto it = m_moves.crbegin(); it != m_moves.crend(); ++it) {
            if (moveFileTo(it->second, it->first))
                left.append(
                    QStringLiteral("Le fichier %1 est resté dans le répertoire des données.").arg(shown(it->second)));
        }
        m_moves.clear();
        if (m_cfgWritten) {
            if (m_cfgBefore) {
                // The previous line goes back byte for byte, replacing the new file in one step.
                if (!tv::replaceFileContent(m_cfgFile, *m_cfgBefore))
                    left.append(QStringLiteral("Le fichier %1 n'a pas pu être rétabli.").arg(shown(m_cfgFile)));
            } else if (QFileInfo::exists(m_cfgFile) && !QFile::remove(m_cfgFile)) {
                left.append(QStringLiteral("Le fichier %1 n'a pas pu être supprimé.").arg(shown(m_cfgFile)));
            }
        }
        for (const QString &file : std::as_const(m_files))
            QFile::remove(file); // made by the set-up: nothing of the user's in it
        m_files.clear();
        for (auto it = m_folders.crbegin(); it != m_folders.crend(); ++it)
            QDir().rmdir(*it); // only an empty folder goes; anything else stays
        m_folders.clear();
        return left;
    }

private:
    QString m_cfgFile;
    std::optional<QByteArray> m_cfgBefore;
    bool m_cfgWritten = false;
    QStringList m_folders;
    QStringList m_files;                        // created by the set-up
    QList<std::pair<QString, QString>> m_moves; // from, to
};

DataFolderSetup::DataFolderSetup(const QString &programFolder, const QString &homeFolder,
                                 tv::platform::Services &services, QWidget *owner)
    : m_programFolder(Enleve_Antislash(programFolder)), m_homeFolder(homeFolder), m_services(services), m_owner(owner) {
}

DataFolderSetup::Outcome DataFolderSetup::run() {
    const std::optional<QString> recorded = readCheminData(m_programFolder);
    m_cheminData = recorded.value_or(QString());

    // A recorded folder that is gone counts as none: going on would leave the program without
    // its data folder. The user is told first, and may rather bring it back.
    const bool recordedGone =
        recorded && m_cheminData.contains(kDataTavelin, Qt::CaseSensitive) && !QFileInfo(m_cheminData).isDir();
    if (recordedGone && !m_services.messages->question(recordedFolderGoneQuestion(m_cheminData), m_owner)) {
        m_services.process->endProgram(0);
        return Outcome::Ended;
    }
    const bool setupNeeded = !recorded || !m_cheminData.contains(kDataTavelin, Qt::CaseSensitive) || recordedGone;
    if (setupNeeded && runSetup() == Outcome::Ended)
        return Outcome::Ended;

    QCoreApplication::processEvents();
    moveShippedCopy();
    return Outcome::Ready;
}

bool DataFolderSetup::chooseFolder(QString &chosen) {
    tv::platform::MessageService &boxes = *m_services.messages;
    for (;;) {
        const QString folder =
            Choisir_Repertoire(setupFolderInvite(m_homeFolder), m_owner, *m_services.pickers);
        if (folder.isEmpty()) {
            if (boxes.question(QStringLiteral("Ce renseignement est obligatoire ; voulez-vous continuer ?"), m_owner))
                continue;
            boxes.error(QStringLiteral("Lancement du programme interrompu par défaut de renseignement !"), m_owner);
            return false;
        }
        bool accepted = Repertoire_Accepte(folder, m_homeFolder);
        if (accepted && !isStorableSettingsText(joinPath(folder, QStringLiteral("DataCorbane/DataTavelin")))) {
            boxes.warning(QStringLiteral("Le nom de ce répertoire contient un guillemet ou un retour à la ligne : "
                                         "il ne peut pas être enregistré dans le fichier %1.")
                              .arg(kCheminDataFile),
                          m_owner);
            accepted = false;
        }
        if (!accepted) {
            if (boxes.question(setupWrongFolderQuestion(m_homeFolder), m_owner))
                continue;
            boxes.error(QStringLiteral("Lancement du programme interrompu par erreur de renseignement !"), m_owner);
            return false;
        }
        chosen = folder;
        return true;
    }
}

DataFolderSetup::Outcome DataFolderSetup::runSetup() {
    tv::platform::MessageService &boxes = *m_services.messages;
    // The set-up ends by recording the data folder in the program folder: one the user cannot write
    // is said at once, with what to do, before anything is asked, made or moved.
    if (::access(QFile::encodeName(m_programFolder).constData(), W_OK) != 0) {
        boxes.error(programFolderReadOnlyMessage(m_programFolder, isFile(joinPath(m_programFolder, kBase))), m_owner);
        m_services.process->endProgram(1);
        return Outcome::Ended;
    }
    boxes.information(setupIntroduction(), m_owner);
    boxes.information(setupFolderExplanation(m_homeFolder), m_owner);

    QString chosen;
    if (!chooseFolder(chosen)) {
        m_services.process->endProgram(0);
        return Outcome::Ended;
    }

    Journal journal(joinPath(m_programFolder, kCheminDataFile));
    const QString dataCorbane = joinPath(chosen, QStringLiteral("DataCorbane"));
    if (auto why = journal.createFolder(dataCorbane))
        return failSetup(journal, *why);
    m_cheminData = joinPath(dataCorbane, kDataTavelin);
    if (auto why = journal.createFolder(m_cheminData))
        return failSetup(journal, *why);

    QCoreApplication::processEvents();

    // The data base and the archives that an older version kept in the program folder.
    const QString oldBase = joinPath(m_programFolder, kBase);
    if (isFile(oldBase)) {
        if (auto why = journal.move(oldBase, m_cheminData))
            return failSetup(journal, *why);
    }
    const QDir programDir(m_programFolder);
    for (const QString &name : programDir.entryList(QDir::Files, QDir::Unsorted)) {
        // The journal of an archive is no archive: it goes with its archive, whose move rolls back
        // what it holds (see moveFileTo).
        if (!isArchiveName(name))
            continue;
        const QString source = joinPath(m_programFolder, name);
        if (!isFile(source))
            continue;
        if (auto why = journal.move(source, m_cheminData))
            return failSetup(journal, *why);
    }

    if (auto why = journal.writeCheminData(m_programFolder, m_cheminData))
        return failSetup(journal, *why);

    // Installations already made under DataCorbane (the data base just moved counts).
    const QString root = dataCorbane + QLatin1Char('/');
    const int installations = countInstallations(root);
    if (installations > 0) {
        boxes.information(QStringLiteral("Il existe déjà une base de données pour le programme Tavelin."), m_owner);
        if (boxes.question(QStringLiteral("Avez-vous vraiment l'intention d'installer une nouvelle instance du "
                                          "programme ?"),
                           m_owner, /*defaultNo=*/true)) {
            // The new installation starts without a data base: never in a folder that holds one.
            int n = installations;
            auto folderOf = [&root](int k) { return root + kDataTavelin + QStringLiteral("(%1)").arg(k); };
            while (isFile(joinPath(folderOf(n), kBase)))
                ++n;
            const QString further = folderOf(n);
            if (auto why = journal.createFolder(further))
                return failSetup(journal, *why);
            m_cheminData = further;
            if (auto why = journal.writeCheminData(m_programFolder, m_cheminData))
                return failSetup(journal, *why);
        }
    }

    // The data folder gets its empty data base as a first installation does: the copy shipped in the
    // program folder when there is one (moved at the end of the start-up), else one of the current
    // layout made now (the shipped copy went with an earlier installation: a data folder moved away,
    // a further installation). The main window's load makes it the data base.
    const QString copie = joinPath(m_cheminData, kCopieBase);
    if (!isFile(joinPath(m_cheminData, kBase)) && !isFile(copie) && !isFile(joinPath(m_programFolder, kCopieBase))) {
        if (auto why = journal.createEmptyBase(copie))
            return failSetup(journal, *why);
    }
    return Outcome::Ready;
}

DataFolderSetup::Outcome DataFolderSetup::failSetup(Journal &journal, const QString &message) {
    const QStringList left = journal.undo();
    QString text = message;
    if (left.isEmpty())
        text += QStringLiteral("\n\nLes fichiers sont restés à leur place.");
    else
        text += QStringLiteral("\n\n") + left.join(QLatin1Char('\n'));
    text += QStringLiteral("\nLancement du programme interrompu.");
    m_services.messages->error(text, m_owner);
    m_cheminData.clear();
    m_services.process->endProgram(1);
    return Outcome::Ended;
}

void DataFolderSetup::moveShippedCopy() {
    const QString copie = joinPath(m_programFolder, kCopieBase);
    if (!isFile(copie))
        return;
    if (auto why = moveFile(copie, m_cheminData)) {
        m_services.messages->warning(
            QStringLiteral("Le fichier %1 n'a pas pu être déplacé dans le répertoire des données :\n%2\n\n%3\n"
                           "Il reste dans le répertoire du programme : la mise à jour de vos données attend qu'il "
                           "puisse l'être. Réglez ce qui est dit ci-dessus, puis relancez Tavelin.")
                .arg(kCopieBase, shown(m_cheminData), *why),
            m_owner);
    }
}

int DataFolderSetup::countInstallations(const QString &root) const {
    QStringList folders;
    Liste_Repertoires(root, folders);
    int n = 0;
    for (const QString &folder : folders)
        if (folder.contains(kDataTavelin, Qt::CaseSensitive) && isFile(joinPath(folder, kBase)))
            ++n;
    return n;
}

} // namespace tv::tavelin
