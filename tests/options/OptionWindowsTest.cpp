// The window-size dialog, the help window and documents, the calculator, the about box and the
// repair command.
#include "OptionsFixture.h"

#include "platform/GradientPanel.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"
#include "tavelin/main/options/Calculatrice.h"
#include "tavelin/main/options/FrmAPROPOS.h"
#include "tavelin/main/options/FrmAide.h"
#include "tavelin/main/options/FrmTaille.h"
#include "tavelin/reports/ReportWindow.h"

#include "support/CaptionChecks.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTextBrowser>

using tv::test::Answer;
using namespace tv::tavelin::options;

// The same fixture as the option commands: each test gets its own main window, scripted services,
// state and temporary folders.
class OptionWindowsTest : public OptionsFixture {};



TEST_F(OptionWindowsTest, WindowSizePreviewCancelAndNextStart) {
    // At 1920×1080 the slider runs from 9000 to 16200. The main window's height scales by the
    // slider value over 9000: at 12000, a height of 600 px becomes 800.
    sv.setScreenSize(QSize(1920, 1080));
    const int hauteur = frm->height();
    // A report window shown before reuses HauteurOrigine for its own height: the preview still
    // follows the main window's design height.
    QWidget rapport;
    // Scaling a report window changes state.HauteurOrigine, as the assert below confirms, so the
    // preview must take its base height from the main window's design height, not from that field.
    tv::reports::scaleReportWindow(&rapport, state, 9480, 6840, {});
    ASSERT_NE(state.HauteurOrigine, tv::platform::pixelsToTwips(hauteur));
    {
        // Each dialog lives in its own block, so the first is destroyed before the second is
        // built.
        FrmTaille taille(*frm, state);
        EXPECT_EQ(taille.SLD->minimum(), 9000);
        EXPECT_EQ(taille.SLD->maximum(), 16200);
        taille.SLD->setValue(12000);
        EXPECT_EQ(taille.LBLValeur->text(), QStringLiteral("12000"));
        taille.show();
        tv::test::expectCaptionsWhole(&taille);
        tv::test::expectTitleWhole(&taille);
        EXPECT_NEAR(frm->height(), hauteur * 12000 / 9000, 1);
        // Cancel undoes the preview: TailleFenetre is back to 9000 and the window to its former
        // height.
        QTest::mouseClick(taille.Cmdann, Qt::LeftButton);
        EXPECT_EQ(state.Options.TailleFenetre, 9000);
        EXPECT_EQ(frm->height(), hauteur);
    }
    {
        FrmTaille taille(*frm, state);
        taille.SLD->setValue(10800);
        // Declining to apply now only adds the next-start message; TailleFenetre 10800 is still
        // written to Options.cfg, and relanceAcceptee stays false.
        sv.expectMessage(QStringLiteral("Appliquer les modifications maintenant (recommandé) ?"), Answer::No);
        sv.expectMessage(QStringLiteral("Ce paramètre sera pris en compte lors du prochain lancement du programme."));
        QTest::mouseClick(taille.CmdOK, Qt::LeftButton);
        EXPECT_FALSE(taille.relanceAcceptee());
    }
    EXPECT_EQ(optionsFile().TailleFenetre, 10800);
    // The next start scales the window.
    tv::tavelin::TavelinState suivant;
    suivant.ProgramFolder = state.ProgramFolder;
    suivant.CheminData = state.CheminData;
    tv::tavelin::FrmTavelin autre(suivant);
    ASSERT_EQ(autre.load(), tv::tavelin::FrmTavelin::LoadResult::Ready);
    EXPECT_NEAR(autre.height(), hauteur * 10800 / 9000, 2);
    // A screen lower than the design size: one value only.
    EXPECT_EQ(plageTaille(400).maximum, 9000);
}

TEST_F(OptionWindowsTest, RestartAcceptedClosesThenStartsTavelin) {
    state.Pos.QuitterRapide = 1;
    // "OK" clicked in the dialog once it is shown.
    QTimer::singleShot(0, [] {
        auto *taille = qobject_cast<FrmTaille *>(QApplication::activeModalWidget());
        ASSERT_NE(taille, nullptr);
        taille->SLD->setValue(9600);
        QTest::mouseClick(taille->CmdOK, Qt::LeftButton);
    });
    // While the dialog's question is answered, nothing has started yet.
    sv.expectMessage(QStringLiteral("Appliquer les modifications maintenant (recommandé) ?"), Answer::Yes,
                     [&] { EXPECT_TRUE(sv.startedPrograms().isEmpty()); });
    // Accepting closes the main window first (FermetureEnCours is set and Pos.ini is written) and
    // only then starts the program from the program folder; the callback on the question checks
    // that nothing had started by then.
    mnuTaille_Click(*frm, state);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(state.FermetureEnCours);
    EXPECT_TRUE(QFile::exists(tmp.programFile(QStringLiteral("Pos.ini"))));
    EXPECT_EQ(optionsFile().TailleFenetre, 9600);
    EXPECT_EQ(sv.startedPrograms(), QStringList{tmp.programFile(QStringLiteral("Tavelin"))});
}

