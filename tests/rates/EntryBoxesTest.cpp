// The input boxes of the main window on a payslip being modified: the decimal comma, Enter dropped,
// the whole text selected on focus, pasted text filtered like typed keys, and the checks on leaving
// a box (message, replacement, focus back).
#include "RatesFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

using namespace tv::tavelin;
using tv::test::Answer;

namespace {

const QString kNonNumerique = QString::fromUtf8("Vous avez entré une valeur non numérique !");

class EntryBoxesTest : public tv::test::RatesFixture {
protected:
    void SetUp() override
    {
        RatesFixture::SetUp();
        frm->show();
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        sv.clearRecords();
    }

    // The focus moved to `w` as the user does, the rates sheet opened or closed first to show it.
    void focusOn(QWidget *w)
    {
        rates::montreControle(*frm, w);
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Puts `texte` into the box and leaves it for the focus button, whether the sheet is open or not.
    void quitte(QLineEdit *box, const QString &texte)
    {
        focusOn(box);
        box->setText(texte);
        frm->CmdFocus->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(EntryBoxesTest, TypedPointsBecomeCommasExceptInTheSeniorityBox)
{
    modifie();
    frm->ChkCP->setChecked(true);
    frm->Lbl[14]->setText(QStringLiteral("Plvt fixe : Mutuelle"));
    for (QLineEdit *box : {frm->TxtP[3], frm->TxtS[0], frm->TxtCSG, frm->TxtHeure, frm->TxtPrix, frm->TxtHeureS,
                           frm->TxtRetSalF, frm->TxtHCP}) {
        SCOPED_TRACE(box->objectName().toStdString());
        focusOn(box);
        box->clear();
        QTest::keyClicks(box, QStringLiteral("12.5"));
        EXPECT_EQ(box->text(), "12,5");
    }
    focusOn(frm->TxtAnciennete);
    frm->TxtAnciennete->clear();
    QTest::keyClicks(frm->TxtAnciennete, QStringLiteral("2.5"));
    EXPECT_EQ(frm->TxtAnciennete->text(), "2.5");
    frm->TxtAnciennete->setText(QStringLiteral("0"));
}

TEST_F(EntryBoxesTest, PastedTextGoesThroughTheSameFilter)
{
    modifie();
    focusOn(frm->TxtP[3]);
    frm->TxtP[3]->clear();
    QApplication::clipboard()->setText(QStringLiteral("7.25"));
    frm->TxtP[3]->paste();
    EXPECT_EQ(frm->TxtP[3]->text(), "7,25");
    // The hours box keeps its six characters whatever is pasted.
    focusOn(frm->TxtHeure);
    frm->TxtHeure->clear();
    QApplication::clipboard()->setText(QStringLiteral("151.67"));
    frm->TxtHeure->paste();
    EXPECT_EQ(frm->TxtHeure->text(), "151,67");
    // More than six characters: nothing pasted.
    frm->TxtHeure->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("151.6700"));
    frm->TxtHeure->paste();
    EXPECT_EQ(frm->TxtHeure->text(), "151,67");
    frm->TxtP[3]->setText(QStringLiteral("0"));
}

TEST_F(EntryBoxesTest, EnterIsDroppedWhereThePartSaysAndFocusSelectsTheWholeText)
{
    modifie();
    QSignalSpy heure(frm->TxtHeure, &QLineEdit::returnPressed);
    QSignalSpy taux(frm->TxtP[2], &QLineEdit::returnPressed);
    focusOn(frm->TxtHeure);
    QTest::keyClick(frm->TxtHeure, Qt::Key_Return);
    focusOn(frm->TxtP[2]);
    QTest::keyClick(frm->TxtP[2], Qt::Key_Return);
    EXPECT_EQ(heure.count(), 0);
    EXPECT_EQ(taux.count(), 1);

    frm->TxtAnciennete->setText(QStringLiteral("3"));
    focusOn(frm->TxtAnciennete);
    EXPECT_EQ(frm->TxtAnciennete->selectedText(), "3");
    focusOn(frm->TxtHeure);
    EXPECT_EQ(frm->TxtHeure->selectedText(), frm->TxtHeure->text());
}

TEST_F(EntryBoxesTest, LeavingABoxChecksItsContent)
{
    modifie();
    struct Cas {
        QLineEdit *box;
        const char *texte;
        QStringList messages; // in order
        const char *apres;    // the box's text then
        bool focusRevient;
    };
    const QString premier = QString::fromUtf8("Indiquez en premier lieu le nombre d'heures travaillées.");
    const QString anciennete = QString::fromUtf8("Pourcentage d'ancienneté non valable !\n\nInscrivez un nombre "
                                                 "positif, avec une virgule pour les décimales (par exemple 2,5).");
    const QString conges = QString::fromUtf8("Valeur non numérique !\n\nInscrivez uniquement le nombre d'heures (ou "
                                             "de jours) de congés payés !");
    const Cas cas[] = {
        {frm->TxtP[3], "", {}, "0", false},
        {frm->TxtP[3], "abc", {kNonNumerique}, "0", true},
        {frm->TxtS[5], "1,5", {}, "1,5", false},
        {frm->TxtCSG, "", {kNonNumerique}, "", true},
        {frm->TxtRDS, "0,5", {}, "0,5", false},
        {frm->TxtPrix, "dix", {kNonNumerique}, "", true},
        {frm->TxtPrix, "10,50", {}, "10,50", false},
        {frm->TxtHeureS, "", {}, "", false},
        {frm->TxtHeureS, "2h", {kNonNumerique}, "", true},
        {frm->TxtHeure, "cent", {kNonNumerique, premier}, "", true},
        {frm->TxtHeure, "", {premier}, "", true},
        {frm->TxtHeure, "100", {}, "100", false},
        {frm->TxtAnciennete, "2.5", {anciennete}, "", true},
        {frm->TxtAnciennete, "trois", {anciennete}, "", true},
        {frm->TxtAnciennete, "-2", {anciennete}, "", true},
        {frm->TxtAnciennete, "2,5", {}, "2,5", false},
        {frm->TxtAnciennete, "", {}, "", false},
        {frm->TxtHCP, "M", {}, "", false}, // no monthly leave ticked: emptied without a word
        {frm->TxtHCP, "huit", {conges}, "", true},
        {frm->TxtHCP, "7,5", {}, "7,5", false},
        {frm->TxtRetSalF, "", {kNonNumerique}, "0", true},
        {frm->TxtRetSalF, "0,00", {}, "0,00", false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE((c.box->objectName() + QStringLiteral(" <") + QString::fromUtf8(c.texte) + QLatin1Char('>'))
                         .toStdString());
        for (const QString &m : c.messages)
            sv.expectMessage(m);
        // The box on the screen, as the user reaches it: the sheet open for its boxes, closed for the others.
        if (frm->FrameTaux->isAncestorOf(c.box) != rates::feuilleOuverte(*frm))
            frm->CmdFrame->click();
        quitte(c.box, QString::fromUtf8(c.texte));
        sv.verifyAllShown();
        EXPECT_EQ(sv.messages().size(), c.messages.size());
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.apres));
        EXPECT_EQ(c.box->hasFocus(), c.focusRevient);
        sv.clearRecords();
        c.box->setText(c.box == frm->TxtHeure ? QStringLiteral("100") : QStringLiteral("0"));
        focusOn(frm->LstDate);
    }
    EXPECT_EQ(sv.messages().size(), 0);
}

TEST_F(EntryBoxesTest, TheHoursAreNotCheckedWithTheRatesSheetOpenNorOutsideEditing)
{
    quitte(frm->TxtHeure, QString()); // outside editing
    modifie();
    // The sheet opened over the box: the box is left, with the sheet open.
    focusOn(frm->TxtHeure);
    frm->TxtHeure->setText(QStringLiteral("abc"));
    frm->CmdFrame->click();
    EXPECT_NE(QApplication::focusWidget(), frm->TxtHeure);
    EXPECT_TRUE(sv.messages().isEmpty());
    frm->TxtHeure->setText(QStringLiteral("100"));
}

TEST_F(EntryBoxesTest, AnUnnamedFixedLineWithAnAmountIsRemindedAndOffersItsName)
{
    modifie();
    sv.expectMessage(QString::fromUtf8("Pensez à renseigner ce poste de charges !"));
    sv.expectInput(rates::invitationLibelle(14), QStringLiteral("Mutuelle"));
    quitte(frm->TxtRetSalF, QStringLiteral("15,00"));
    sv.verifyAllShown();
    EXPECT_EQ(frm->Lbl[14]->text(), "Plvt fixe : Mutuelle");
    // Named, no reminder any more.
    quitte(frm->TxtRetSalF, QStringLiteral("15,00"));
    enregistre();
    EXPECT_EQ(stored(mars, tv::bulletin::TxFixeS).toNumber(), tv::Decimal(15));
    EXPECT_EQ(frm->LblRetS->text(), "142,60"); // 127,60 + the fixed 15,00
}

TEST_F(EntryBoxesTest, LeaveBoxTellsToTickThePaidLeaveBoxAndFollowsMonthlyLeave)
{
    modifie();
    frm->ChkCP->setChecked(false);
    focusOn(frm->TxtHCP);
    frm->TxtHCP->clear();
    sv.expectMessage(QString::fromUtf8("Cochez la case 'Congés payés' pour écrire."));
    QTest::keyClick(frm->TxtHCP, Qt::Key_5);
    sv.verifyAllShown();
    EXPECT_EQ(frm->TxtHCP->text(), "5"); // unlocked while modified: the key passes on

    // Keys that only move or do nothing to the text go on silently.
    sv.clearRecords();
    struct Touche {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    for (const Touche t : {Touche{Qt::Key_Tab, Qt::NoModifier}, Touche{Qt::Key_Backtab, Qt::ShiftModifier},
                           Touche{Qt::Key_Left, Qt::NoModifier}, Touche{Qt::Key_Right, Qt::NoModifier},
                           Touche{Qt::Key_Up, Qt::NoModifier}, Touche{Qt::Key_Down, Qt::NoModifier},
                           Touche{Qt::Key_Home, Qt::NoModifier}, Touche{Qt::Key_Shift, Qt::ShiftModifier},
                           Touche{Qt::Key_Control, Qt::ControlModifier}, Touche{Qt::Key_Alt, Qt::AltModifier},
                           Touche{Qt::Key_F1, Qt::NoModifier}, Touche{Qt::Key_Escape, Qt::NoModifier}}) {
        SCOPED_TRACE(t.key);
        focusOn(frm->TxtHCP);
        QTest::keyClick(frm->TxtHCP, t.key, t.mods);
    }
    EXPECT_TRUE(sv.messages().isEmpty()); // an unscripted box fails the test as well
    // Erasing is writing too.
    focusOn(frm->TxtHCP);
    frm->TxtHCP->end(false);
    sv.expectMessage(QString::fromUtf8("Cochez la case 'Congés payés' pour écrire."));
    QTest::keyClick(frm->TxtHCP, Qt::Key_Backspace);
    sv.verifyAllShown();

    frm->ChkCPM->setChecked(true);
    frm->TxtHCP->setText(QStringLiteral("M"));
    EXPECT_EQ(frm->LblCP->text(), QString::fromUtf8("Congés payés (mensualisés) utilisés"));
    frm->TxtHCP->clear();
    EXPECT_EQ(frm->LblCP->text(), QString::fromUtf8("Congés payés (mensualisés)"));
    focusOn(frm->LstDate);
}
