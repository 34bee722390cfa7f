// The start-up of the data folder: first start, later starts, the folder rule, the questions that
// end the program, further installations and the failures that must leave every file in place.
#include "support/KilledCommit.h"
#include "support/OrdinaryUser.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScriptedServices.h"
#include "support/TempProgramFolder.h"

#include "platform/BaseExamination.h"
#include "platform/BaseFiles.h"
#include "platform/Database.h"
#include "tavelin/main/DataFolderSetup.h"

#include <QDir>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using tv::tavelin::DataFolderSetup;
using tv::test::Answer;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

const QString kAboutLinux =
    QStringLiteral("Pour fonctionner sous Linux,\nles données doivent être placées dans un "
                   "répertoire spécifique, différent du répertoire de l'application.");
const QString kChooseOwnFolder = QStringLiteral("Ce répertoire DOIT ETRE votre dossier personnel");
const QString kWrongFolder = QStringLiteral("Ce répertoire n'est pas le bon : ");
const QString kAlreadyABase = QStringLiteral("Il existe déjà une base de données pour le programme Tavelin.");
const QString kNewInstance =
    QStringLiteral("Avez-vous vraiment l'intention d'installer une nouvelle instance du programme ?");

// The two explanations that open the folder set-up.
void expectSetupStart(ScriptedServices &sv) {
    sv.expectMessage(kAboutLinux).expectMessageContaining(kChooseOwnFolder);
}

DataFolderSetup::Outcome runSetup(const TempProgramFolder &tmp, ScriptedServices &sv, QString *cheminData = nullptr) {
    auto services = sv.installed();
    DataFolderSetup setup(tmp.programFolder(), tmp.homeFolder(), services);
    const auto outcome = setup.run();
    if (cheminData)
        *cheminData = setup.CheminData();
    return outcome;
}

QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(StartupDataFolder, FirstStartCreatesTheFolderMovesTheShippedCopyAndASecondStartAsksNothing) {
    TempProgramFolder tmp;
    tv::platform::createEmptyBase(tmp.programFile(QStringLiteral("Copie de Tavelin.mdb")));
    const QString documents = tmp.makeFolder(QStringLiteral("Utilisateur/Documents"));
    const QString expected = documents + QStringLiteral("/DataCorbane/DataTavelin");

    {
        ScriptedServices sv;
        expectSetupStart(sv);
        sv.expectFolder(documents);
        QString chemin;
        ASSERT_EQ(runSetup(tmp, sv, &chemin), DataFolderSetup::Outcome::Ready);
        EXPECT_EQ(chemin, expected);
        EXPECT_FALSE(sv.programEnded());
    }
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(filesIn(expected), QStringList{QStringLiteral("Copie de Tavelin.mdb")});
    EXPECT_EQ(filesIn(tmp.programFolder()), QStringList{QStringLiteral("CheminData.cfg")});
    EXPECT_EQ(TempProgramFolder::readFile(tmp.programFile(QStringLiteral("CheminData.cfg"))),
              QByteArray("\"") + expected.toUtf8() + "\"\r\n");

    // A second start finds everything; a newly shipped copy still goes to the data folder.
    QFile::remove(expected + QStringLiteral("/Copie de Tavelin.mdb"));
    tv::platform::createEmptyBase(tmp.programFile(QStringLiteral("Copie de Tavelin.mdb")));
    ScriptedServices sv;
    QString chemin;
    ASSERT_EQ(runSetup(tmp, sv, &chemin), DataFolderSetup::Outcome::Ready);
    EXPECT_EQ(chemin, expected);
    EXPECT_TRUE(sv.messages().isEmpty());
    EXPECT_TRUE(sv.pickers().isEmpty());
    EXPECT_TRUE(QFileInfo(expected + QStringLiteral("/Copie de Tavelin.mdb")).isFile());
}

