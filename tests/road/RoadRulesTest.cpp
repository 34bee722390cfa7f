// What the payslip road works out without the window: seniority, built-in rates, the template's row,
// the checks of the saves, the monthly leave and the allowance answers.
#include "tavelin/main/road/NewPayslipRules.h"
#include "tavelin/main/road/PayEntryRules.h"
#include "tavelin/main/road/SaveRules.h"

#include <gtest/gtest.h>

using namespace tv::tavelin::road;

TEST(RoadRules, SeniorityFromTheStartDate)
{
    const struct {
        const char *start, *mois, *annee;
        Seniority::Kind kind;
        int years;
    } cases[] = {
        {"29/03/2001", "MARS", "2004", Seniority::Kind::Computed, 3},     // 1095 days
        {"30/03/2001", "MARS", "2004", Seniority::Kind::Computed, 0},     // 1094 days: 2 years, below 3
        {"15/06/1980", "MARS", "2004", Seniority::Kind::Computed, 20},    // 23 years, capped
        {"01/04/2004", "MARS", "2004", Seniority::Kind::Computed, 0},     // starts after the payslip
        {"jj/mm/aaaa", "MARS", "2004", Seniority::Kind::NoStartDate, 0},  // the dialog's placeholder
        {"", "MARS", "2004", Seniority::Kind::NoStartDate, 0},
        {"01/01/2000", "Mars", "2004", Seniority::Kind::NoPayslipDate, 0}, // unknown month name
        {"01/01/2000", "MARS", "abcd", Seniority::Kind::NoPayslipDate, 0},
    };
    for (const auto &c : cases) {
        const Seniority s = seniorityFromStart(c.start, c.mois, c.annee);
        EXPECT_EQ(s.kind, c.kind) << c.start << ' ' << c.mois << ' ' << c.annee;
        if (c.kind == Seniority::Kind::Computed)
            EXPECT_EQ(s.value, tv::Decimal(c.years)) << c.start;
    }
    // Without a start date: the template's figure when it is the employee's own payslip, uncapped.
    EXPECT_EQ(seniorityFromTemplate(true, "23"), tv::Decimal(23));
    EXPECT_EQ(seniorityFromTemplate(false, "23"), tv::Decimal(0));
    EXPECT_EQ(seniorityFromTemplate(true, ""), tv::Decimal(0));
    EXPECT_EQ(seniorityFromTemplate(true, "2a"), std::nullopt);
}

TEST(RoadRules, BuiltInRatesAndTemplateRow)
{
    const BuiltInRates &r = builtInRates();
    EXPECT_EQ(r.employer[0], "12,80");
    EXPECT_EQ(r.employee[0], "0,74");
    EXPECT_EQ(r.employer[10], "1,20");
    EXPECT_EQ(r.employee[9], "2,40");
    EXPECT_EQ(r.employer[13], "0");
    EXPECT_EQ(r.rds, "0,50");
    EXPECT_EQ(r.csg, "2,40");
    EXPECT_EQ(r.csgd, "5,10");

    EXPECT_EQ(templateRow({5, 9, 7, 9, 3}, {9, 3}), 4);
    EXPECT_EQ(templateRow({5, 9, 7, 9, 3}, {9}), 3);
    EXPECT_EQ(templateRow({5, 9, 7}, {}), -1);
    EXPECT_EQ(templateRow({}, {1}), -1);
}

