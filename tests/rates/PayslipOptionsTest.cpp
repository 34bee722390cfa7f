// The per-payslip options of "&Options de bulletins" on a payslip being modified: their marks, what
// they prepare, and the amounts of the saved payslip, checked against amounts computed by hand (see
// RatesFixture.h for the payslip and its amounts before any change).
#include "RatesFixture.h"

#include "common/OptionFiles.h"

using namespace tv::tavelin;
using tv::Decimal;
using tv::test::Answer;

namespace {

namespace b = tv::bulletin;

const QString kMessageBF =
    QString::fromUtf8("La base des pélèvements sociaux sera fixée à 100% du salaire brut, CSG et RDS inclus, sur la "
                      "base d'un tarif horaire égal au SMIC.\n\nVérifiez que ce  taux de prélèvement est bien fixé à "
                      "100% pour la CSG et le RDS.");
const QString kMessageSR = QString::fromUtf8("Cette option permet de réduire (à ce jour) de 15 points les cotisations "
                                             "patronales de sécurité sociale.\n\nConfirmez la réduction (15 points "
                                             "à ce jour).");
const QString kInvitePoints =
    QString::fromUtf8("Si vous annulez, la réduction précédente est conservée (nulle s'il n'y en avait pas).\n\nEn cas "
                      "d'erreur, décochez, puis recochez ce menu pour refixer la réduction.");
const QString kQuestion100 = QString::fromUtf8("Le taux du salaire brut retenu pour le calcul CSG / RDS est "
                                               "actuellement fixé à 100%\nVoulez-vous le modifier ?");
const QString kMessageIntegration =
    QString::fromUtf8("Dans la feuille des taux, cochez les cases en regard \ndes COTISATIONS PATRONALES\nqui doivent "
                      "être intègrées à la base de calcul de la CSG.");

using PayslipOptionsTest = tv::test::RatesFixture;

} // namespace

TEST_F(PayslipOptionsTest, TheShownPayslipHasTheAmountsComputedByHand)
{
    EXPECT_EQ(amounts(), kMontantsInitiaux);
    // A modification saved without any change keeps them.
    modifie();
    enregistre();
    EXPECT_EQ(currentIndex(), mars);
    EXPECT_EQ(amounts(), kMontantsInitiaux);
}

TEST_F(PayslipOptionsTest, FlatBaseComputesOnTheSmicWithAFullCsgBaseThatStaysWhenSwitchedOff)
{
    modifie();
    frm->mnuSR->setChecked(true);
    sv.expectMessage(kMessageBF);
    frm->mnuBF->trigger();
    sv.verifyAllShown();
    EXPECT_TRUE(frm->mnuBF->isChecked());
    EXPECT_FALSE(frm->mnuSR->isChecked());
    EXPECT_EQ(frm->LblTauxCSG->text(), "100");
    EXPECT_EQ(state.Calcul.TauxBaseCSG, Decimal(1));
    enregistre();
    // 100 h at the SMIC of 8: base 800; line 0 at 20 %, line 7 at 2 %, 5 % employee; CSG on 100 % of 800.
    EXPECT_EQ(amounts(), "800,00 160,00 16,00 40,00 176,00 800,00 4,00 19,20 40,80 104,00 919,20 946,00");
    EXPECT_EQ(frm->LblSalBrut->text(), "1000,00");
    EXPECT_TRUE(stored(mars, b::BaseForfaitaire).toBool());
    EXPECT_FALSE(stored(mars, b::SalaireReel).toBool());

    modifie();
    frm->mnuBF->trigger(); // off: nothing else, no message
    EXPECT_FALSE(frm->mnuBF->isChecked());
    EXPECT_EQ(frm->LblTauxCSG->text(), "100");
    enregistre();
    EXPECT_EQ(amounts(), "1000,00 200,00 20,00 50,00 220,00 1000,00 5,00 24,00 51,00 130,00 899,00 920,00");
}

