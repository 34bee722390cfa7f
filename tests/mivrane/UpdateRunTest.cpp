// The update over real files: the preparation of the data folder, the run over the main base and
// the archives, the question, the backups, and what a stopped or failing run leaves.
#include "MivraneFixture.h"

#include "mivrane/MigrationRun.h"
#include "mivrane/RunReport.h"
#include "mivrane/UpdatePreparation.h"
#include "platform/DataError.h"
#include "support/BaseHeldElsewhere.h"
#include "support/DiskFull.h"
#include "support/KilledCommit.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace mt;
namespace m = tv::mivrane;
namespace b = tv::bulletin;
using tv::platform::DataError;
using tv::platform::FieldValue;
using tv::test::TempProgramFolder;

namespace {

const QString kBulletin = QStringLiteral("Bulletin");
const QString kEmployeur = QStringLiteral("Employeur");
const QString kSalarie = QString::fromUtf8("Salarié");

// A main base of the oldest layout (38 fields: no CSG base share) with two payslips, the employer
// and two employees.
void makeOldestMain(const QString &path, int fields = 38) {
    makeOldBase(path, oldestBulletinNames(fields));
    for (const char *mois : {"MARS", "JUILLET"}) {
        QVariantList p = oldestPayslip("MARTIN", mois, "2004");
        insertRow(path, kBulletin, p.mid(0, fields));
    }
    insertRow(path, kEmployeur, {"DUPONT  -  1 rue Haute", QVariant(), "U1", QVariant()});
    insertRow(path, kSalarie, {"MARTIN", "Anne", "Lyon", "2 70"});
    insertRow(path, kSalarie, {"DURAND", "Paul", QVariant(), QVariant(), "C", "S", "N", "01/01/2003"});
}

// An archive of the newer layout (67 fields) whose payslips have no CSG base share.
void makeNewerArchive(const QString &path, const QString &nom = QStringLiteral("BERNARD"), int payslips = 2) {
    makeOldBase(path, currentNames(tv::bulletinLayout(), 67));
    for (int i = 0; i < payslips; ++i) {
        QVariantList p(67);
        p[b::Nom] = nom;
        p[b::Annee] = "2003";
        p[b::Mois] = i == 0 ? "AOUT" : "SEPTEMBRE";
        p[b::Heure] = 20.0;
        p[b::Conges] = false;
        p[b::Libelle1] = "%00000Vieillesse";
        insertRow(path, kBulletin, p);
    }
    insertRow(path, kEmployeur, {"DUPONT  -  1 rue Haute", "S", "U", "A"});
    insertRow(path, kSalarie, {nom, "Luc"});
}

// An archive already of the current layout, with gaps in its keys and values the newer-layout
// rules would change.
void makeCurrentArchive(const QString &path) {
    tv::platform::createEmptyBase(path);
    SQLite::Database db = openForTest(path);
    db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Annee\", \"Mois\", \"Heure\", \"Conges\", \"HeuresCP\", \"Libelle2\", "
            "\"BaseCSG\", \"Index\") VALUES ('PETIT', '2005', 'MAI', 12.5, 1, 'M', ' Veuvage', NULL, 7)");
    db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Annee\", \"Mois\", \"Smic\", \"Index\") VALUES ('PETIT', '2005', "
            "'JUIN', NULL, 12)");
    db.exec("INSERT INTO \"Employeur\" VALUES ('DUPONT  -  1 rue Haute', NULL, NULL, NULL)");
    db.exec("INSERT INTO \"Salarié\" (\"Nom\", \"Prenom\") VALUES ('PETIT', 'Eve')");
}

m::RunResult prepareAndRun(const UpdateFolder &folder, ScriptedHost &host) {
    const m::UpdatePlan plan = m::prepareUpdate(folder.programFolder());
    return m::runMigration(plan, host);
}

QStringList workCopies(const UpdateFolder &folder) {
    return folder.dataFiles().filter(QRegularExpression(QStringLiteral("^(Copie de Tavelin\\d+\\.mdb|\\..*\\.tmp)$")));
}

struct Snapshot {
    QList<QStringList> bulletin, employeur, salarie;
    bool operator==(const Snapshot &) const = default;
};
Snapshot snapshot(const QString &path) {
    return {dumpTable(path, kBulletin), dumpTable(path, kEmployeur), dumpTable(path, kSalarie)};
}
void PrintTo(const Snapshot &s, std::ostream *os) {
    for (const auto *table : {&s.bulletin, &s.employeur, &s.salarie})
        for (const QStringList &row : *table) *os << "\n  " << row.join(QLatin1Char('|')).toStdString();
}

} // namespace

