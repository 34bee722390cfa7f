// The saves, the modification and the deletion over a real base: each check refuses with its own
// message and stores nothing, a refusal of the data base keeps the work or gives it up, a
// modification changes only its record, a deletion removes only the payslip shown.
#include "RoadFixture.h"
#include "support/BaseHeldElsewhere.h"
#include "support/DiskFull.h"

#include "tavelin/main/road/SaveRules.h"
#include "tavelin/main/road/EditStates.h"
#include "tavelin/main/road/FrmMess.h"

#include <QAction>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

using namespace tv::tavelin;
namespace b = tv::bulletin;
using tv::platform::Recordset;

namespace {

class Road : public tv::test::RoadFixture {
protected:
    // A new payslip for the employee shown (DUPONT after show("DUPONT ...")), month `monthRow` of `year`.
    void startNewPayslip(const QString &year = "2024", int monthRow = -1)
    {
        chooseEmployee("Opt1");
        chooseMonth(year, monthRow);
        frm->CmdNouveau->click();
        ASSERT_TRUE(state.NouveauEnCours);
        frm->TxtPrix->setText("10");
        frm->TxtHeure->setText("20");
    }
    void startModification(const char *payslip)
    {
        show(payslip);
        frm->CmdModifie->click();
        ASSERT_TRUE(state.ModifEnCours);
        ASSERT_EQ(frm->Data1->recordset().editMode(), Recordset::EditMode::Editing);
    }
    Recordset::EditMode editMode() { return frm->Data1->recordset().editMode(); }

    // A new payslip of DUPONT saved with the comment editor asked for: `typing` is done in the editor,
    // active under the user's hands, before its "Enregistrer".
    void saveNewPayslipWithTheCommentEditor(const std::function<void(FrmMess *)> &typing)
    {
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        fillWholeList();
        show("DUPONT 03/2004");
        startNewPayslip();
        frm->mnuMess->setChecked(true);
        driver.on("FrmMess", [&](QWidget *w) {
            auto *mess = static_cast<FrmMess *>(w);
            mess->activateWindow(); // the window manager gives a new window the activation
            // Under the user's hands (the dialog counts as active already while its owner is).
            EXPECT_TRUE(QTest::qWaitFor([mess] { return QApplication::activeWindow() == mess; }, 2000));
            mess->Txt->clear();
            typing(mess);
            mess->CmdQuitEnr->click();
        });
        frm->CmdEnrBul->click();
        ASSERT_FALSE(state.NouveauEnCours);
    }
};

} // namespace

TEST_F(Road, EachCheckOfTheNewPayslipRefusesWithItsMessage)
{
    const QString notANumber = QString::fromUtf8("Vous avez entré une valeur non numérique !\n\n");
    const struct {
        const char *name;
        int monthRow;
        std::function<void()> entries;
        QString message;
        tv::test::Answer answer = tv::test::Answer::Ok;
        bool secondOfTheMonth = false;
    } cases[] = {
        {"hours with the sheet open", -1,
         [this] {
             frm->CmdFrame->setCaption("Fermer la feuille des taux");
             frm->TxtHeure->setText("");
         },
         QString::fromUtf8("Les modifications de taux seront enregistrées avec le bulletin !")},
        {"leave hours blank", -1,
         [this] {
             frm->ChkCP->setChecked(true);
             frm->TxtHCP->setText("  ");
         },
         QString::fromUtf8("Vous devez indiquer le nombre d'heures (ou de jours) de congés payés !")},
        {"wage 0", -1, [this] { frm->TxtPrix->setText("0"); },
         QStringLiteral("Vous devez indiquer le tarif horaire !")},
        {"seniority with letters", -1, [this] { frm->TxtAnciennete->setText("2a"); },
         notANumber + QString::fromUtf8("Ancienneté : « 2a »")},
        {"exempt allowances not a number", -1, [this] { frm->LblInd->setText("abc"); },
         notANumber + QString::fromUtf8("Indemnités exonérées de charges : « abc »")},
        // Last: the month (FEVRIER 2024, the one proposed) taken since it was chosen, by another
        // Tavelin on the same data; "Non" keeps the new payslip.
        {"a second payslip of the month", -1,
         [this] { addPayslip("DUPONT", "Marie", "2024", "FEVRIER", 7); },
         road::duplicateGiveUpQuestion("DUPONT", "Marie", "FEVRIER", "2024", false), tv::test::Answer::No, true},
    };
    fillWholeList();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        show("DUPONT 03/2004");
        startNewPayslip(c.monthRow < 0 ? "2024" : "2004", c.monthRow);
        c.entries();
        const auto before = allPayslips();
        sv.expectMessage(c.message, c.answer);
        frm->CmdEnrBul->click();
        sv.verifyAllShown();
        EXPECT_EQ(allPayslips(), before);
        EXPECT_EQ(editMode(), Recordset::EditMode::Adding);
        EXPECT_TRUE(state.NouveauEnCours);
        EXPECT_TRUE(frm->CmdEnrBul->isEnabled());

        // Given up through a refusal of the data base, so the next case starts afresh.
        frm->CmdFrame->setCaption("&Voir et modifier les taux");
        frm->ChkCP->setChecked(false);
        frm->TxtAnciennete->setText("0");
        frm->LblInd->setText("");
        frm->TxtPrix->setText("10");
        frm->TxtHeure->setText("20");
        execSql("CREATE TRIGGER refus BEFORE INSERT ON \"Bulletin\" BEGIN SELECT RAISE(ABORT, 'refus'); END");
        if (c.secondOfTheMonth)
            frm->LblNom->setText("AUTRE"); // no longer a second payslip of the month
        sv.expectMessageContaining("Voulez-vous abandonner ce nouveau bulletin ?", tv::test::Answer::Yes);
        frm->CmdEnrBul->click();
        execSql("DROP TRIGGER refus");
        EXPECT_FALSE(state.NouveauEnCours);
        EXPECT_EQ(editMode(), Recordset::EditMode::None);
        EXPECT_EQ(allPayslips(), before);
    }
}

