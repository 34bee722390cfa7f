// The update program's window: its design, the notice, the question, the end and failure messages,
// and the start of Tavelin when it closes.
#include "MivraneFixture.h"

#include "mivrane/FrmMivrane.h"
#include "platform/DataFolderWork.h"
#include "platform/TitleWidth.h"
#include "support/HeldElsewhere.h"
#include "support/ScriptedServices.h"

#include <QLabel>
#include <QTest>

#include <chrono>
#include <thread>

using namespace mt;
namespace m = tv::mivrane;
using tv::test::Answer;
using tv::test::Icon;
using tv::test::ScriptedServices;

namespace {

void makeOldMain(const QString &path) {
    makeOldBase(path, oldestBulletinNames(38));
    insertRow(path, QStringLiteral("Bulletin"), oldestPayslip("MARTIN", "MARS", "2004").mid(0, 38));
    insertRow(path, QStringLiteral("Employeur"), {"DUPONT  -  1 rue Haute"});
}

// Loads the window, shows it and waits until the run has closed it.
bool loadAndRunToTheEnd(m::FrmMivrane &w) {
    if (!w.load()) return false;
    w.show();
    return QTest::qWaitFor([&w] { return !w.isVisible(); });
}

QString tavelin(const UpdateFolder &f) { return QDir(f.programFolder()).filePath(QStringLiteral("Tavelin")); }

// No work of this program holds the data folder: the lock's file is gone, and another program takes
// the lock at once.
bool dataFolderFree(const UpdateFolder &f) {
    if (QFileInfo::exists(tv::platform::workLockPath(f.dataFolder))) return false;
    return tv::test::HeldElsewhere(
               [&f] { return tv::test::holdWork(f.dataFolder, tv::platform::FolderWork::StartSettling); }, 0)
        .holding();
}

} // namespace

TEST(FrmMivrane, DesignOfTheWindow) {
    ScriptedServices sv(QStringLiteral("Mivrane"));
    m::FrmMivrane w(QStringLiteral("/nulle/part"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("   Mise à jour base de données"));
    // Wider than its design (226 pixels) when the window manager would cut the title, the design
    // centred in it.
    EXPECT_EQ(w.height(), 112);
    EXPECT_EQ(w.width(), std::max(226, tv::platform::titleBarWidth(w.windowTitle())));
    EXPECT_GT(w.width(), 226);
    const int shift = (w.width() - 226) / 2;
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(238, 233, 213));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    ASSERT_NE(w.findChild<QLabel *>(QStringLiteral("Lbl")), nullptr);
    EXPECT_EQ(w.Lbl->text(), QStringLiteral("Mise à jour"));
    EXPECT_EQ(w.Lbl->geometry(), QRect(shift, 40, 225, 33));
    EXPECT_TRUE(w.Lbl->font().bold());
    EXPECT_EQ(m::FrmMivrane::Change_Mois(QStringLiteral("AOUT")), QStringLiteral("08"));
    EXPECT_EQ(m::FrmMivrane::Change_Mois(QStringLiteral("Août")), QString());
}

TEST(FrmMivrane, UpdatesAndStartsTavelin) {
    UpdateFolder f;
    makeOldMain(f.data("Tavelin.mdb"));
    makeOldBase(f.data("Archive_2003.bds"), currentNames(tv::bulletinLayout(), 67));
    ScriptedServices sv(QStringLiteral("Mivrane"));
    sv.expectMessage(QStringLiteral("Il faut d'abord mettre à jour votre base de données, et vos archives."));
    sv.expectInput(m::baseCSGPrompt(), QStringLiteral(" "));
    sv.expectMessage(QString::fromUtf8("«   » n'est pas un taux : inscrivez un nombre, par exemple 97 pour 97 %."));
    sv.expectInput(m::baseCSGPrompt(), QStringLiteral("97"));
    sv.expectMessage(QStringLiteral("Mise à jour de la base de données et des archives terminée."));

    m::FrmMivrane w(f.programFolder());
    ASSERT_TRUE(w.load());
    EXPECT_TRUE(sv.startedPrograms().isEmpty());
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); })); // the run closes its window
    EXPECT_EQ(w.Lbl->text(), QStringLiteral("Terminé"));
    EXPECT_EQ(sv.startedPrograms(), QStringList{tavelin(f)});
    ASSERT_EQ(sv.inputs().size(), 2);
    EXPECT_EQ(sv.inputs()[0].title, QStringLiteral("Base CSG / RDS"));
    EXPECT_EQ(sv.inputs()[0].defaultText, QStringLiteral("97"));
    EXPECT_TRUE(sv.inputs()[0].prompt.endsWith(QStringLiteral("RDS ?\n\nInscrire 97 pour 97%")));
    ASSERT_EQ(sv.messages().size(), 3);
    EXPECT_EQ(sv.messages()[0].icon, Icon::Information);
    EXPECT_EQ(sv.messages()[0].title, QStringLiteral("Mivrane"));
    EXPECT_EQ(sv.messages()[1].icon, Icon::Warning);
    EXPECT_EQ(sv.messages()[2].icon, Icon::Information);
    EXPECT_FALSE(QFile::exists(f.data("Copie de Tavelin.mdb")));
    EXPECT_EQ(records(f.data("Tavelin.mdb"), QStringLiteral("Bulletin")).size(), 1);
}

