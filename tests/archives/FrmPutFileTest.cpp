// The file chooser: its two modes, what a click and a double click show, the refusals, and the
// results it hands back.
#include "support/CaptionChecks.h"
#include "support/ScriptedServices.h"
#include "support/TempProgramFolder.h"

#include "platform/XpButton.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/archives/FrmPutFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tv::tavelin;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

// Each test gets a temporary program folder. The chooser lists the data folder that
// state.CheminData names, and writes what it hands back into state.DossierChoisi and
// state.FichierChoisi, which the tests then read.
class FrmPutFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        state.CheminData = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin"));
        tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin/Anciennes"));
        // Nine files of mixed extensions and case: the "Tous fichiers" type lists all nine (see
        // the later counts of 9). "Anciennes" is left without files, so a move into it lists none.
        for (const char *name : {"Archive_2019.bds", "Archive_2019.BDS", "Tavelin.mdb", "copie.mdb", "copie.txt",
                                 "xTAVELINx.txt", "ab", "AncienneBase_Archive_2018.bds", "Endommagee_Archive_2017.bds"})
            TempProgramFolder::writeFile(QDir(state.CheminData).filePath(name), "x");
    }

    // Names are kept in the list's own order, so a comparison without a sort also checks the order
    // shown.
    static QStringList files(const FrmPutFile &w) {
        QStringList names;
        for (int i = 0; i < w.FilFiles->count(); ++i)
            names.append(w.FilFiles->item(i)->text());
        return names;
    }
    // Exactly one exact match is required, so "Archive_2019.bds" and "Archive_2019.BDS" stay
    // distinct picks. Setting the current item stands for a click.
    static void pick(FrmPutFile &w, const QString &name) {
        const auto found = w.FilFiles->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        w.FilFiles->setCurrentItem(found.first());
    }

    TempProgramFolder tmp;
    // Messages must be scripted here before the click that shows them.
    ScriptedServices sv;
    // Each test sets state.ModeFichier before it builds a FrmPutFile; the mode decides the types
    // offered.
    TavelinState state;
};

} // namespace

TEST_F(FrmPutFileTest, ArchiveModeListsArchivesAndTakesOnlyLowerCaseBds) {
    state.ModeFichier = 0;
    FrmPutFile w(state, nullptr);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("  Ouvrir un Fichier"));
    EXPECT_EQ(w.CboFileType->count(), 2);
    EXPECT_EQ(w.CboFileType->itemText(0), QStringLiteral("Fichiers Archive (*.bds)"));
    EXPECT_EQ(w.CboFileType->itemText(1), QStringLiteral("Tous fichiers (*.*)"));
    QStringList listed = files(w);
    // Sorted because only the set of names is checked here, not the order shown.
    listed.sort();
    // Only the archives, in any case as listed before: not the update program's backups of them nor the
    // damaged archives the maintenance program keeps.
    EXPECT_EQ(listed, (QStringList{"Archive_2019.BDS", "Archive_2019.bds"}));
    // The label adds a blank after each separator (see dossierAffiche below).
    EXPECT_TRUE(w.LblDirName->text().endsWith(QStringLiteral("/ DataCorbane/ DataTavelin")));
    EXPECT_TRUE(w.TxtFileName->text().isEmpty());

    // A click shows the name without its extension; capitals are refused at "Ouvrir".
    pick(w, "Archive_2019.BDS");
    EXPECT_EQ(w.TxtFileName->text(), QStringLiteral("Archive_2019"));
    sv.expectMessage(QStringLiteral("Ce fichier n'est pas un fichier archive !"));
    QTest::mouseClick(w.CmdOK, Qt::LeftButton);
    // The refusal is a critical message, not a mere notice.
    EXPECT_EQ(sv.messages().last().icon, tv::test::Icon::Critical);
    EXPECT_TRUE(state.DossierChoisi.isEmpty());
    // After a refusal, the type goes back to the first entry and the name is cleared, so the next
    // "Ouvrir" needs a fresh pick.
    EXPECT_EQ(w.CboFileType->currentIndex(), 0);
    EXPECT_TRUE(w.TxtFileName->text().isEmpty());

    pick(w, "Archive_2019.bds");
    QTest::mouseClick(w.CmdOK, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The folder comes back with a trailing separator, ready for the file name to be appended.
    EXPECT_EQ(state.DossierChoisi, state.CheminData + QLatin1Char('/'));
    EXPECT_EQ(state.FichierChoisi, QStringLiteral("Archive_2019.bds"));
}