// The month taken, since it was chosen, by another Tavelin on the same data: the save asks whether to
// give the new payslip up. "Non" keeps the window as it was; "Oui" adds nothing and shows the payslip
// stored for that month.
TEST_F(Road, AMonthTakenMeanwhileAsksWhetherToGiveTheNewPayslipUp)
{
    fillWholeList();
    show("DUPONT 03/2004");
    startNewPayslip("2024", 1); // FEVRIER 2024, free when chosen
    frm->TxtHeureS->setText("2");
    const qint64 other = addPayslip("DUPONT", "Marie", "2024", "FEVRIER", 7);
    const auto before = allPayslips();
    const QString question = road::duplicateGiveUpQuestion("DUPONT", "Marie", "FEVRIER", "2024", false);

    sv.expectMessage(question, tv::test::Answer::No);
    QTest::mouseClick(frm->CmdEnrBul, Qt::LeftButton);
    sv.verifyAllShown();
    ASSERT_EQ(sv.messages().size(), 1);
    EXPECT_EQ(sv.messages().first().buttons, tv::test::Buttons::YesNo);
    EXPECT_EQ(sv.messages().first().defaultButton, tv::test::Answer::No);
    EXPECT_EQ(allPayslips(), before);
    EXPECT_TRUE(state.NouveauEnCours);
    EXPECT_EQ(editMode(), Recordset::EditMode::Adding);
    EXPECT_TRUE(frm->CmdEnrBul->isEnabled());
    EXPECT_FALSE(frm->CmdNouveau->isEnabled());
    EXPECT_FALSE(frm->TxtHeure->isReadOnly());
    EXPECT_TRUE(frm->TxtP[0]->isEnabled());
    EXPECT_EQ(frm->TxtHeure->text(), "20");
    EXPECT_EQ(frm->TxtHeureS->text(), "2");
    EXPECT_EQ(frm->FrameDate->text(), "  MOIS DE FEVRIER 2024  ");

    sv.expectMessage(question, tv::test::Answer::Yes);
    QTest::mouseClick(frm->CmdEnrBul, Qt::LeftButton);
    sv.verifyAllShown();
    EXPECT_EQ(allPayslips(), before);
    EXPECT_FALSE(state.NouveauEnCours);
    EXPECT_EQ(editMode(), Recordset::EditMode::None);
    EXPECT_FALSE(frm->CmdEnrBul->isEnabled());
    for (QWidget *w : {frm->CmdNouveau, frm->CmdModifie, frm->CmdSupprime, frm->CmdImprime})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(frm->TxtHeure->isReadOnly());
    // The payslip of that month, stored by the other Tavelin, is shown and selected.
    EXPECT_EQ(currentIndex(), other);
    EXPECT_EQ(indexOfLine(*frm, frm->LstDate->currentRow()), other);
    EXPECT_EQ(frm->TxtHeure->text(), "7");
    EXPECT_EQ(frm->FrameDate->text(), "  MOIS DE FEVRIER 2024  ");
    EXPECT_EQ(state.IndexBulletin, frm->LstDate->currentRow());
}

TEST_F(Road, AStoreRefusedByTheBaseKeepsTheWorkUntilItCanBeSaved)
{
    fillWholeList();
    show("DUPONT 03/2004");
    startNewPayslip();
    const int count = allPayslips().size();
    execSql("CREATE TRIGGER refus BEFORE INSERT ON \"Bulletin\" BEGIN SELECT RAISE(ABORT, 'disque plein'); END");
    sv.expectMessageContaining("Le bulletin n'a pas pu être enregistré", tv::test::Answer::No);
    frm->CmdEnrBul->click();
    EXPECT_EQ(allPayslips().size(), count);
    EXPECT_TRUE(state.NouveauEnCours);
    EXPECT_EQ(editMode(), Recordset::EditMode::Adding);
    EXPECT_TRUE(frm->CmdEnrBul->isEnabled());
    EXPECT_TRUE(frm->TxtP[0]->isEnabled());
    EXPECT_FALSE(frm->TxtHeure->isReadOnly());

    execSql("DROP TRIGGER refus");
    frm->CmdEnrBul->click();
    EXPECT_EQ(allPayslips().size(), count + 1);
    EXPECT_FALSE(state.NouveauEnCours);
    EXPECT_EQ(allPayslips().last().at(b::Heure), "20");
}

