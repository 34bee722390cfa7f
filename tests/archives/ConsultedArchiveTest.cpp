// An archive shown in the main window is only read: every command that would write into the data
// base refuses with one box that names the archive, whichever way the user reaches it (button, menu
// entry, access key, the employee list's own button); the title names the archive; looking and
// printing work; the return gives the live data back byte for byte.
#include "ArchiveFixture.h"

#include "print/PrintFixture.h"
#include "support/CaptionChecks.h"
#include "support/OrdinaryUser.h"
#include "support/PdfText.h"
#include "support/ReadOnlyFolder.h"

#include "platform/XpButton.h"
#include "tavelin/main/employees/FrmListe.h"
#include "tavelin/print/FrmCopies.h"
#include "tavelin/print/FrmImprime.h"
#include "support/Utf8.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace tv::tavelin;
using tv::test::Answer;
using tv::test::pickInChooser;
using tv::test::TempProgramFolder;

namespace {

using tv::test::u;

const char *const kTitle = "            TAVELIN";

QString refusal(const QString &archive) {
    return u("Une archive est affichée%1 : ses données peuvent être consultées, mais pas modifiées.\n\n"
             "Pour modifier vos données, revenez d'abord à l'année en cours : menu Options, «\u00a0Revenir à l'année "
             "en cours\u00a0».")
        .arg(archive.isEmpty() ? QString() : u(" (%1)").arg(archive));
}

// The archive of 2002 made, the window loaded on the live base, then that archive consulted.
class ConsultedArchive : public tv::test::ArchiveWindowFixture {
protected:
    void SetUp() override {
        ArchiveWindowFixture::SetUp();
        ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
        liveBytes = TempProgramFolder::readFile(live());
        archiveBytes = TempProgramFolder::readFile(data("Archive_2002.bds"));
    }

    FrmTavelin &consulting() {
        FrmTavelin &w = loaded();
        pickInChooser(dataFolder, "Archive_2002.bds");
        w.mnuConsulte->trigger();
        EXPECT_TRUE(w.mnuRevenir->isEnabled());
        EXPECT_EQ(w.LstDate->count(), 4);
        copyBytes = TempProgramFolder::readFile(consultationCopy());
        return w;
    }

    // Nothing written: the live base, the archive and the copy shown as they were, byte for byte.
    void expectNothingWritten(const QString &liveBase, const QString &copy) {
        EXPECT_EQ(TempProgramFolder::readFile(liveBase), liveBytes);
        EXPECT_EQ(TempProgramFolder::readFile(data("Archive_2002.bds")), archiveBytes);
        EXPECT_EQ(TempProgramFolder::readFile(copy), copyBytes);
        EXPECT_FALSE(QFile::exists(copy + "-journal"));
    }
    void expectNothingWritten() { expectNothingWritten(live(), consultationCopy()); }

    QByteArray liveBytes, archiveBytes, copyBytes;
};

struct WritingPath {
    const char *name;
    std::function<void(FrmTavelin &)> act;
};

void PrintTo(const WritingPath &p, std::ostream *os) { *os << p.name; }

void altKey(FrmTavelin &w, Qt::Key key) { QTest::keyClick(w.windowHandle(), key, Qt::AltModifier); }

void deleteFromTheList(FrmTavelin &w) {
    w.mnuListe->trigger(); // the list beside the main window
    FrmListe &liste = employeeList(w);
    ASSERT_TRUE(liste.isVisible());
    ASSERT_TRUE(liste.CmdSupprime->isEnabled());
    liste.CmdSupprime->click();
    liste.CmdFerme->click();
}

const WritingPath kWritingPaths[] = {
    {"NouveauBulletinClicked", [](FrmTavelin &w) { w.CmdNouveau->click(); }},
    {"NouveauBulletinAltN", [](FrmTavelin &w) { altKey(w, Qt::Key_N); }},
    {"ModifierBulletinClicked", [](FrmTavelin &w) { w.CmdModifie->click(); }},
    {"ModifierBulletinAltM", [](FrmTavelin &w) { altKey(w, Qt::Key_M); }},
    {"SupprimerClicked", [](FrmTavelin &w) { w.CmdSupprime->click(); }},
    {"EmployeurMenu", [](FrmTavelin &w) { w.mnuEmployeur->trigger(); }},
    {"EmployeurAltE", [](FrmTavelin &w) { altKey(w, Qt::Key_E); }},
    {"NouveauSalarie", [](FrmTavelin &w) { w.mnuNouveau->trigger(); }},
    {"ModifierLesDonneesDUnSalarie", [](FrmTavelin &w) { w.mnuModifDonnees->trigger(); }},
    {"SupprimerSalarieOfTheList", deleteFromTheList},
    {"Restauration", [](FrmTavelin &w) { w.mnuRestaure->trigger(); }},
};

class ConsultedArchiveRefuses : public ConsultedArchive, public ::testing::WithParamInterface<WritingPath> {};

} // namespace