TEST(UpdatePreparation, ListsBasesMakesCopiesAndBackup) {
    UpdateFolder f;
    makeOldestMain(f.data("Tavelin.mdb"));
    makeNewerArchive(f.data("Archive_2003.bds"));
    makeNewerArchive(f.data("archive_2002.bds"));
    TempProgramFolder::writeFile(f.data("Archive notes.txt"), "pas une base");
    TempProgramFolder::writeFile(f.data(".Archive_cachee.bds"), "cachée");
    QDir(f.dataFolder).mkdir(QStringLiteral("Archive_dossier"));
    TempProgramFolder::writeFile(f.data("Copie de Tavelin2.mdb"), "reste d'une mise à jour arrêtée");
    TempProgramFolder::writeFile(f.data("AncienneBase_Tavelin.mdb"), "ancienne sauvegarde");
    TempProgramFolder::writeFile(f.data("Ancien_Tavelin.mdb"), "obsolète");
    const QByteArray mainBytes = f.bytes("Tavelin.mdb");

    const m::UpdatePlan plan = m::prepareUpdate(f.programFolder());
    EXPECT_EQ(plan.cheminData, f.dataFolder);
    ASSERT_EQ(plan.nbArchives(), 3);
    EXPECT_EQ(plan.anciennesBases[0], QStringLiteral("Tavelin.mdb"));
    EXPECT_EQ(QSet<QString>(plan.anciennesBases.begin() + 1, plan.anciennesBases.end()),
              (QSet<QString>{"Archive notes.txt", "Archive_2003.bds", "archive_2002.bds"}));
    EXPECT_EQ(plan.nouvellesBases, (QStringList{"Copie de Tavelin0.mdb", "Copie de Tavelin1.mdb",
                                                "Copie de Tavelin2.mdb", "Copie de Tavelin3.mdb"}));
    for (const QString &copy : plan.nouvellesBases) {
        EXPECT_EQ(m::countRecords(f.data(copy)), m::BaseCounts{}) << copy.toStdString();
        EXPECT_TRUE(m::probeBase(f.data(copy)).currentLayout) << copy.toStdString();
    }
    EXPECT_EQ(snapshot(f.data("AncienneBase_Tavelin.mdb")), snapshot(f.data("Tavelin.mdb")));
    EXPECT_FALSE(QFile::exists(f.data("Ancien_Tavelin.mdb")));
    EXPECT_EQ(f.bytes("Tavelin.mdb"), mainBytes) << "the preparation only reads the bases";
    EXPECT_TRUE(QFile::exists(f.data("Copie de Tavelin.mdb")));
    EXPECT_TRUE(workCopies(f).filter(QStringLiteral(".tmp")).isEmpty());
}

TEST(UpdatePreparation, RefusesAndTouchesNothing) {
    struct Case {
        const char *what;
        std::function<void(UpdateFolder &)> spoil;
        const char *expectedPart;
    };
    const std::vector<Case> cases{
        {"no CheminData.cfg", [](UpdateFolder &f) { QFile::remove(f.tmp.programFile("CheminData.cfg")); },
         "CheminData.cfg"},
        {"CheminData.cfg without item", [](UpdateFolder &f) { TempProgramFolder::writeFile(f.tmp.programFile("CheminData.cfg"), ""); },
         "CheminData.cfg"},
        {"CheminData.cfg naming no folder",
         [](UpdateFolder &f) { tv::writeCheminData(f.programFolder(), f.dataFolder + QStringLiteral("/absent")); },
         "introuvable : il a été déplacé, renommé, ou le support qui le porte (clé USB, disque externe) a été retiré. "
         "Remettez-le à sa place (ou rebranchez le support), puis démarrez Tavelin : la mise à jour reprendra."},
        {"a Jet main base",
         [](UpdateFolder &f) {
             QByteArray jet(64, '\0');
             jet.replace(4, 15, "Standard Jet DB");
             TempProgramFolder::writeFile(f.data("Tavelin.mdb"), jet);
         },
         "version Windows"},
        {"a main base without Bulletin",
         [](UpdateFolder &f) {
             QFile::remove(f.data("Tavelin.mdb"));
             makeOldBase(f.data("Tavelin.mdb"), {}, 4, 8);
         },
         "Bulletin"},
        {"a marker holding records",
         [](UpdateFolder &f) { insertRow(f.data("Copie de Tavelin.mdb"), kSalarie, {"X", "Y"}); },
         "Copie de Tavelin.mdb"},
        {"no marker", [](UpdateFolder &f) { QFile::remove(f.data("Copie de Tavelin.mdb")); }, "Copie de Tavelin.mdb"},
    };
    for (const Case &c : cases) {
        UpdateFolder f;
        if (QString::fromUtf8(c.what) != QStringLiteral("a main base without Bulletin")) makeOldestMain(f.data("Tavelin.mdb"));
        makeNewerArchive(f.data("Archive_2003.bds"));
        c.spoil(f);
        const QStringList before = f.dataFiles();
        QMap<QString, QByteArray> bytes;
        for (const QString &name : before) bytes[name] = f.bytes(name);
        try {
            m::prepareUpdate(f.programFolder());
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const DataError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expectedPart))) << c.what << ": " << e.what();
        }
        EXPECT_EQ(f.dataFiles(), before) << c.what;
        for (const QString &name : before) EXPECT_EQ(f.bytes(name), bytes[name]) << c.what << " " << name.toStdString();
    }
}

TEST(UpdatePreparation, RefusesABaseThatAnotherProgramHoldsOpen) {
    // A Tavelin still running holds its base, or the archive it shows, open: after a short wait the
    // update is refused and nothing is touched.
    for (const char *held : {"Tavelin.mdb", "Archive_2003.bds"}) {
        SCOPED_TRACE(held);
        UpdateFolder f;
        makeOldestMain(f.data("Tavelin.mdb"));
        makeNewerArchive(f.data("Archive_2003.bds"));
        const QStringList before = f.dataFiles();
        SQLite::Database tavelin(QFile::encodeName(f.data(QString::fromUtf8(held))).toStdString(), SQLite::OPEN_READWRITE);
        try {
            m::prepareUpdate(f.programFolder(), 300);
            ADD_FAILURE() << "accepted";
        } catch (const DataError &e) {
            EXPECT_EQ(e.message(), m::baseOpenElsewhereMessage(f.data(QString::fromUtf8(held))));
            EXPECT_TRUE(e.message().contains(QStringLiteral("est ouverte dans un autre programme")));
        }
        EXPECT_EQ(f.dataFiles(), before);
    }
}