// A value the base refuses asks for the entry to be corrected; a full disk is told as such, with what
// to do, and keeps the entry as it is: nothing there is to correct. Both keep the payslip in creation
// until the cause is gone.
TEST_F(Road, AFullDiskAtTheSaveIsToldAsSuchAndAValueRefusedAsAWrongEntry)
{
    fillWholeList();
    const struct {
        const char *what;
        std::function<void()> cause; // the store fails while it is there
        QString told;
        bool wrongEntry;
    } cases[] = {
        {"a value refused",
         [&] { execSql("CREATE TRIGGER refus BEFORE INSERT ON \"Bulletin\" BEGIN SELECT RAISE(ABORT, 'refus'); END"); },
         "(Non : corrigez la saisie, puis enregistrez à nouveau.)", true},
        {"a full disk", {},
         "est plein : libérez-y de la place (videz la corbeille, supprimez ou déplacez sur un autre support des "
         "fichiers dont vous n'avez plus besoin), puis enregistrez à nouveau.",
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        show("DUPONT 03/2004");
        startNewPayslip();
        frm->LblNom->setText(QString::fromUtf8(c.what)); // each case its own employee: no second payslip of the month
        const int count = allPayslips().size();
        sv.clearRecords();
        sv.expectMessageContaining(c.told, tv::test::Answer::No);
        if (c.cause) {
            c.cause();
            frm->CmdEnrBul->click();
            execSql("DROP TRIGGER refus");
        } else {
            // A page the save writes to the journal crosses the end of the room left (past the journal's
            // header, a sector long), as on a disk that fills up.
            const tv::test::DiskFull full(4096 + 1000);
            frm->CmdEnrBul->click();
        }
        ASSERT_EQ(sv.messages().size(), 1);
        const QString told = sv.messages().first().text;
        EXPECT_EQ(told.contains(QStringLiteral("corrigez la saisie")), c.wrongEntry) << told.toStdString();
        EXPECT_EQ(told.contains(QStringLiteral("le disque est plein")), !c.wrongEntry) << told.toStdString();
        EXPECT_EQ(allPayslips().size(), count);
        EXPECT_TRUE(state.NouveauEnCours);
        EXPECT_EQ(editMode(), Recordset::EditMode::Adding);

        frm->CmdEnrBul->click();
        EXPECT_EQ(allPayslips().size(), count + 1);
        EXPECT_FALSE(state.NouveauEnCours);
    }
}

TEST_F(Road, ARetryAfterARefusalStoresWhatWasEntered)
{
    fillWholeList();
    show("DUPONT 03/2004");
    startNewPayslip();
    frm->ChkCP->setChecked(true);
    frm->TxtHCP->setText("16");
    frm->mnuCPnepas->trigger(); // a catch-up leave entry
    ASSERT_TRUE(frm->mnuCPnepas->isChecked());
    frm->mnuMess->setChecked(true);
    const QString typed = QString::fromUtf8("Solde des congés");
    QStringList proposed;
    // The comment editor: its proposal noted, then the comment typed (kept as proposed when null).
    auto comment = [&](const QString &text) {
        driver.on("FrmMess", [&proposed, text](QWidget *w) {
            auto *mess = static_cast<FrmMess *>(w);
            proposed << mess->Txt->toPlainText();
            if (!text.isNull())
                mess->Txt->setPlainText(text);
            mess->CmdQuitEnr->click();
        });
    };
    comment(typed);
    execSql("CREATE TRIGGER refus BEFORE INSERT ON \"Bulletin\" BEGIN SELECT RAISE(ABORT, 'disque plein'); END");
    sv.expectMessageContaining("Le bulletin n'a pas pu être enregistré", tv::test::Answer::No);
    frm->CmdEnrBul->click();
    ASSERT_TRUE(state.NouveauEnCours);
    EXPECT_TRUE(frm->mnuCPnepas->isChecked());
    EXPECT_TRUE(frm->mnuCPnepas->isEnabled());

    execSql("DROP TRIGGER refus");
    comment(QString());
    frm->CmdEnrBul->click();
    EXPECT_FALSE(state.NouveauEnCours);
    EXPECT_EQ(proposed.value(1), typed);
    const QStringList stored = allPayslips().last();
    EXPECT_EQ(stored.at(b::HeuresCP), "16*");
    EXPECT_EQ(stored.at(b::Commentaire), typed);
}

TEST_F(Road, ANewPayslipWithoutANameIsNotStored)
{
    fillWholeList();
    show("DUPONT 03/2004");
    const auto before = allPayslips();
    startNewPayslip();
    frm->LblNom->setText(""); // as a nameless template gives it
    sv.expectMessage(road::namelessPayslipMessage());
    frm->CmdEnrBul->click();
    sv.verifyAllShown();
    EXPECT_EQ(allPayslips(), before);
    EXPECT_FALSE(state.NouveauEnCours);
    EXPECT_EQ(editMode(), Recordset::EditMode::None);
    EXPECT_FALSE(frm->CmdEnrBul->isEnabled());
    EXPECT_TRUE(frm->CmdNouveau->isEnabled());
}

TEST_F(Road, AfterTheSaveThePayslipJustStoredIsShown)
{
    fillWholeList();
    show("DUPONT 03/2004");
    const QStringList before = listTexts(frm->LstDate);
    startNewPayslip("2005", 0); // JANVIER 2005: a payslip of another employee sorts after it
    frm->CmdEnrBul->click();
    ASSERT_FALSE(state.NouveauEnCours);
    const qint64 stored = allPayslips().lastKey();
    EXPECT_EQ(currentIndex(), stored);
    EXPECT_EQ(indexOfLine(*frm, frm->LstDate->currentRow()), stored);
    EXPECT_EQ(computed.last(), stored);
    // The list keeps its order: the new line before the payslip of the long name.
    const QStringList after = listTexts(frm->LstDate);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.last(), before.last());
    EXPECT_EQ(frm->LstDate->currentRow(), after.size() - 2);
    EXPECT_TRUE(after.at(after.size() - 2).contains("DUPONT"));
}