TEST_F(FrmPutFileTest, ATypeOrFolderChangeEmptiesTheNameAndOuvrirAsksForAFile) {
    state.ModeFichier = 0;
    FrmPutFile w(state, nullptr);
    pick(w, "Archive_2019.bds");
    // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand as a
    // user's choice would.
    w.CboFileType->setCurrentIndex(1);
    emit w.CboFileType->activated(1);
    EXPECT_TRUE(w.TxtFileName->text().isEmpty());
    // Under "Tous fichiers", all nine files of SetUp are listed.
    EXPECT_EQ(w.FilFiles->count(), 9);
    sv.expectMessage(QStringLiteral("Sélectionnez le fichier !"));
    QTest::mouseClick(w.CmdOK, Qt::LeftButton);

    pick(w, "ab"); // a name too short for an extension is shown whole
    EXPECT_EQ(w.TxtFileName->text(), QStringLiteral("ab"));
    const QString sub = QDir(state.CheminData).filePath("Anciennes");
    // setFolder reports whether the move succeeded; a failed move would make the checks below
    // meaningless.
    ASSERT_TRUE(w.setFolder(sub));
    EXPECT_TRUE(w.TxtFileName->text().isEmpty());
    EXPECT_EQ(w.FilFiles->count(), 0);
    EXPECT_EQ(w.folder(), sub);
    sv.expectMessage(QStringLiteral("Sélectionnez le fichier !"));
    QTest::mouseClick(w.CmdOK, Qt::LeftButton);
    EXPECT_TRUE(state.DossierChoisi.isEmpty());
}

