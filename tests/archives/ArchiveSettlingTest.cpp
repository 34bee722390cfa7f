// An archiving cut short between its archive and the removal of the year from the base: every table
// of every base after a kill at each step and after the next start, and what the start and the
// archive command say when the two files no longer agree.
#include "ArchiveFixture.h"

#include "support/KilledCommit.h"
#include "support/OrdinaryUser.h"
#include "support/ReadOnlyFolder.h"

#include "tavelin/main/archives/ArchiveFiles.h"
#include "tavelin/main/archives/ArchiveSettling.h"

#include <functional>

#include <sys/inotify.h>
#include <unistd.h>

using namespace tv::tavelin::archives;
using tv::test::ArchiveFixture;
using tv::test::killedAt;
using tv::test::TempProgramFolder;

namespace {

const QString kFinished = QStringLiteral("L'archivage de l'année 2003 avait été interrompu");

class ArchiveSettlingTest : public ArchiveFixture {
protected:
    // Every table of the base and of the archive of 2003 once the archiving went through, made from
    // the same base in a folder of its own.
    void archiveReference() {
        const QString folder = tmp.makeFolder(QStringLiteral("Référence"));
        makeThreeYearBase(QDir(folder).filePath("Tavelin.mdb"));
        ASSERT_EQ(archiveYear(folder, "2003"), std::nullopt);
        baseAfter = everyRow(QDir(folder).filePath("Tavelin.mdb"));
        archiveAfter = everyRow(QDir(folder).filePath("Archive_2003.bds"));
        ASSERT_EQ(archiveAfter.filter("Bulletin|").size(), 2);
    }

    // The data folder back to the live base alone, as the fixture made it.
    void freshDataFolder() {
        for (const QString &name : dataFiles())
            QFile::remove(data(name));
        makeThreeYearBase(live());
    }

    QStringList baseAfter, archiveAfter;
};

// The cells of the page of the payslips, past its header, overwritten: the file opens, its list of
// tables reads, its payslips do not.
void overwritePayslipsPage(const QString &path) {
    qint64 page = 0;
    {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        page = db.execAndGet("SELECT rootpage FROM sqlite_master WHERE name = 'Bulletin'").getInt64();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((page - 1) * 4096 + 8)); // past the header of a leaf page
    file.write(QByteArray(4096 - 8, char(0xFF)));
}

void cutAfterArchiveInPlace(const QString &dataFolder) {
    ASSERT_TRUE(
        killedAt(Step::ArchiveInPlace, [&](const StepObserver &kill) { archiveYear(dataFolder, "2003", kill); }));
}

} // namespace

TEST_F(ArchiveSettlingTest, AnArchivingKilledAtEachStepLeavesEveryTableWholeAndTheNextStartFinishesIt) {
    archiveReference();
    const QStringList whole = everyRow(live());
    const struct {
        Step step;
        bool archiveInPlace;  // the archive is under its name after the kill
        bool yearLeftTheBase; // the removal was committed
    } cases[] = {
        {Step::ArchiveCopied, false, false},
        {Step::ArchiveTrimmed, false, false},
        {Step::ArchiveInPlace, true, false},
        {Step::YearDeleted, true, false},
        {Step::Done, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.step));
        freshDataFolder();
        ASSERT_TRUE(killedAt(c.step, [&](const StepObserver &kill) { archiveYear(dataFolder, "2003", kill); }));
        // Right after the kill: nothing lost, the archive complete or absent.
        EXPECT_EQ(everyRow(live()), c.yearLeftTheBase ? baseAfter : whole);
        EXPECT_EQ(everyRow(data("Archive_2003.bds")), c.archiveInPlace ? archiveAfter : QStringList{});

        const bool settled = c.archiveInPlace && !c.yearLeftTheBase;
        const Start start = nextStart(settled ? QStringList{kFinished} : QStringList{});
        if (settled) {
            ASSERT_EQ(start.boxes.size(), 1);
            EXPECT_EQ(start.boxes.first().icon, tv::test::Icon::Information);
            EXPECT_TRUE(start.boxes.first().text.startsWith(kFinished));
            EXPECT_TRUE(start.boxes.first().text.contains(QStringLiteral("les mêmes bulletins de 2003 (2 bulletins)")));
        }
        EXPECT_EQ(start.lines.size(), c.archiveInPlace ? 7 : 9);
        // After the next start: the archiving done, or not begun (and then possible).
        if (c.archiveInPlace) {
            EXPECT_EQ(everyRow(live()), baseAfter);
            EXPECT_EQ(everyRow(data("Archive_2003.bds")), archiveAfter);
        } else {
            EXPECT_EQ(everyRow(live()), whole);
            EXPECT_EQ(archiveYear(dataFolder, "2003"), std::nullopt);
            EXPECT_EQ(everyRow(live()), baseAfter);
        }
        EXPECT_EQ(dataFiles(), (QStringList{"Archive_2003.bds", "Tavelin.mdb"}));
        // A start after that finds nothing more to do.
        EXPECT_TRUE(nextStart().boxes.isEmpty());
        EXPECT_EQ(everyRow(live()), baseAfter);
    }
}

