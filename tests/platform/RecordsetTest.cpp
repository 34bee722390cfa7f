/*
 * Tests the recordset that DataControl opens over the Bulletin and Salarié tables of the base
 * BaseFixture provides, and also tests convertForField on its own. SetUp adds three payslips, A, B
 * and C, where C has a null Heure and Conges, and opens the selection of all payslips. The tests
 * then move through the rows, read fields by their ordinal constants, and edit, add, cancel and
 * delete records. They check the stored result with scalar queries, and they compare bytes()
 * before and after to prove that a failed or dropped change wrote nothing to the file.
 */
#include "BaseFixture.h"

#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Selections.h"

#include <QLineEdit>

using namespace tv;
using namespace tv::platform;

namespace {

class RecordsetTest : public BaseFixture {
protected:
    void SetUp() override {
        BaseFixture::SetUp();
        // The tests rely on these three rows getting Index 1, 2 and 3 in this order, and on C
        // reading back as Null, not as 0 or false.
        sql("INSERT INTO Bulletin (Nom, Annee, Heure, Conges) VALUES ('A', '2024', 151.67, 1), "
            "('B', '2024', 10, 0), ('C', '2024', NULL, NULL)");
        open(selections::allPayslips());
    }
    // The base path and the record source must both be set before refresh() opens the recordset.
    // Tests call this again to switch to another selection.
    void open(const RecordSource &source) {
        data.setDatabaseName(path);
        data.setRecordSource(source);
        data.refresh();
    }
    Recordset &rs() { return data.recordset(); }
    // This reads the current record, so it throws DataError when there is no current record, as at
    // end of file.
    QString nom() { return rs().value(bulletin::Nom).toText(); }

    DataControl data;
};

} // namespace

TEST(FieldValue, ConvertsAsTheEngineDid) {
    struct Case {
        FieldValue value;
        FieldType type;
        // A case with fails set expects convertForField to throw DataError for that value and
        // field type, so its expected value is left Null.
        FieldValue expected; // Null with `fails` set: the conversion must fail
        bool fails = false;
    };
    // Comma and point both work as the decimal mark, and spaces around the number are trimmed. A
    // space inside the digits ("1 234") is rejected. Boolean true becomes -1. A Decimal turns into
    // text with a comma ("8,7"). An empty string becomes Null for Number and Boolean but stays ""
    // for Text. AutoNumber rejects a fraction and a 20-digit value.
    const Case cases[] = {
        {FieldValue("12,5"), FieldType::Number, FieldValue(Decimal::of("12.5"))},
        {FieldValue("12.5"), FieldType::Number, FieldValue(Decimal::of("12.5"))},
        {FieldValue(" -0,75 "), FieldType::Number, FieldValue(Decimal::of("-0.75"))},
        {FieldValue(""), FieldType::Number, FieldValue()},
        {FieldValue("abc"), FieldType::Number, {}, true},
        {FieldValue("1 234"), FieldType::Number, {}, true},
        {FieldValue::boolean(true), FieldType::Number, FieldValue(Decimal(-1))},
        {FieldValue(Decimal::of("8.7")), FieldType::Text, FieldValue("8,7")},
        {FieldValue(""), FieldType::Text, FieldValue("")},
        {FieldValue("Vrai"), FieldType::Boolean, FieldValue::boolean(true)},
        {FieldValue("0"), FieldType::Boolean, FieldValue::boolean(false)},
        {FieldValue(""), FieldType::Boolean, FieldValue()},
        {FieldValue("peut-être"), FieldType::Boolean, {}, true},
        {FieldValue("2,5"), FieldType::AutoNumber, {}, true},
        {FieldValue("99999999999999999999"), FieldType::AutoNumber, {}, true},
        {FieldValue(), FieldType::Number, FieldValue()},
    };
    for (const Case &c : cases) {
        if (c.fails) {
            EXPECT_THROW(convertForField(c.value, c.type, "Heure"), DataError) << c.value.toText().toStdString();
        } else {
            EXPECT_EQ(convertForField(c.value, c.type, "Heure"), c.expected) << c.value.toText().toStdString();
        }
    }
    // The message names the field passed as the third argument, here « Heure ».
    try {
        convertForField(FieldValue("abc"), FieldType::Number, "Heure");
    } catch (const DataError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Type de données incompatible dans le champ « Heure »."));
    }
}