TEST_F(Road, ARefusedRateShowsItsBoxWithTheFocusAndTheNextClickSaves)
{
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    fillWholeList();
    show("DUPONT 03/2004");
    startNewPayslip();
    frm->activateWindow(); // back from the road's dialogs
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    ASSERT_FALSE(road::isRatesSheetOpen(*frm));
    frm->TxtS[1]->setText("6x55"); // never checked by its box: the sheet stayed closed
    sv.expectMessageContaining(QString::fromUtf8("Taux salarial de la ligne « Vieillesse » : « 6x55 »"));
    QTest::mouseClick(frm->CmdEnrBul, Qt::LeftButton);
    sv.verifyAllShown();
    EXPECT_TRUE(road::isRatesSheetOpen(*frm));
    EXPECT_TRUE(frm->TxtS[1]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), frm->TxtS[1]);

    frm->TxtS[1]->selectAll();
    QTest::keyClicks(frm->TxtS[1], "6.55");
    QTest::mouseClick(frm->CmdEnrBul, Qt::LeftButton);
    EXPECT_FALSE(state.NouveauEnCours);
    EXPECT_EQ(allPayslips().last().at(b::tauxS(1)), "6,55");
}

TEST_F(Road, TheCommentEditorGivesTheNewPayslipItsComment)
{
    indexes["DUPONT 05/2004"] =
        addPayslip("DUPONT", "Marie", "2004", "MAI", 45, false, false, {{b::Commentaire, "Prime de fin de trimestre"}});
    fillWholeList();
    show("DUPONT 03/2004");
    startNewPayslip(); // the template, DUPONT's latest payslip, has a comment
    frm->mnuMess->setChecked(true);
    QString proposed;
    driver.on("FrmMess", [&](QWidget *w) {
        auto *mess = static_cast<FrmMess *>(w);
        proposed = mess->Txt->toPlainText();
        mess->Txt->setPlainText("Bonne$#ANNEE");
        mess->CmdQuitEnr->click();
    });
    frm->CmdEnrBul->click();
    EXPECT_EQ(proposed, "Prime de fin de trimestre");
    EXPECT_EQ(allPayslips().last().at(b::Commentaire), "Bonne$#ANNEE");
}