TEST(UpdateRun, MigratesMainBaseAndArchives) {
    UpdateFolder f;
    makeOldestMain(f.data("Tavelin.mdb"));
    makeNewerArchive(f.data("Archive_2003.bds"));
    makeCurrentArchive(f.data("Archive_2005.bds"));
    const Snapshot oldMain = snapshot(f.data("Tavelin.mdb"));
    const Snapshot old2003 = snapshot(f.data("Archive_2003.bds"));
    const Snapshot current2005 = snapshot(f.data("Archive_2005.bds"));

    ScriptedHost host;
    host.answers = {QStringLiteral("quatre-vingt-dix-sept"), QStringLiteral("97")};
    const m::RunResult result = prepareAndRun(f, host);
    EXPECT_EQ(result.outcome, m::RunResult::Outcome::Completed);
    EXPECT_TRUE(result.notMigrated.isEmpty());
    EXPECT_EQ(host.questions, 2) << "asked again until the answer is a number, for the main base only";
    EXPECT_EQ(host.refused, QStringList{"quatre-vingt-dix-sept"});
    EXPECT_EQ(result.reponseBaseCSG, QStringLiteral("97"));

    // The main base: every record, in the current layout, BaseCSG from the answer.
    EXPECT_TRUE(m::probeBase(f.data("Tavelin.mdb")).currentLayout);
    const auto payslips = records(f.data("Tavelin.mdb"), kBulletin);
    ASSERT_EQ(payslips.size(), 2);
    EXPECT_EQ(payslips[0][b::Mois].toText(), QStringLiteral("MARS"));
    EXPECT_EQ(payslips[1][b::Mois].toText(), QStringLiteral("JUILLET"));
    EXPECT_EQ(payslips[0][b::BaseCSG], FieldValue(tv::Decimal(97)));
    EXPECT_EQ(payslips[1][b::Smic], FieldValue(tv::Decimal::of("7.61")));
    EXPECT_EQ(payslips[0][b::Index], FieldValue::integer(1));
    const auto employer = records(f.data("Tavelin.mdb"), kEmployeur);
    ASSERT_EQ(employer.size(), 1);
    EXPECT_EQ(employer[0][1], FieldValue(QString(QLatin1String("")))) << "a Null SIRET becomes \"\"";
    EXPECT_EQ(records(f.data("Tavelin.mdb"), kSalarie).size(), 2);

    // The newer archive: its Null BaseCSG takes the answer given for the main base; names cleaned.
    const auto archived = records(f.data("Archive_2003.bds"), kBulletin);
    ASSERT_EQ(archived.size(), 2);
    EXPECT_EQ(archived[0][b::BaseCSG], FieldValue(tv::Decimal(97)));
    EXPECT_EQ(archived[0][b::Libelle1].toText(), QStringLiteral("Vieillesse"));

    // The current archive is copied unchanged, keys included.
    EXPECT_EQ(snapshot(f.data("Archive_2005.bds")), current2005);

    // The old bases are kept as backups; the marker and the work copies are gone.
    EXPECT_EQ(snapshot(f.data("AncienneBase_Tavelin.mdb")), oldMain);
    EXPECT_EQ(snapshot(f.data("AncienneBase_Archive_2003.bds")), old2003);
    EXPECT_FALSE(QFile::exists(f.data("Copie de Tavelin.mdb")));
    EXPECT_TRUE(workCopies(f).isEmpty()) << workCopies(f).join(", ").toStdString();

    // Progress: each payslip, the employer, each employee, base after base.
    EXPECT_EQ(host.texts.mid(0, 5), (QStringList{"MARS 2004", "JUILLET 2004", "DUPONT  -  1 rue Haute", "Anne MARTIN",
                                                 "Paul DURAND"}));
    EXPECT_EQ(host.texts.size(), 5 + 4 + 4);
    EXPECT_GE(host.yields, 3);
}

TEST(UpdateRun, CancelOnTheMainBaseLeavesEverythingForTheNextStart) {
    UpdateFolder f;
    makeOldestMain(f.data("Tavelin.mdb"));
    makeNewerArchive(f.data("Archive_2003.bds"));
    const QByteArray mainBytes = f.bytes("Tavelin.mdb");
    const QByteArray archiveBytes = f.bytes("Archive_2003.bds");

    ScriptedHost host; // no answer: Cancel
    const m::RunResult result = prepareAndRun(f, host);
    EXPECT_EQ(result.outcome, m::RunResult::Outcome::Cancelled);
    EXPECT_EQ(host.questions, 1);
    EXPECT_TRUE(host.texts.isEmpty()) << "nothing copied";
    EXPECT_EQ(f.bytes("Tavelin.mdb"), mainBytes);
    EXPECT_EQ(f.bytes("Archive_2003.bds"), archiveBytes);
    EXPECT_TRUE(QFile::exists(f.data("Copie de Tavelin.mdb"))) << "Tavelin hands over again";
}