TEST_F(RecordsetTest, ReadsFieldsByOrdinalWithTheRowidHidden) {
    // Eighty readable fields, so ordinal 80 is one past the last and throws at the check below.
    EXPECT_EQ(rs().fieldCount(), 80);
    EXPECT_EQ(rs().fieldName(bulletin::Index), "Index");
    // The stored 151.67 reads back as a Decimal, and the stored 1 in Conges reads back as boolean
    // true.
    EXPECT_EQ(rs().value(bulletin::Heure), FieldValue(Decimal::of("151.67")));
    EXPECT_EQ(rs().value(bulletin::Conges), FieldValue::boolean(true));
    EXPECT_EQ(rs().value(bulletin::Index), FieldValue::integer(1));
    EXPECT_TRUE(rs().value(bulletin::Prenom).isNull());
    EXPECT_THROW(rs().value(80), DataError);
    // On C, the NULLs stay Null and are not read as 0 or false.
    rs().moveLast();
    EXPECT_TRUE(rs().value(bulletin::Heure).isNull());
    EXPECT_TRUE(rs().value(bulletin::Conges).isNull());
}

TEST_F(RecordsetTest, MovesAndEndTests) {
    // Positions are zero-based, and a non-empty set opens on its first record.
    EXPECT_EQ(rs().recordCount(), 3);
    EXPECT_FALSE(rs().bof());
    EXPECT_EQ(rs().absolutePosition(), 0);
    QStringList seen;
    for (; !rs().eof(); rs().moveNext()) seen << nom();
    EXPECT_EQ(seen, (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(rs().hasCurrent());
    EXPECT_THROW(rs().value(0), DataError);
    rs().moveNext(); // at the end: nothing happens
    EXPECT_TRUE(rs().eof());
    // From past the end, movePrevious lands on the last record, C.
    rs().movePrevious();
    EXPECT_EQ(nom(), "C");
    rs().moveFirst();
    // Moving before the first record sets bof without setting eof.
    rs().movePrevious();
    EXPECT_TRUE(rs().bof());
    EXPECT_FALSE(rs().eof());
    rs().setAbsolutePosition(1);
    EXPECT_EQ(nom(), "B");

    // The year 1999 has no payslips. Both ends are then true at once, and moveFirst and moveLast
    // neither throw nor change that.
    open(selections::payslipsOfYear("1999"));
    EXPECT_EQ(rs().recordCount(), 0);
    EXPECT_TRUE(rs().bof() && rs().eof());
    rs().moveFirst();
    rs().moveLast();
    EXPECT_TRUE(rs().bof() && rs().eof());
}

TEST_F(RecordsetTest, NumberTextIsConvertedOnUpdateAndBadTextChangesNothing) {
    QLineEdit txtHeure;
    // The line edit is bound to Heure and refreshed so it shows the current record. On update, its
    // text becomes the field's value and passes through the same conversion as convertForField.
    data.bind(&txtHeure, "Heure");
    data.refresh();
    rs().edit();
    txtHeure.setText("12,5");
    rs().update();
    // The typeof check shows that "12,5" was stored as a real number, not as text.
    EXPECT_EQ(scalar("SELECT Heure FROM Bulletin WHERE \"Index\" = 1"), "12.5");
    EXPECT_EQ(scalar("SELECT typeof(Heure) FROM Bulletin WHERE \"Index\" = 1"), "real");

    // This snapshot proves that the failed update below writes nothing, not even the pending Nom
    // change.
    const QByteArray before = bytes();
    rs().edit();
    rs().setValue(bulletin::Nom, FieldValue("Z"));
    txtHeure.setText("abc");
    try {
        rs().update();
        FAIL() << "a text was stored in a number field";
    } catch (const DataError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Type de données incompatible dans le champ « Heure »."));
    }
    EXPECT_EQ(bytes(), before);
    // After the failure the record stays in Editing, so the user can correct the value and save
    // again.
    EXPECT_EQ(rs().editMode(), Recordset::EditMode::Editing);
    // setValue converts at once, so bad text is refused there too.
    EXPECT_THROW(rs().setValue(bulletin::Heure, FieldValue("abc")), DataError);
    // The user corrects and saves again.
    txtHeure.setText("7.25");
    rs().update();
    // The pending Nom "Z" survives the failed update and is saved together with the corrected
    // Heure.
    EXPECT_EQ(scalar("SELECT Nom || ' ' || Heure FROM Bulletin WHERE \"Index\" = 1"), "Z 7.25");
    EXPECT_EQ(rs().value(bulletin::Heure), FieldValue(Decimal::of("7.25")));
}

TEST_F(RecordsetTest, AddedRecordBecomesCurrentWithItsIndex) {
    rs().moveFirst();
    rs().addNew();
    // Index stays Null until the base assigns it when the record is stored.
    EXPECT_TRUE(rs().value(bulletin::Index).isNull());
    rs().setValue(bulletin::Nom, FieldValue("D"));
    rs().setValue(bulletin::Conges, FieldValue::boolean(false));
    rs().setValue(bulletin::PrixHeure, FieldValue("10,05"));
    rs().update();
    EXPECT_EQ(rs().recordCount(), 4);
    // The stored record is appended at position 3 and becomes current, with Index 4 taken from the
    // base.
    EXPECT_EQ(rs().absolutePosition(), 3);
    EXPECT_EQ(nom(), "D");
    EXPECT_EQ(rs().value(bulletin::Index), FieldValue::integer(4));
    EXPECT_EQ(scalar("SELECT Conges || ' ' || PrixHeure FROM Bulletin WHERE \"Index\" = 4"), "0 10.05");
    // Index is the data base's: never written by the program.
    rs().edit();
    EXPECT_THROW(rs().setValue(bulletin::Index, FieldValue::integer(99)), DataError);
    rs().cancelUpdate();
    // cancelUpdate ends the edit mode, so any later setValue throws until the next edit() or
    // addNew().
    EXPECT_THROW(rs().setValue(bulletin::Nom, FieldValue("E")), DataError); // not editing
    // A cancelled add stores nothing and goes back to the record that was current.
    rs().moveFirst();
    rs().addNew();
    rs().setValue(bulletin::Nom, FieldValue("E"));
    rs().cancelUpdate();
    // The cancelled add returns to A, the record that was current before addNew().
    EXPECT_EQ(nom(), "A");
    EXPECT_EQ(scalar("SELECT count(*) FROM Bulletin"), "4");
}

TEST_F(RecordsetTest, DeleteMakesTheNextRecordCurrentOrThePreviousAtTheEnd) {
    // Deleting B (position 1) moves to C, the next record. Deleting C, now the last, moves back to
    // A. Deleting A leaves the set empty, and a further delete throws.
    rs().setAbsolutePosition(1);
    rs().deleteCurrent();
    EXPECT_EQ(nom(), "C");
    rs().deleteCurrent();
    EXPECT_EQ(nom(), "A");
    rs().deleteCurrent();
    EXPECT_FALSE(rs().hasCurrent());
    EXPECT_TRUE(rs().bof() && rs().eof());
    EXPECT_THROW(rs().deleteCurrent(), DataError);
    EXPECT_EQ(scalar("SELECT count(*) FROM Bulletin"), "0");
}

TEST_F(RecordsetTest, AMoveDropsPendingChanges) {
    const QByteArray before = bytes();
    rs().edit();
    rs().setValue(bulletin::Nom, FieldValue("Z"));
    // Moving away while editing drops the change. The record reads A again, the edit mode is None
    // and the file is unchanged.
    rs().moveNext();
    rs().movePrevious();
    EXPECT_EQ(nom(), "A");
    EXPECT_EQ(rs().editMode(), Recordset::EditMode::None);
    EXPECT_EQ(bytes(), before);
}

TEST_F(RecordsetTest, TwoEmployeesOfTheSameNameLookupYieldsTheFirst) {
    // Two rows share the name MARTIN Paul, and the Adresse value tells them apart.
    sql("INSERT INTO \"Salarié\" (Nom, Prenom, Adresse) VALUES ('MARTIN', 'Paul', 'premier'), "
        "('DURAND', 'Paul', 'autre'), ('MARTIN', 'Paul', 'second')");
    open(selections::employeeByName("MARTIN", "Paul"));
    EXPECT_EQ(rs().recordCount(), 2);
    // The first match in insertion order is the one that becomes current.
    EXPECT_EQ(rs().value(salarie::Adresse).toText(), "premier");
    // The employees have no key: the second one is changed and deleted through its own record.
    rs().moveNext();
    rs().edit();
    rs().setValue(salarie::Notes, FieldValue("n"));
    rs().update();
    rs().deleteCurrent();
    // The first MARTIN is kept with no Notes, so both the update and the delete hit only the
    // second row.
    EXPECT_EQ(scalar("SELECT group_concat(Adresse || '/' || IFNULL(Notes, '-')) FROM \"Salarié\""), "premier/-,autre/-");
}