TEST(StartupDataFolder, FolderRule) {
    const QString home = QStringLiteral("/home/marie");
    struct Case {
        const char *folder;
        bool accepted;
    } cases[] = {
        {"/home/marie", true},
        {"/home/marie/Documents", true},
        {"/home/marie/Documents/Comptes de l'année", true},
        {"/home/mariette", false}, // beside the home folder, not below it
        {"/", false},
        {"/srv/comptes", false},
        {"/home/marie/Public", false},      // "Public" refused even below home
        {"/home/marie/public_html", false}, // any case
        {"/home/marie/Default", false},
        {"C:/Users/marie/Documents", true}, // the Windows names stay accepted
        {"c:/users/marie", true},
        {"/mnt/win/Documents and Settings/marie", true},
        {"/mnt/win/Utilisateurs/marie", true},
        {"C:/Users/Public/Documents", false},
        {"C:/Users/Default", false},
        {"D:/Comptes", false},
        {"C:", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tv::tavelin::Repertoire_Accepte(QString::fromUtf8(c.folder), home), c.accepted) << c.folder;
}

// The first start speaks of Linux: the data go in the home folder, which the boxes name; nothing
// speaks of Windows versions or of their folders.
TEST(StartupDataFolder, TheSetupBoxesNameTheHomeFolderAndNoWindowsFolder) {
    const QString home = QStringLiteral("/home/marie");
    const QString explanation = tv::tavelin::setupFolderExplanation(home);
    EXPECT_EQ(explanation,
              QStringLiteral("Sélectionnez uniquement le répertoire où seront enregistrées les données du programme "
                             "sur le disque dur de votre ordinateur.\n\nCe répertoire DOIT ETRE votre dossier "
                             "personnel, celui qui porte  \"VOTRE NOM D' UTILISATEUR\", « /home/marie », ou un "
                             "répertoire à l'intérieur de celui-ci (par exemple ses Documents).\n\nLe programme y "
                             "crée le répertoire des données DataCorbane/DataTavelin."));
    EXPECT_EQ(tv::tavelin::setupWrongFolderQuestion(home),
              QStringLiteral("Ce répertoire n'est pas le bon : les données doivent être placées dans votre dossier "
                             "personnel « /home/marie » ou dans un répertoire à l'intérieur de celui-ci (ni Public, "
                             "ni Default).\n\nVoulez-vous continuer ?"));
    EXPECT_EQ(tv::tavelin::setupFolderInvite(home),
              QStringLiteral("Sélectionnez uniquement votre dossier personnel « /home/marie » ou un répertoire à "
                             "l'intérieur"));
    for (const QString &text : {tv::tavelin::setupIntroduction(), explanation,
                                tv::tavelin::setupWrongFolderQuestion(home), tv::tavelin::setupFolderInvite(home)}) {
        for (const char *windows : {"Windows", "Documents And settings", "Utilisateurs ou Users", "Seven"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(windows), Qt::CaseInsensitive)) << text.toStdString();
    }
    // An unknown home folder is not named.
    EXPECT_TRUE(tv::tavelin::setupWrongFolderQuestion(QString()).startsWith(
        QStringLiteral("Ce répertoire n'est pas le bon : les données doivent être placées dans votre dossier "
                       "personnel ou dans")));
}

TEST(StartupDataFolder, NoFolderOrAWrongOneThenNoEndsTheProgramWithNothingDone) {
    struct Case {
        bool cancel; // the browser cancelled; otherwise a folder outside home
        const char *question;
        const char *error;
    } cases[] = {
        {true, "Ce renseignement est obligatoire ; voulez-vous continuer ?",
         "Lancement du programme interrompu par défaut de renseignement !"},
        {false, "Ce répertoire n'est pas le bon : ",
         "Lancement du programme interrompu par erreur de renseignement !"},
    };
    for (const Case &c : cases) {
        TempProgramFolder tmp;
        tmp.writeFile(tmp.programFile(QStringLiteral("Tavelin.mdb")), "base");
        const QString outside = tmp.makeFolder(QStringLiteral("Ailleurs"));
        ScriptedServices sv;
        expectSetupStart(sv);
        sv.expectFolder(c.cancel ? QString() : outside);
        sv.expectMessageContaining(QString::fromUtf8(c.question), Answer::No);
        sv.expectMessage(QString::fromUtf8(c.error));
        EXPECT_EQ(runSetup(tmp, sv), DataFolderSetup::Outcome::Ended);
        EXPECT_EQ(sv.endCalls(), QList<int>{0});
        EXPECT_EQ(filesIn(tmp.programFolder()), QStringList{QStringLiteral("Tavelin.mdb")});
        EXPECT_TRUE(QDir(tmp.homeFolder()).isEmpty());
        EXPECT_TRUE(QDir(outside).isEmpty());
    }
}

TEST(StartupDataFolder, CancelThenYesThenAWrongFolderThenYesAsksAgain) {
    TempProgramFolder tmp;
    ScriptedServices sv;
    expectSetupStart(sv);
    sv.expectFolder(QString());
    sv.expectMessage(QStringLiteral("Ce renseignement est obligatoire ; voulez-vous continuer ?"), Answer::Yes);
    sv.expectFolder(tmp.makeFolder(QStringLiteral("Ailleurs")));
    sv.expectMessageContaining(kWrongFolder, Answer::Yes);
    sv.expectFolder(tmp.homeFolder());
    QString chemin;
    EXPECT_EQ(runSetup(tmp, sv, &chemin), DataFolderSetup::Outcome::Ready);
    EXPECT_EQ(chemin, tmp.homeFile(QStringLiteral("DataCorbane/DataTavelin")));
}

// An older version kept its data base and archives in the program folder; they move into
// DataTavelin, which then counts as an installation. Yes makes a further one, never in a folder that
// already holds a data base.
TEST(StartupDataFolder, AFurtherInstallationGetsTheFirstFreeDataTavelinFolder) {
    struct Case {
        QStringList foldersWithBase; // below DataCorbane, before the start
        QStringList emptyFolders;
        Answer answer;
        const char *expected; // below DataCorbane
    } cases[] = {
        {{}, {}, Answer::Yes, "DataTavelin(1)"},
        {{}, {}, Answer::No, "DataTavelin"},
        {{QStringLiteral("DataTavelin(1)")}, {}, Answer::Yes, "DataTavelin(2)"},
        {{}, {QStringLiteral("DataTavelin(1)")}, Answer::Yes, "DataTavelin(1)"},
        // Two bases counted, but DataTavelin(2) holds one of them: it is not reused.
        {{QStringLiteral("DataTavelin(2)")}, {}, Answer::Yes, "DataTavelin(3)"},
    };
    for (const Case &c : cases) {
        TempProgramFolder tmp;
        const QString corbane = tmp.homeFile(QStringLiteral("DataCorbane"));
        for (const QString &folder : c.foldersWithBase)
            tmp.writeFile(corbane + QLatin1Char('/') + folder + QStringLiteral("/Tavelin.mdb"), "autre");
        for (const QString &folder : c.emptyFolders)
            QDir().mkpath(corbane + QLatin1Char('/') + folder);
        tmp.writeFile(tmp.programFile(QStringLiteral("Tavelin.mdb")), "base");
        tmp.writeFile(tmp.programFile(QStringLiteral("Archive_2003.bds")), "2003");
        tmp.writeFile(tmp.programFile(QStringLiteral("archive.txt")), "notes");
        tmp.writeFile(tmp.programFile(QStringLiteral("Lisez-moi.txt")), "lire");

        ScriptedServices sv;
        expectSetupStart(sv);
        sv.expectFolder(tmp.homeFolder());
        sv.expectMessage(kAlreadyABase);
        sv.expectMessage(kNewInstance, c.answer);
        QString chemin;
        ASSERT_EQ(runSetup(tmp, sv, &chemin), DataFolderSetup::Outcome::Ready) << c.expected;
        const QString expected = corbane + QLatin1Char('/') + QString::fromUtf8(c.expected);
        EXPECT_EQ(chemin, expected);
        EXPECT_TRUE(QFileInfo(expected).isDir());
        EXPECT_EQ(sv.messages().last().defaultButton, Answer::No);
        EXPECT_EQ(TempProgramFolder::readFile(tmp.programFile(QStringLiteral("CheminData.cfg"))),
                  QByteArray("\"") + expected.toUtf8() + "\"\r\n");
        // The older data base and both archives are in DataTavelin whatever the answer.
        EXPECT_EQ(filesIn(corbane + QStringLiteral("/DataTavelin")),
                  (QStringList{QStringLiteral("Archive_2003.bds"), QStringLiteral("Tavelin.mdb"),
                               QStringLiteral("archive.txt")}));
        EXPECT_EQ(filesIn(tmp.programFolder()),
                  (QStringList{QStringLiteral("CheminData.cfg"), QStringLiteral("Lisez-moi.txt")}));
        // The new installation gets its empty data base, which the main window's load makes its
        // Tavelin.mdb as at a first installation.
        if (c.answer == Answer::Yes) {
            EXPECT_EQ(filesIn(expected), QStringList{QStringLiteral("Copie de Tavelin.mdb")}) << c.expected;
            EXPECT_EQ(tv::platform::checkCurrentLayout(expected + QStringLiteral("/Copie de Tavelin.mdb")),
                      std::nullopt);
        }
    }
}

TEST(StartupDataFolder, AFurtherInstallationTakesTheShippedCopyWhenThereIsOne) {
    TempProgramFolder tmp;
    const QString corbane = tmp.homeFile(QStringLiteral("DataCorbane"));
    tmp.writeFile(corbane + QStringLiteral("/DataTavelin/Tavelin.mdb"), "base");
    tv::platform::createEmptyBase(tmp.programFile(QStringLiteral("Copie de Tavelin.mdb")));
    const QByteArray shipped = TempProgramFolder::readFile(tmp.programFile(QStringLiteral("Copie de Tavelin.mdb")));
    ScriptedServices sv;
    expectSetupStart(sv);
    sv.expectFolder(tmp.homeFolder());
    sv.expectMessage(kAlreadyABase);
    sv.expectMessage(kNewInstance, Answer::Yes);
    ASSERT_EQ(runSetup(tmp, sv), DataFolderSetup::Outcome::Ready);
    EXPECT_TRUE(sv.messages().size() == 4) << sv.messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(filesIn(corbane + QStringLiteral("/DataTavelin(1)")),
              QStringList{QStringLiteral("Copie de Tavelin.mdb")});
    EXPECT_EQ(TempProgramFolder::readFile(corbane + QStringLiteral("/DataTavelin(1)/Copie de Tavelin.mdb")), shipped);
    EXPECT_EQ(filesIn(tmp.programFolder()), QStringList{QStringLiteral("CheminData.cfg")});
}

TEST(StartupDataFolder, SetupRunsAgainWhenTheRecordedFolderIsNotADataTavelinFolderOrIsGone) {
    const QByteArray gone = "/home/marie/Documents/DataCorbane/DataTavelin";
    const char *recorded[] = {gone.constData(),                                // gone: said first
                              "/home/marie/Documents/DataCorbane/datatavelin", // case counts
                              ""};
    for (const char *path : recorded) {
        TempProgramFolder tmp;
        tmp.writeFile(tmp.programFile(QStringLiteral("CheminData.cfg")), QByteArray("\"") + path + "\"\r\n");
        ScriptedServices sv;
        if (path == gone)
            sv.expectMessageContaining(QStringLiteral("Le répertoire des données enregistré lors de l'installation "
                                                      "est introuvable :\n") +
                                           QString::fromUtf8(gone),
                                       Answer::Yes);
        expectSetupStart(sv);
        sv.expectFolder(tmp.homeFolder());
        QString chemin;
        EXPECT_EQ(runSetup(tmp, sv, &chemin), DataFolderSetup::Outcome::Ready) << path;
        EXPECT_EQ(chemin, tmp.homeFile(QStringLiteral("DataCorbane/DataTavelin")));
        // The shipped empty base went with the first installation: the set-up makes one of the current
        // layout, which the main window's load makes the data base.
        EXPECT_EQ(filesIn(chemin), QStringList{QStringLiteral("Copie de Tavelin.mdb")}) << path;
        EXPECT_EQ(tv::platform::checkCurrentLayout(chemin + QStringLiteral("/Copie de Tavelin.mdb")), std::nullopt);
    }
}

// A recorded data folder that is gone (a disk not plugged in, a folder renamed): No ends the program
// with nothing created or changed, so that the next start finds the folder once it is back.
TEST(StartupDataFolder, ARecordedFolderThatIsGoneIsNamedAndNoLeavesEverythingForItsReturn) {
    TempProgramFolder tmp;
    const QString data = tmp.homeFile(QStringLiteral("Clef/DataCorbane/DataTavelin"));
    const QByteArray line = QByteArray("\"") + data.toUtf8() + "\"\r\n";
    tmp.writeFile(tmp.programFile(QStringLiteral("CheminData.cfg")), line);
    tv::platform::createEmptyBase(tmp.programFile(QStringLiteral("Copie de Tavelin.mdb")));
    {
        ScriptedServices sv;
        sv.expectMessageContaining(data + QStringLiteral("\n\nIl a été déplacé, renommé ou supprimé"), Answer::No);
        EXPECT_EQ(runSetup(tmp, sv), DataFolderSetup::Outcome::Ended);
        EXPECT_TRUE(sv.programEnded());
    }
    EXPECT_EQ(TempProgramFolder::readFile(tmp.programFile(QStringLiteral("CheminData.cfg"))), line);
    EXPECT_EQ(filesIn(tmp.programFolder()), (QStringList{"CheminData.cfg", "Copie de Tavelin.mdb"}));
    EXPECT_FALSE(QFileInfo::exists(tmp.homeFile(QStringLiteral("DataCorbane"))));

    // The folder back in place: the next start asks nothing.
    tmp.makeFolder(QStringLiteral("Utilisateur/Clef/DataCorbane/DataTavelin"));
    ScriptedServices sv;
    QString chemin;
    ASSERT_EQ(runSetup(tmp, sv, &chemin), DataFolderSetup::Outcome::Ready);
    EXPECT_EQ(chemin, data);
    EXPECT_TRUE(sv.messages().isEmpty());
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/Copie de Tavelin.mdb")).isFile());
}

// A first start from a program folder the user cannot write (installed by the administrator, say),
// holding the data base and an archive of an older version: said at once, with what to do, before
// anything is asked, made or moved.
TEST(StartupDataFolder, AProgramFolderTheUserCannotWriteIsToldWithWhatToDoBeforeAnythingIsMade) {
    tv::test::alsoAsOrdinaryUser();
    TempProgramFolder tmp;
    tmp.writeFile(tmp.programFile(QStringLiteral("Tavelin.mdb")), "base");
    tmp.writeFile(tmp.programFile(QStringLiteral("Archive_2003.bds")), "2003");
    const tv::test::ReadOnlyFolder readOnly(tmp.programFolder());
    ASSERT_TRUE(readOnly.done());
    ScriptedServices sv;
    sv.expectMessageContaining(QStringLiteral("Le répertoire du programme %1 n'est pas accessible en écriture")
                                   .arg(tmp.programFolder()));
    EXPECT_EQ(runSetup(tmp, sv), DataFolderSetup::Outcome::Ended);
    EXPECT_TRUE(sv.programEnded());
    const QString said = sv.messages().value(0).text;
    EXPECT_EQ(sv.messages().value(0).icon, tv::test::Icon::Critical);
    for (const char *piece : {"Il contient aussi la base de données Tavelin.mdb d'une version précédente",
                              "Rendez ce répertoire accessible en écriture pour votre compte",
                              "puis relancez Tavelin."})
        EXPECT_TRUE(said.contains(QString::fromUtf8(piece))) << piece;
    EXPECT_EQ(filesIn(tmp.programFolder()), (QStringList{"Archive_2003.bds", "Tavelin.mdb"}));
    EXPECT_FALSE(QFileInfo::exists(tmp.homeFile(QStringLiteral("DataCorbane"))));
}

TEST(StartupDataFolder, AFailedMoveOrWriteLeavesEveryFileWhereItWas) {
    // A failed move: an archive of that name is already in the data folder.
    {
        TempProgramFolder tmp;
        const QString data = tmp.homeFile(QStringLiteral("DataCorbane/DataTavelin"));
        tmp.writeFile(data + QStringLiteral("/Archive_2003.bds"), "deja la");
        tmp.writeFile(tmp.programFile(QStringLiteral("Tavelin.mdb")), "base");
        tmp.writeFile(tmp.programFile(QStringLiteral("Archive_2003.bds")), "2003");
        ScriptedServices sv;
        expectSetupStart(sv);
        sv.expectFolder(tmp.homeFolder());
        sv.expectMessageContaining(QStringLiteral("Impossible de déplacer le fichier"));
        EXPECT_EQ(runSetup(tmp, sv), DataFolderSetup::Outcome::Ended);
        EXPECT_EQ(sv.endCalls(), QList<int>{1});
        EXPECT_TRUE(sv.messageTexts().last().contains(QStringLiteral("Lancement du programme interrompu.")));
        EXPECT_EQ(filesIn(tmp.programFolder()),
                  (QStringList{QStringLiteral("Archive_2003.bds"), QStringLiteral("Tavelin.mdb")}));
        EXPECT_EQ(TempProgramFolder::readFile(tmp.programFile(QStringLiteral("Tavelin.mdb"))), "base");
        EXPECT_EQ(filesIn(data), QStringList{QStringLiteral("Archive_2003.bds")});
        EXPECT_EQ(TempProgramFolder::readFile(data + QStringLiteral("/Archive_2003.bds")), "deja la");
    }
    // CheminData.cfg cannot be written (a folder stands in its place): the moves are undone and the
    // folders made for the data removed.
    {
        TempProgramFolder tmp;
        QDir().mkpath(tmp.programFile(QStringLiteral("CheminData.cfg")));
        tmp.writeFile(tmp.programFile(QStringLiteral("Tavelin.mdb")), "base");
        ScriptedServices sv;
        expectSetupStart(sv);
        sv.expectFolder(tmp.homeFolder());
        sv.expectMessageContaining(QStringLiteral("CheminData.cfg"));
        EXPECT_EQ(runSetup(tmp, sv), DataFolderSetup::Outcome::Ended);
        EXPECT_EQ(sv.endCalls(), QList<int>{1});
        EXPECT_EQ(filesIn(tmp.programFolder()), QStringList{QStringLiteral("Tavelin.mdb")});
        EXPECT_FALSE(QFileInfo::exists(tmp.homeFile(QStringLiteral("DataCorbane"))));
    }
    // The data folder cannot be created (a file stands in its place).
    {
        TempProgramFolder tmp;
        tmp.writeFile(tmp.homeFile(QStringLiteral("DataCorbane/DataTavelin")), "un fichier");
        tmp.writeFile(tmp.programFile(QStringLiteral("Tavelin.mdb")), "base");
        ScriptedServices sv;
        expectSetupStart(sv);
        sv.expectFolder(tmp.homeFolder());
        sv.expectMessageContaining(QStringLiteral("Impossible de créer le répertoire des données"));
        EXPECT_EQ(runSetup(tmp, sv), DataFolderSetup::Outcome::Ended);
        EXPECT_EQ(filesIn(tmp.programFolder()), QStringList{QStringLiteral("Tavelin.mdb")});
    }
    // A shipped copy that cannot join the data folder (an earlier one waits there): it stays in the
    // program folder, the user is told, and the start goes on.
    {
        TempProgramFolder tmp;
        const QString data = tmp.homeFile(QStringLiteral("DataCorbane/DataTavelin"));
        tmp.writeFile(tmp.programFile(QStringLiteral("CheminData.cfg")), "\"" + data.toUtf8() + "\"\r\n");
        tmp.writeFile(data + QStringLiteral("/Copie de Tavelin.mdb"), "ancienne");
        tmp.writeFile(tmp.programFile(QStringLiteral("Copie de Tavelin.mdb")), "nouvelle");
        ScriptedServices sv;
        sv.expectMessageContaining(QStringLiteral("n'a pas pu être déplacé dans le répertoire des données"));
        EXPECT_EQ(runSetup(tmp, sv), DataFolderSetup::Outcome::Ready);
        EXPECT_EQ(TempProgramFolder::readFile(tmp.programFile(QStringLiteral("Copie de Tavelin.mdb"))), "nouvelle");
        EXPECT_EQ(TempProgramFolder::readFile(data + QStringLiteral("/Copie de Tavelin.mdb")), "ancienne");
    }
}

namespace {

// A base of `count` payslips, its deletion of every payslip killed in the middle of its commit.
QStringList makeBaseCutShort(const QString &base, int count) {
    tv::platform::createEmptyBase(base);
    QStringList rows;
    {
        SQLite::Database db(base.toStdString(), SQLite::OPEN_READWRITE);
        for (int i = 0; i < count; ++i) {
            const std::string nom = "NOM" + std::to_string(i);
            db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Annee\", \"Commentaire\") VALUES ('" + nom + "', '2003', '" +
                    std::string(3000, 'x') + "')");
            rows << QString::fromStdString(nom);
        }
    }
    EXPECT_TRUE(tv::test::killedInCommit(
        base, [&] { SQLite::Database(base.toStdString(), SQLite::OPEN_READWRITE).exec("DELETE FROM \"Bulletin\""); }));
    EXPECT_TRUE(tv::test::hasHotJournal(base));
    return rows;
}

QStringList namesIn(const QString &base) {
    QStringList names;
    SQLite::Database db(base.toStdString(), SQLite::OPEN_READONLY);
    if (db.execAndGet("PRAGMA integrity_check").getString() != "ok")
        return {QStringLiteral("(endommagée)")};
    SQLite::Statement q(db, "SELECT \"Nom\" FROM \"Bulletin\" ORDER BY rowid");
    while (q.executeStep())
        names << QString::fromStdString(q.getColumn(0).getString());
    return names;
}

} // namespace