// Alt with a letter that no control of the comment editor carries types nothing into the comment;
// Ctrl+Alt, which AltGr is on some systems, writes its character.
TEST_F(Road, AltWithALetterTypesNothingIntoTheCommentEditor)
{
    saveNewPayslipWithTheCommentEditor([](FrmMess *mess) {
        QTest::keyClicks(mess->Txt, "Bon");
        QTest::keyClick(mess->windowHandle(), Qt::Key_K, Qt::AltModifier);
        QTest::keyClick(mess->windowHandle(), Qt::Key_J, Qt::AltModifier);
        QTest::keyClick(mess->Txt, '@', Qt::ControlModifier | Qt::AltModifier);
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(allPayslips().last().at(b::Commentaire), "Bon@");
}

// Tab in either comment box goes to the next control, as in every other box: the comment never gets a
// tab character.
TEST_F(Road, TabLeavesTheCommentBoxesAndTypesNothingIntoThem)
{
    bool tabToTheButton = false;
    saveNewPayslipWithTheCommentEditor([&](FrmMess *mess) {
        QTest::keyClicks(mess->Txt, "Bonne");
        QTest::keyClick(mess->Txt, Qt::Key_Tab);
        tabToTheButton = QApplication::focusWidget() == mess->CmdQuitEnr;
        QTest::keyClicks(mess->Txt, " fin");
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(tabToTheButton);
    EXPECT_EQ(allPayslips().last().at(b::Commentaire), "Bonne fin");

    // The comment of a modification, typed into the main window's box.
    startModification("DUPONT 03/2004");
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    frm->mnuMess->setChecked(true);
    frm->CmdComment->click();
    ASSERT_EQ(QApplication::focusWidget(), frm->TxtComment);
    frm->TxtComment->moveCursor(QTextCursor::End);
    QTest::keyClicks(frm->TxtComment, "Avance");
    QTest::keyClick(frm->TxtComment, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), frm->TxtComment);
    QTest::keyClicks(frm->TxtComment, " faite");
    frm->CmdEnrMod->click();
    EXPECT_FALSE(state.ModifEnCours);
    EXPECT_TRUE(allPayslips().value(indexes.value("DUPONT 03/2004")).at(b::Commentaire).endsWith("Avance faite"));
}

TEST_F(Road, AModificationChangesOnlyItsRecord)
{
    fillWholeList();
    startModification("O'BRIEN 03/2004 bis"); // its twin has the same employee, month and leave flag
    const auto before = allPayslips();
    const int row = frm->LstDate->currentRow();
    EXPECT_FALSE(frm->CmdModifie->isEnabled());
    EXPECT_TRUE(frm->CmdEnrMod->isEnabled());
    EXPECT_FALSE(frm->mnuEmployeur->isEnabled());
    EXPECT_FALSE(frm->CmdDebut->isEnabled());
    EXPECT_TRUE(frm->TxtP[3]->isEnabled());

    frm->TxtHeure->setText("65");
    frm->CmdEnrMod->click();

    const auto after = allPayslips();
    const qint64 edited = indexes.value("O'BRIEN 03/2004 bis");
    for (auto it = before.begin(); it != before.end(); ++it)
        if (it.key() != edited)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key();
    EXPECT_EQ(after.value(edited).at(b::Heure), "65");
    EXPECT_FALSE(state.ModifEnCours);
    EXPECT_FALSE(frm->CmdEnrMod->isEnabled());
    EXPECT_TRUE(frm->CmdModifie->isEnabled());
    EXPECT_EQ(frm->LstDate->currentRow(), row);
    EXPECT_EQ(currentIndex(), edited);
    EXPECT_EQ(frm->TxtHeure->text(), "65");
    EXPECT_TRUE(frm->TxtHeure->isReadOnly());
    EXPECT_EQ(notices, QStringList{QString::fromUtf8("Modifications enregistrées")});
}

// A box without which the payslip could not be computed never reaches the base empty: the save of the
// modification refuses, what was stored stays, and once the box is filled again the save stores it.
TEST_F(Road, AModificationWithoutWageHoursOrSocialRatesIsRefusedAndKeepsWhatWasStored)
{
    const struct {
        const char *box;
        const char *emptied;
        const char *message;
        int field;
    } cases[] = {
        {"TxtPrix", "", "Vous devez indiquer le tarif horaire !", b::PrixHeure},
        {"TxtPrix", "0", "Vous devez indiquer le tarif horaire !", b::PrixHeure},
        {"TxtHeure", " ", "Vous devez indiquer le nombre d'heures travaillées !", b::Heure},
        {"TxtRDS", "", "Vous devez indiquer le taux de la R.D.S. !", b::TauxRDS},
        {"TxtCSG", "", "Vous devez indiquer le taux de la C.S.G. !", b::TauxCSG},
        {"TxtCSGD", "", "Vous devez indiquer le taux de la C.S.G. déductible !", b::TauxCSGd},
    };
    fillWholeList();
    const qint64 edited = indexes.value("O'BRIEN 03/2004");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        startModification("O'BRIEN 03/2004");
        const auto before = allPayslips();
        auto *box = frm->findChild<QLineEdit *>(c.box);
        box->setText(QString::fromUtf8(c.emptied));
        sv.expectMessage(QString::fromUtf8(c.message));
        frm->CmdEnrMod->click();
        sv.verifyAllShown();
        EXPECT_EQ(allPayslips(), before);
        EXPECT_TRUE(state.ModifEnCours);
        EXPECT_TRUE(frm->CmdEnrMod->isEnabled());
        EXPECT_EQ(editMode(), Recordset::EditMode::Editing);

        box->setText("7");
        frm->CmdEnrMod->click();
        EXPECT_FALSE(state.ModifEnCours);
        EXPECT_EQ(allPayslips().value(edited).at(c.field), "7");
    }
}

TEST_F(Road, AModificationRefusedByTheBaseCanBeCorrectedOrGivenUp)
{
    fillWholeList();
    startModification("O'BRIEN 03/2004");
    frm->TxtHeure->setText("66");
    execSql("CREATE TRIGGER refus BEFORE UPDATE ON \"Bulletin\" BEGIN SELECT RAISE(ABORT, 'verrou'); END");
    sv.expectMessageContaining("Voulez-vous abandonner la modification ?", tv::test::Answer::No);
    frm->CmdEnrMod->click();
    EXPECT_TRUE(state.ModifEnCours);
    EXPECT_TRUE(frm->CmdEnrMod->isEnabled());
    EXPECT_FALSE(frm->CmdModifie->isEnabled());
    EXPECT_EQ(editMode(), Recordset::EditMode::Editing);
    EXPECT_EQ(frm->TxtHeure->text(), "66");

    sv.expectMessageContaining("Voulez-vous abandonner la modification ?", tv::test::Answer::Yes);
    frm->CmdEnrMod->click();
    EXPECT_FALSE(state.ModifEnCours);
    EXPECT_EQ(editMode(), Recordset::EditMode::None);
    EXPECT_EQ(frm->TxtHeure->text(), "60"); // as stored
    EXPECT_TRUE(frm->CmdModifie->isEnabled());
    EXPECT_FALSE(frm->CmdEnrMod->isEnabled());
    EXPECT_EQ(allPayslips().value(indexes.value("O'BRIEN 03/2004")).at(b::Heure), "60");
}

TEST_F(Road, ADeletionRemovesExactlyThePayslipShown)
{
    fillWholeList();
    show("O'BRIEN 03/2004 bis");
    const auto before = allPayslips();
    sv.expectMessage("Supprimer le bulletin de MARS 2004 ?", tv::test::Answer::No);
    frm->CmdSupprime->click();
    EXPECT_EQ(allPayslips(), before);
    EXPECT_EQ(sv.messages().last().title, "Confirmez la suppression");
    EXPECT_EQ(sv.messages().last().icon, tv::test::Icon::Question);

    sv.expectMessage("Supprimer le bulletin de MARS 2004 ?", tv::test::Answer::Yes);
    frm->CmdSupprime->click();
    auto expected = before;
    expected.remove(indexes.value("O'BRIEN 03/2004 bis"));
    EXPECT_EQ(allPayslips(), expected);
    EXPECT_EQ(frm->LstDate->currentRow(), frm->LstDate->count() - 1); // the last payslip shown
}

// The leave box changed on a payslip whose month has the other payslip: the save says how to go on
// where the user stands (the box as it was), and the leave taken, emptied by the untick, comes back
// with the tick. Followed with the keyboard, as the box gives the focus to the leave box.
TEST_F(Road, ALeaveBoxThatWouldMakeASecondPayslipOfTheMonthSaysHowToGoOn)
{
    execSql("UPDATE \"Bulletin\" SET \"HeuresCP\" = '12' WHERE \"Conges\" = 1");
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    fillWholeList();
    const struct {
        const char *payslip;
        bool conges;            // the leave payslip of the month is the one that exists
        const char *typed;      // typed in TxtHCP once the box is changed
        const char *wayOn;
        const char *leaveTaken; // in TxtHCP once the box is as it was
    } cases[] = {
        {"DUPONT 02/2004 CP", false, "",
         "cochez à nouveau «\u00a0Congés payés\u00a0» pour garder ce bulletin de congés payés", "12"},
        {"DUPONT 02/2004", true, "8", "décochez «\u00a0Congés payés\u00a0» pour garder ce bulletin ordinaire", ""},
    };
    const auto stored = [this] {
        return count("SELECT count(*) FROM \"Bulletin\" WHERE \"Nom\" = 'DUPONT' AND \"Mois\" = 'FEVRIER' AND "
                     "((\"Conges\" = 0 AND \"Heure\" = 20) OR (\"Conges\" = 1 AND \"HeuresCP\" = '12'))");
    };
    ASSERT_EQ(stored(), 2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payslip);
        const auto before = allPayslips();
        frm->activateWindow(); // after the notice of the save before
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        startModification(c.payslip);
        QTest::mouseClick(frm->ChkCP, Qt::LeftButton);
        ASSERT_EQ(frm->ChkCP->isChecked(), c.conges);
        EXPECT_EQ(frm->TxtHCP->text(), "");
        QTest::keyClicks(frm->TxtHCP, c.typed);

        const QString refusal = road::duplicateInModificationMessage("DUPONT", "Marie", "FEVRIER", "2004", c.conges);
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.wayOn))) << refusal.toStdString();
        sv.expectMessage(refusal);
        QTest::mouseClick(frm->CmdEnrMod, Qt::LeftButton);
        sv.verifyAllShown();
        EXPECT_EQ(allPayslips(), before);
        ASSERT_TRUE(state.ModifEnCours);
        ASSERT_EQ(QApplication::focusWidget(), frm->ChkCP);

        // The way on, told by the box.
        QTest::keyClick(frm->ChkCP, Qt::Key_Space);
        EXPECT_EQ(frm->ChkCP->isChecked(), !c.conges);
        EXPECT_EQ(frm->TxtHCP->text(), QString::fromUtf8(c.leaveTaken));
        if (!c.conges)
            EXPECT_EQ(QApplication::focusWidget(), frm->TxtHCP);
        QTest::mouseClick(frm->CmdEnrMod, Qt::LeftButton);
        EXPECT_FALSE(state.ModifEnCours);
        EXPECT_EQ(allPayslips().size(), before.size());
        EXPECT_EQ(stored(), 2);
    }
}

