// The employee and employer records without a window: names and start date as written, the
// employer's proposals, summary and caption, and the employer record replaced in one transaction.
#include "support/ScriptedServices.h"

#include "platform/DataError.h"
#include "platform/Database.h"
#include "tavelin/main/employees/EmployeeRecords.h"
#include "tavelin/main/employees/EmployerRecord.h"

#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using namespace tv::tavelin;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// The surname goes entirely to capitals, accents included. The first name is capitalised after
// each hyphen, space or apostrophe, both ' and ’. Spaces are kept as typed (doubled ones
// included), and empty text stays empty.
TEST(EmployeeRecords, NamesAsWrittenWhenTheirBoxIsLeft) {
    struct Case {
        const char *typed, *surname, *firstName;
    };
    const Case cases[] = {
        {"martin", "MARTIN", "Martin"},
        {"marie-CLAIRE", "MARIE-CLAIRE", "Marie-Claire"},
        {"Marie-Hélène", "MARIE-HÉLÈNE", "Marie-Hélène"},
        {"jean pierre", "JEAN PIERRE", "Jean Pierre"},
        {"JEAN  PIERRE", "JEAN  PIERRE", "Jean  Pierre"},
        {"o'brien", "O'BRIEN", "O'Brien"},
        {"n’goné", "N’GONÉ", "N’Goné"},
        {"anne-marie-josé", "ANNE-MARIE-JOSÉ", "Anne-Marie-José"},
        {"-marie-", "-MARIE-", "-Marie-"},
        {"élodie", "ÉLODIE", "Élodie"},
        {"x", "X", "X"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(employees::surnameLeft(u(c.typed)), u(c.surname)) << c.typed;
        EXPECT_EQ(employees::firstNameLeft(u(c.typed)), u(c.firstName)) << c.typed;
    }
    // The prompt of the surname box is left as it is.
    EXPECT_EQ(employees::surnameLeft(employees::promptNom()), u("Clickez sur Nouveau ......"));
}

TEST(EmployeeRecords, StartDateRule) {
    using employees::StartDate;
    // Every text that is not ten characters long is WrongLength, e.g. "1/3/2004" (8) or
    // "01/03/20040" (11). Ten characters that do not make a calendar day are NotADate: 29/02/2005
    // fails because 2005 is not a leap year, while 29/02/2004 is Valid.
    const std::pair<const char *, StartDate> cases[] = {
        {"01/03/2004", StartDate::Valid},       {"1/3/2004", StartDate::WrongLength},
        {"", StartDate::WrongLength},           {"01/03/20040", StartDate::WrongLength},
        {"31/02/2004", StartDate::NotADate},    {"jj/mm/aaaa", StartDate::NotADate},
        {"29/02/2004", StartDate::Valid},       {"29/02/2005", StartDate::NotADate},
    };
    for (const auto &[typed, expected] : cases)
        EXPECT_EQ(employees::checkStartDate(u(typed)), expected) << typed;
}

TEST(EmployerRecord, ProposalsSplitAtTheFirstSeparatorOnly) {
    using employer::Proposal;
    // With no stored name the proposal is "Mr et Mme " and an empty address. Otherwise the text is
    // cut at the first "  -  " only, so a second separator stays inside the address.
    EXPECT_EQ(employer::proposal({}), (Proposal{u("Mr et Mme "), u("")}));
    EXPECT_EQ(employer::proposal(u("Famille Martin  -  3 rue des Lilas")),
              (Proposal{u("Famille Martin"), u("3 rue des Lilas")}));
    EXPECT_EQ(employer::proposal(u("Famille Martin  -  Bât. A  -  3 rue des Lilas")),
              (Proposal{u("Famille Martin"), u("Bât. A  -  3 rue des Lilas")}));
    EXPECT_EQ(employer::proposal(u("Famille Martin")), (Proposal{u("Famille Martin"), u("")}));
}

TEST(EmployerRecord, SummaryAndCaption) {
    // With no numbers, both the summary and the caption are the whole name. Each number that is
    // set adds a blank-line-separated line to the summary. In the caption the numbers follow only
    // the part before the separator, inside "(  ...  )".
    employer::Employer e{u("Famille Martin  -  3 rue des Lilas"), {}, {}, {}};
    EXPECT_EQ(employer::summary(e), e.NomEmployeur);
    EXPECT_EQ(employer::caption(e), u("Famille Martin  -  3 rue des Lilas"));
    e.Siret = u("123");
    e.CodeApe = u("970Z");
    EXPECT_EQ(employer::summary(e),
              u("Famille Martin  -  3 rue des Lilas\n\nNuméro SIRET : 123\n\nCode APE : 970Z"));
    EXPECT_EQ(employer::caption(e), u("Famille Martin  (  SIRET : 123  Code APE : 970Z  )"));
    e = {u("A  -  B"), {}, u("U1"), {}};
    EXPECT_EQ(employer::summary(e), u("A  -  B\n\nNuméro URSSAF : U1"));
    EXPECT_EQ(employer::caption(e), u("A  (  URSSAF : U1  )"));
}

// Each test gets a new empty base in its own temporary folder.
class EmployerReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Tavelin.mdb"));
        tv::platform::createEmptyBase(path);
    }
    // One string per Employeur row, in insertion order, with its four columns joined by "|".
    QStringList records() const {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT * FROM \"Employeur\" ORDER BY rowid");
        QStringList rows;
        while (q.executeStep())
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(QString::fromStdString(q.getColumn(0).getString()),
                             QString::fromStdString(q.getColumn(1).getString()),
                             QString::fromStdString(q.getColumn(2).getString()),
                             QString::fromStdString(q.getColumn(3).getString()));
        return rows;
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(EmployerReplaceTest, ReplacesEveryRecordByOne) {
    employer::replaceEmployer(path, {u("O'BRIEN \"Sean\"  -  Dublin"), u("1"), u(""), u("")});
    EXPECT_EQ(records(), QStringList{u("O'BRIEN \"Sean\"  -  Dublin|1||")});
    {   // A base holding two records from elsewhere: both go.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        // A second record added directly, so the next replace has to remove two rows, not one.
        db.exec("INSERT INTO \"Employeur\" VALUES ('X  -  Y', '', '', '')");
    }
    employer::replaceEmployer(path, {u("Famille Martin  -  Paris"), u(""), u("U"), u("A")});
    EXPECT_EQ(records(), QStringList{u("Famille Martin  -  Paris||U|A")});
}

TEST_F(EmployerReplaceTest, FailureBetweenTheTwoStepsKeepsTheOldRecord) {
    employer::replaceEmployer(path, {u("Ancien  -  Lyon"), u("9"), u(""), u("")});
    {   // The addition fails after the deletion has run.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        // The trigger aborts every insert, so the replace's deletion runs and its addition fails.
        // The old record survives only if both steps are undone together.
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"Employeur\" BEGIN SELECT RAISE(ABORT, 'disque plein'); END");
    }
    // The failure reaches the caller as a DataError, and the check that follows shows the earlier
    // record is still stored.
    EXPECT_THROW(employer::replaceEmployer(path, {u("Nouveau  -  Nice"), u(""), u(""), u("")}),
                 tv::platform::DataError);
    EXPECT_EQ(records(), QStringList{u("Ancien  -  Lyon|9||")});
}

} // namespace
