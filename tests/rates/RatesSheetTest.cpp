// The rates sheet on a loaded main window: opening and closing, the four factor dialogs, the renaming
// of the contribution lines, the picture button and the pointer over the names.
#include "RatesFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

using namespace tv::tavelin;
using tv::Decimal;
using tv::test::Answer;

namespace {

namespace b = tv::bulletin;

const QString kInviteCSG = QString::fromUtf8("Indiquer le taux retenu pour fixer la base de calcul de la CSG et du "
                                             "RDS\n\n(par exemple, inscrivez 100 pour 100%)");
const QString kInviteHS = QString::fromUtf8("Indiquer le taux de majoration à appliquer pour les heures "
                                            "supplémentaires\n\n(par exemple, inscrivez 25 pour 25%)");
const QString kInvitePrel = QString::fromUtf8("Indiquer le pourcentage du salaire brut retenu pour fixer la base "
                                              "des cotisations sociales :\n\n(par exemple, inscrivez 100 pour 100%)");
const QString kInviteSmic = QString::fromUtf8("Inscrivez le montant du SMIC horaire actuel :");

class RatesSheetTest : public tv::test::RatesFixture {
protected:
    // Every factor button except CmdP shows an explanatory message before its input dialog.
    // TauxHS's message mentions the 35 hours, and the other two share the regional wording. It
    // must be queued before each click, or the scripted services meet a message they were not told
    // to expect.
    void expectFactorMessage(tv::platform::XpButton *button)
    {
        if (button != frm->CmdP)
            sv.expectMessageContaining(button == frm->TauxHS ? QStringLiteral("(au delà des 35 heures).")
                                                             : QStringLiteral("Toutefois, dans certaines régions"));
    }
};

} // namespace

// Outside editing, CmdFrame toggles between the rates sheet and Frame1. Its caption and the three
// record commands follow which of the two is shown.
TEST_F(RatesSheetTest, CmdFrameOpensAndClosesTheSheetOutsideEditing)
{
    frm->show();
    frm->CmdFrame->click();
    EXPECT_TRUE(frm->FrameTaux->isVisible());
    EXPECT_FALSE(frm->Frame1->isVisible());
    EXPECT_FALSE(frm->CmdComment->isVisible());
    EXPECT_EQ(frm->CmdFrame->caption(), "Fermer la feuille des taux");
    EXPECT_TRUE(rates::feuilleOuverte(*frm));
    // While the sheet is open, deleting, printing and creating a record are all refused. Closing
    // the sheet re-enables them here only because no editing is in progress.
    for (QWidget *w : {frm->CmdSupprime, frm->CmdImprime, frm->CmdNouveau})
        EXPECT_FALSE(w->isEnabled());

    frm->CmdFrame->click();
    EXPECT_FALSE(frm->FrameTaux->isVisible());
    EXPECT_TRUE(frm->Frame1->isVisible());
    EXPECT_TRUE(frm->CmdComment->isVisible());
    EXPECT_EQ(frm->CmdFrame->caption(), "&Voir et modifier les taux");
    for (QWidget *w : {frm->CmdSupprime, frm->CmdImprime, frm->CmdNouveau})
        EXPECT_TRUE(w->isEnabled());
}

// Here modifie() runs between opening and closing the sheet. Closing then leaves the three
// commands disabled as editing set them, though Frame1 still comes back.
TEST_F(RatesSheetTest, ClosingTheSheetWhileEditingLeavesTheCommandsAsEditingSetThem)
{
    frm->show();
    frm->CmdFrame->click();
    modifie();
    frm->CmdFrame->click();
    for (QWidget *w : {frm->CmdSupprime, frm->CmdImprime, frm->CmdNouveau})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(frm->Frame1->isVisible());
}

