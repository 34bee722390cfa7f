/*
 * Checks that a DataControl bound to payslip fields shows the current record in its widgets and
 * writes to the base only on an update. The fixture inserts two payslips, A and B. It binds a
 * label, two line edits (one with a two-decimal pattern), a check box and a plain text box, then
 * refreshes so that A is shown. Each test moves, edits or adds through data.recordset(), then
 * compares shown() with what scalar() and bytes() read from the base.
 */
#include "BaseFixture.h"

#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Selections.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

using namespace tv;
using namespace tv::platform;

namespace {

// A few controls of the main window bound to the payslip fields.
class DataControlTest : public BaseFixture {
protected:
    void SetUp() override {
        BaseFixture::SetUp();
        sql("INSERT INTO Bulletin (Nom, Heure, PrixHeure, Conges, Commentaire) VALUES "
            "('A', 151.67, 12.5, 1, 'ligne 1$#ligne 2'), ('B', 10, NULL, 0, NULL)");
        data.setDatabaseName(path);
        data.setRecordSource(tables::Bulletin);
        data.bind(&lblNom, "Nom");
        data.bind(&txtHeure, "Heure");
        // With the "0.00" pattern, A's 12.5 shows as "12,50" and B's NULL shows as an empty box.
        data.bind(&txtPrix, "PrixHeure", FieldFormat::fromPattern("0.00"));
        data.bind(&chkCP, "Conges");
        data.bind(&txtComment, "Commentaire");
        data.refresh();
    }
    // The check box becomes "x" or "-", so a whole record compares as one list.
    QStringList shown() {
        return {lblNom.text(), txtHeure.text(), txtPrix.text(), chkCP.isChecked() ? "x" : "-", txtComment.toPlainText()};
    }

    DataControl data;
    QLabel lblNom;
    QLineEdit txtHeure, txtPrix;
    QCheckBox chkCP;
    QPlainTextEdit txtComment;
};

} // namespace

TEST(FieldFormat, Patterns) {
    EXPECT_EQ(FieldFormat::fromPattern("0.00").decimals, 2);
    // A comma in the pattern counts as the decimal point too, so "0,000" gives 3 decimals; an
    // empty pattern gives -1.
    EXPECT_EQ(FieldFormat::fromPattern("0,000").decimals, 3);
    EXPECT_EQ(FieldFormat::fromPattern("0").decimals, 0);
    EXPECT_EQ(FieldFormat::fromPattern("").decimals, -1);
    EXPECT_EQ(FieldFormat{2}.display(FieldValue(Decimal::of("12.345"))), "12,35");
    // With -1, no fixed decimals are used: 12.50 shows as "12,5", while 2 decimals round 12.345 up
    // to "12,35".
    EXPECT_EQ(FieldFormat{}.display(FieldValue(Decimal::of("12.50"))), "12,5");
}

TEST_F(DataControlTest, WidgetsFollowTheCurrentRecordAndNavigationWritesNothing) {
    QSignalSpy changed(&data, &DataControl::currentRecordChanged);
    EXPECT_EQ(shown(), (QStringList{"A", "151,67", "12,50", "x", "ligne 1$#ligne 2"}));
    // The file's bytes, taken before the widgets are changed, must be the same at the end, so
    // moving away from edited widgets stores nothing.
    const QByteArray before = bytes();
    txtHeure.setText("99");
    chkCP.setChecked(false);
    data.recordset().moveNext();
    EXPECT_EQ(shown(), (QStringList{"B", "10", "", "-", ""}));
    data.recordset().moveFirst();
    EXPECT_EQ(shown(), (QStringList{"A", "151,67", "12,50", "x", "ligne 1$#ligne 2"}));
    data.recordset().moveNext();
    // There are only two records, so the second moveNext from A goes past B and clears every
    // widget.
    data.recordset().moveNext(); // past the end: nothing shown
    EXPECT_EQ(shown(), (QStringList{"", "", "", "-", ""}));
    // The four changes are to B, to A, to B and past the end.
    EXPECT_EQ(changed.count(), 4);
    data.recordset().moveNext(); // a move that cannot be made changes nothing
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(bytes(), before);
}

TEST_F(DataControlTest, UpdateWritesTheChangedWidgetsOfAnEditedRecord) {
    data.recordset().edit();
    txtHeure.setText("120,5");
    txtComment.setPlainText("merci");
    // The value set directly is still stored, shown afterwards as "13,00".
    data.recordset().setValue(bulletin::PrixHeure, FieldValue("13")); // its box was not touched
    data.recordset().update();
    EXPECT_EQ(scalar("SELECT Heure || ' ' || PrixHeure || ' ' || Commentaire || ' ' || Conges FROM Bulletin "
                     "WHERE Nom = 'A'"),
              "120.5 13.0 merci 1");
    EXPECT_EQ(shown(), (QStringList{"A", "120,5", "13,00", "x", "merci"}));
    // An unchanged box leaves an exact value alone even when its format shows it rounded.
    sql("UPDATE Bulletin SET PrixHeure = 12.345 WHERE Nom = 'A'");
    data.refresh();
    EXPECT_EQ(txtPrix.text(), "12,35");
    // The box shows "12,35", but since it was not touched, update keeps the stored 12.345.
    data.recordset().edit();
    data.recordset().update();
    EXPECT_EQ(scalar("SELECT PrixHeure FROM Bulletin WHERE Nom = 'A'"), "12.345");
}

TEST_F(DataControlTest, UpdateOfTheSetValuesAloneLeavesTheWidgetsAsTheyAre) {
    // The text is set before edit(), and it must survive: updateSetValues writes only DateEdite,
    // so Heure stays 151.67.
    txtHeure.setText("151,670"); // shown in another form than stored
    data.recordset().edit();
    data.recordset().setValue(bulletin::DateEdite, FieldValue("01/04/2004"));
    data.recordset().updateSetValues();
    EXPECT_EQ(scalar("SELECT Heure || ' ' || DateEdite FROM Bulletin WHERE Nom = 'A'"), "151.67 01/04/2004");
    EXPECT_EQ(shown(), (QStringList{"A", "151,670", "12,50", "x", "ligne 1$#ligne 2"}));
    EXPECT_EQ(data.recordset().value(bulletin::DateEdite).toText(), "01/04/2004");
    // The update ends the edit, so a second updateSetValues with no edit throws.
    EXPECT_EQ(data.recordset().editMode(), Recordset::EditMode::None);
    EXPECT_THROW(data.recordset().updateSetValues(), DataError);
}

TEST_F(DataControlTest, AddNewShowsABlankRecordAndUpdateStoresEveryBoundField) {
    QSignalSpy changed(&data, &DataControl::currentRecordChanged);
    data.recordset().addNew();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(shown(), (QStringList{"", "", "", "-", ""}));
    lblNom.setText("DUPONT"); // a bound label is stored like a box
    txtPrix.setText("11.2");
    data.recordset().update();
    EXPECT_EQ(changed.count(), 2);
    // Index 3 follows the two payslips inserted in SetUp.
    EXPECT_EQ(data.recordset().value(bulletin::Index), FieldValue::integer(3));
    EXPECT_EQ(shown(), (QStringList{"DUPONT", "", "11,20", "-", ""}));
    // The untouched Heure box is stored as NULL and the unchecked box as 0; "11.2" typed with a
    // dot is stored as 11.2.
    EXPECT_EQ(scalar("SELECT Nom || ' ' || IFNULL(Heure, 'Null') || ' ' || PrixHeure || ' ' || Conges "
                     "FROM Bulletin WHERE \"Index\" = 3"),
              "DUPONT Null 11.2 0");
}