// Each command that would write, by each way the user reaches it: one information box naming the
// archive, no dialog, no state of creation or modification, not a byte written.
TEST_P(ConsultedArchiveRefuses, EveryCommandThatWouldWriteWithOneBoxAndNoWrite) {
    FrmTavelin &w = consulting();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    tv::test::ModalScript noDialog; // a dialog of the command (the payslip's, the employee's) fails the test
    sv.expectMessage(refusal("Archive_2002.bds"));
    GetParam().act(w);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sv.messages().isEmpty(); }, 1000)); // an access key clicks a moment later
    sv.verifyAllShown();
    ASSERT_EQ(sv.messages().size(), 1);
    EXPECT_EQ(sv.messages().first().icon, tv::test::Icon::Information);
    EXPECT_FALSE(state.NouveauEnCours || state.ModifEnCours);
    EXPECT_TRUE(w.CmdModifie->isEnabled());
    EXPECT_FALSE(w.CmdEnrBul->isEnabled() || w.CmdEnrMod->isEnabled());
    expectNothingWritten();
}

INSTANTIATE_TEST_SUITE_P(Paths, ConsultedArchiveRefuses, ::testing::ValuesIn(kWritingPaths),
                         [](const ::testing::TestParamInfo<WritingPath> &i) { return std::string(i.param.name); });

// The issue as met: the hours of a payslip of the archive changed and saved, then gone at the return.
// Now the modification is refused at once, and the return gives back the live data as they were.
TEST_F(ConsultedArchive, AModificationIsRefusedAndTheReturnGivesTheLiveDataBackUnchanged) {
    FrmTavelin &w = consulting();
    sv.expectMessage(refusal("Archive_2002.bds"));
    w.CmdModifie->click();
    EXPECT_FALSE(w.TxtHeure->isEnabled() && !w.TxtHeure->isReadOnly());
    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.mnuRevenir->trigger();
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    EXPECT_EQ(TempProgramFolder::readFile(data("Archive_2002.bds")), archiveBytes);
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
    EXPECT_EQ(w.LstDate->count(), 5);

    // Back on the live data, the same command works.
    w.CmdModifie->click();
    EXPECT_TRUE(state.ModifEnCours);
    EXPECT_TRUE(w.CmdEnrMod->isEnabled());
}

// The title names the archive shown, the next one consulted, and is the program's own again at the
// return.
TEST_F(ConsultedArchive, TheTitleNamesTheArchiveShown) {
    ASSERT_EQ(archives::archiveYear(dataFolder, "2001"), std::nullopt);
    liveBytes = TempProgramFolder::readFile(live());
    FrmTavelin &w = loaded();
    EXPECT_EQ(w.windowTitle(), u(kTitle));
    pickInChooser(dataFolder, "Archive_2002.bds");
    w.mnuConsulte->trigger();
    EXPECT_EQ(w.windowTitle(), u(kTitle) + u("  -  Consultation de l'archive Archive_2002.bds"));
    w.show();
    tv::test::expectTitleWhole(&w);

    pickInChooser(dataFolder, "Archive_2001.bds");
    w.mnuConsulte->trigger();
    EXPECT_EQ(w.windowTitle(), u(kTitle) + u("  -  Consultation de l'archive Archive_2001.bds"));
    sv.expectMessage(refusal("Archive_2001.bds"));
    w.CmdSupprime->click();

    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.mnuRevenir->trigger();
    EXPECT_EQ(w.windowTitle(), u(kTitle));
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
}