TEST_F(ArchiveSettlingTest, ASettlingKilledBeforeItsCommitIsDoneAgainByTheStartAfter) {
    archiveReference();
    cutAfterArchiveInPlace(dataFolder);
    const QStringList whole = everyRow(live());
    ASSERT_TRUE(
        killedAt(Step::YearDeleted, [&](const StepObserver &kill) { settleArchive(dataFolder, "2003", kill); }));
    EXPECT_EQ(everyRow(live()), whole);
    EXPECT_EQ(everyRow(data("Archive_2003.bds")), archiveAfter);
    EXPECT_EQ(nextStart({kFinished}).lines.size(), 7);
    EXPECT_EQ(everyRow(live()), baseAfter);
    EXPECT_EQ(everyRow(data("Archive_2003.bds")), archiveAfter);
}

TEST_F(ArchiveSettlingTest, TwoFilesThatNoLongerAgreeAreLeftAsTheyAreAndTheUserIsToldWhichHoldsWhat) {
    const struct {
        const char *change; // made to the base once the archiving was cut short
        const char *shown;  // a line the message shows
    } cases[] = {
        {"UPDATE \"Bulletin\" SET \"Heure\" = 80 WHERE \"Mois\" = 'MAI'",
         "– MAI 2003, DUPONT Marie : dans les deux fichiers, mais différent de l'un à l'autre"},
        {"DELETE FROM \"Bulletin\" WHERE \"Mois\" = 'JUIN'", "– JUIN 2003, O'BRIEN Marie : seulement dans l'archive"},
        {"INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", \"Conges\", "
         "\"CongesMensuels\") VALUES ('DUPONT', 'Marie', '2003', 'JUILLET', 10, 0, 0)",
         "– JUILLET 2003, DUPONT Marie : seulement dans la base de données"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        freshDataFolder();
        cutAfterArchiveInPlace(dataFolder);
        {
            SQLite::Database db(live().toStdString(), SQLite::OPEN_READWRITE);
            db.exec(c.change);
        }
        const QStringList base = everyRow(live());
        const QStringList archive = everyRow(data("Archive_2003.bds"));

        const Start start = nextStart({QStringLiteral("L'archivage de l'année 2003 a été interrompu")});
        ASSERT_EQ(start.boxes.size(), 1);
        EXPECT_EQ(start.boxes.first().icon, tv::test::Icon::Warning);
        const QString &message = start.boxes.first().text;
        EXPECT_TRUE(message.startsWith(QStringLiteral("L'archivage de l'année 2003 a été interrompu avant d'être "
                                                      "terminé")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.shown))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("– l'archive (Archive_2003.bds) en contient 2 bulletins.")));
        EXPECT_TRUE(message.contains(QStringLiteral("Rien n'a été supprimé")));
        EXPECT_TRUE(message.contains(QStringLiteral("renommez d'abord le fichier Archive_2003.bds")));
        EXPECT_EQ(everyRow(live()), base);
        EXPECT_EQ(everyRow(data("Archive_2003.bds")), archive);
    }
}

TEST_F(ArchiveSettlingTest, PayslipsOfAnArchivedYearSavedSinceAreNoCutArchiving) {
    ASSERT_EQ(archiveYear(dataFolder, "2003"), std::nullopt);
    {
        SQLite::Database db(live().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", \"Conges\", "
                "\"CongesMensuels\") VALUES ('DUPONT', 'Marie', '2003', 'AOUT', 12, 0, 0)");
    }
    const QStringList base = everyRow(live());
    EXPECT_TRUE(nextStart().boxes.isEmpty());
    const ArchiveSettling asked = settleArchive(dataFolder, "2003");
    EXPECT_EQ(asked.outcome, ArchiveSettling::Outcome::SavedSince);
    EXPECT_TRUE(asked.message.contains(QStringLiteral("– AOUT 2003, DUPONT Marie : seulement dans la base de données")))
        << asked.message.toStdString();
    EXPECT_EQ(everyRow(live()), base);
    // Archives the user renamed, and years without an archive, are left alone.
    EXPECT_EQ(yearOfArchiveName("Archive_2003.bds"), QStringLiteral("2003"));
    for (const char *name : {"Archive_2003_ancienne.bds", "Archive_203.bds", "Archive_2003.BDS", "archive_2003.bds"})
        EXPECT_EQ(yearOfArchiveName(name), QString()) << name;
    EXPECT_EQ(settleArchive(dataFolder, "2002").outcome, ArchiveSettling::Outcome::Nothing);
}