TEST_F(OptionWindowsTest, HelpOpensAtItsContentsAndDocumentsOpenWithTheDesktop) {
    tmp.writeText(tmp.programFile(QStringLiteral("Tavelin.htm")),
                  QStringLiteral("<html><body><h1><a name=\"sommaire\"></a>Sommaire</h1></body></html>"));
    // The help window opens on the program's help file, with TxtAide's source set to that file's
    // local URL.
    frm->mnuAide->trigger();
    auto *aide = frm->findChild<FrmAide *>(QStringLiteral("FrmAide"));
    ASSERT_NE(aide, nullptr);
    EXPECT_TRUE(aide->isVisible());
    EXPECT_EQ(aide->TxtAide->source(), QUrl::fromLocalFile(tmp.programFile(QStringLiteral("Tavelin.htm"))));
    EXPECT_TRUE(aide->TxtAide->toPlainText().contains(QStringLiteral("Sommaire")));

    tmp.writeText(tmp.programFile(QStringLiteral("Lisez-moi.txt")), QStringLiteral("Bonjour"));
    // When the desktop can open documents, the readme goes to it and not to the help window.
    frm->mnuLire->trigger();
    EXPECT_EQ(sv.openedDocuments(), QStringList{tmp.programFile(QStringLiteral("Lisez-moi.txt"))});
    sv.expectMessageContaining(QStringLiteral("« CSG.pdf » est introuvable"));
    // With no CSG.pdf in the program folder, the user is told that it cannot be found.
    frm->mnuInfosCSG->trigger();

    // No program of the desktop for them: the help window shows the text, and the PDF through its
    // HTML version; a PDF without one is told.
    sv.setOpenDocumentResult(false);
    // The help window is closed first, so seeing it visible again proves that the fallback
    // reopened it.
    aide->close();
    frm->mnuLire->trigger();
    EXPECT_TRUE(aide->isVisible());
    EXPECT_EQ(aide->TxtAide->toPlainText(), QStringLiteral("Bonjour"));
    tmp.writeFile(tmp.programFile(QStringLiteral("CSG.pdf")), "%PDF-1.4");
    sv.expectMessageContaining(QStringLiteral("n'a pu ouvrir le document « CSG.pdf »"));
    // A PDF that exists, with no desktop program to open it and no HTML version beside it, is
    // reported as not openable.
    frm->mnuInfosCSG->trigger();
    tmp.writeText(tmp.programFile(QStringLiteral("CSG.htm")), QStringLiteral("<html><body>Base CSG</body></html>"));
    // Once CSG.htm exists, the same fallback shows it in the help window instead.
    frm->mnuInfosCSG->trigger();
    EXPECT_EQ(aide->TxtAide->source(), QUrl::fromLocalFile(tmp.programFile(QStringLiteral("CSG.htm"))));

    // An opener that exists but ends with an error (it found no program for the document): the same,
    // once it has ended.
    aide->close();
    // The opener now starts but ends with an error, so the fallback arrives only after it ends;
    // hence the wait of up to 2 s.
    sv.setOpenDocumentResult(false, true);
    frm->mnuLire->trigger();
    EXPECT_TRUE(QTest::qWaitFor([aide] { return aide->isVisible(); }, 2000));
    EXPECT_EQ(aide->TxtAide->toPlainText(), QStringLiteral("Bonjour"));
    // CmdSommaire brings the help contents back after another document has been shown.
    QTest::mouseClick(aide->CmdSommaire, Qt::LeftButton);
    EXPECT_TRUE(aide->TxtAide->toPlainText().contains(QStringLiteral("Sommaire")));
}