TEST_F(RatesSheetTest, EachFactorDialogTakesAValidAnswerAndIgnoresEmptyAndRefusesOthers)
{
    modifie();
    // Each row drives one factor dialog through the same steps. facteur is a pointer to a
    // ComputeState member, so one loop can read any of the four factors.
    struct Cas {
        tv::platform::XpButton *button;
        QString invite;
        QLabel *label;
        Decimal tv::compute::ComputeState::*facteur;
        const char *avant;   // default answer proposed
        const char *reponse; // a valid answer
        const char *texte;   // the label then
        const char *valeur;  // the factor then
    };
    // Worked example for CSG: the typed "97.5%" shows as "97,5" on the label and is kept as 0.975,
    // the percentage divided by 100. The SMIC is an amount, not a percentage, so 9.61 stays 9.61.
    const Cas cas[] = {
        {frm->TauxCSG, kInviteCSG, frm->LblTauxCSG, &tv::compute::ComputeState::TauxBaseCSG, "97", "97.5%", "97,5",
         "0.975"},
        {frm->TauxHS, kInviteHS, frm->LblTauxHS, &tv::compute::ComputeState::TauxMajorationHS, "25", "50", "50",
         "0.5"},
        {frm->BasePrel, kInvitePrel, frm->LblBasePrel, &tv::compute::ComputeState::TauxBasePrel,
         "100", "40", "40", "0.4"},
        {frm->CmdP, kInviteSmic, frm->LBlSmicH, &tv::compute::ComputeState::SmicHoraire, "8", "9.61", "9,61", "9.61"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.invite.left(30).toStdString());
        const QString labelAvant = c.label->text();
        // Both the label text and the factor are snapshotted so the three rejected answers below
        // can be shown to change neither.
        const Decimal avant = state.Calcul.*(c.facteur);

        // Empty (or cancelled), blank, not a number: nothing changes; the non-number is told.
        for (const char *rien : {"", "   "}) {
            expectFactorMessage(c.button);
            sv.expectInput(c.invite, QString::fromUtf8(rien));
            c.button->click();
        }
        expectFactorMessage(c.button);
        sv.expectInput(c.invite, QStringLiteral("n'importe quoi"));
        sv.expectMessageContaining(QStringLiteral("Vous avez entré une valeur non numérique !"));
        c.button->click();
        sv.verifyAllShown();
        EXPECT_EQ(c.label->text(), labelAvant);
        EXPECT_EQ(state.Calcul.*(c.facteur), avant);
        // The dialog proposes the current value as its default: for CSG that is the factor 0.97,
        // shown as "97".
        EXPECT_EQ(sv.inputs().last().defaultText, QString::fromUtf8(c.avant));

        // A valid answer.
        expectFactorMessage(c.button);
        sv.expectInput(c.invite, QString::fromUtf8(c.reponse));
        c.button->click();
        sv.verifyAllShown();
        EXPECT_EQ(c.label->text(), QString::fromUtf8(c.texte));
        EXPECT_EQ(state.Calcul.*(c.facteur), Decimal::of(c.valeur));
    }
    // Only the first dialog's title, the CSG one, is checked.
    EXPECT_EQ(sv.inputs().first().title, "Taux du salaire brut");
    // Each label reaches its field with the record's update.
    enregistre();
    EXPECT_EQ(stored(mars, b::BaseCSG).toNumber(), Decimal::of("97.5"));
    EXPECT_EQ(stored(mars, b::PourcentHS).toNumber(), Decimal::of("50"));
    EXPECT_EQ(stored(mars, b::PrelBase).toNumber(), Decimal::of("40"));
    EXPECT_EQ(stored(mars, b::Smic).toNumber(), Decimal::of("9.61"));
}

// Out-of-range answers are refused: CSG 120 is above 100%, and a SMIC of 0 is not above 0. After
// each refusal the label and the factor keep their previous values.
TEST_F(RatesSheetTest, AbsurdFactorsAreRefusedAndChangeNothing)
{
    modifie();
    sv.expectMessageContaining(QStringLiteral("Toutefois"));
    sv.expectInput(kInviteCSG, QStringLiteral("120"));
    sv.expectMessage(QString::fromUtf8("Le taux retenu pour la base de calcul de la CSG et du RDS doit être "
                                       "supérieur à 0% et ne peut pas dépasser 100%.\n\nLe taux reste fixé à 97%."));
    frm->TauxCSG->click();
    sv.expectInput(kInviteSmic, QStringLiteral("0"));
    sv.expectMessageContaining(QStringLiteral("Le SMIC horaire doit être supérieur à 0"));
    frm->CmdP->click();
    sv.verifyAllShown();
    // Only the last message's icon is checked, which is the SMIC refusal.
    EXPECT_EQ(sv.messages().last().icon, tv::test::Icon::Critical);
    EXPECT_EQ(frm->LblTauxCSG->text(), "97");
    EXPECT_EQ(frm->LBlSmicH->text(), "8");
    EXPECT_EQ(state.Calcul.TauxBaseCSG, Decimal::of("0.97"));
    EXPECT_EQ(state.Calcul.SmicHoraire, Decimal(8));
}

// Setting the surcharge fills LblHS with "(+25%)" and TxtPrixS with the wage raised by that
// surcharge.
TEST_F(RatesSheetTest, OvertimeFactorShowsTheSurchargeAndTheOvertimeWage)
{
    modifie();
    sv.expectMessage(QString::fromUtf8("Indiquez le taux de majoration à appliquer pour les heures supplémentaires\n"
                                       "(au delà des 35 heures)."));
    sv.expectInput(kInviteHS, QStringLiteral("25"));
    frm->TauxHS->click();
    EXPECT_EQ(frm->LblHS->text(), "(+25%)");
    EXPECT_EQ(frm->TxtPrixS->text(), "12,50");

    // A wage that is no number gives no overtime wage; the surcharge is taken all the same.
    frm->TxtPrix->setText(QStringLiteral("dix"));
    sv.expectMessageContaining(QStringLiteral("35 heures"));
    sv.expectInput(kInviteHS, QStringLiteral("50"));
    frm->TauxHS->click();
    EXPECT_EQ(frm->LblHS->text(), "(+50%)");
    // When TxtPrix holds no number, TxtPrixS is emptied rather than computed. The surcharge itself
    // is still stored.
    EXPECT_EQ(frm->TxtPrixS->text(), "");
    EXPECT_EQ(state.Calcul.TauxMajorationHS, Decimal::of("0.5"));
}

