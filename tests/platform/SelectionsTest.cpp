/*
 * Runs each selection of the selections namespace through a DataControl on the fixture's base and
 * compares the payslip indexes, or employee addresses, that it yields in order. The names used
 * hold an apostrophe or a double quote, and one name holds quoted SQL text that must match
 * nothing. The tests then read SQLite's query plans to check three things. Employee searches go
 * through the Bulletin_Salarie_Annee index. addSearchIndexes gives that index back to a base
 * without it, and the same records are still found. A file it cannot change is left as it was: a
 * read-only base, a base of another layout, or a file that is no base.
 */
#include "BaseFixture.h"

#include "platform/DataControl.h"
#include "platform/Selections.h"
#include "support/OrdinaryUser.h"

#include <QFileInfo>

#include <unistd.h>

using namespace tv;
using namespace tv::platform;
namespace sel = tv::platform::selections;

// Names holding an apostrophe or a double quote select their records like any other name.
class SelectionsTest : public BaseFixture {
protected:
    // The cases expect these six payslips to bear the indexes 1 to 6 in insertion order. A doubled
    // apostrophe is SQL's escape for one. The NULL monthly-leave flag of the fourth row must still
    // count as not monthly.
    void SetUp() override {
        BaseFixture::SetUp();
        sql(R"(INSERT INTO Bulletin (Nom, Prenom, Annee, Mois, Conges, CongesMensuels) VALUES
            ('O''BRIEN', 'Sean', '2024', 'JANVIER', 1, 0),
            ('O''BRIEN', 'Sean', '2024', 'JANVIER', 0, 0),
            ('O''BRIEN', 'Sean', '2023', 'MARS', 1, 1),
            ('DU"PONT', 'Marie "Mimi"', '2024', 'JANVIER', 1, NULL),
            ('DU"PONT', 'Marie "Mimi"', '2023', 'FEVRIER', 0, 0),
            ('O''BRIEN', 'Kate', '2024', 'JANVIER', 1, 0))");
        // Two employees share the name O'BRIEN Sean and differ only by address, so a selection by
        // name must return both, in insertion order.
        sql(R"(INSERT INTO "Salarié" (Nom, Prenom, Adresse) VALUES
            ('O''BRIEN', 'Sean', 'premier'), ('DU"PONT', 'Marie "Mimi"', 'elle'), ('O''BRIEN', 'Sean', 'second'))");
        // Set after the inserts, so the control reads a base that already holds the rows.
        data.setDatabaseName(path);
    }
    // Index of every payslip selected (for Salarié: the Adresse of every employee), in order.
    QStringList selected(const RecordSource &source) {
        // Each call replaces the source and refreshes, so one DataControl serves every case; the
        // records are then walked from the first to the end.
        data.setRecordSource(source);
        data.refresh();
        const int field = source.table == tables::Bulletin ? bulletin::Index : salarie::Adresse;
        QStringList found;
        for (data.recordset().moveFirst(); !data.recordset().eof(); data.recordset().moveNext())
            found << data.recordset().value(field).toText();
        return found;
    }

    DataControl data;
};

TEST_F(SelectionsTest, EverySelectionWithApostropheAndDoubleQuote) {
    const QString obrien = "O'BRIEN", dupont = "DU\"PONT", marie = "Marie \"Mimi\"";
    struct Case {
        const char *label;
        RecordSource source;
        QStringList expected;
    };
    const Case cases[] = {
        {"all payslips", sel::allPayslips(), {"1", "2", "3", "4", "5", "6"}},
        {"year for employee '", sel::payslipsOfYearForEmployee("2024", obrien, "Sean"), {"1", "2"}},
        {"year for employee \"", sel::payslipsOfYearForEmployee("2024", dupont, marie), {"4"}},
        {"year", sel::payslipsOfYear("2023"), {"3", "5"}},
        {"employee '", sel::payslipsOfEmployee(obrien, "Sean"), {"1", "2", "3"}},
        {"employee \"", sel::payslipsOfEmployee(dupont, marie), {"4", "5"}},
        {"leave of employee '", sel::leavePayslipsOfEmployee(obrien, "Sean"), {"1"}},
        {"leave of employee \" (Null monthly flag)", sel::leavePayslipsOfEmployee(dupont, marie), {"4"}},
        {"leave of all", sel::leavePayslipsOfAll(), {"1", "4", "6"}},
        {"by index", sel::payslipByIndex(3), {"3"}},
        {"employee's year '", sel::employeePayslipsOfYear(obrien, "Sean", "2023"), {"3"}},
        {"employee's year \"", sel::employeePayslipsOfYear(dupont, marie, "2023"), {"5"}},
        {"shown again ' with leave", sel::shownPayslipAgain(obrien, "Sean", "2024", "JANVIER", true), {"1"}},
        {"shown again ' without leave", sel::shownPayslipAgain(obrien, "Sean", "2024", "JANVIER", false), {"2"}},
        {"shown again \"", sel::shownPayslipAgain(dupont, marie, "2023", "FEVRIER", false), {"5"}},
        {"employee by name '", sel::employeeByName(obrien, "Sean"), {"premier", "second"}},
        {"employee by name \"", sel::employeeByName(dupont, marie), {"elle"}},
        {"all employees", sel::allEmployees(), {"premier", "elle", "second"}},
        {"no such employee", sel::employeeByName("O'BRIEN' OR '1'='1", "Sean"), {}},
    };
    // The label names the failing case, since the loop goes on after a failure.
    for (const Case &c : cases) EXPECT_EQ(selected(c.source), c.expected) << c.label;
}

