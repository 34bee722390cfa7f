#include "PayslipFixtures.h"

#include <gtest/gtest.h>

using namespace tv::compute;
using namespace tv::compute::testing;
using tv::Decimal;

namespace {

// The boxes of a payslip being edited; the surcharge (10 %) and the SMIC (7,61) are those held.
PayslipInput edited(const char *mois, const char *annee, const char *heures, const char *prix,
                    const char *heuresS = "") {
    PayslipInput in;
    in.MoisBulletin = QString::fromUtf8(mois);
    in.AnneeBulletin = QString::fromUtf8(annee);
    in.TxtHeure = QString::fromUtf8(heures);
    in.TxtPrix = QString::fromUtf8(prix);
    in.TxtHeureS = QString::fromUtf8(heuresS);
    return in;
}

ComputeState held() {
    ComputeState st;
    st.TauxMajorationHS = dec("0,1");
    st.SmicHoraire = dec("7,61");
    return st;
}

} // namespace

TEST(CalculRemise, ConstantsOfEachPeriod) {
    // 100 h at 8,00: G = 800,00, H = 100.
    struct Case { const char *mois, *annee, *remise; } cases[] = {
        {"JUIN", "2003", "96,00"},     // 800 x 0,182 x 100 / 151,67 = 95,9979
        {"JUILLET", "2003", "142,06"}, // (1,5 x 7,61 x 100 - 800) x 0,208 / 0,5 = 142,064
        {"JUIN", "2004", "142,06"},
        {"JUILLET", "2004", "162,86"}, // (1,6 x 7,61 x 100 - 800) x 0,234 / 0,6 = 162,864
        {"JUIN", "2005", "162,86"},
        {"JUILLET", "2005", "180,96"}, // 417,6 x 0,26 / 0,6
        {"JUIN", "2007", "180,96"},
        {"JUILLET", "2007", "195,58"}, // 417,6 x 0,281 / 0,6 = 195,576
        {"JANVIER", "2010", "195,58"},
    };
    for (const Case &c : cases) {
        const RemiseResult r = Calcul_Remise(edited(c.mois, c.annee, "100", "8"), held());
        ASSERT_TRUE(r.ok()) << c.mois << " " << c.annee << ": " << r.error.toStdString();
        EXPECT_EQ(shown(r.LblRemise), QString::fromUtf8(c.remise)) << c.mois << " " << c.annee;
        EXPECT_TRUE(r.message.isEmpty());
        EXPECT_FALSE(r.mnuRBS.has_value());
    }
}

TEST(CalculRemise, AnExactHalfCentIsRoundedUp) {
    // G = 800,00 + 0,10 of allowances: (1217,60 - 800,10) x 0,234 / 0,6 = 162,825 exactly.
    PayslipInput in = edited("JUILLET", "2004", "100", "8");
    in.LblIndDiv = QStringLiteral("0,1");
    const RemiseResult r = Calcul_Remise(in, held());
    EXPECT_EQ(r.Remise, dec("162,825"));
    EXPECT_EQ(shown(r.LblRemise), "162,83");
    EXPECT_EQ(shown(r.LblIndDiv), "0,10");
    EXPECT_EQ(shown(r.LblSalBrut), "800,10");
}

TEST(CalculRemise, ThresholdsAndHoursBeforeJuly2003) {
    struct Case { const char *heures, *heuresS, *prix, *indemDiv; bool cpm; const char *remise; } cases[] = {
        {"169", "", "6,83", "", false, "210,19"},     // G exactly 1154,27: (1500,55 - 1154,27) x 0,607
        {"169", "", "6,82", "", false, "209,77"},     // G 1152,58 below it: x 0,182
        {"100", "", "15,0055", "", false, "0,00"},    // G exactly 1500,55: nothing
        {"159", "10", "7", "", false, "188,50"},      // 169 h with the overtime: not prorated
        {"150", "10", "7", "", false, "202,86"},      // 1127 x 0,182 x 150 / 151,67
        {"160", "", "7", "", false, "203,84"},        // between 151,67 and 169 h: a full month
        {"169", "", "6", "200", false, "295,34"},     // allowances count in G, not in W
        {"169", "", "6", "200", true, "221,65"},      // ... but in W through the paid leave
        {"0", "", "7", "100", false, "0,00"},         // hours "0" with allowances: computed, 0 hours
    };
    for (const Case &c : cases) {
        PayslipInput in = edited("MARS", "2003", c.heures, c.prix, c.heuresS);
        in.LblIndDiv = QString::fromUtf8(c.indemDiv);
        in.ChkCPM = c.cpm;
        const RemiseResult r = Calcul_Remise(in, held());
        ASSERT_TRUE(r.ok()) << c.heures << " x " << c.prix << ": " << r.error.toStdString();
        EXPECT_EQ(shown(r.LblRemise), QString::fromUtf8(c.remise)) << c.heures << " x " << c.prix;
        EXPECT_TRUE(r.message.isEmpty());
    }
}