TEST(FrmMivrane, WaitsForTheTavelinThatHandsOver) {
    // The Tavelin that starts the update ends right after: while it still holds its base open the
    // update waits, then goes on as usual.
    UpdateFolder f;
    makeOldMain(f.data("Tavelin.mdb"));
    std::thread ending([path = f.data("Tavelin.mdb")] {
        SQLite::Database tavelin(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ScriptedServices sv(QStringLiteral("Mivrane"));
    sv.expectMessage(QStringLiteral("Il faut d'abord mettre à jour votre base de données."));
    sv.expectInput(m::baseCSGPrompt(), QStringLiteral("97"));
    sv.expectMessage(QStringLiteral("Mise à jour de la base de données terminée."));
    m::FrmMivrane w(f.programFolder());
    const bool loaded = loadAndRunToTheEnd(w);
    ending.join();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(sv.startedPrograms(), QStringList{tavelin(f)});
    EXPECT_EQ(records(f.data("Tavelin.mdb"), QStringLiteral("Bulletin")).value(0).value(tv::bulletin::BaseCSG),
              tv::platform::FieldValue(tv::Decimal(97)));
}

TEST(FrmMivrane, CancelledQuestionStartsTavelinWhichHandsOverAgain) {
    // Cancel at the main base's question, then at an archive's: the marker stays, so every start of
    // Tavelin hands over again; the message says which bases stayed as they were and what to do.
    for (const bool atArchive : {false, true}) {
        SCOPED_TRACE(atArchive ? "archive" : "main base");
        UpdateFolder f;
        if (atArchive) makeOldBase(f.data("Tavelin.mdb"), currentNames(tv::bulletinLayout(), 70));
        else makeOldMain(f.data("Tavelin.mdb"));
        makeOldMain(f.data("Archive_2003.bds"));
        const QByteArray before = f.bytes(atArchive ? "Archive_2003.bds" : "Tavelin.mdb");
        ScriptedServices sv(QStringLiteral("Mivrane"));
        sv.expectMessage(QStringLiteral("Il faut d'abord mettre à jour votre base de données, et vos archives."));
        sv.expectInput(m::baseCSGPrompt(), QString());
        sv.expectMessage(atArchive ? QStringLiteral("Impossible de mettre à jour vos archives !\n\n"
                                                    "Votre base de données est à jour, mais ces archives sont restées "
                                                    "telles quelles : Archive_2003.bds.\n\n"
                                                    "La mise à jour reprendra à chaque démarrage de Tavelin tant "
                                                    "qu'elle ne sera pas terminée. Pour la terminer, démarrez Tavelin "
                                                    "et répondez à la question « Base CSG / RDS » par le taux que vous "
                                                    "appliquiez au salaire brut (97 pour 97 %).")
                                   : QStringLiteral("Impossible de mettre à jour votre base de données !\n\n"
                                                    "Vos bases de données sont restées telles quelles.\n\n"
                                                    "La mise à jour reprendra à chaque démarrage de Tavelin tant "
                                                    "qu'elle ne sera pas terminée. Pour la terminer, démarrez Tavelin "
                                                    "et répondez à la question « Base CSG / RDS » par le taux que vous "
                                                    "appliquiez au salaire brut (97 pour 97 %)."));

        m::FrmMivrane w(f.programFolder());
        ASSERT_TRUE(loadAndRunToTheEnd(w));
        EXPECT_EQ(sv.messages().value(1).icon, Icon::Critical);
        EXPECT_EQ(sv.startedPrograms(), QStringList{tavelin(f)});
        EXPECT_NE(w.Lbl->text(), QStringLiteral("Terminé"));
        EXPECT_EQ(f.bytes(atArchive ? "Archive_2003.bds" : "Tavelin.mdb"), before);
        EXPECT_TRUE(QFile::exists(f.data("Copie de Tavelin.mdb")));
    }
}

TEST(FrmMivrane, AMarkerThatCannotBeRemovedIsToldAndTavelinNotStarted) {
    // Every base is migrated, but the marker cannot be removed (here a folder has taken its name
    // once the copies were made): Tavelin would hand over again at every start.
    UpdateFolder f;
    makeOldBase(f.data("Tavelin.mdb"), currentNames(tv::bulletinLayout(), 70));
    ScriptedServices sv(QStringLiteral("Mivrane"));
    sv.expectMessage(QStringLiteral("Il faut d'abord mettre à jour votre base de données."), Answer::Ok, [&f] {
        QFile::remove(f.data("Copie de Tavelin.mdb"));
        QDir().mkdir(f.data("Copie de Tavelin.mdb"));
    });
    sv.expectMessage(m::markerLeftMessage(f.data("Copie de Tavelin.mdb"), {}));

    m::FrmMivrane w(f.programFolder());
    ASSERT_TRUE(loadAndRunToTheEnd(w));
    EXPECT_EQ(sv.messages().value(1).icon, Icon::Critical);
    EXPECT_FALSE(sv.messages().value(1).text.contains(QStringLiteral("terminée")));
    EXPECT_TRUE(sv.messages().value(1).text.contains(QStringLiteral("chaque démarrage de Tavelin")));
    EXPECT_NE(w.Lbl->text(), QStringLiteral("Terminé"));
    EXPECT_TRUE(sv.startedPrograms().isEmpty());
    EXPECT_TRUE(m::probeBase(f.data("Tavelin.mdb")).currentLayout);
}

TEST(FrmMivrane, AKeptAnswerThatCannotBeRemovedIsToldAndTheUpdateTakenUpAgain) {
    // The answer to the question cannot be kept nor removed (a folder has taken its name): left there,
    // a later update would take an answer kept in it for its own.
    UpdateFolder f;
    makeOldMain(f.data("Tavelin.mdb"));
    const QString kept = f.data(m::kKeptAnswer);
    ScriptedServices sv(QStringLiteral("Mivrane"));
    sv.expectMessage(QStringLiteral("Il faut d'abord mettre à jour votre base de données."), Answer::Ok,
                     [&kept] { QDir().mkpath(kept + QStringLiteral("/gardée")); });
    sv.expectInput(m::baseCSGPrompt(), QStringLiteral("97"));
    sv.expectMessage(m::keptAnswerLeftMessage(kept, {}));
    {
        m::FrmMivrane w(f.programFolder());
        ASSERT_TRUE(loadAndRunToTheEnd(w));
        EXPECT_NE(w.Lbl->text(), QStringLiteral("Terminé"));
    }
    EXPECT_EQ(sv.messages().value(1).icon, Icon::Critical);
    EXPECT_TRUE(sv.messages().value(1).text.contains(QDir::toNativeSeparators(kept)));
    EXPECT_TRUE(sv.startedPrograms().isEmpty());
    EXPECT_TRUE(m::probeBase(f.data("Tavelin.mdb")).currentLayout);
    EXPECT_TRUE(QFile::exists(f.data("Copie de Tavelin.mdb")));

    // Removed as told: the next start takes the update up and ends it, without asking again.
    ASSERT_TRUE(QDir(kept).removeRecursively());
    sv.clearRecords();
    sv.expectMessage(QStringLiteral("Il faut d'abord mettre à jour votre base de données."));
    sv.expectMessage(QStringLiteral("Mise à jour de la base de données terminée."));
    m::FrmMivrane again(f.programFolder());
    ASSERT_TRUE(loadAndRunToTheEnd(again));
    EXPECT_EQ(sv.startedPrograms(), QStringList{tavelin(f)});
    EXPECT_FALSE(QFile::exists(f.data("Copie de Tavelin.mdb")));
    EXPECT_FALSE(QFileInfo::exists(kept));
}

TEST(FrmMivrane, ArchivesNotMigratedAreNamedAtTheEnd) {
    UpdateFolder f;
    makeOldBase(f.data("Tavelin.mdb"), currentNames(tv::bulletinLayout(), 70));
    tv::test::TempProgramFolder::writeFile(f.data("Archive notes.txt"), "mes notes");
    ScriptedServices sv(QStringLiteral("Mivrane"));
    sv.expectMessage(QStringLiteral("Il faut d'abord mettre à jour votre base de données, et vos archives."));
    sv.expectMessageContaining(QStringLiteral("Archive notes.txt"));

    m::FrmMivrane w(f.programFolder());
    ASSERT_TRUE(loadAndRunToTheEnd(w));
    EXPECT_EQ(sv.messages().value(1).icon, Icon::Warning);
    EXPECT_TRUE(sv.messages().value(1).text.startsWith(QStringLiteral("Mise à jour de la base de données et des archives terminée.")));
    EXPECT_EQ(sv.startedPrograms(), QStringList{tavelin(f)});
}

TEST(FrmMivrane, FailuresThatKeepTavelinFromStarting) {
    // The preparation refused: the window never shows.
    {
        UpdateFolder f;
        makeOldMain(f.data("Tavelin.mdb"));
        QFile::remove(f.tmp.programFile("CheminData.cfg"));
        ScriptedServices sv(QStringLiteral("Mivrane"));
        sv.expectMessageContaining(QStringLiteral("CheminData.cfg"));
        m::FrmMivrane w(f.programFolder());
        EXPECT_FALSE(w.load());
        EXPECT_EQ(sv.messages().value(0).icon, Icon::Critical);
        EXPECT_TRUE(sv.startedPrograms().isEmpty());
    }
    // The main base could not be migrated: it stays, and Tavelin would only hand over again.
    {
        UpdateFolder f;
        SQLite::Database(QFile::encodeName(f.data("Copie de Tavelin.mdb")).toStdString(), SQLite::OPEN_READWRITE)
            .exec("CREATE TRIGGER perdu BEFORE INSERT ON \"Employeur\" BEGIN SELECT RAISE(IGNORE); END");
        makeOldMain(f.data("Tavelin.mdb"));
        ScriptedServices sv(QStringLiteral("Mivrane"));
        sv.expectMessage(QStringLiteral("Il faut d'abord mettre à jour votre base de données."));
        sv.expectInput(m::baseCSGPrompt(), QStringLiteral("97"));
        sv.expectMessageContaining(QStringLiteral("0 fiches d'employeur sur 1"));
        m::FrmMivrane w(f.programFolder());
        ASSERT_TRUE(loadAndRunToTheEnd(w));
        EXPECT_EQ(sv.messages().value(1).icon, Icon::Critical);
        EXPECT_TRUE(sv.startedPrograms().isEmpty());
        EXPECT_TRUE(QFile::exists(f.data("Copie de Tavelin.mdb")));
    }
}

TEST(FrmMivrane, ClosedBeforeTheRunStartsTavelinOnce) {
    UpdateFolder f;
    makeOldMain(f.data("Tavelin.mdb"));
    ScriptedServices sv(QStringLiteral("Mivrane"));
    sv.expectMessage(QStringLiteral("Il faut d'abord mettre à jour votre base de données."));
    m::FrmMivrane w(f.programFolder());
    ASSERT_TRUE(w.load());
    w.show();
    w.close();
    QTest::qWait(20);
    EXPECT_EQ(sv.startedPrograms(), QStringList{tavelin(f)});
    EXPECT_TRUE(sv.inputs().isEmpty()) << "no run after the close";
    EXPECT_TRUE(QFile::exists(f.data("Copie de Tavelin.mdb")));
}

TEST(FrmMivrane, TheBoxThatTellsTheEndOfTheRunLeavesTheDataFolderFree) {
    // The update holds the data folder from its preparation, over its notice, to the run's last file;
    // not over the box that tells how the run ended: a program started while it is shown (a Tavelin,
    // the maintenance program) takes the lock at once instead of waiting for it.
    const struct {
        const char *end;
        QString answer; // to the question; "" cancels it
        bool employerLost; // the copy of the main base loses its employer: the main base is not migrated
        QString told;
    } cases[] = {
        {"completed", QStringLiteral("97"), false, QStringLiteral("Mise à jour de la base de données terminée.")},
        {"cancelled", QString(), false, QStringLiteral("Impossible de mettre à jour votre base de données !")},
        {"the main base not migrated", QStringLiteral("97"), true, QStringLiteral("0 fiches d'employeur sur 1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.end);
        UpdateFolder f;
        makeOldMain(f.data("Tavelin.mdb"));
        if (c.employerLost)
            SQLite::Database(QFile::encodeName(f.data("Copie de Tavelin.mdb")).toStdString(), SQLite::OPEN_READWRITE)
                .exec("CREATE TRIGGER perdu BEFORE INSERT ON \"Employeur\" BEGIN SELECT RAISE(IGNORE); END");
        bool freeAtTheNotice = true;
        bool freeAtTheEnd = false;
        ScriptedServices sv(QStringLiteral("Mivrane"));
        sv.expectMessage(QStringLiteral("Il faut d'abord mettre à jour votre base de données."), Answer::Ok,
                         [&] { freeAtTheNotice = dataFolderFree(f); });
        if (c.answer.isEmpty()) sv.expectInputCancelled(m::baseCSGPrompt());
        else sv.expectInput(m::baseCSGPrompt(), c.answer);
        sv.expectMessageContaining(c.told, Answer::Ok, [&] { freeAtTheEnd = dataFolderFree(f); });
        {
            m::FrmMivrane w(f.programFolder());
            ASSERT_TRUE(loadAndRunToTheEnd(w));
        }
        sv.verifyAllShown();
        EXPECT_FALSE(freeAtTheNotice);
        EXPECT_TRUE(freeAtTheEnd);
        EXPECT_FALSE(QFileInfo::exists(tv::platform::workLockPath(f.dataFolder)));
    }
}
