// The window of the maintenance program, driven as a user does.
#include "QuenorFixture.h"

#include "common/OptionFiles.h"
#include "platform/TitleWidth.h"
#include "platform/XpButton.h"
#include "quenor/FrmQuenor.h"
#include "quenor/QuenorFiles.h"
#include "platform/BaseExamination.h"
#include "platform/DataFolderWork.h"
#include "platform/PathText.h"
#include "support/DiskFull.h"
#include "support/HeldElsewhere.h"
#include "support/OrdinaryUser.h"
#include "support/ScriptedServices.h"
#include "support/Utf8.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace tv::quenor;
using tv::platform::FolderWork;
using tv::test::Answer;
using tv::test::HeldElsewhere;
using tv::test::holdWork;
using tv::test::ScriptedServices;
using tv::test::u;

namespace {
const QString kQuestion = QStringLiteral("Réparer la base de données de Tavelin, ainsi que les archives ?");

// Counts the paints of a widget while `counts` holds.
class PaintCount : public QObject {
public:
    PaintCount(QWidget *widget, std::function<bool()> counts) : m_counts(std::move(counts)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint && m_counts())
            ++painted;
        return false;
    }
    int painted = 0;

private:
    std::function<bool()> m_counts;
};
} // namespace

class FrmQuenorTest : public QuenorFixture {
protected:
    std::unique_ptr<FrmQuenor> openWindow() {
        auto window = std::make_unique<FrmQuenor>(tmp.programFolder());
        window->load();
        window->show();
        return window;
    }
    // "Réparer et compacter", Yes, and a run stopped by the failure told in a box containing `told`:
    // the program ends, starts nothing, and every file is as it was. Returns the box.
    tv::test::ShownMessage stoppedRun(const QString &told) {
        const auto before = snapshot();
        ScriptedServices sv(QStringLiteral("Quenor"));
        sv.expectMessage(kQuestion, Answer::Yes);
        sv.expectMessageContaining(told);
        auto window = openWindow();
        QTest::mouseClick(window->CmdRepare, Qt::LeftButton);
        EXPECT_EQ(sv.messages().value(1).icon, tv::test::Icon::Critical);
        EXPECT_TRUE(sv.programEnded());
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(sv.startedPrograms().isEmpty());
        EXPECT_EQ(snapshot(), before);
        return sv.messages().value(1);
    }
    // No work of this program holds the data folder: the lock's file is gone, and another program
    // takes the lock at once.
    bool dataFolderFree() const {
        if (QFileInfo::exists(tv::platform::workLockPath(dataFolder)))
            return false;
        return HeldElsewhere([this] { return holdWork(dataFolder, FolderWork::StartSettling); }, 0).holding();
    }
    // Another Tavelin archiving in the data folder for `holdMs`.
    std::unique_ptr<HeldElsewhere> anotherTavelinArchiving(int holdMs) {
        auto other =
            std::make_unique<HeldElsewhere>([this] { return holdWork(dataFolder, FolderWork::Archiving); }, holdMs);
        EXPECT_TRUE(other->holding());
        return other;
    }
    // The content of every file of the data folder, by name.
    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> content;
        for (const QString &name : files())
            content[name] = bytesOf(data(name));
        return content;
    }
};

TEST_F(FrmQuenorTest, DesignAndLoad) {
    makeBase(kMainBase, 3);
    makeBase(QStringLiteral("Archive_2020.bds"), 3, QStringLiteral("2020"));
    ScriptedServices sv(QStringLiteral("Quenor"));
    auto window = openWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Maintenance de la base de données"));
    // Wider than its design (251 pixels) when the window manager would cut the title, the design
    // centred in it.
    EXPECT_EQ(window->height(), 131);
    EXPECT_EQ(window->width(), std::max(251, tv::platform::titleBarWidth(window->windowTitle())));
    EXPECT_GT(window->width(), 251);
    const int shift = (window->width() - 251) / 2;
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->CmdRepare->text(), QStringLiteral("Réparer et compacter"));
    EXPECT_EQ(window->CmdRelancer->text(), QStringLiteral("Relancer Tavelin"));
    EXPECT_EQ(window->CmdExit->text(), QStringLiteral("Quitter"));
    EXPECT_EQ(window->CmdRelancer->geometry(), QRect(48 + shift, 56, 153, 20));
    EXPECT_TRUE(window->LblInfo->text().isEmpty());
    EXPECT_EQ(window->CheminData, dataFolder);
    EXPECT_EQ(window->Bases, (QStringList{kMainBase, QStringLiteral("Archive_2020.bds")}));
    EXPECT_EQ(window->NbArchives, 1);
}