namespace {

// How the engine would run a selection: the lines of its query plan, joined.
std::string queryPlan(const QString &path, const RecordSource &source) {
    // Opened read-only and apart from DataControl. The parameters are bound as text at positions
    // counted from 1, as SQLite numbers them, and column 3 of each plan row is its detail text.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, ("EXPLAIN QUERY PLAN " + source.selectSql()).toStdString());
    for (int i = 0; i < source.parameters.size(); ++i) q.bind(i + 1, source.parameters[i].toText().toStdString());
    std::string plan;
    while (q.executeStep()) plan += q.getColumn(3).getString() + "\n";
    return plan;
}

} // namespace

// The searches of an employee's payslips go straight to them through the base's index, on a new base
// and on an older base without it once it has been given its indexes; the records found are the same.
TEST_F(SelectionsTest, EmployeeSearchesUseTheIndexOfOldAndNewBases) {
    // Three searches of one employee that the base's index must serve.
    const RecordSource searches[] = {sel::employeePayslipsOfYear("O'BRIEN", "Sean", "2024"),
                                     sel::shownPayslipAgain("O'BRIEN", "Sean", "2024", "JANVIER", true),
                                     sel::payslipsOfEmployee("O'BRIEN", "Sean")};
    for (const RecordSource &s : searches)
        EXPECT_NE(queryPlan(path, s).find("USING INDEX Bulletin_Salarie_Annee"), std::string::npos) << queryPlan(path, s);

    sql(R"(DROP INDEX "Bulletin_Salarie_Annee")");
    // Without the index no plan line names any index, so the later check proves that
    // addSearchIndexes brought it back.
    EXPECT_EQ(queryPlan(path, searches[0]).find("INDEX"), std::string::npos);
    const QStringList before = selected(searches[0]);
    // The control's connection is closed before the base is given its indexes from outside.
    data.closeDatabase();

    addSearchIndexes(path);
    EXPECT_NE(queryPlan(path, searches[0]).find("USING INDEX Bulletin_Salarie_Annee"), std::string::npos);
    EXPECT_EQ(selected(searches[0]), before);
    // The records found with and without the index are the same two payslips.
    EXPECT_EQ(before, QStringList({"1", "2"}));
}

// A base that cannot take the index is left as it is, without a word: read-only, not a data base, of
// another layout.
TEST_F(SelectionsTest, BasesThatCannotTakeTheIndexAreLeftAsTheyAre) {
    tv::test::alsoAsOrdinaryUser();
    sql(R"(DROP INDEX "Bulletin_Salarie_Annee")");
    // (The super-user writes a read-only file all the same: that case is for everybody else.)
    if (tv::test::runsAsOrdinaryUser()) {
        // Run as an ordinary user, the file cannot be written once it is owner-read-only. Write
        // permission is restored after the call, and the file's bytes are compared with those read
        // before.
        const QByteArray before = bytes();
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        addSearchIndexes(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(bytes(), before);
    }

    // A SQLite base whose Bulletin table has another layout. After addSearchIndexes, sqlite_master
    // still lists that one table and no index.
    const QString foreign = dir.filePath("Autre.mdb");
    {
        SQLite::Database db(foreign.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE Bulletin (Autre TEXT)");
    }
    addSearchIndexes(foreign);
    SQLite::Database db(foreign.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sqlite_master").getInt(), 1);

    // A file that is no database at all keeps its text exactly.
    const QString text = dir.filePath("Texte.mdb");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas une base");
    f.close();
    addSearchIndexes(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("pas une base"));
}