// The leave taken that an untick emptied belongs to the payslip where it was emptied: after that
// payslip is saved, another payslip's modification or a new payslip ticked "Congés payés" starts
// from an empty leave box, not from the hours of the payslip before.
TEST_F(Road, TheLeaveTakenThatAnUntickEmptiedComesBackIntoNoOtherPayslip)
{
    indexes["DUPONT 05/2004 CP"] = addPayslip("DUPONT", "Marie", "2004", "MAI", 0, true, false,
                                              {{b::HeuresCP, tv::platform::FieldValue(QStringLiteral("12"))}});
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    fillWholeList();
    const struct {
        const char *name;
        std::function<void()> start; // the other payslip's creation or modification
    } followers[] = {
        {"a modification", [this] { startModification("DUPONT 04/2004"); }},
        {"a new payslip", [this] {
             show("DUPONT 03/2004");
             startNewPayslip("2024", 5); // JUIN
         }},
    };
    for (const auto &f : followers) {
        SCOPED_TRACE(f.name);
        // The leave payslip of May made an ordinary one: its 12 hours of leave emptied, then saved.
        frm->activateWindow(); // after the notice of the save before
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        startModification("DUPONT 05/2004 CP");
        ASSERT_EQ(frm->TxtHCP->text(), "12");
        QTest::mouseClick(frm->ChkCP, Qt::LeftButton);
        ASSERT_FALSE(frm->ChkCP->isChecked());
        ASSERT_EQ(frm->TxtHCP->text(), "");
        QTest::mouseClick(frm->CmdEnrMod, Qt::LeftButton);
        ASSERT_FALSE(state.ModifEnCours);

        f.start();
        ASSERT_FALSE(frm->ChkCP->isChecked());
        QTest::mouseClick(frm->ChkCP, Qt::LeftButton);
        ASSERT_TRUE(frm->ChkCP->isChecked());
        EXPECT_EQ(frm->TxtHCP->text(), "");
        EXPECT_EQ(frm->focusWidget(), frm->TxtHCP);
        // Given up as the user would: the box unticked again, the payslip saved as it was.
        QTest::mouseClick(frm->ChkCP, Qt::LeftButton);
        QTest::mouseClick(state.ModifEnCours ? frm->CmdEnrMod : frm->CmdEnrBul, Qt::LeftButton);
        ASSERT_FALSE(state.ModifEnCours || state.NouveauEnCours);

        // The payslip of May back to a leave payslip of 12 hours, for the next follower.
        execSql("UPDATE \"Bulletin\" SET \"Conges\" = 1, \"HeuresCP\" = '12' WHERE \"Mois\" = 'MAI'");
        fillWholeList();
    }
}