TEST_F(OptionWindowsTest, CalculatorOrderDesktopThenCalcIniThenChosenFolder) {
    // The desktop's calculator: Calc.ini never read nor written.
    sv.setProgramOnPath(QStringLiteral("galculator"), QStringLiteral("/usr/bin/galculator"));
    // A calculator found on the search path is started directly, and Calc.ini is neither read nor
    // written.
    frm->mnuCalcule->trigger();
    EXPECT_EQ(sv.startedPrograms(), QStringList{QStringLiteral("/usr/bin/galculator")});
    EXPECT_FALSE(QFile::exists(tmp.programFile(kCalcIni)));
    // An empty path takes the program off the search path, and clearRecords empties the record of
    // started programs, so later checks see only new starts.
    sv.setProgramOnPath(QStringLiteral("galculator"), QString());
    sv.clearRecords();

    // None: a chosen folder, kept only once it started.
    const QString outils = tmp.makeFolder(QStringLiteral("Outils"));
    // With no calculator found, the user picks a folder. If the start then fails, the user is told
    // and Calc.ini is not written.
    sv.setProgramStartResult(false);
    sv.expectMessageContaining(QStringLiteral("Sélectionnez le répertoire"));
    sv.expectFolder(outils);
    sv.expectMessage(QStringLiteral("La calculatrice ne peut être lancée !"));
    frm->mnuCalcule->trigger();
    EXPECT_FALSE(QFile::exists(tmp.programFile(kCalcIni)));

    sv.setProgramStartResult(true);
    sv.expectMessageContaining(QStringLiteral("Sélectionnez le répertoire"));
    sv.expectFolder(outils);
    frm->mnuCalcule->trigger();
    // After a successful start, Calc.ini holds the "calc" path inside the chosen folder; later
    // triggers start it from there without asking.
    EXPECT_EQ(litCalcIni(tmp.programFolder()), QDir(outils).filePath(QStringLiteral("calc")));

    // The next time: from Calc.ini without asking.
    sv.clearRecords();
    frm->mnuCalcule->trigger();
    EXPECT_EQ(sv.startedPrograms(), QStringList{QDir(outils).filePath(QStringLiteral("calc"))});

    // Cancelled folder browser: nothing written.
    QFile::remove(tmp.programFile(kCalcIni));
    sv.expectMessageContaining(QStringLiteral("Sélectionnez le répertoire"));
    // An empty folder stands for a cancelled browser: the user is told and nothing is written.
    sv.expectFolder(QString());
    sv.expectMessage(QStringLiteral("La calculatrice ne peut être lancée !"));
    frm->mnuCalcule->trigger();
    EXPECT_FALSE(QFile::exists(tmp.programFile(kCalcIni)));
}

TEST_F(OptionWindowsTest, AboutBoxShowsTheVersionAndOpensItsLinks) {
    FrmAPROPOS apropos(state.ProgramFolder, frm.get());
    apropos.show();
    // The version label shows the version in square brackets.
    EXPECT_EQ(apropos.Lblversion->text(), QStringLiteral("[Version 1.11.2]"));
    tv::test::expectCaptionsWhole(&apropos);
    QTest::mouseClick(apropos.Label1, Qt::LeftButton);
    QTest::mouseClick(apropos.Label2, Qt::LeftButton);
    // Label1 opens the web site and Label2 opens a mailto link to the address, in that order.
    EXPECT_EQ(sv.openedDocuments(), (QStringList{kSiteWeb, QStringLiteral("mailto:") + kAdresseMail}));
    // Bouton_XP1 closes the box.
    QTest::mouseClick(apropos.Bouton_XP1, Qt::LeftButton);
    EXPECT_FALSE(apropos.isVisible());
}

// The mouse moving over a link underlines it; the move must not reach the panel under the link,
// whose own move takes both underlines off.
TEST_F(OptionWindowsTest, AboutBoxUnderlinesTheLinkUnderTheMouse) {
    FrmAPROPOS apropos(state.ProgramFolder, frm.get());
    apropos.show();
    // bouge sends a move at the widget's centre directly and synchronously, so the fonts can be
    // checked right after it. A move over one link underlines it and clears the other; a move over
    // the panel clears both.
    auto bouge = [](QWidget *w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(w->rect().center()), w->mapToGlobal(QPointF(w->rect().center())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    bouge(apropos.Label1);
    EXPECT_TRUE(apropos.Label1->font().underline());
    EXPECT_FALSE(apropos.Label2->font().underline());
    bouge(apropos.Label2);
    EXPECT_FALSE(apropos.Label1->font().underline());
    EXPECT_TRUE(apropos.Label2->font().underline());
    bouge(apropos.Panel);
    EXPECT_FALSE(apropos.Label1->font().underline());
    EXPECT_FALSE(apropos.Label2->font().underline());
}

TEST_F(OptionWindowsTest, RepairClosesTheMainWindowWithItsBackupThenStartsQuenor) {
    const QString sauvegardes = tmp.makeFolder(QStringLiteral("Utilisateur/Sauvegardes"));
    state.DossierSauvegarde = sauvegardes;
    // Answering No leaves the main window open and starts nothing.
    sv.expectMessage(QStringLiteral("Réparer et compacter la base de données ?"), Answer::No);
    frm->mnuRepare->trigger();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(sv.startedPrograms().isEmpty());

    sv.expectMessage(QStringLiteral("Réparer et compacter la base de données ?"), Answer::Yes);
    // Answering Yes copies the database into DossierSauvegarde under a name with a date stamp,
    // hides the main window, and only then starts the repair program from the program folder.
    frm->mnuRepare->trigger();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(QFile::exists(QDir(sauvegardes).filePath(QStringLiteral("Tavelin_20240315.mdb"))));
    EXPECT_EQ(sv.startedPrograms(), QStringList{tmp.programFile(QStringLiteral("Quenor"))});
}