TEST_F(ArchiveSettlingTest, AFolderOfAnyNameIsSettledToo) {
    // Accents, blanks and the characters an address would take for its own.
    const QString folder = tmp.makeFolder(QStringLiteral("Données de l'année #1 ?%20 & co"));
    makeThreeYearBase(QDir(folder).filePath("Tavelin.mdb"));
    cutAfterArchiveInPlace(folder);
    const QList<ArchiveSettling> told = settleArchivesAtStart(folder);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().outcome, ArchiveSettling::Outcome::Finished) << told.first().message.toStdString();
    EXPECT_EQ(yearsIn(QDir(folder).filePath("Tavelin.mdb")), (QStringList{"2001", "2002"}));
}

TEST_F(ArchiveSettlingTest, ARemovalOfTheYearKilledInTheMiddleOfItsCommitIsRolledBackAndFinishedByTheNextStart) {
    const struct {
        const char *what;
        std::function<void(const QString &)> cut; // the operation cut short, on the data folder
    } cases[] = {
        {"archiving", [](const QString &folder) { archiveYear(folder, "2003"); }},
        {"the settling of an archiving cut short before",
         [](const QString &folder) {
             cutAfterArchiveInPlace(folder);
             settleArchive(folder, "2003");
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        freshDataFolder();
        // A year of many payslips: its removal writes many pages of the file.
        {
            SQLite::Database db(live().toStdString(), SQLite::OPEN_READWRITE);
            for (int i = 0; i < 150; ++i)
                db.exec(
                    "INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", \"Conges\", "
                    "\"CongesMensuels\", \"Commentaire\") VALUES ('DUPONT', 'Marie', '2003', 'JUILLET', 1, 0, 0, '" +
                    std::string(3000, 'x') + "')");
        }
        const QSet<qint64> all = indexesIn(live());
        const QSet<qint64> of2003 = indexesIn(live(), "2003");
        ASSERT_EQ(of2003.size(), 152);
        const QByteArray before = TempProgramFolder::readFile(live());

        ASSERT_TRUE(tv::test::killedInCommit(
            live(), [&] { c.cut(dataFolder); }, 3));
        // The archive complete; the base half written, the rest of the removal only in its journal.
        ASSERT_TRUE(tv::test::hasHotJournal(live()));
        ASSERT_NE(TempProgramFolder::readFile(live()), before);
        ASSERT_EQ(indexesIn(data("Archive_2003.bds")), of2003);

        // The next start rolls the write back, then finishes the archiving and says so.
        const Start start = nextStart({kFinished});
        EXPECT_EQ(start.lines.size(), 7);
        EXPECT_TRUE(start.boxes.first().text.contains(QStringLiteral("(152 bulletins)")));
        EXPECT_EQ(dataFiles(), (QStringList{"Archive_2003.bds", "Tavelin.mdb"}));
        EXPECT_EQ(indexesIn(live()), all - of2003);
        EXPECT_EQ(indexesIn(data("Archive_2003.bds")), of2003);
        EXPECT_EQ(yearsIn(live()), (QStringList{"2001", "2002"}));
    }
}

TEST_F(ArchiveSettlingTest, AnArchiveThatCannotBeReadBesideItsYearIsToldAndLeftAsItIs) {
    QByteArray jet(2048, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    const struct {
        const char *kind;
        std::function<void(const QString &)> spoil; // made of the archive put in place
        const char *why;                            // a part of the reason told
    } cases[] = {
        {"its payslips' page overwritten", [](const QString &f) { overwritePayslipsPage(f); },
         "est endommagé (tronqué ou abîmé)"},
        {"truncated after its list of tables", [](const QString &f) { QFile(f).resize(4096); }, "endommagé"},
        {"truncated within its first page", [](const QString &f) { QFile(f).resize(2000); }, "Archive_2003.bds"},
        {"a text", [](const QString &f) { TempProgramFolder::writeFile(f, "Mes notes de 2003"); },
         "n'est pas une base de données"},
        {"a base of the Windows version", [&jet](const QString &f) { TempProgramFolder::writeFile(f, jet); },
         "version Windows"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        freshDataFolder();
        cutAfterArchiveInPlace(dataFolder);
        c.spoil(data("Archive_2003.bds"));
        const QByteArray archive = TempProgramFolder::readFile(data("Archive_2003.bds"));
        const QStringList base = everyRow(live());

        // The next start, and the archive command for that year, tell it alike.
        const QString unreadable = QStringLiteral(
            "L'archive de l'année 2003, le fichier Archive_2003.bds du répertoire des données, ne peut pas être lue");
        const Start start = nextStart({unreadable});
        ASSERT_EQ(start.boxes.size(), 1);
        EXPECT_EQ(start.boxes.first().icon, tv::test::Icon::Warning);
        EXPECT_EQ(start.lines.size(), 9); // the payslips shown, the year of 2003 among them
        const ArchiveSettling asked = settleArchive(dataFolder, "2003");
        EXPECT_EQ(asked.outcome, ArchiveSettling::Outcome::Unreadable);
        for (const QString &message : {start.boxes.first().text, asked.message}) {
            for (const QString &part :
                 {QStringLiteral("L'archive de l'année 2003, le fichier Archive_2003.bds du répertoire des données, ne "
                                 "peut pas être lue"),
                  QString::fromUtf8(c.why), QStringLiteral("contient encore 2 bulletins de 2003"),
                  QStringLiteral("aucun fichier n'a été modifié"),
                  QStringLiteral("déplacez le fichier Archive_2003.bds hors du répertoire des données"),
                  QDir::toNativeSeparators(dataFolder)})
                EXPECT_TRUE(message.contains(part)) << part.toStdString() << "\n" << message.toStdString();
        }
        EXPECT_EQ(TempProgramFolder::readFile(data("Archive_2003.bds")), archive);
        EXPECT_EQ(everyRow(live()), base);

        // The file moved out of the data folder as told: the year is archived.
        ASSERT_TRUE(QFile::rename(data("Archive_2003.bds"), QDir(elsewhere).filePath("Archive_2003.bds")));
        EXPECT_TRUE(nextStart().boxes.isEmpty());
        EXPECT_EQ(archiveYear(dataFolder, "2003"), std::nullopt);
        EXPECT_EQ(yearsIn(live()), (QStringList{"2001", "2002"}));
        QFile::remove(QDir(elsewhere).filePath("Archive_2003.bds"));
    }
}

// The start examined the base just before the settling: its years are read once for all the archives,
// not the base examined again and read for each.
TEST_F(ArchiveSettlingTest, TheStartReadsTheBaseOnceForAllItsArchives) {
    for (const char *year : {"2001", "2002"})
        ASSERT_EQ(archiveYear(dataFolder, year), std::nullopt);
    TempProgramFolder::copyFile(data("Archive_2001.bds"), data("Archive_1999.bds")); // a year the base never held
    const int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // The closes watched too: two opens in a row would be told as one.
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(live()).constData(), IN_OPEN | IN_CLOSE), 0);

    EXPECT_TRUE(settleArchivesAtStart(dataFolder).isEmpty());

    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<inotify_event *>(events + at);
            opens += (event->mask & IN_OPEN) ? 1 : 0;
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    ::close(watch);
    // Its header read, then the engine's connection.
    EXPECT_LE(opens, 2);
    EXPECT_EQ(yearsIn(live()), QStringList{"2003"});
}

// An archiving cut short in a data folder that cannot be written: the start reads the two files all
// the same; the year that would leave the base stays there, told with what to do, and payslips of the
// year saved since are no cut archiving; once the folder can be written, the next start finishes it.
TEST_F(ArchiveSettlingTest, AnArchivingCutShortInAReadOnlyFolderIsComparedAndFinishedOnceTheFolderCanBeWritten) {
    tv::test::alsoAsOrdinaryUser();
    archiveReference();
    const QString readOnlyWarning = QStringLiteral("Le répertoire des données %1 est en lecture seule.")
                                        .arg(QDir::toNativeSeparators(dataFolder));
    for (const bool savedSince : {true, false}) {
        SCOPED_TRACE(savedSince ? "payslips of the year saved since" : "the same payslips in both");
        freshDataFolder();
        if (savedSince) {
            ASSERT_EQ(archiveYear(dataFolder, "2003"), std::nullopt);
            SQLite::Database db(live().toStdString(), SQLite::OPEN_READWRITE);
            db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", "
                    "\"Conges\", \"CongesMensuels\") VALUES ('DUPONT', 'Marie', '2003', 'AOUT', 12, 0, 0)");
        } else {
            cutAfterArchiveInPlace(dataFolder);
        }
        const QStringList base = everyRow(live());
        {
            const tv::test::ReadOnlyFolder readOnly(dataFolder);
            if (!readOnly.done())
                GTEST_SKIP() << "the data folder cannot be made read-only here";
            QStringList told{readOnlyWarning};
            if (!savedSince)
                told << QStringLiteral("rendez ce répertoire accessible en écriture");
            const Start start = nextStart(told);
            EXPECT_EQ(start.boxes.size(), told.size());
            EXPECT_EQ(everyRow(live()), base);
        }
        if (savedSince)
            continue;
        EXPECT_EQ(nextStart({kFinished}).lines.size(), 7);
        EXPECT_EQ(everyRow(live()), baseAfter);
    }
}