TEST_F(Road, DeletingTheLastPayslipLeavesAnEmptyFile)
{
    execSql("DELETE FROM \"Bulletin\" WHERE \"Mois\" <> 'FEVRIER' OR \"Conges\" = 1");
    fillWholeList();
    ASSERT_EQ(frm->LstDate->count(), 1);
    sv.expectMessage("Supprimer le bulletin de FEVRIER 2004 ?", tv::test::Answer::Yes);
    frm->CmdSupprime->click();
    EXPECT_TRUE(allPayslips().isEmpty());
    EXPECT_EQ(frm->FrameDate->text(), "  FICHIER VIDE  ");
    for (QWidget *w : {frm->CmdSupprime, frm->CmdModifie, frm->CmdImprime, frm->CmdFrame, frm->CmdDebut, frm->CmdFin})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(frm->CmdNouveau->isEnabled());
}

TEST_F(Road, TheListKeepsTheEditedPayslipWhateverMovesIt)
{
    fillWholeList();
    startModification("DUPONT 03/2004");
    const int row = frm->LstDate->currentRow();
    QWidget *viewport = frm->LstDate->viewport();
    const QPoint other = frm->LstDate->visualItemRect(frm->LstDate->item(0)).center();
    // A drag with the button held over another line.
    QMouseEvent move(QEvent::MouseMove, other, viewport->mapToGlobal(other), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(frm->LstDate->currentRow(), row);
    // Any other change of the selection goes back.
    frm->LstDate->setCurrentRow(0);
    EXPECT_EQ(frm->LstDate->currentRow(), row);
    EXPECT_EQ(currentIndex(), indexes.value("DUPONT 03/2004"));
}

TEST_F(Road, PayEntriesFollowTheEditingState)
{
    frm->show();
    fillWholeList();
    show("DUPONT 04/2004");
    // Outside editing a click leaves the leave boxes as they were.
    const bool cp = frm->ChkCP->isChecked();
    QTest::mouseClick(frm->ChkCP, Qt::LeftButton);
    EXPECT_EQ(frm->ChkCP->isChecked(), cp);

    startModification("DUPONT 04/2004");
    frm->LblMontant->setText("1000,00");
    frm->LblMontAnc->setText("30,00");
    frm->LblMontantHS->setText("0,00");
    frm->LblIndDiv->setText("20,00");
    frm->ChkCPM->setChecked(true);
    EXPECT_EQ(frm->LblMontantConges->text(), "105,00");
    EXPECT_EQ(frm->LblSalBrut->text(), "1155,00");
    EXPECT_EQ(frm->LblCP->text(), QString::fromUtf8("Congés payés (mensualisés)"));
    frm->ChkCPM->setChecked(false);
    EXPECT_EQ(frm->LblMontantConges->text(), "0,00");
    EXPECT_EQ(frm->LblSalBrut->text(), "1050,00");

    // Leave taken: the box opens and closes with the check.
    frm->ChkCP->setChecked(true);
    EXPECT_FALSE(frm->TxtHCP->isReadOnly());
    frm->TxtHCP->setText("8");
    frm->ChkCP->setChecked(false);
    EXPECT_TRUE(frm->TxtHCP->isReadOnly());
    EXPECT_EQ(frm->TxtHCP->text(), "");

    // Exempt allowances.
    const QString prompt = QString::fromUtf8("Montant de l'indemnité exonérée de charges : \n(inscrire '0' si elle est nulle)");
    sv.expectInput(prompt, "12.5");
    sv.expectMessage(QString::fromUtf8("Ces indemnités sont-elles imposables ?"), tv::test::Answer::No);
    frm->CmdInd->click();
    EXPECT_EQ(frm->LblInd->text(), "12,50");
    EXPECT_EQ(frm->LblIndAP->text(), "12,50");
    EXPECT_EQ(frm->LblIndImp->text(), " (non imposables)");
    EXPECT_EQ(state.IndemnitesImposables, 0);
    // An amount that shows as nought has no tag, whatever the answer.
    sv.expectInput(prompt, "0,001");
    sv.expectMessage(QString::fromUtf8("Ces indemnités sont-elles imposables ?"), tv::test::Answer::No);
    frm->CmdInd->click();
    EXPECT_EQ(frm->LblInd->text(), "0,00");
    EXPECT_EQ(frm->LblIndImp->text(), "");
    sv.expectInput(prompt, "12,5");
    sv.expectMessage(QString::fromUtf8("Ces indemnités sont-elles imposables ?"), tv::test::Answer::No);
    frm->CmdInd->click();
    sv.expectInput(prompt, "douze");
    sv.expectMessage(QString::fromUtf8("Vous avez entré une valeur non numérique !"));
    frm->CmdInd->click();
    EXPECT_EQ(frm->LblInd->text(), "12,50");
    sv.expectInput(prompt, "");
    frm->CmdInd->click();
    EXPECT_EQ(frm->LblInd->text(), "0,00");
    EXPECT_EQ(frm->LblIndImp->text(), "");

    // Miscellaneous allowances.
    const QString nature = QString::fromUtf8("Nature des indemnités diverses : ");
    const QString amount = QString::fromUtf8("Montant des indemnités diverses : \n(inscrire '0' si elle est nulle)");
    sv.expectInput(nature, "");
    sv.expectMessage(QString::fromUtf8("Voulez-vous inscrire des indemnités diverses ?"), tv::test::Answer::Yes);
    sv.expectInput(nature, "Transport");
    sv.expectInput(amount, "15.2");
    frm->CmdIndDiv->click();
    EXPECT_EQ(frm->LblDiv->text(), "Transport");
    EXPECT_EQ(frm->LblIndDiv->text(), "15,20");
    sv.expectInput(nature, "Repas");
    sv.expectInput(amount, "x");
    sv.expectMessage(QString::fromUtf8("Vous avez entré une valeur non numérique !"));
    frm->CmdIndDiv->click();
    EXPECT_EQ(frm->LblIndDiv->text(), "15,20");
    sv.expectInput(nature, "Repas");
    sv.expectInput(amount, "");
    frm->CmdIndDiv->click();
    EXPECT_EQ(frm->LblDiv->text(), "");
    EXPECT_EQ(frm->LblIndDiv->text(), "0,00");
}

// Another program writing the base when the new payslip is saved (another Tavelin, the maintenance
// program), still after the wait: the save says the base is in use, never that the month is taken,
// and keeps the entry; once that program is done, the same save stores it.
TEST_F(Road, ASaveMeetingAnotherProgramWritingTheBaseIsToldInUseNotTheMonthTaken)
{
    fillWholeList();
    show("DUPONT 03/2004");
    startNewPayslip();
    const auto before = allPayslips();
    {
        const tv::test::BaseHeldElsewhere other(path, 2 * tv::platform::kBaseWaitMs + 2000,
                                                tv::test::BaseHeldElsewhere::Write::Journaled);
        ASSERT_TRUE(other.holding());
        sv.expectMessageContaining("est en cours d'utilisation par un autre programme", tv::test::Answer::No);
        frm->CmdEnrBul->click();
        sv.verifyAllShown();
        for (const auto &box : sv.messages())
            EXPECT_FALSE(box.text.contains(QString::fromUtf8("existe déjà"))) << box.text.toStdString();
        EXPECT_TRUE(state.NouveauEnCours);
        EXPECT_TRUE(frm->CmdEnrBul->isEnabled());
    }
    EXPECT_EQ(allPayslips(), before);
    frm->CmdEnrBul->click();
    EXPECT_FALSE(state.NouveauEnCours);
    EXPECT_EQ(allPayslips().size(), before.size() + 1);
}