TEST(StartupDataFolder, ABaseAndAnArchiveLeftByAWriteCutShortMoveWholeIntoTheDataFolder) {
    TempProgramFolder tmp;
    const QStringList base = makeBaseCutShort(tmp.programFile(QStringLiteral("Tavelin.mdb")), 20);
    const QStringList archive = makeBaseCutShort(tmp.programFile(QStringLiteral("Archive_2003.bds")), 10);
    // A journal of another base, left in the data folder: it belongs to no file that takes its name.
    const QString elsewhere = tmp.path(QStringLiteral("Ailleurs/Tavelin.mdb"));
    QDir().mkpath(QFileInfo(elsewhere).absolutePath());
    makeBaseCutShort(elsewhere, 5);
    const QString data = tmp.homeFile(QStringLiteral("DataCorbane/DataTavelin"));
    QDir().mkpath(data);
    ASSERT_TRUE(QFile::copy(elsewhere + QStringLiteral("-journal"), data + QStringLiteral("/Tavelin.mdb-journal")));

    ScriptedServices sv;
    expectSetupStart(sv);
    sv.expectFolder(tmp.homeFolder());
    sv.expectMessage(kAlreadyABase);
    sv.expectMessage(kNewInstance, Answer::No);
    QString chemin;
    ASSERT_EQ(runSetup(tmp, sv, &chemin), DataFolderSetup::Outcome::Ready);
    EXPECT_EQ(chemin, data);
    // Each as it was before the write cut short, no journal left behind or beside it.
    EXPECT_EQ(filesIn(chemin), (QStringList{QStringLiteral("Archive_2003.bds"), QStringLiteral("Tavelin.mdb")}));
    EXPECT_EQ(filesIn(tmp.programFolder()), QStringList{QStringLiteral("CheminData.cfg")});
    EXPECT_EQ(namesIn(chemin + QStringLiteral("/Tavelin.mdb")), base);
    EXPECT_EQ(namesIn(chemin + QStringLiteral("/Archive_2003.bds")), archive);
}