TEST_F(FrmQuenorTest, NoAtTheQuestionChangesNoFile) {
    makeBase(kMainBase, 10, QStringLiteral("2024"), 20);
    makeBase(QStringLiteral("Archive_2020.bds"), 10, QStringLiteral("2020"), 20);
    tmp.writeFile(data(kNewBase), "reste d'une ancienne maintenance");
    const auto before = snapshot();
    ScriptedServices sv(QStringLiteral("Quenor"));
    sv.expectMessage(kQuestion, Answer::No);
    auto window = openWindow();
    QTest::mouseClick(window->CmdRepare, Qt::LeftButton);
    EXPECT_EQ(sv.messages().at(0).icon, tv::test::Icon::Question);
    EXPECT_EQ(sv.messages().at(0).defaultButton, Answer::Yes);
    EXPECT_EQ(sv.messages().at(0).title, QStringLiteral("Quenor"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(window->LblInfo->text().isEmpty());
}

TEST_F(FrmQuenorTest, YesRepairsAndCompactsEveryBaseShowingEachStep) {
    makeBase(kMainBase, 10, QStringLiteral("2024"), 40);
    makeBase(QStringLiteral("Archive_2020.bds"), 10, QStringLiteral("2020"), 40);
    const qint64 archiveSize = sizeOf(data(QStringLiteral("Archive_2020.bds")));
    ScriptedServices sv(QStringLiteral("Quenor"));
    sv.expectMessage(kQuestion, Answer::Yes);
    auto window = openWindow();
    QStringList shown;
    window->setCheckpoint([&](const char *step) {
        if (QByteArray(step) != "compacting") // passed now and then while the engine writes
            shown.append(QStringLiteral("%1:%2:%3")
                             .arg(window->NumBase)
                             .arg(QString::fromLatin1(step), window->LblInfo->text()));
    });
    QTest::mouseClick(window->CmdRepare, Qt::LeftButton);
    EXPECT_EQ(shown,
              (QStringList{"0:repaired:Réparer", "0:compaction-starting:Compacter", "0:compacted-written:Compacter",
                           "0:compacted-as-new:Compacter", "0:ancien-kept:Compacter", "0:compacted-in-place:Compacter",
                           "1:repaired:Réparer", "1:compaction-starting:Compacter", "1:compacted-written:Compacter",
                           "1:compacted-as-new:Compacter", "1:compacted-in-place:Compacter"}));
    EXPECT_EQ(window->LblInfo->text(), QStringLiteral("Terminé"));
    EXPECT_EQ(files(), (QStringList{kAncienRepare, QStringLiteral("Archive_2020.bds"), kMainBase}));
    EXPECT_LT(sizeOf(data(QStringLiteral("Archive_2020.bds"))), archiveSize);
    EXPECT_TRUE(sv.startedPrograms().isEmpty());
    EXPECT_TRUE(window->isVisible());

    // A further click asks again and does the whole work again.
    sv.expectMessage(kQuestion, Answer::Yes);
    QTest::mouseClick(window->CmdRepare, Qt::LeftButton);
    EXPECT_EQ(shown.size(), 22);
    EXPECT_EQ(window->LblInfo->text(), QStringLiteral("Terminé"));
}

TEST_F(FrmQuenorTest, RebuiltBaseIsReportedAtTheEndWithItsLossAndTheCopiesToRestoreFrom) {
    makeBase(kMainBase, 99);
    // An earlier run kept a sound base; Tavelin's closes copied the base into the backup folder (the
    // last copy is unfinished).
    ASSERT_TRUE(tmp.copyFile(data(kMainBase), data(kAncienRepare)));
    const QByteArray ancien = bytesOf(data(kAncienRepare));
    const QString backups = tmp.makeFolder(QStringLiteral("Utilisateur/Sauvegardes"));
    ASSERT_TRUE(tv::writeSauvegardeCfg(tmp.programFolder(), backups).ok);
    ASSERT_TRUE(tmp.copyFile(data(kMainBase), backups + QStringLiteral("/Tavelin_20261213.mdb")));
    ASSERT_TRUE(tmp.copyFile(data(kMainBase), backups + QStringLiteral("/Tavelin_20261214.mdb")));
    ASSERT_TRUE(tmp.writeFile(backups + QStringLiteral("/Tavelin_20261215.mdb"), "copie interrompue"));
    const LeafPage damaged = leafPagesOf(data(kMainBase), "Bulletin").at(2);
    ASSERT_GT(damaged.cells, 5);
    overwriteBytes(data(kMainBase), damaged.page, 0, 8, char(0)); // the page no longer says what it is

    ScriptedServices sv(QStringLiteral("Quenor"));
    sv.expectMessage(kQuestion, Answer::Yes);
    sv.expectMessageContaining(QStringLiteral("La base de données « Tavelin.mdb » était endommagée"));
    auto window = openWindow();
    QTest::mouseClick(window->CmdRepare, Qt::LeftButton);

    EXPECT_EQ(window->LblInfo->text(), QStringLiteral("Terminé"));
    ASSERT_EQ(sv.messages().size(), 2);
    const tv::test::ShownMessage &report = sv.messages().at(1);
    EXPECT_EQ(report.icon, tv::test::Icon::Warning);
    for (const QString &part :
         {QStringLiteral("- Bulletin : %1 lignes gardées, %2 perdues").arg(99 - damaged.cells).arg(damaged.cells),
          QStringLiteral("« Tavelin_20261214.mdb » du 14/12/2026"), QDir::toNativeSeparators(backups),
          QStringLiteral("« Restauration des données »"), QStringLiteral("« Endommagee_Tavelin.mdb »"),
          QStringLiteral("« AncienRepare_Tavelin.mdb » du %1")
              .arg(QFileInfo(data(kAncienRepare)).lastModified().date().toString(QStringLiteral("dd/MM/yyyy")))})
        EXPECT_TRUE(report.text.contains(part)) << part.toStdString() << "\n" << report.text.toStdString();
    EXPECT_EQ(payslipsOf(kMainBase).size(), 99 - damaged.cells);
    // The sound base kept by the earlier run stays; the damaged one is kept apart.
    EXPECT_EQ(bytesOf(data(kAncienRepare)), ancien);
    EXPECT_EQ(files(), (QStringList{kAncienRepare, QStringLiteral("Endommagee_Tavelin.mdb"), kMainBase}));
}

TEST_F(FrmQuenorTest, AMainBaseTooDamagedToBeRepairedNamesTheCopiesToPutBack) {
    const QString backups = tmp.makeFolder(QStringLiteral("Utilisateur/Sauvegardes"));
    const struct {
        const char *name;
        bool withCopies; // a backup folder with a sound copy, and a sound copy of an earlier run
        QStringList told;
        QStringList notTold;
    } cases[] = {
        {"copies at hand",
         true,
         {QStringLiteral("Pour retrouver vos données :"), QStringLiteral("« Tavelin_20261214.mdb » du 14/12/2026"),
          QDir::toNativeSeparators(backups), QStringLiteral("« Restauration des données »"),
          QStringLiteral("- la copie « AncienRepare_Tavelin.mdb » du 03/02/2026, gardée dans le dossier des données")},
         {QStringLiteral("Tavelin_20261215.mdb")}},
        {"no copy",
         false,
         {QStringLiteral("Pour retrouver vos données :"),
          QStringLiteral("- aucune copie de sauvegarde : Tavelin n'en fait pas à sa fermeture")},
         {QStringLiteral("AncienRepare_Tavelin.mdb")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dataFolder).removeRecursively();
        QDir().mkpath(dataFolder);
        makeBase(kMainBase, 30);
        ASSERT_TRUE(tmp.copyFile(data(kMainBase), data(kAncienRepare)));
        QFile ancien(data(kAncienRepare));
        ASSERT_TRUE(ancien.open(QIODevice::ReadWrite));
        ASSERT_TRUE(ancien.setFileTime(QDateTime(QDate(2026, 2, 3), QTime(18, 0)), QFileDevice::FileModificationTime));
        ancien.close();
        if (c.withCopies) {
            ASSERT_TRUE(tv::writeSauvegardeCfg(tmp.programFolder(), backups).ok);
            ASSERT_TRUE(tmp.copyFile(data(kMainBase), backups + QStringLiteral("/Tavelin_20261214.mdb")));
            ASSERT_TRUE(tmp.writeFile(backups + QStringLiteral("/Tavelin_20261215.mdb"), "copie interrompue"));
        } else {
            ASSERT_TRUE(tv::writeSauvegardeCfg(tmp.programFolder(), QString()).ok);
            overwriteBytes(data(kAncienRepare), 1, 100, 8, char(0xFF));
        }
        overwriteBytes(data(kMainBase), 1, 100, 8, char(0xFF)); // the list of tables no longer reads

        const tv::test::ShownMessage told = stoppedRun(QStringLiteral("est trop endommagée pour être réparée"));
        for (const QString &part : c.told)
            EXPECT_TRUE(told.text.contains(part)) << part.toStdString() << "\n" << told.text.toStdString();
        for (const QString &part : c.notTold)
            EXPECT_FALSE(told.text.contains(part)) << part.toStdString() << "\n" << told.text.toStdString();
        EXPECT_TRUE(told.text.endsWith(QStringLiteral(").")) && !told.text.contains(QStringLiteral(" ;\n\n")))
            << told.text.toStdString(); // the last copy ends the message
    }
}

TEST_F(FrmQuenorTest, FailureIsToldAndEndsTheProgram) {
    makeBase(kMainBase, 10);
    SQLite::Database other(native(data(kMainBase)), SQLite::OPEN_READWRITE);
    stoppedRun(QStringLiteral("est ouverte dans un autre programme"));
}

// A disk that fills during the run, while the compacted copy is written, while the main base is kept
// as it was or while a damaged base is rebuilt into a fresh one: the run stops with every file as it
// was, and the box says what frees room.
TEST_F(FrmQuenorTest, AFullDiskIsToldWithWhatFreesRoom) {
    makeBase(kMainBase, 100, QStringLiteral("2024"), 300);
    const qint64 whole = sizeOf(data(kMainBase));
    const struct {
        const char *when;
        qint64 room;
        bool damaged; // the main base damaged first (it stays so for the cases after)
    } cases[] = {
        {"the compacted copy", 8192, false},
        {"the copy of the main base kept", whole - 4096, false},
        {"the base rebuilt from a damaged one", 8192, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        if (c.damaged)
            overwriteBytes(data(kMainBase), leafPagesOf(data(kMainBase), "Bulletin").at(2).page, 0, 8, char(0));
        const tv::test::DiskFull full(c.room);
        const QString told = stoppedRun(QStringLiteral("le disque est plein")).text;
        EXPECT_TRUE(told.contains(QStringLiteral("Le disque qui contient le dossier des données (%1) est plein : "
                                                 "libérez-y de la place")
                                      .arg(dataFolder)))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith(QStringLiteral("Les bases de données sont restées entières."))) << told.toStdString();
    }
}

TEST_F(FrmQuenorTest, WithoutAValidDataFolderNothingIsTouched) {
    makeBase(kMainBase, 10, QStringLiteral("2024"), 20);
    const auto before = snapshot();
    const QString elsewhere = tmp.makeFolder(QStringLiteral("Utilisateur/Ailleurs"));
    const struct {
        const char *name;
        QByteArray cfg; // empty: no file
    } cases[] = {
        {"missing", {}},
        {"no item", "\r\n"},
        {"not a data folder", "\"" + elsewhere.toUtf8() + "\"\r\n"},
        {"gone", "\"" + (dataFolder + "/../DataTavelin(2)").toUtf8() + "\"\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(tmp.programFile(tv::kCheminDataFile));
        if (!c.cfg.isEmpty())
            tmp.writeFile(tmp.programFile(tv::kCheminDataFile), c.cfg);
        ScriptedServices sv(QStringLiteral("Quenor"));
        sv.expectMessageContaining(QStringLiteral("Le dossier des données est inconnu"));
        auto window = openWindow();
        QTest::mouseClick(window->CmdRepare, Qt::LeftButton);
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(window->LblInfo->text().isEmpty());
        // Tavelin, which finds its data folder again, can still be started.
        QTest::mouseClick(window->CmdRelancer, Qt::LeftButton);
        EXPECT_EQ(sv.startedPrograms(), QStringList{tmp.programFile(QStringLiteral("Tavelin"))});
    }
}

TEST_F(FrmQuenorTest, RelancerClosesTheWindowThenStartsTavelin) {
    makeBase(kMainBase, 3);
    ScriptedServices sv(QStringLiteral("Quenor"));
    auto window = openWindow();
    QTest::mouseClick(window->CmdRelancer, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(sv.startedPrograms(), QStringList{tmp.programFile(QStringLiteral("Tavelin"))});
    EXPECT_FALSE(sv.programEnded());
}

TEST_F(FrmQuenorTest, RelancerWithoutTavelinIsToldAndEnds) {
    ScriptedServices sv(QStringLiteral("Quenor"));
    sv.setProgramStartResult(false);
    sv.expectMessageContaining(QStringLiteral("Impossible de lancer"));
    auto window = openWindow();
    QTest::mouseClick(window->CmdRelancer, Qt::LeftButton);
    EXPECT_TRUE(sv.programEnded());
}

TEST_F(FrmQuenorTest, QuitterAndTheCloseBoxStartNothing) {
    ScriptedServices sv(QStringLiteral("Quenor"));
    auto window = openWindow();
    QTest::mouseClick(window->CmdExit, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    window = openWindow();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(sv.startedPrograms().isEmpty());
    EXPECT_FALSE(sv.programEnded());
}

// A write cut short (Tavelin killed while it saved) that the user cannot roll back where the base lies
// stops "Réparer et compacter" before anything is written, the box naming what stops it with what to
// do, as Tavelin's start does; once that is done, the next run repairs the base and its payslips are
// those of before the write.
TEST_F(FrmQuenorTest, AWriteCutShortThatCannotBeRolledBackHereIsNamedWithItsRemedyAndNothingIsWritten) {
    const auto setMode = [](const QString &path, mode_t mode) {
        return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    };
    const struct Case {
        const char *what;
        const char *told;                                // in the box, with the remedy
        std::function<bool(const QString &base)> block;  // as the administrator, the data folder the user's
        std::function<bool(const QString &base)> remedy; // as the administrator
        bool rootOnly;                                   // prepared with a file of another user's
    } cases[] = {
        {"its journal of another user, the folder writable", "appartient à un autre utilisateur",
         [](const QString &b) { return ::chown(QFile::encodeName(b + "-journal").constData(), 0, 0) == 0; },
         // That user runs a program of the set, which rolls the write back.
         [](const QString &b) { return tv::platform::examineBase(b).state == tv::platform::BaseState::Current; },
         true},
        {"its own journal that cannot be read", "ne vous est pas accessible en lecture et en écriture",
         [&](const QString &b) { return setMode(b + "-journal", 0); },
         [&](const QString &b) { return setMode(b + "-journal", 0644); }, false},
        {"the base file alone read-only", "rendez ce fichier accessible en écriture",
         [&](const QString &b) { return setMode(b, 0444); }, [&](const QString &b) { return setMode(b, 0644); },
         false},
        {"the data folder read-only", "rendez ce répertoire accessible en écriture",
         [&](const QString &b) { return setMode(QFileInfo(b).absolutePath(), 0555); },
         [&](const QString &b) { return setMode(QFileInfo(b).absolutePath(), 0755); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootOnly && tv::test::runsAsOrdinaryUser())
            continue;
        for (const QString &name : files())
            QFile::remove(data(name));
        makeBase(kMainBase, 60);
        const QStringList before = payslipsOf(kMainBase);
        ASSERT_NO_FATAL_FAILURE(writeCutShort(kMainBase));
        ASSERT_TRUE(tv::test::giveToOrdinaryUser(tmp.root()));
        ASSERT_TRUE(c.block(data(kMainBase)));

        tv::test::asOrdinaryUser([&] {
            const tv::test::ShownMessage told = stoppedRun(QString::fromUtf8(c.told));
            EXPECT_TRUE(told.text.contains(QStringLiteral("a été laissée par une écriture interrompue")))
                << told.text.toStdString();
        });
        EXPECT_TRUE(QFileInfo::exists(tv::test::journalOf(data(kMainBase))));

        ASSERT_TRUE(c.remedy(data(kMainBase)));
        tv::test::asOrdinaryUser([&] {
            ScriptedServices sv(QStringLiteral("Quenor"));
            sv.expectMessage(kQuestion, Answer::Yes);
            auto window = openWindow();
            QTest::mouseClick(window->CmdRepare, Qt::LeftButton);
            EXPECT_EQ(sv.messages().size(), 1) << sv.messageTexts().join('|').toStdString();
            EXPECT_EQ(window->LblInfo->text(), QStringLiteral("Terminé"));
            EXPECT_EQ(payslipsOf(kMainBase), before);
            EXPECT_EQ(files(), (QStringList{kAncienRepare, kMainBase}));
        });
    }
}

// While each box that tells how a run ended is shown, the run's work on the data folder is over: the
// lock's file is gone, and another program (a Tavelin, the maintenance or the update program started
// meanwhile) takes the lock at once instead of waiting for the box. The error box ends the program.
TEST_F(FrmQuenorTest, EveryBoxThatTellsHowTheRunEndedLeavesTheDataFolderFree) {
    const struct Case {
        const char *box;
        const char *told;
        std::function<std::shared_ptr<void>()> prepare; // what it returns is kept over the run
    } cases[] = {
        {"the error of a base open in another program", "est ouverte dans un autre programme",
         [this] {
             return std::make_shared<SQLite::Database>(native(data(kMainBase)), SQLite::OPEN_READWRITE);
         }},
        {"an archive not handled", "non traitée",
         [this] {
             tmp.writeFile(data(QStringLiteral("Archive_notes.bds")), "mes notes");
             return nullptr;
         }},
        {"what the data folder held", "qui n'est pas une base de données utilisable",
         [this] {
             tmp.writeFile(data(QStringLiteral("Tavelin_tmp.mdb")), "mes notes");
             return nullptr;
         }},
        {"a base rebuilt", "était endommagée",
         [this] {
             overwriteBytes(data(kMainBase), leafPagesOf(data(kMainBase), "Bulletin").at(2).page, 0, 8, char(0));
             return nullptr;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        for (const QString &name : files())
            QFile::remove(data(name));
        makeBase(kMainBase, 99);
        const std::shared_ptr<void> kept = c.prepare();
        bool freeWhileShown = false;
        {
            ScriptedServices sv(QStringLiteral("Quenor"));
            sv.expectMessage(kQuestion, Answer::Yes);
            sv.expectMessageContaining(u(c.told), Answer::Ok, [&] { freeWhileShown = dataFolderFree(); });
            auto window = openWindow();
            QTest::mouseClick(window->CmdRepare, Qt::LeftButton);
            sv.verifyAllShown();
        }
        EXPECT_TRUE(freeWhileShown);
        EXPECT_FALSE(QFileInfo::exists(tv::platform::workLockPath(dataFolder)));
        // The report of a base rebuilt, kept until it was told, is gone once it was.
        EXPECT_TRUE(files().filter(QStringLiteral(".reconstruite")).isEmpty()) << files().join('|').toStdString();
    }
}

// Shown at once, the window says what another program's work under way in the data folder makes it
// wait for, at its start and at "Réparer et compacter": over the whole window, its buttons out of reach,
// painted meanwhile; then it is as before and goes on.
TEST_F(FrmQuenorTest, WhileItWaitsForAnotherProgramsWorkTheWindowSaysWhatItWaitsFor) {
    makeBase(kMainBase, 3);
    const struct {
        const char *when;
        bool atTheRun;
        QString after; // the label once the wait is over
    } cases[] = {
        {"its start", false, QString()},
        {"Réparer et compacter", true, u("Terminé")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        ScriptedServices sv(QStringLiteral("Quenor"));
        FrmQuenor window(tmp.programFolder());
        if (c.atTheRun) {
            window.load();
            sv.expectMessage(kQuestion, Answer::Yes);
        }
        window.show();
        const QRect label = window.LblInfo->geometry();
        struct Seen {
            bool visible = false;
            QString text;
            bool labelOverTheWindow = false;
            bool buttonsOutOfReach = false;
        } seen;
        const PaintCount paintedWaiting(
            window.LblInfo, [&window] { return window.LblInfo->text().startsWith(u("Veuillez patienter")); });
        QTimer::singleShot(700, &window, [&] {
            seen = {window.isVisible(), window.LblInfo->text(),
                    window.LblInfo->wordWrap() && window.LblInfo->height() > window.height() / 2,
                    !window.CmdRepare->isVisibleTo(&window) && !window.CmdRepare->isEnabled() &&
                        !window.CmdRelancer->isVisibleTo(&window) && !window.CmdExit->isVisibleTo(&window)};
        });
        {
            const auto other = anotherTavelinArchiving(1800);
            if (c.atTheRun)
                QTest::mouseClick(window.CmdRepare, Qt::LeftButton);
            else
                window.load();
        }
        sv.verifyAllShown();
        EXPECT_TRUE(seen.visible);
        for (const QString &part :
             {u("Veuillez patienter : un autre Tavelin travaille en ce moment dans le répertoire des données"),
              tv::platform::shown(dataFolder), u("(l'archivage d'une année)"), u("au plus 5 secondes")})
            EXPECT_TRUE(seen.text.contains(part)) << part.toStdString() << "\n" << seen.text.toStdString();
        EXPECT_TRUE(seen.labelOverTheWindow);
        EXPECT_TRUE(seen.buttonsOutOfReach);
        EXPECT_GT(paintedWaiting.painted, 0);
        EXPECT_EQ(window.LblInfo->text(), c.after);
        EXPECT_EQ(window.LblInfo->geometry(), label);
        EXPECT_FALSE(window.LblInfo->wordWrap());
        for (const QWidget *button : {window.CmdRepare, window.CmdRelancer, window.CmdExit})
            EXPECT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        EXPECT_EQ(sv.messages().size(), c.atTheRun ? 1 : 0);
    }
}

// Closed while it waits for another program's work, the window gives the run up: no base is touched,
// nothing more is said, and no file of the work is left.
TEST_F(FrmQuenorTest, ClosedWhileItWaitsTheRunIsGivenUp) {
    makeBase(kMainBase, 10, QStringLiteral("2024"), 20);
    const auto before = snapshot();
    ScriptedServices sv(QStringLiteral("Quenor"));
    sv.expectMessage(kQuestion, Answer::Yes);
    auto window = openWindow();
    QTimer::singleShot(500, window.get(), [&window] { window->close(); });
    {
        const auto other = anotherTavelinArchiving(1500);
        QTest::mouseClick(window->CmdRepare, Qt::LeftButton);
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(sv.messages().size(), 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(sv.programEnded());
}