// A payslip of the archive prints (a PDF in the data folder, no printer being installed) with the
// edit date it holds; none is asked for nor stored in the archive's copy.
TEST_F(ConsultedArchive, APayslipOfTheArchivePrintsAndNothingIsStored) {
    FrmTavelin &w = consulting();
    w.mnuDate->setChecked(true);
    state.Options.PositionDateEdition = 0;
    {
        tv::test::ModalScript modals;
        modals.then<FrmCopies>([](FrmCopies &d) {
                  d.Opt2->click();
                  d.CmdOK->click();
              })
            .then<FrmImprime>(tv::test::readNotice());
        w.CmdImprime->click();
    }
    const QString pdf = data("Bulletin O'BRIEN Marie AVRIL 2002.pdf");
    ASSERT_TRUE(QFile::exists(pdf)) << dataFiles().join(", ").toStdString();
    EXPECT_TRUE(tv::test::pdfText(pdf).contains("MOIS de AVRIL 2002"));
    EXPECT_TRUE(sv.inputs().isEmpty());
    expectNothingWritten();
}

// A start that cannot put back the live base an earlier version left set aside shows the archive's
// copy that version left as an archive: title, way back, and every write refused.
TEST_F(ConsultedArchive, AStartThatCannotPutTheLiveBaseBackShowsTheCopyAsAnArchive) {
    tv::test::alsoAsOrdinaryUser();
    ASSERT_NO_FATAL_FAILURE(leaveAsAnEarlierVersionConsulting(data("Archive_2002.bds")));
    copyBytes = TempProgramFolder::readFile(live());
    tv::test::ReadOnlyFolder readOnly(dataFolder);
    if (!readOnly.done())
        GTEST_SKIP() << "the data folder cannot be made read-only here";
    sv.expectMessageContaining(u("Les bulletins affichés sont ceux de la dernière archive consultée"));
    sv.expectMessageContaining(u("Le répertoire des données %1 est en lecture seule.").arg(dataFolder));
    FrmTavelin &w = loaded();
    sv.verifyAllShown();
    sv.clearRecords();
    EXPECT_TRUE(w.mnuRevenir->isEnabled());
    EXPECT_FALSE(w.mnuArchive->isEnabled());
    EXPECT_EQ(w.windowTitle(), u(kTitle) + u("  -  Consultation d'une archive"));
    sv.expectMessage(refusal(""));
    w.CmdModifie->click();
    sv.verifyAllShown();
    EXPECT_FALSE(state.ModifEnCours);
    expectNothingWritten(setAside(), live());
}

// A return to the current year that cannot be made (the live base cannot be opened) leaves the
// archive shown: its title, its refusals and its way back stay, and the same return works once the
// live base can be opened again.
TEST_F(ConsultedArchive, AReturnThatCannotOpenTheLiveBaseKeepsTheArchiveShown) {
    FrmTavelin &w = consulting();
    const QString title = w.windowTitle();
    TempProgramFolder::writeFile(live(), QByteArray("abîmée").repeated(200));
    sv.expectMessageContaining(u("La base de données de l'année en cours ne peut pas être ouverte"));
    w.mnuRevenir->trigger();
    sv.verifyAllShown();
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_TRUE(w.mnuRevenir->isEnabled());
    EXPECT_FALSE(w.mnuArchive->isEnabled());
    EXPECT_EQ(w.LstDate->count(), 4);
    sv.expectMessage(refusal("Archive_2002.bds"));
    w.CmdSupprime->click();
    sv.verifyAllShown();

    TempProgramFolder::writeFile(live(), liveBytes);
    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.mnuRevenir->trigger();
    EXPECT_EQ(w.windowTitle(), u(kTitle));
    EXPECT_EQ(w.LstDate->count(), 5);
    EXPECT_FALSE(QFile::exists(consultationCopy()));
}