TEST_F(PayslipOptionsTest, RealSalaryTakesItsPointsOffTheEmployerTotalAndCancelKeepsThePreviousPoints)
{
    // On the first switch of the run, Cancel gives 0 points with the option checked.
    modifie();
    sv.expectMessage(kMessageSR);
    sv.expectInput(kInvitePoints, QString());
    frm->mnuSR->trigger();
    sv.verifyAllShown();
    EXPECT_EQ(sv.inputs().last().title, QString::fromUtf8("Réduction des cotisations patronales"));
    EXPECT_EQ(sv.inputs().last().defaultText, "15");
    EXPECT_TRUE(frm->mnuSR->isChecked());
    EXPECT_EQ(state.Calcul.PointsAbattement, Decimal());
    enregistre();
    EXPECT_EQ(amounts(), kMontantsInitiaux);
    EXPECT_TRUE(stored(mars, b::SalaireReel).toBool());

    // Off, then on with the default: 15 points off the employer total (15 % of 1000,00).
    modifie();
    frm->mnuSR->trigger();
    EXPECT_FALSE(frm->mnuSR->isChecked());
    frm->mnuBF->setChecked(true);
    sv.expectMessage(kMessageSR);
    sv.expectInput(kInvitePoints, QStringLiteral("15"));
    frm->mnuSR->trigger();
    sv.verifyAllShown();
    EXPECT_FALSE(frm->mnuBF->isChecked());
    enregistre();
    EXPECT_EQ(amounts(), "1000,00 200,00 20,00 50,00 70,00 970,00 4,85 23,28 49,47 127,60 900,53 922,40");
    EXPECT_EQ(stored(mars, b::Abattement).toNumber(), Decimal(15));

    // Off and on again: Cancel and an answer that is no number both bring the 15 points back.
    modifie();
    for (const char *reponse : {"", "quinze"}) {
        frm->mnuSR->trigger();
        EXPECT_EQ(state.Calcul.PointsAbattement, Decimal());
        sv.expectMessage(kMessageSR);
        sv.expectInput(kInvitePoints, QString::fromUtf8(reponse));
        if (*reponse)
            sv.expectMessageContaining(QStringLiteral("non numérique"));
        frm->mnuSR->trigger();
        sv.verifyAllShown();
        EXPECT_TRUE(frm->mnuSR->isChecked());
        EXPECT_EQ(state.Calcul.PointsAbattement, Decimal(15)) << reponse;
    }
    enregistre();
    EXPECT_EQ(stored(mars, b::Abattement).toNumber(), Decimal(15));
    EXPECT_EQ(frm->LblRetP->text(), "70,00");
}

TEST_F(PayslipOptionsTest, RealSalaryAsksAboutAFullCsgBaseOnly)
{
    modifie();
    sv.expectMessage(kMessageBF);
    frm->mnuBF->trigger();
    // The CSG-base label reads 100: the question comes; No leaves it.
    sv.expectMessage(kMessageSR);
    sv.expectInput(kInvitePoints, QStringLiteral("15"));
    sv.expectMessage(kQuestion100, Answer::No);
    frm->mnuSR->trigger();
    sv.verifyAllShown();
    EXPECT_EQ(sv.messages().last().icon, tv::test::Icon::Question);
    // Yes opens the CSG-base dialog.
    frm->mnuSR->trigger();
    sv.expectMessage(kMessageSR);
    sv.expectInput(kInvitePoints, QStringLiteral("15"));
    sv.expectMessage(kQuestion100, Answer::Yes);
    sv.expectMessageContaining(QStringLiteral("Toutefois, dans certaines régions"));
    sv.expectInput(QStringLiteral("Indiquer le taux retenu"), QStringLiteral("98"), tv::test::ScriptedServices::Match::Contains);
    frm->mnuSR->trigger();
    sv.verifyAllShown();
    EXPECT_EQ(frm->LblTauxCSG->text(), "98");

    // With 98 there is no question.
    frm->mnuSR->trigger();
    sv.expectMessage(kMessageSR);
    sv.expectInput(kInvitePoints, QStringLiteral("10"));
    frm->mnuSR->trigger();
    sv.verifyAllShown();
    enregistre();
    // 10 points off the employer total, the CSG base at 98 %.
    EXPECT_EQ(frm->LblRetP->text(), "120,00");
    EXPECT_EQ(frm->LblBaseCSG->text(), "980,00");
}