TEST(CalculRemise, PayslipInFrancsComparesWithThresholdsInFrancs) {
    // 169 h at 45 F = 7605 F lies between 1154,27 x 6,55957 = 7571,51 F and 1500,55 x 6,55957
    // = 9842,9627635 F: (9842,9627635 - 7605) x 0,607 = 1358,4434.
    const RemiseResult r = Calcul_Remise(edited("JUIN", "2001", "169", "45"), held());
    EXPECT_EQ(shown(r.LblRemise), "1358,44");

    // Prorated: 38,74 h at 40,67 F, 127,74 overtime hours at 44,74 F and 300 F of allowances give
    // G = 7590,65 F and W = 7290,65 F; (9842,9627635 - 7290,65) x 0,607 x 38,74 / 151,67
    // = 395,7149999999995... F, a hair below the half centime.
    PayslipInput in = edited("JUIN", "2001", "38,74", "40,67", "127,74");
    in.LblIndDiv = QStringLiteral("300");
    const RemiseResult prorated = Calcul_Remise(in, held());
    EXPECT_EQ(shown(prorated.LblSalBrut), "7590,65");
    EXPECT_EQ(shown(prorated.LblRemise), "395,71");
}

TEST(CalculRemise, NilGross) {
    struct Case { const char *mois, *annee, *heures, *prix; bool message; } cases[] = {
        {"JUIN", "2005", "0", "10", true},
        {"JUIN", "2003", "0", "10", true},
        {"JUIN", "2005", "0,0", "10", true},   // from July 2003 any nil gross stops the same way
        {"JUIN", "2003", "0,0", "10", false},  // before, the formula gives 0
        {"JUIN", "2005", "151,67", "0", true},
    };
    for (const Case &c : cases) {
        const RemiseResult r = Calcul_Remise(edited(c.mois, c.annee, c.heures, c.prix), held());
        ASSERT_TRUE(r.ok()) << c.heures << " " << c.annee;
        EXPECT_EQ(shown(r.LblRemise), "0,00");
        EXPECT_EQ(shown(r.LblSalBrut), "0,00");
        EXPECT_EQ(shown(r.LblMontantConges), "0,00");
        if (c.message) {
            EXPECT_EQ(r.message, messageBrutNul()) << c.heures << " " << c.annee;
            EXPECT_EQ(r.mnuRBS, std::optional<bool>(false));
        } else {
            EXPECT_TRUE(r.message.isEmpty()) << c.heures << " " << c.annee;
            EXPECT_FALSE(r.mnuRBS.has_value());
        }
    }
    EXPECT_EQ(messageBrutNul(), QStringLiteral("Calcul de la remise sur la cotisation patronale pour les bas "
                                               "salaires impossible, le salaire brut est nul !"));

    // Overtime alone, from July 2003: H is the 10 overtime hours. (121,76 - 88,00) x 0,39 = 13,1664.
    const RemiseResult r = Calcul_Remise(edited("JUILLET", "2004", "0", "8", "10"), held());
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(shown(r.LblRemise), "13,17");
    // At or above k x SMIC x H there is nothing.
    EXPECT_EQ(shown(Calcul_Remise(edited("JUILLET", "2004", "100", "12,18"), held()).LblRemise), "0,00");
}

TEST(CalculRemise, FailuresKeepThePayLabelsAlreadyWritten) {
    RemiseResult r = Calcul_Remise(edited("JUIN", "2005", "", "10"), held());
    EXPECT_EQ(r.errorControl, "TxtHeure");
    EXPECT_FALSE(r.LblMontant.has_value());
    EXPECT_FALSE(r.LblRemise.has_value());

    r = Calcul_Remise(edited("JUNE", "2005", "100", "10", "2"), held());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, QStringLiteral("Calcul de la remise sur la cotisation patronale pour les bas salaires "
                                      "impossible, date du bulletin non valide : JUNE 2005."));
    EXPECT_EQ(shown(r.LblMontant), "1000,00");
    EXPECT_EQ(shown(r.TxtPrixS), "11,00");
    EXPECT_EQ(shown(r.LblMontantHS), "22,00");
    EXPECT_EQ(shown(r.LblSalBrut), "1022,00");
    EXPECT_EQ(writtenControls(r).size(), 7);
    EXPECT_FALSE(r.LblRemise.has_value());
    EXPECT_FALSE(r.mnuRBS.has_value());
}