TEST(UpdateRun, CancelOnAnArchiveIsTakenUpAtTheNextRun) {
    UpdateFolder f;
    makeNewerArchive(f.data("Tavelin.mdb"), QStringLiteral("MARTIN"));
    makeOldestMain(f.data("Archive_2001.bds"));
    makeOldestMain(f.data("Archive_2002.bds"));
    const Snapshot oldMain = snapshot(f.data("Tavelin.mdb"));
    const Snapshot old2001 = snapshot(f.data("Archive_2001.bds"));
    const QByteArray bytes2002 = f.bytes("Archive_2002.bds");

    TempProgramFolder::writeFile(f.data("Archive notes.txt"), "mes notes"); // passed over, listed first

    ScriptedHost host;
    host.answers = {QStringLiteral("97"), QString()};
    const m::RunResult cancelled = prepareAndRun(f, host);
    EXPECT_EQ(cancelled.outcome, m::RunResult::Outcome::Cancelled);
    EXPECT_EQ(host.questions, 2) << "asked for each archive without CSG base share";
    // The message names what stayed as it was and says that every start of Tavelin takes the update up.
    EXPECT_EQ(cancelled.notReached, QStringList{"Archive_2002.bds"});
    const QString message = m::abortMessage(cancelled.notReached, cancelled.notMigrated);
    for (const char *part : {"Archive_2002.bds", "Archive notes.txt", "à chaque démarrage de Tavelin", "Base CSG / RDS"})
        EXPECT_TRUE(message.contains(QString::fromUtf8(part))) << part;
    EXPECT_TRUE(m::probeBase(f.data("Tavelin.mdb")).currentLayout);
    EXPECT_TRUE(m::probeBase(f.data("Archive_2001.bds")).currentLayout);
    EXPECT_EQ(f.bytes("Archive_2002.bds"), bytes2002);
    EXPECT_TRUE(QFile::exists(f.data("Copie de Tavelin.mdb")));

    // The next start of Tavelin hands over again: the bases already migrated are copied unchanged,
    // their backups kept as they were before the update, and the last archive is migrated.
    const Snapshot migratedMain = snapshot(f.data("Tavelin.mdb"));
    const Snapshot migrated2001 = snapshot(f.data("Archive_2001.bds"));
    ScriptedHost again;
    again.answers = {QStringLiteral("95")};
    EXPECT_EQ(prepareAndRun(f, again).outcome, m::RunResult::Outcome::Completed);
    EXPECT_EQ(again.questions, 1);
    EXPECT_EQ(snapshot(f.data("Tavelin.mdb")), migratedMain);
    EXPECT_EQ(snapshot(f.data("Archive_2001.bds")), migrated2001);
    EXPECT_EQ(records(f.data("Archive_2002.bds"), kBulletin).value(0).value(b::BaseCSG), FieldValue(tv::Decimal(95)));
    EXPECT_EQ(snapshot(f.data("AncienneBase_Tavelin.mdb")), oldMain);
    EXPECT_EQ(snapshot(f.data("AncienneBase_Archive_2001.bds")), old2001);
    EXPECT_FALSE(QFile::exists(f.data("Copie de Tavelin.mdb")));
}