TEST_F(PayslipOptionsTest, IntegrationIntoTheCsgBaseAddsTheTickedEmployerAmounts)
{
    modifie();
    sv.expectMessage(kMessageIntegration);
    frm->mnuIntBaseCSG->trigger();
    sv.verifyAllShown();
    EXPECT_EQ(sv.messages().last().title, "    Information !");
    EXPECT_TRUE(frm->mnuIntBaseCSG->isChecked());
    for (QCheckBox *c : frm->ChkBaseCSG)
        EXPECT_TRUE(c->isEnabled());
    frm->ChkBaseCSG[7]->setChecked(true);
    enregistre();
    // (1000,00 + line 7's 20,00) x 97 %.
    EXPECT_EQ(amounts(), "1000,00 200,00 20,00 50,00 220,00 989,40 4,95 23,75 50,46 129,16 899,54 920,84");
    EXPECT_EQ(stored(mars, b::ListeBaseCSG).toText(), "7");
    EXPECT_TRUE(frm->ChkBaseCSG[7]->isChecked());

    // Off unticks every box; on again leaves them unticked; saved so, the option is dropped.
    modifie();
    frm->mnuIntBaseCSG->trigger();
    for (QCheckBox *c : frm->ChkBaseCSG) {
        EXPECT_FALSE(c->isEnabled());
        EXPECT_FALSE(c->isChecked());
    }
    sv.expectMessage(kMessageIntegration);
    frm->mnuIntBaseCSG->trigger();
    for (QCheckBox *c : frm->ChkBaseCSG)
        EXPECT_FALSE(c->isChecked());
    enregistre();
    EXPECT_FALSE(frm->mnuIntBaseCSG->isChecked());
    EXPECT_FALSE(stored(mars, b::IntegreBaseCSG).toBool());
    EXPECT_EQ(amounts(), kMontantsInitiaux);
}

TEST_F(PayslipOptionsTest, TaxableExemptAllowancesCountInTheNetTaxablePayOnly)
{
    modifie();
    state.IndemnitesImposables = 1; // as the exempt-allowance dialog leaves it
    enregistre();
    EXPECT_EQ(frm->LblImpF->text(), "950,53");
    EXPECT_EQ(frm->LblSalNetF->text(), "922,40");
    EXPECT_EQ(frm->LblSalNet->text(), "872,40");
}

TEST_F(PayslipOptionsTest, CatchUpCommentAndTheTwoProgramOptions)
{
    modifie();
    frm->TxtHCP->setText(QStringLiteral("8"));
    frm->mnuCPnepas->trigger();
    EXPECT_TRUE(frm->mnuCPnepas->isChecked());
    frm->TxtComment->setReadOnly(true);
    frm->mnuMess->trigger();
    EXPECT_TRUE(frm->mnuMess->isChecked());
    EXPECT_FALSE(frm->TxtComment->isReadOnly());
    frm->mnuMess->trigger();
    EXPECT_FALSE(frm->mnuMess->isChecked());
    EXPECT_FALSE(frm->TxtComment->isReadOnly());
    enregistre();
    EXPECT_EQ(stored(mars, b::HeuresCP).toText(), "8*");
    EXPECT_EQ(frm->TxtHCP->text(), "8");
    EXPECT_TRUE(frm->mnuCPnepas->isChecked());
    EXPECT_EQ(amounts(), kMontantsInitiaux);

    // Franc equivalents in the program: shown at once, kept in Options.cfg.
    frm->mnuFrancsPrg->trigger();
    EXPECT_TRUE(frm->mnuFrancsPrg->isChecked());
    EXPECT_EQ(frm->LblFR[2]->text(), "(soit 5907,09 Francs)");
    tv::OptionsCfg lu;
    ASSERT_TRUE(tv::readOptionsCfg(state.ProgramFolder, lu));
    EXPECT_EQ(lu.FrancsProgramme, 1);
    frm->mnuIndExo->trigger();
    ASSERT_TRUE(tv::readOptionsCfg(state.ProgramFolder, lu));
    EXPECT_EQ(lu.MemoIndemExo, 1);
    EXPECT_EQ(lu.FrancsProgramme, 1);
    frm->mnuFrancsPrg->trigger();
    EXPECT_EQ(frm->LblFR[2]->text(), "");
    ASSERT_TRUE(tv::readOptionsCfg(state.ProgramFolder, lu));
    EXPECT_EQ(lu.FrancsProgramme, 0);
    EXPECT_EQ(state.Options.MemoIndemExo, 1);
}
