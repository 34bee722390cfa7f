// A file named Tavelin_tmp.mdb in the data folder beside the live base (a text file, an empty file, a
// stale base kept by hand or left by an older run) is no live base to put back: Tavelin's start and
// the maintenance program leave it where it is, say what was found and what to do, and work on the
// live base, whose payslips stay whole, also while another Tavelin runs on it.
#include "ArchiveFixture.h"

#include "support/FileHeldOpen.h"
#include "support/KilledCommit.h"

#include "common/CheminData.h"

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using tv::test::TempProgramFolder;

namespace {

class StrayBase : public tv::test::ArchiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ArchiveFixture::SetUp());
        ASSERT_TRUE(tv::writeCheminData(tmp.programFolder(), dataFolder).ok);
    }

public:
    // A base of two years, 2001 and 2002, of another employer: kept by hand, long ago.
    static void makeStaleBase(const QString &path) {
        makeThreeYearBase(path, QStringLiteral("MME ANCIENNE  -  Lyon"));
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM \"Bulletin\" WHERE \"Annee\" = '2003'");
    }
};

const struct {
    const char *kind;
    std::function<void(const QString &)> make;
    const char *told;
} kStrays[] = {
    {"a text file", [](const QString &path) { TempProgramFolder::writeFile(path, "notes de l'année 2003"); },
     "qui n'est pas une base de données utilisable"},
    {"an empty file", [](const QString &path) { TempProgramFolder::writeFile(path, ""); },
     "qui n'est pas une base de données utilisable"},
    {"a stale sound base", StrayBase::makeStaleBase, "une autre base de données de Tavelin nommée Tavelin_tmp.mdb"},
};

} // namespace

TEST_F(StrayBase, IsLeftAndToldByTheStartAndTheMaintenanceAndTheLivePayslipsStayWhole) {
    const QSet<qint64> liveIndexes = indexesIn(live());
    for (const auto &stray : kStrays) {
        SCOPED_TRACE(stray.kind);
        stray.make(setAside());
        const QByteArray strayBytes = TempProgramFolder::readFile(setAside());

        // Another Tavelin runs on the live base meanwhile.
        QFile heldByAnotherTavelin(live());
        ASSERT_TRUE(heldByAnotherTavelin.open(QIODevice::ReadOnly));
        const Start start = nextStart({QString::fromUtf8(stray.told)});
        heldByAnotherTavelin.close();
        EXPECT_EQ(start.lines.size(), 9);
        ASSERT_EQ(start.boxes.size(), 1);
        const QString said = start.boxes.first().text;
        EXPECT_TRUE(said.contains(QStringLiteral("ce message ne sera plus affiché"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(dataFolder))) << said.toStdString();
        EXPECT_EQ(indexesIn(live()), liveIndexes);
        EXPECT_EQ(TempProgramFolder::readFile(setAside()), strayBytes);

        EXPECT_EQ(maintain({QString::fromUtf8(stray.told)}), QStringLiteral("Terminé"));
        EXPECT_EQ(indexesIn(live()), liveIndexes);
        EXPECT_EQ(TempProgramFolder::readFile(setAside()), strayBytes);
        QFile::remove(data(QStringLiteral("AncienRepare_Tavelin.mdb")));
        QFile::remove(setAside());
    }
}

// A Tavelin_tmp.mdb that another program holds open (a text editor showing it) cannot be examined: the
// start says so, and the live base stays the live base, shown as such and written as usual; the
// maintenance program repairs it. Once the other program is closed, the next start examines the file.
TEST_F(StrayBase, HeldOpenByAnotherProgramItIsToldAsSuchAndTheLiveBaseStaysTheLiveBase) {
    const QSet<qint64> liveIndexes = indexesIn(live());
    for (const auto &stray : kStrays) {
        SCOPED_TRACE(stray.kind);
        stray.make(setAside());
        const QByteArray strayBytes = TempProgramFolder::readFile(setAside());
        tv::test::FileHeldOpen editor(setAside());
        ASSERT_TRUE(editor.holding());

        const Start start = nextStart({QStringLiteral("est ouvert par un autre programme")});
        EXPECT_EQ(start.lines.size(), 9);
        EXPECT_FALSE(start.archiveShown);
        EXPECT_FALSE(start.title.contains(QStringLiteral("archive"))) << start.title.toStdString();
        ASSERT_EQ(start.boxes.size(), 1);
        const QString said = start.boxes.first().text;
        EXPECT_TRUE(said.contains(QStringLiteral("n'a pas pu être examiné"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("La base de données Tavelin.mdb, qui n'a pas été modifiée, reste celle "
                                                 "de l'année en cours")))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("archive"))) << said.toStdString();

        EXPECT_EQ(maintain({QStringLiteral("est ouvert par un autre programme")}), QStringLiteral("Terminé"));
        EXPECT_EQ(indexesIn(live()), liveIndexes);
        EXPECT_TRUE(QFile::exists(data(QStringLiteral("AncienRepare_Tavelin.mdb"))));
        EXPECT_EQ(TempProgramFolder::readFile(setAside()), strayBytes);

        editor.release();
        EXPECT_EQ(nextStart({QString::fromUtf8(stray.told)}).boxes.size(), 1);
        EXPECT_EQ(TempProgramFolder::readFile(setAside()), strayBytes);
        QFile::remove(data(QStringLiteral("AncienRepare_Tavelin.mdb")));
        QFile::remove(setAside());
    }
}