TEST(RoadRules, ChecksOfTheSaves)
{
    const QString leave = QString::fromUtf8("Vous devez indiquer le nombre d'heures (ou de jours) de congés payés !");
    const SaveRefusal wage{QStringLiteral("Vous devez indiquer le tarif horaire !"), "TxtPrix"};
    const SaveRefusal hours{QString::fromUtf8("Vous devez indiquer le nombre d'heures travaillées !"), "TxtHeure"};
    const SaveRefusal rds{QString::fromUtf8("Vous devez indiquer le taux de la R.D.S. !"), "TxtRDS"};
    const SaveRefusal csg{QString::fromUtf8("Vous devez indiquer le taux de la C.S.G. !"), "TxtCSG"};
    const SaveRefusal csgd{QString::fromUtf8("Vous devez indiquer le taux de la C.S.G. déductible !"), "TxtCSGD"};
    const SaveRefusal rates{QString::fromUtf8("Les modifications de taux seront enregistrées avec le bulletin !"), ""};
    // Each case: the entries, then what the save of a new payslip and the save of a modification say.
    const struct {
        const char *name;
        PayslipEntries entries;
        std::optional<SaveRefusal> nouveau, modification;
    } cases[] = {
        {"all given", {false, "151,67", false, "", "10", "0,50", "2,40", "5,10"}, {}, {}},
        {"hours empty, sheet open", {true, "", false, "", "10", "0,50", "2,40", "5,10"}, rates, hours},
        {"hours empty, sheet closed", {false, "", false, "", "10", "0,50", "2,40", "5,10"}, hours, hours},
        {"hours blank, sheet open", {true, " ", false, "", "10", "0,50", "2,40", "5,10"}, hours, hours},
        {"leave blank", {true, "151,67", true, "  ", "10", "0,50", "2,40", "5,10"}, SaveRefusal{leave, "TxtHCP"}, {}},
        {"leave empty", {false, "1", true, "", "0", "", "", ""}, SaveRefusal{leave, "TxtHCP"},
         SaveRefusal{leave, "TxtHCP"}},
        {"wage 0", {false, "1", true, "8", "0", "0,50", "2,40", "5,10"}, wage, wage},
        {"wage blank", {false, "1", false, "", "  ", "0,50", "2,40", "5,10"}, wage, wage},
        {"wage empty before hours", {false, "", false, "", "", "", "", ""}, wage, wage},
        {"wage 0,00", {false, "1", false, "", "0,00", "0,50", "2,40", "5,10"}, {}, {}},
        {"nought hours and rates", {false, "0", false, "", "10", "0", "0", "0"}, {}, {}},
        {"RDS empty", {false, "1", false, "", "10", "", "2,40", "5,10"}, rds, rds},
        {"CSG blank", {false, "1", false, "", "10", "0,50", " ", "5,10"}, csg, csg},
        {"deductible CSG empty", {false, "1", false, "", "10", "0,50", "2,40", ""}, csgd, csgd},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(checkNewPayslip(c.entries), c.nouveau) << c.name;
        EXPECT_EQ(checkModifiedPayslip(c.entries), c.modification) << c.name;
    }

    const auto refused = checkNumbers({{"TxtHeure", "Nombre d'heures", "151,67"},
                                       {"TxtHeureS", "Heures", ""},
                                       {"TxtAnciennete", QString::fromUtf8("Ancienneté"), "2a"},
                                       {"TxtPrix", "Tarif", "x"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, QString::fromUtf8("Vous avez entré une valeur non numérique !\n\nAncienneté : « 2a »"));
    EXPECT_EQ(refused->focus, "TxtAnciennete");
    EXPECT_EQ(checkNumbers({{"TxtPrix", "Tarif", "10.5"}, {"LblInd", "Ind", "-3,00"}}), std::nullopt);

    EXPECT_TRUE(isLineNotInUse(12, "Votre choix"));
    EXPECT_FALSE(isLineNotInUse(12, "votre choix"));
    EXPECT_TRUE(isLineNotInUse(14, QString::fromUtf8("Prélèvement fixe (à nommer)")));
    EXPECT_FALSE(isLineNotInUse(14, "Votre choix"));
}

TEST(RoadRules, MonthlyLeaveAndAllowances)
{
    EXPECT_EQ(monthlyLeaveAmounts(true, "1000,00", "30,00", "0,00", "20,00"), (MonthlyLeaveAmounts{"105,00", "1155,00"}));
    EXPECT_EQ(monthlyLeaveAmounts(false, "1000,00", "30,00", "0,00", "20,00"), (MonthlyLeaveAmounts{"0,00", "1050,00"}));
    // An empty or unreadable label counts as 0.
    EXPECT_EQ(monthlyLeaveAmounts(true, "1000,00", "", "abc", ""), (MonthlyLeaveAmounts{"100,00", "1100,00"}));
    EXPECT_EQ(monthlyLeaveAmounts(true, "333,33", "", "", ""), (MonthlyLeaveAmounts{"33,33", "366,66"}));

    const struct {
        const char *answer;
        std::optional<ExemptAllowance> result;
    } cases[] = {
        {"12.5", ExemptAllowance{"12,50", true}},
        {"0", ExemptAllowance{"0,00", false}},
        {"", ExemptAllowance{"0,00", false}},      // Cancel
        {"0,00", ExemptAllowance{"0,00", true}},   // only "0" skips the question
        {"abc", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(exemptAllowance(c.answer), c.result) << c.answer;

    EXPECT_EQ(deleteQuestion("FEVRIER", "2005"), "Supprimer le bulletin de FEVRIER 2005 ?");
}

// A month the employee already has is told in the month dialog, with the month and the employee, and
// the way to another month or out; only the paid-leave payslip of a month can follow its ordinary one.
TEST(RoadRules, AMonthTakenIsToldWhereAnotherCanBeChosen)
{
    const QString otherMonth = QString::fromUtf8("choisissez un autre mois, ou fermez cette fenêtre (Échap) pour "
                                                 "ne pas faire de nouveau bulletin.");
    const struct {
        bool ordinary, leave;
        bool told, asks;
    } cases[] = {
        {false, false, false, false},
        {false, true, false, false}, // the new payslip begins as the ordinary one still missing
        {true, false, true, true},
        {true, true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ordinary << c.leave);
        const auto taken = monthTaken("DUPONT", "Marie", "FEVRIER", "2026", c.ordinary, c.leave);
        ASSERT_EQ(taken.has_value(), c.told);
        if (!taken)
            continue;
        EXPECT_EQ(taken->asksLeavePayslip, c.asks);
        const QString head = QString::fromUtf8("Un bulletin de FEVRIER 2026 existe déjà pour DUPONT Marie.");
        EXPECT_TRUE(taken->text.startsWith(head)) << taken->text.toStdString();
        EXPECT_TRUE(taken->text.contains(otherMonth)) << taken->text.toStdString();
        const QString question = QString::fromUtf8("Faire le bulletin de congés payés de FEVRIER 2026 ?");
        EXPECT_EQ(taken->text.contains(question), c.asks);
    }

    // At the save, the month taken meanwhile: whether to give the new payslip up, for the one stored.
    const QString atSave = duplicateGiveUpQuestion("DUPONT", "Marie", "FEVRIER", "2026", true);
    EXPECT_TRUE(atSave.startsWith(QString::fromUtf8("Un bulletin de congés payés de FEVRIER 2026 existe déjà pour "
                                                    "DUPONT Marie.")));
    EXPECT_TRUE(atSave.contains(QString::fromUtf8("Abandonner ce nouveau bulletin ?\n(Oui : rien n'est ajouté, et "
                                                  "le bulletin de FEVRIER 2026 déjà enregistré est affiché ;\nNon : "
                                                  "la saisie reste à l'écran.)")));
    EXPECT_TRUE(folderGoneGiveUpQuestion(true).startsWith(
        QString::fromUtf8("Voulez-vous abandonner ce nouveau bulletin et quitter Tavelin ?")));
    EXPECT_TRUE(folderGoneGiveUpQuestion(false).startsWith(
        QString::fromUtf8("Voulez-vous abandonner la modification et quitter Tavelin ?")));
}

// The words of the first option of the employee choice: the current employee while a payslip is
// listed, the option's own words otherwise, as on an empty base.
TEST(RoadRules, TheSameEmployeeOptionNamesTheEmployeeOfAListedPayslip)
{
    const struct {
        const char *nom, *prenom;
        bool listed;
        const char *words;
    } cases[] = {
        {"DUPONT", "Marie", true, "DUPONT Marie"},
        {"O'BRIEN", "", true, "O'BRIEN "},
        {"DUPONT", "Marie", false, "le même salarié"}, // the list emptied: the payslip shown before is gone
        {"", "", true, "le même salarié"},
        {"", "", false, "le même salarié"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sameEmployeeWords(QString::fromUtf8(c.nom), QString::fromUtf8(c.prenom), c.listed),
                  QString::fromUtf8(c.words))
            << c.nom << ' ' << c.listed;
}