// A file selected with the keyboard is a click: the list entered with Tab, the first arrow selects the
// file shown as current (the first one), the next ones move; the name is filled, also for the lone file
// of a folder, and "Ouvrir" takes it.
TEST_F(FrmPutFileTest, AFileSelectedWithTheKeyboardIsAClick) {
    const QString seule = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin/Anciennes/Seule"));
    TempProgramFolder::writeFile(QDir(seule).filePath("Archive_2015.bds"), "x");
    const QString deux = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin/Anciennes/Deux"));
    for (const char *name : {"Archive_2016.bds", "Archive_2017.bds"})
        TempProgramFolder::writeFile(QDir(deux).filePath(name), "x");
    // Each case gives the keys pressed and the name they leave shown. For example, "two files,
    // Down, End then Up": Down selects the current first file (2016), End moves to 2017, Up
    // returns to 2016.
    const struct {
        const char *name;
        QString folder;
        QList<Qt::Key> keys;
        QString shown;
    } cases[] = {
        {"a lone file, Down", seule, {Qt::Key_Down}, "Archive_2015"},
        {"a lone file, Up", seule, {Qt::Key_Up}, "Archive_2015"},
        {"a lone file, Down twice", seule, {Qt::Key_Down, Qt::Key_Down}, "Archive_2015"},
        {"two files, Down", deux, {Qt::Key_Down}, "Archive_2016"},
        {"two files, Down twice", deux, {Qt::Key_Down, Qt::Key_Down}, "Archive_2017"},
        {"two files, End", deux, {Qt::Key_End}, "Archive_2016"},
        {"two files, Down, End then Up", deux, {Qt::Key_Down, Qt::Key_End, Qt::Key_Up}, "Archive_2016"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        state.ModeFichier = 0;
        FrmPutFile w(state, nullptr);
        ASSERT_TRUE(w.setFolder(c.folder));
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // The focus is put on the drive box so that a single Tab lands on the file list.
        w.DrvDrive->setFocus();
        QTest::keyClick(w.DrvDrive, Qt::Key_Tab); // on to the list
        ASSERT_EQ(QApplication::focusWidget(), w.FilFiles);
        EXPECT_TRUE(w.TxtFileName->text().isEmpty());
        for (const Qt::Key key : c.keys)
            QTest::keyClick(w.FilFiles, key);
        EXPECT_EQ(w.TxtFileName->text(), c.shown);
        // No message is scripted: a name filled from the keyboard must be enough for "Ouvrir".
        QTest::mouseClick(w.CmdOK, Qt::LeftButton); // no "Sélectionnez le fichier !"
        EXPECT_EQ(w.result(), QDialog::Accepted);
        // The extension cut from the shown name comes back in the file handed back.
        EXPECT_EQ(state.FichierChoisi, c.shown + ".bds");
        EXPECT_EQ(state.DossierChoisi, c.folder + QLatin1Char('/'));
    }
}

TEST_F(FrmPutFileTest, CopyModeTakesTheShortNameInAnyCaseOrAFinalMdb) {
    state.ModeFichier = 1;
    FrmPutFile w(state, nullptr);
    EXPECT_EQ(w.CboFileType->itemText(0), QStringLiteral("Fichiers de sauvegarde (*.mdb)"));
    // Copy mode's own type lists only the two .mdb files, in this order.
    EXPECT_EQ(files(w), (QStringList{"copie.mdb", "Tavelin.mdb"}));
    w.CboFileType->setCurrentIndex(1);
    emit w.CboFileType->activated(1);

    // Under "Tous fichiers" a .txt file can be picked but not opened. The refusal again resets the
    // type to 0.
    pick(w, "copie.txt");
    sv.expectMessage(QStringLiteral("Ce fichier n'est pas un fichier de sauvegarde !"));
    QTest::mouseClick(w.CmdOK, Qt::LeftButton);
    EXPECT_EQ(w.CboFileType->currentIndex(), 0);
    EXPECT_TRUE(state.DossierChoisi.isEmpty());

    w.CboFileType->setCurrentIndex(1);
    emit w.CboFileType->activated(1);
    // This .txt name is accepted in copy mode, while copie.txt was refused.
    pick(w, "xTAVELINx.txt");
    QTest::mouseClick(w.CmdOK, Qt::LeftButton);
    EXPECT_EQ(state.FichierChoisi, QStringLiteral("xTAVELINx.txt"));
    // refusFichier gives no reason for a lower-case final ".mdb", but a reason for ".MDB".
    EXPECT_EQ(refusFichier(1, "copie.mdb"), std::nullopt);
    EXPECT_TRUE(refusFichier(1, "copie.MDB").has_value());
}

TEST_F(FrmPutFileTest, ADoubleClickAcceptsAtOnceAndACancelLaterClearsTheResult) {
    state.ModeFichier = 0;
    FrmPutFile w(state, nullptr);
    w.show();
    const auto item = w.FilFiles->findItems("Archive_2019.bds", Qt::MatchExactly).first();
    w.FilFiles->setCurrentItem(item);
    emit w.FilFiles->itemDoubleClicked(item);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(state.FichierChoisi, QStringLiteral("Archive_2019.bds"));
    EXPECT_FALSE(state.DossierChoisi.isEmpty());

    // A new dialog cancelled clears the folder handed back by the earlier one, so a caller never
    // reads a stale choice.
    FrmPutFile again(state, nullptr);
    again.show();
    QTest::mouseClick(again.CmdCancel, Qt::LeftButton);
    EXPECT_TRUE(state.DossierChoisi.isEmpty());
    FrmPutFile closed(state, nullptr);
    // Set after construction, so the emptiness checked below comes from the close itself.
    state.DossierChoisi = QStringLiteral("/x/");
    closed.show();
    closed.close();
    EXPECT_TRUE(state.DossierChoisi.isEmpty());
}

TEST(FrmPutFileText, FolderShownWithABlankAfterEachSeparator) {
    // A blank follows each "/", the first one included.
    EXPECT_EQ(dossierAffiche("/home/marie/DataCorbane"), QStringLiteral("/ home/ marie/ DataCorbane"));
    EXPECT_EQ(nomSansExtension("Archive_2019.bds"), QStringLiteral("Archive_2019"));
    // The last four characters are dropped only from a name longer than four: ".bds" (4) stays
    // whole, and "abcde" (5) keeps "a", whatever those four are.
    EXPECT_EQ(nomSansExtension(".bds"), QStringLiteral(".bds"));
    EXPECT_EQ(nomSansExtension("abcde"), QStringLiteral("a"));
}

// A long folder: its label shows it whole (a smaller size, else its last folders), its name whole in
// the tip.
TEST_F(FrmPutFileTest, ALongFolderShowsWholeInItsLabel) {
    state.ModeFichier = 0;
    FrmPutFile w(state, nullptr);
    w.show();
    const QString longue = tmp.makeFolder(
        QStringLiteral("Utilisateur/DataCorbane/DataTavelin/Sous-dossier numéro un des bulletins/Archives"));
    const QString tresLongue =
        tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin/Sous-dossier numéro un des bulletins/"
                                      "Archives des années précédentes/Exercice deux mille vingt et un"));
    for (const QString &folder : {longue, tresLongue}) {
        ASSERT_TRUE(w.setFolder(folder));
        // cutTexts lists any widget text that does not fit; none is allowed.
        EXPECT_TRUE(tv::test::cutTexts(&w).isEmpty()) << tv::test::cutTexts(&w).join('\n').toStdString();
        // Whatever the font size, the label ends with the last two folders of the displayed path.
        EXPECT_TRUE(w.LblDirName->text().endsWith(dossierAffiche(folder).section(QStringLiteral("/ "), -2)));
        // Shrinking stops at 7 points; past that, the leading folders give way.
        EXPECT_GE(w.LblDirName->font().pointSizeF(), 7.0);
        // The tip keeps the raw path, without the added blanks.
        EXPECT_EQ(w.LblDirName->toolTip(), folder);
    }
}