TEST_F(RatesSheetTest, RenamingLinesWritesTheRecordBeingEdited)
{
    // Outside editing a click on a name asks nothing.
    QTest::mouseClick(frm->Lbl[3], Qt::LeftButton);
    // No input dialog was opened, not merely no answer taken.
    EXPECT_TRUE(sv.inputs().isEmpty());

    modifie();
    const QString invite = rates::invitationLibelle(3);
    // The answer typed in capitals comes out as "Votre choix", and the dialog proposes the line's
    // current name as its default.
    sv.expectInput(invite, QStringLiteral("VOTRE CHOIX"));
    QTest::mouseClick(frm->Lbl[3], Qt::LeftButton);
    sv.verifyAllShown();
    EXPECT_EQ(sv.inputs().last().defaultText, "Accident du Travail");
    EXPECT_EQ(frm->Lbl[3]->text(), "Votre choix");

    // Line 0 cannot be taken out of use.
    sv.expectInput(rates::invitationLibelle(0), QStringLiteral("votre choix"));
    sv.expectMessage(QString::fromUtf8("Ce premier libellé peut être renommé, mais pas ignoré."));
    QTest::mouseClick(frm->Lbl[0], Qt::LeftButton);
    sv.verifyAllShown();
    EXPECT_EQ(frm->Lbl[0]->text(), QString::fromUtf8("Malad. Matern. Invalid. Décès"));

    // Line 14: named, proposed again, given back its default name.
    sv.expectInput(rates::invitationLibelle(14), QStringLiteral("Mutuelle"));
    QTest::mouseClick(frm->Lbl[14], Qt::LeftButton);
    EXPECT_EQ(frm->Lbl[14]->text(), "Plvt fixe : Mutuelle");
    sv.expectInput(rates::invitationLibelle(14), QString());
    QTest::mouseClick(frm->Lbl[14], Qt::LeftButton);
    sv.verifyAllShown();
    EXPECT_EQ(sv.inputs().last().defaultText, "Mutuelle");
    EXPECT_EQ(frm->Lbl[14]->text(), "Plvt fixe : Mutuelle");

    // The fixed rows are no line to rename.
    QTest::mouseClick(frm->Lbl[41], Qt::LeftButton);

    enregistre();
    EXPECT_EQ(stored(mars, b::libelle(3)).toText(), "Votre choix");
    EXPECT_EQ(stored(mars, b::libelle(1)).toText(), "Vieillesse");
    EXPECT_EQ(stored(mars, b::LibellePlvtFixe).toText(), "Plvt fixe : Mutuelle");
    EXPECT_EQ(frm->Lbl[3]->text(), "Votre choix");

    modifie();
    sv.expectInput(rates::invitationLibelle(14), QString::fromUtf8("Prélèvement fixe (à nommer)"));
    QTest::mouseClick(frm->Lbl[14], Qt::LeftButton);
    EXPECT_EQ(frm->Lbl[14]->text(), QString::fromUtf8("Prélèvement fixe (à nommer)"));
    enregistre();
    EXPECT_EQ(stored(mars, b::LibellePlvtFixe).toText(), QString::fromUtf8("Prélèvement fixe (à nommer)"));
}

TEST_F(RatesSheetTest, PointerOverNamesAndImgButton)
{
    // The cursor is driven by mouse-move events only, so survole sends a synthetic move at (3,3)
    // with no button pressed. The shape checked is always the main window's cursor.
    auto survole = [](QWidget *w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    survole(frm->Lbl[2]);
    EXPECT_EQ(frm->cursor().shape(), Qt::ArrowCursor); // outside editing

    modifie();
    survole(frm->Lbl[2]);
    // Over a name during editing the cursor becomes the pointing hand, because the program folder
    // holds no H.cur.
    EXPECT_EQ(frm->cursor().shape(), Qt::PointingHandCursor); // no H.cur in this program folder
    survole(frm->Frame3);
    EXPECT_EQ(frm->cursor().shape(), Qt::ArrowCursor);
    survole(frm->Lbl[14]);
    // Moving from a renamable name onto a TxtP field restores the arrow. The same happens for
    // Frame3 and for Lbl[40], which is not a renamable line.
    survole(frm->TxtP[4]);
    EXPECT_EQ(frm->cursor().shape(), Qt::ArrowCursor);
    survole(frm->Lbl[14]);
    survole(frm->Lbl[40]);
    EXPECT_EQ(frm->cursor().shape(), Qt::ArrowCursor);

    // Img shows its tip and changes no data.
    frm->show();
    frm->CmdFrame->click();
    const QString avant = amounts();
    frm->Img->click();
    EXPECT_EQ(QToolTip::text(), "Taux au 23/03/2004");
    EXPECT_EQ(amounts(), avant);
}