TEST(UpdateRun, UnreadableArchivesAreSkippedAndReported) {
    UpdateFolder f;
    makeOldestMain(f.data("Tavelin.mdb"), 40);
    QByteArray jet(64, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    TempProgramFolder::writeFile(f.data("Archive_1999.bds"), jet);
    TempProgramFolder::writeFile(f.data("Archive notes.txt"), "mes notes");
    makeOldBase(f.data("Archive_sans_bulletin.bds"), {}, 4, 8);
    makeNewerArchive(f.data("Archive_2003.bds"));
    QMap<QString, QByteArray> before;
    for (const char *name : {"Archive_1999.bds", "Archive notes.txt", "Archive_sans_bulletin.bds"})
        before[QString::fromUtf8(name)] = f.bytes(QString::fromUtf8(name));

    ScriptedHost host;
    const m::RunResult result = prepareAndRun(f, host);
    EXPECT_EQ(host.questions, 0) << "field 38 is there";
    EXPECT_EQ(result.outcome, m::RunResult::Outcome::Completed);
    ASSERT_EQ(result.notMigrated.size(), 3);
    for (const m::BaseFailure &failure : result.notMigrated) {
        EXPECT_EQ(f.bytes(failure.base), before[failure.base]) << failure.base.toStdString();
        EXPECT_FALSE(QFile::exists(f.data(m::backupName(failure.base))));
        if (failure.base == QStringLiteral("Archive_1999.bds")) {
            EXPECT_TRUE(failure.reason.contains(QStringLiteral("version Windows"))) << failure.reason.toStdString();
        }
    }
    EXPECT_TRUE(m::probeBase(f.data("Archive_2003.bds")).currentLayout);
    EXPECT_TRUE(workCopies(f).isEmpty());
    const QString message = m::endMessage(3, result.notMigrated);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Mise à jour de la base de données et des archives terminée.")));
    for (const char *name : {"Archive_1999.bds", "Archive notes.txt", "Archive_sans_bulletin.bds"})
        EXPECT_TRUE(message.contains(QString::fromUtf8(name))) << name;
}

TEST(UpdateRun, IncompleteCopyLeavesTheOldBaseInPlace) {
    for (const bool inArchive : {false, true}) {
        UpdateFolder f;
        // The empty base drops one payslip: the copy then holds one record less than the old base.
        SQLite::Database(QFile::encodeName(f.data("Copie de Tavelin.mdb")).toStdString(), SQLite::OPEN_READWRITE)
            .exec("CREATE TRIGGER perdu BEFORE INSERT ON \"Bulletin\" WHEN NEW.\"Nom\" = 'PERDU' BEGIN SELECT "
                  "RAISE(IGNORE); END");
        makeNewerArchive(f.data("Tavelin.mdb"), inArchive ? QStringLiteral("MARTIN") : QStringLiteral("PERDU"));
        makeNewerArchive(f.data("Archive_2003.bds"), inArchive ? QStringLiteral("PERDU") : QStringLiteral("MARTIN"));
        const QByteArray mainBytes = f.bytes("Tavelin.mdb");
        const QByteArray archiveBytes = f.bytes("Archive_2003.bds");

        ScriptedHost host;
        const m::RunResult result = prepareAndRun(f, host);
        ASSERT_EQ(result.notMigrated.size(), 1) << inArchive;
        EXPECT_TRUE(result.notMigrated[0].reason.contains(QStringLiteral("0 bulletins sur 2")))
            << result.notMigrated[0].reason.toStdString();
        if (inArchive) {
            EXPECT_EQ(result.outcome, m::RunResult::Outcome::Completed);
            EXPECT_EQ(f.bytes("Archive_2003.bds"), archiveBytes);
            EXPECT_TRUE(m::probeBase(f.data("Tavelin.mdb")).currentLayout);
        } else {
            EXPECT_EQ(result.outcome, m::RunResult::Outcome::MainBaseFailed);
            EXPECT_EQ(f.bytes("Tavelin.mdb"), mainBytes);
            EXPECT_EQ(f.bytes("Archive_2003.bds"), archiveBytes) << "the run stops at the main base";
            EXPECT_TRUE(QFile::exists(f.data("Copie de Tavelin.mdb")));
            EXPECT_TRUE(m::mainBaseFailureMessage(result.notMigrated[0]).contains(QStringLiteral("AncienneBase_Tavelin.mdb")));
        }
        EXPECT_TRUE(workCopies(f).isEmpty()) << inArchive;
    }
}

TEST(UpdateRun, InterruptedAnywhereLosesNothingAndIsCompletedNextTime) {
    // Three bases of 2 payslips, an employer and 2 employees (main) or 1 employee (archives): 13
    // progress texts in all; the run is cut before each of them in turn, and at each yield. The
    // main base has no CSG base share (the question is asked for it), the archives have Null ones.
    // The next run is answered 95 when it asks: a base migrated after the cut takes the answer given
    // before it (97), or, when that answer was not kept, the question is asked again.
    struct Cut {
        int atProgress = -1;
        int atYield = -1;
        bool mainMigrated() const { return atProgress >= 7 || atYield >= 1; }
        bool firstArchiveMigrated() const { return atProgress >= 10 || atYield >= 2; }
    };
    std::vector<Cut> cuts;
    for (int k : {0, 3, 7, 10}) cuts.push_back({k, -1}); // main payslips, main staff, each archive
    for (int y = 0; y < 3; ++y) cuts.push_back({-1, y}); // after each base

    for (const Cut &cut : cuts) for (const bool answerLost : {false, true}) {
        if (answerLost && !cut.mainMigrated()) continue; // the main base asks again anyway
        SCOPED_TRACE(testing::Message() << "cut at progress " << cut.atProgress << ", yield " << cut.atYield
                                        << (answerLost ? ", answer not kept" : ""));
        UpdateFolder f;
        makeOldestMain(f.data("Tavelin.mdb"));
        makeNewerArchive(f.data("Archive_2002.bds"));
        makeNewerArchive(f.data("Archive_2003.bds"));
        const QStringList bases{"Tavelin.mdb", "Archive_2002.bds", "Archive_2003.bds"};
        QMap<QString, m::BaseCounts> counts;
        for (const QString &base : bases) counts[base] = m::countRecords(f.data(base));
        const Snapshot oldMain = snapshot(f.data("Tavelin.mdb"));

        struct CuttingHost : ScriptedHost {
            int failAtYield = -1;
            void yieldEvents() override {
                if (yields == failAtYield) throw std::runtime_error("coupure");
                ScriptedHost::yieldEvents();
            }
        } host;
        host.answers = {QStringLiteral("97")};
        host.failAtProgress = cut.atProgress;
        host.failAtYield = cut.atYield;
        EXPECT_THROW(prepareAndRun(f, host), std::runtime_error);

        // Every base readable and complete, old or migrated; the marker still there.
        for (const QString &base : bases) EXPECT_EQ(m::countRecords(f.data(base)), counts[base]) << base.toStdString();
        EXPECT_TRUE(QFile::exists(f.data("Copie de Tavelin.mdb")));
        if (answerLost) QFile::remove(f.data(m::kKeptAnswer));

        ScriptedHost again;
        again.answers = {QStringLiteral("95")};
        EXPECT_EQ(prepareAndRun(f, again).outcome, m::RunResult::Outcome::Completed);
        EXPECT_EQ(again.questions, cut.mainMigrated() && !answerLost ? 0 : 1);
        const int later = cut.mainMigrated() && !answerLost ? 97 : 95;
        const QMap<QString, int> share{{"Tavelin.mdb", cut.mainMigrated() ? 97 : 95},
                                       {"Archive_2002.bds", cut.firstArchiveMigrated() ? 97 : later},
                                       {"Archive_2003.bds", later}};
        for (const QString &base : bases) {
            EXPECT_EQ(m::countRecords(f.data(base)), counts[base]) << base.toStdString();
            EXPECT_TRUE(m::probeBase(f.data(base)).currentLayout) << base.toStdString();
            for (const m::Record &payslip : records(f.data(base), kBulletin))
                EXPECT_EQ(payslip.value(b::BaseCSG), FieldValue(tv::Decimal(share[base]))) << base.toStdString();
        }
        EXPECT_EQ(snapshot(f.data("AncienneBase_Tavelin.mdb")), oldMain) << "the backup is the base before the update";
        EXPECT_FALSE(QFile::exists(f.data("Copie de Tavelin.mdb")));
        EXPECT_FALSE(QFile::exists(f.data(m::kKeptAnswer)));
        EXPECT_TRUE(workCopies(f).isEmpty());
    }
}

TEST(UpdateRun, TheKeptAnswerLeftUnderItsTemporaryNameByAKillAtItsRenameIsRemovedByTheNextRun) {
    // A run killed while the kept answer took its name leaves the whole file under the temporary name
    // the program wrote it under: its name, a dot and six letters. Files of other names stay.
    UpdateFolder f;
    makeOldestMain(f.data("Tavelin.mdb"));
    makeNewerArchive(f.data("Archive_2003.bds"));
    const QString left = m::kKeptAnswer + QStringLiteral(".mhCNqs");
    TempProgramFolder::writeFile(f.data(left), "\"97\"\r\n");
    const QStringList others{m::kKeptAnswer + QStringLiteral(".bak"), m::kKeptAnswer + QStringLiteral(".ab12Cd"),
                             m::kKeptAnswer + QStringLiteral(".abcdefg"), QStringLiteral("Options.cfg.mhCNqs"),
                             QStringLiteral("Notes ") + m::kKeptAnswer + QStringLiteral(".mhCNqs")};
    for (const QString &other : others) TempProgramFolder::writeFile(f.data(other), "gardé");

    ScriptedHost host;
    host.answers = {QStringLiteral("95")};
    EXPECT_EQ(prepareAndRun(f, host).outcome, m::RunResult::Outcome::Completed);
    EXPECT_EQ(host.questions, 1); // the answer under the temporary name was never kept
    EXPECT_FALSE(QFile::exists(f.data(left)));
    for (const QString &other : others) EXPECT_EQ(f.bytes(other), "gardé") << other.toStdString();
    EXPECT_FALSE(QFile::exists(f.data(m::kKeptAnswer)));
}

TEST(UpdateRun, AFullDiskLeavesNoWorkCopyBehind) {
    // A base of some 300 payslips (about 200 KB) on a disk with room for files of 100 KB only: the
    // empty copies (24 KB) are made, then the backup of the main base, or the copy of the archive,
    // cannot be written.
    const auto bigBase = [](const QString &path) {
        makeOldestMain(path);
        SQLite::Database db = openForTest(path);
        SQLite::Transaction transaction(db);
        SQLite::Statement insert(db, "INSERT INTO \"Bulletin\" (\"Prenom\", \"Annee\", \"Mois\", \"Nom\") "
                                     "VALUES ('Anne', '2004', 'MAI', ?)");
        for (int i = 0; i < 300; ++i) {
            insert.bind(1, std::string(600, 'x'));
            insert.exec();
            insert.reset();
        }
        transaction.commit();
    };
    for (const bool inArchive : {false, true}) {
        SCOPED_TRACE(inArchive ? "archive too large" : "main base too large");
        UpdateFolder f;
        if (inArchive) {
            makeOldestMain(f.data("Tavelin.mdb"));
            bigBase(f.data("Archive_2002.bds"));
        } else {
            bigBase(f.data("Tavelin.mdb"));
            makeNewerArchive(f.data("Archive_2002.bds"));
        }
        const QByteArray mainBytes = f.bytes("Tavelin.mdb");
        const QByteArray archiveBytes = f.bytes("Archive_2002.bds");

        ScriptedHost host;
        host.answers = {QStringLiteral("97"), QStringLiteral("97")};
        {
            tv::test::DiskFull full(100 * 1024);
            try {
                const m::RunResult result = prepareAndRun(f, host);
                EXPECT_TRUE(inArchive) << "the main base's backup was written";
                ASSERT_EQ(result.notMigrated.size(), 1);
                EXPECT_EQ(result.notMigrated[0].base, QStringLiteral("Archive_2002.bds"));
            } catch (const DataError &e) {
                EXPECT_FALSE(inArchive) << e.what();
            }
        }
        EXPECT_TRUE(workCopies(f).isEmpty()) << workCopies(f).join(", ").toStdString();
        EXPECT_EQ(f.bytes("Archive_2002.bds"), archiveBytes);
        if (!inArchive) {
            EXPECT_EQ(f.bytes("Tavelin.mdb"), mainBytes);
            EXPECT_TRUE(QFile::exists(f.data("Copie de Tavelin.mdb"))) << "Tavelin hands over again";
        } else {
            EXPECT_TRUE(m::probeBase(f.data("Tavelin.mdb")).currentLayout);
        }
    }
}

namespace {

// A base as a newer version of the program writes it: one payslip field more than this version
// knows, holding a value in every payslip.
void makeBaseOfANewerVersion(const QString &path) {
    makeCurrentArchive(path);
    SQLite::Database db = openForTest(path);
    db.exec("ALTER TABLE \"Bulletin\" ADD COLUMN \"PrimeNouvelle\" TEXT");
    db.exec("UPDATE \"Bulletin\" SET \"PrimeNouvelle\" = 'prime ' || \"Mois\"");
}

// A base whose payslip table has the current number of fields, one of them named otherwise: no base
// of this program.
void makeBaseOfOtherFields(const QString &path) {
    QStringList names = currentNames(tv::bulletinLayout(), b::FieldCount);
    names[b::Heure] = QStringLiteral("Duree");
    makeOldBase(path, names);
    insertRow(path, kBulletin, {"PETIT", "Eve", QVariant(), QVariant(), "2005", "MAI", 12.5});
}

} // namespace

TEST(UpdateRun, BasesOfANewerVersionOrOfOtherFieldsAreLeftAsTheyAreAndTold) {
    struct Case {
        const char *what;
        const char *base; // the base made as a newer version, or another program, wrote it
        std::function<void(const QString &)> make;
        const char *told;
    } cases[] = {
        {"an archive of a newer version", "Archive_2005.bds", makeBaseOfANewerVersion,
         "vient d'une version plus récente du programme"},
        {"the main base of a newer version", "Tavelin.mdb", makeBaseOfANewerVersion,
         "vient d'une version plus récente du programme"},
        {"an archive of other fields", "Archive_2005.bds", makeBaseOfOtherFields,
         "n'est pas une base de données de la version actuelle"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UpdateFolder f;
        const QString left = QString::fromUtf8(c.base);
        const bool main = left == QStringLiteral("Tavelin.mdb");
        if (!main)
            makeOldestMain(f.data("Tavelin.mdb"), 40);
        c.make(f.data(left));
        makeNewerArchive(f.data("Archive_2003.bds"));
        TempProgramFolder::writeFile(f.data("AncienneBase_Tavelin.mdb"), "la copie d'une mise à jour précédente");
        const QByteArray before = f.bytes(left);

        ScriptedHost host;
        const m::RunResult result = prepareAndRun(f, host);
        EXPECT_EQ(result.outcome, m::RunResult::Outcome::Completed);
        ASSERT_EQ(result.notMigrated.size(), 1);
        EXPECT_EQ(result.notMigrated[0].base, left);
        EXPECT_TRUE(result.notMigrated[0].reason.contains(QString::fromUtf8(c.told)))
            << result.notMigrated[0].reason.toStdString();
        EXPECT_TRUE(result.notMigrated[0].reason.contains(QString::fromUtf8("laissé")))
            << result.notMigrated[0].reason.toStdString();
        const QString message = m::endMessage(2, result.notMigrated);
        EXPECT_TRUE(message.contains(QString::fromUtf8("Ces fichiers n'ont pas été mis à jour et sont restés tels "
                                                       "quels :\n- ") +
                                     left + QStringLiteral(" : ")))
            << message.toStdString();

        // Byte for byte as it was, no backup of it; the other bases migrated, the update ended.
        EXPECT_EQ(f.bytes(left), before);
        if (main)
            EXPECT_EQ(f.bytes("AncienneBase_Tavelin.mdb"), "la copie d'une mise à jour précédente");
        else
            EXPECT_FALSE(QFile::exists(f.data(m::backupName(left))));
        for (const QString &other : {QStringLiteral("Tavelin.mdb"), QStringLiteral("Archive_2003.bds")})
            if (other != left)
                EXPECT_TRUE(m::probeBase(f.data(other)).currentLayout) << other.toStdString();
        EXPECT_FALSE(QFile::exists(f.data("Copie de Tavelin.mdb")));
        EXPECT_TRUE(workCopies(f).isEmpty()) << workCopies(f).join(", ").toStdString();
    }
}

TEST(UpdateRun, AnArchiveJournalIsNoArchiveOfItsOwnAndIsRolledBackWithItsArchive) {
    UpdateFolder f;
    makeOldestMain(f.data("Tavelin.mdb"), 40);
    makeNewerArchive(f.data("Archive_2001.bds"), QStringLiteral("BERNARD"), 40);
    const QString archive = f.data("Archive_2001.bds");
    const m::BaseCounts counts = m::countRecords(archive);
    // Tavelin killed while it wrote into the archive (a write while it was consulted).
    ASSERT_TRUE(tv::test::killedInCommit(archive, [archive] {
        SQLite::Database db(QFile::encodeName(archive).toStdString(), SQLite::OPEN_READWRITE);
        db.exec("PRAGMA cache_size=2");
        db.exec("DELETE FROM \"Bulletin\"");
    }));
    ASSERT_TRUE(tv::test::hasHotJournal(archive));

    const m::UpdatePlan plan = m::prepareUpdate(f.programFolder());
    EXPECT_EQ(plan.anciennesBases, (QStringList{"Tavelin.mdb", "Archive_2001.bds"}));
    ScriptedHost host;
    const m::RunResult result = m::runMigration(plan, host);
    EXPECT_EQ(result.outcome, m::RunResult::Outcome::Completed);
    EXPECT_TRUE(result.notMigrated.isEmpty()) << result.notMigrated.value(0).base.toStdString();
    EXPECT_TRUE(m::probeBase(archive).currentLayout);
    EXPECT_EQ(m::countRecords(archive), counts) << "the archive as it was before the write cut short";
    EXPECT_EQ(snapshot(f.data("AncienneBase_Archive_2001.bds")).bulletin.size(), counts.payslips);
    EXPECT_FALSE(QFile::exists(tv::test::journalOf(archive)));
    EXPECT_TRUE(workCopies(f).isEmpty()) << workCopies(f).join(", ").toStdString();
}

TEST(UpdateRun, KilledAfterTheMainBaseIsTakenUpAsTheUninterruptedRunGoesOn) {
    // The update program killed at every page it writes into an archive's copy, once the main base
    // has been replaced; the next run must leave every base as the uninterrupted run does. The main
    // base asks no question (newer layout) or asks it; the archives' payslips have no CSG base share,
    // which only an answer given before fills.
    struct Case {
        const char *name;
        std::function<void(const QString &)> makeMain;
        QStringList watched; // the copies written while the process is killed
    };
    const std::vector<Case> cases{
        {"main base of the newer layout", [](const QString &p) { makeNewerArchive(p, QStringLiteral("MARTIN")); },
         {"Copie de Tavelin1.mdb", "Copie de Tavelin2.mdb"}},
        {"main base asking the question", [](const QString &p) { makeOldestMain(p); }, {"Copie de Tavelin1.mdb"}},
    };
    const QStringList bases{"Tavelin.mdb", "Archive_2002.bds", "Archive_2003.bds"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto makeFolder = [&](UpdateFolder &f) {
            c.makeMain(f.data("Tavelin.mdb"));
            makeNewerArchive(f.data("Archive_2002.bds"), QStringLiteral("BERNARD"), 3);
            makeNewerArchive(f.data("Archive_2003.bds"), QStringLiteral("PETIT"), 3);
        };
        UpdateFolder whole;
        makeFolder(whole);
        ScriptedHost once;
        once.answers = {QStringLiteral("97")};
        ASSERT_EQ(prepareAndRun(whole, once).outcome, m::RunResult::Outcome::Completed);

        int killedPoints = 0;
        for (const QString &watched : c.watched)
            for (int page = 1;; ++page) {
                SCOPED_TRACE(testing::Message() << "killed at page " << page << " of " << watched.toStdString());
                UpdateFolder f;
                makeFolder(f);
                const bool killed = tv::test::killedInCommit(f.data(watched), [&f] {
                    ScriptedHost host;
                    host.answers = {QStringLiteral("97")};
                    prepareAndRun(f, host);
                }, page);
                if (!killed) break;
                ++killedPoints;
                ASSERT_TRUE(m::probeBase(f.data("Tavelin.mdb")).currentLayout) << "killed after the main base";

                ScriptedHost again;
                again.answers = {QStringLiteral("95")};
                EXPECT_EQ(prepareAndRun(f, again).outcome, m::RunResult::Outcome::Completed);
                EXPECT_EQ(again.questions, 0);
                for (const QString &base : bases)
                    EXPECT_EQ(snapshot(f.data(base)), snapshot(whole.data(base))) << base.toStdString();
                EXPECT_FALSE(QFile::exists(f.data("Copie de Tavelin.mdb")));
                EXPECT_FALSE(QFile::exists(f.data(m::kKeptAnswer)));
                if (testing::Test::HasFailure()) return;
            }
        EXPECT_GE(killedPoints, 2);
    }
}

namespace {

// The window's part, while another program (a Tavelin started meanwhile) saves into the base `base`
// once the run migrated it, before its copy takes its name (the run lets the window's events run then).
class SavedMeanwhileHost : public ScriptedHost {
public:
    SavedMeanwhileHost(const QString &base, int index) : base(base), index(index) {}
    void yieldEvents() override {
        if (yields++ == index)
            saved = tv::test::savedElsewhere(base, "UPDATE \"Salarié\" SET \"Notes\" = 'enregistré'");
    }
    QString base;
    int index;
    bool saved = false;
};

} // namespace

// A base another program saved into while it was migrated keeps the save and stays as it was; the
// marker and the kept answer stay, the user is told to close that program and start Tavelin, and the
// next start of Tavelin takes the update up and migrates the base with the save.
TEST(UpdateRun, ABaseSavedIntoWhileItIsMigratedKeepsTheSaveAndIsTakenUpAtTheNextStart) {
    const struct Case {
        const char *base;
        int index;
        m::RunResult::Outcome outcome;
    } cases[] = {
        {"Tavelin.mdb", 0, m::RunResult::Outcome::MainBaseFailed},
        {"Archive_2003.bds", 1, m::RunResult::Outcome::Completed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base);
        UpdateFolder f;
        makeOldestMain(f.data("Tavelin.mdb"), 40);
        makeNewerArchive(f.data("Archive_2003.bds"));
        const QString base = QString::fromUtf8(c.base);
        {
            SavedMeanwhileHost host(f.data(base), c.index);
            const m::UpdatePlan plan = m::prepareUpdate(f.programFolder());
            const m::RunResult result = m::runMigration(plan, host);
            EXPECT_TRUE(host.saved);
            EXPECT_EQ(result.outcome, c.outcome);
            EXPECT_EQ(result.notMigrated, (QList<m::BaseFailure>{{base, m::changedDuringUpdateReason()}}));
            EXPECT_EQ(valueAt(f.data(base), kSalarie, 0, 6), QStringLiteral("t:enregistré"));
            EXPECT_FALSE(m::probeBase(f.data(base)).currentLayout);
            EXPECT_TRUE(QFile::exists(f.data(m::kMarker)));
            EXPECT_TRUE(QFile::exists(f.data(m::kKeptAnswer)));
            EXPECT_TRUE(workCopies(f).isEmpty()) << workCopies(f).join(", ").toStdString();
            // Told, and Tavelin not started while the other program may still run.
            const m::RunReport report = m::runReport(result, plan);
            EXPECT_FALSE(report.startTavelin);
            for (const QString &part : {base, QStringLiteral("modifiée par un autre programme"),
                                        QStringLiteral("Fermez ce programme, puis démarrez Tavelin : la mise à jour "
                                                       "reprendra.")})
                EXPECT_TRUE(report.text.contains(part)) << report.text.toStdString();
        }
        ScriptedHost again;
        const m::RunResult next = prepareAndRun(f, again);
        EXPECT_EQ(next.outcome, m::RunResult::Outcome::Completed);
        EXPECT_TRUE(next.notMigrated.isEmpty());
        EXPECT_TRUE(m::probeBase(f.data(base)).currentLayout);
        EXPECT_EQ(valueAt(f.data(base), kSalarie, 0, 6), QStringLiteral("t:enregistré"));
        EXPECT_FALSE(QFile::exists(f.data(m::kMarker)));
    }
}