// Into a folder by a double click: the list shows it at the top with its sub-folders below, every
// name from its start; the mouse wheel brings the last one into view.
TEST_F(FrmPutFileTest, TheFolderListAfterADoubleClickAndTheWheel) {
    const QString parent = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin/Sous-dossier numéro un"));
    for (int i = 1; i <= 12; ++i)
        tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin/Sous-dossier numéro un/Dossier %1").arg(i, 2, 10, QLatin1Char('0')));
    state.ModeFichier = 0;
    FrmPutFile w(state, nullptr);
    w.show();
    QListWidget *list = w.DirDirectory;
    // Matched by its end, as an item's text may carry more before the folder name.
    const auto found = list->findItems(QStringLiteral("Sous-dossier numéro un"), Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    list->scrollToItem(found.first());
    // Scrolled fully right so the test can check that entering the folder scrolls back to the
    // start of every name.
    list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum()); // read to its end
    ASSERT_GT(list->horizontalScrollBar()->value(), 0);
    const QRect row = list->visualItemRect(found.first());
    // Four pixels inside the visible left edge of the row; the edge is clamped at 0 because a row
    // scrolled right starts left of the viewport.
    const QPoint at(std::max(row.left(), 0) + 4, row.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(w.folder(), parent);
    // Lets any scrolling queued by the folder change run before the checks.
    QApplication::processEvents();

    EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
    const QRect visible = list->viewport()->rect();
    auto shown = [&](int row) { // its whole height in view
        const QRect r = list->visualItemRect(list->item(row));
        return r.top() >= visible.top() && r.bottom() <= visible.bottom();
    };
    const int current = list->currentRow();
    EXPECT_TRUE(list->currentItem()->text().endsWith(QStringLiteral("Sous-dossier numéro un")));
    EXPECT_TRUE(shown(current));
    EXPECT_TRUE(shown(current + 1)) << "its first sub-folder";
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    const int last = list->count() - 1;
    // At most ten turns, each one notch down (-120), until the last sub-folder is fully in view.
    for (int turn = 0; turn < 10 && !shown(last); ++turn) {
        const QPoint at = visible.center();
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
    }
    EXPECT_TRUE(shown(last)) << "the last sub-folder";
}

TEST_F(FrmPutFileTest, ABaseJournalIsListedInNoModeNorType) {
    // A write cut short leaves a journal beside its base: it belongs to the base, never a file to pick.
    for (const char *name : {"Archive_2019.bds-journal", "Tavelin.mdb-journal", "copie.mdb-wal", "copie.mdb-shm"})
        TempProgramFolder::writeFile(QDir(state.CheminData).filePath(name), "x");
    // Both modes, each with both types: no journal, WAL or shared-memory file ever shows.
    for (const quint8 mode : {0, 1}) {
        state.ModeFichier = mode;
        FrmPutFile w(state, nullptr);
        for (const int type : {0, 1}) {
            w.CboFileType->setCurrentIndex(type);
            emit w.CboFileType->activated(type);
            EXPECT_TRUE(files(w).filter(QRegularExpression(QStringLiteral("-(journal|wal|shm)$"))).isEmpty())
                << int(mode) << type << files(w).join(", ").toStdString();
            // Journals add nothing to the counts: nine under "Tous fichiers", and two under each
            // mode's own type (the two archives, or the two .mdb files).
            EXPECT_EQ(files(w).size(), type == 1 ? 9 : 2) << int(mode) << type;
        }
    }
}