// With an update pending, the start hands over to the update program, which starts Tavelin again when
// it ends: a stray Tavelin_tmp.mdb is told once, by that Tavelin, and left as it is by all three.
TEST_F(StrayBase, WithAnUpdatePendingItIsToldOnceByTheTavelinTheUpdateProgramStarts) {
    makeStaleBase(setAside());
    const QByteArray strayBytes = TempProgramFolder::readFile(setAside());
    tv::platform::createEmptyBase(data(QStringLiteral("Copie de Tavelin.mdb")));
    startHandingOverToTheUpdate();
    ASSERT_NO_FATAL_FAILURE(runUpdate());
    const Start start = nextStart({QStringLiteral("une autre base de données de Tavelin nommée Tavelin_tmp.mdb")});
    EXPECT_EQ(start.boxes.size(), 1);
    EXPECT_EQ(start.lines.size(), 9);
    EXPECT_EQ(TempProgramFolder::readFile(setAside()), strayBytes);
}

namespace {

// Sets the time the file `path` was last changed.
void changedAt(const QString &path, const QDateTime &when) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

// Two bases of the same payslips' count and years: the box tells them apart by their latest payslip and
// the time each file was last changed; two bases of the very same rows are said to be so.
TEST_F(StrayBase, TheBoxAboutTwoBasesSaysWhatTellsThemApart) {
    const struct {
        const char *kind;
        const char *change; // made to the copy of the live base set aside
        QString bases;  // what the box tells of each
        QString advice; // and what it says to do
    } cases[] = {
        {"a later payslip", "UPDATE \"Bulletin\" SET \"Mois\" = 'JUILLET', \"Nom\" = 'DUPONT' WHERE \"Mois\" = 'JUIN'",
         QStringLiteral("- Tavelin.mdb (la base de l'année en cours, utilisée) : 9 bulletins, de 2001 à 2003, le plus "
                        "récent de JUIN 2003 (O'BRIEN Marie), fichier modifié le 02/03/2004 à 10:15 ;\n"
                        "- Tavelin_tmp.mdb (laissée telle quelle) : 9 bulletins, de 2001 à 2003, le plus récent de "
                        "JUILLET 2003 (DUPONT Marie), fichier modifié le 01/02/2004 à 09:05."),
         QStringLiteral("Si Tavelin_tmp.mdb contient des bulletins qui manquent à Tavelin.mdb")},
        {"the same rows", "",
         QStringLiteral("- Tavelin.mdb (la base de l'année en cours, utilisée) : 9 bulletins, de 2001 à 2003, le plus "
                        "récent de JUIN 2003 (O'BRIEN Marie), fichier modifié le 02/03/2004 à 10:15 ;\n"
                        "- Tavelin_tmp.mdb (laissée telle quelle) : 9 bulletins, de 2001 à 2003, le plus récent de "
                        "JUIN 2003 (O'BRIEN Marie), fichier modifié le 01/02/2004 à 09:05."),
         QStringLiteral("Les deux fichiers contiennent les mêmes bulletins, salariés et employeur : Tavelin_tmp.mdb ne "
                        "contient rien qui manque à Tavelin.mdb.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(QFile::copy(live(), setAside()));
        if (*c.change) {
            SQLite::Database db(setAside().toStdString(), SQLite::OPEN_READWRITE);
            db.exec(c.change);
        }
        ASSERT_NO_FATAL_FAILURE(changedAt(live(), QDateTime(QDate(2004, 3, 2), QTime(10, 15))));
        ASSERT_NO_FATAL_FAILURE(changedAt(setAside(), QDateTime(QDate(2004, 2, 1), QTime(9, 5))));
        const Start start = nextStart({c.bases});
        ASSERT_EQ(start.boxes.size(), 1);
        EXPECT_TRUE(start.boxes.first().text.contains(c.advice)) << start.boxes.first().text.toStdString();
        QFile::remove(setAside());
    }
}

// A journal an earlier version set aside while it replaced a base, named by the base's file number only,
// and a live base made anew since under that name, which the disk gave the same number: the start reads
// the live base's own payslips, leaves the journal where it is and says so, at each start until the
// journal is removed.
TEST_F(StrayBase, AJournalOfAnEarlierVersionBesideALiveBaseMadeAfterItIsLeftAndTold) {
    // The old base, whose deletion of every payslip was killed in its commit: its journal kept aside.
    const QString old = data(QStringLiteral("Ancienne.mdb"));
    makeThreeYearBase(old, QStringLiteral("MME ANCIENNE  -  Lyon"));
    ASSERT_TRUE(tv::test::killedInCommit(old, [&] {
        SQLite::Database db(old.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM \"Bulletin\"");
    }));
    const QString kept = data(QStringLiteral("journal gardé"));
    ASSERT_TRUE(QFile::rename(old + QStringLiteral("-journal"), kept));
    ASSERT_TRUE(QFile::remove(old));
    // The live base made after it.
    ASSERT_TRUE(QFile::remove(live()));
    ::usleep(20000);
    makeThreeYearBase(live());
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    struct stat file {};
    ASSERT_EQ(::stat(QFile::encodeName(live()).constData(), &file), 0);
    const QString earlier = data(QStringLiteral(".Tavelin.mdb-journal.%1.ecarte").arg(quint64(file.st_ino)));
    ASSERT_TRUE(QFile::rename(kept, earlier));

    for (int start = 0; start < 2; ++start) {
        const Start next = nextStart({QStringLiteral("- .Tavelin.mdb-journal.%1.ecarte").arg(quint64(file.st_ino))});
        EXPECT_EQ(next.lines.size(), 9);
        ASSERT_EQ(next.boxes.size(), 1);
        EXPECT_TRUE(next.boxes.first().text.contains(QStringLiteral("n'a pas été remis à côté d'elle")))
            << next.boxes.first().text.toStdString();
        EXPECT_TRUE(QFile::exists(earlier));
        EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    }
    ASSERT_TRUE(QFile::remove(earlier));
    EXPECT_TRUE(nextStart().boxes.isEmpty());
}
