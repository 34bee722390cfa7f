/*
 * Tests the data layer against hazards from outside its own code: stored numbers beyond what the
 * program's decimals hold, a base file replaced under open data controls, and a base locked by
 * another connection. Each test seeds rows with the fixture's sql helper and opens DataControl
 * objects on the fixture's base with open(). It then checks the values read, the French error
 * message caught by messageOf(), and what the file holds afterwards through scalar().
 */
#include "BaseFixture.h"

#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/EngineError.h"
#include "platform/Selections.h"

#include <functional>

using namespace tv;
using namespace tv::platform;

namespace {

class DataLayerHazards : public BaseFixture {
protected:
    // Order matters: the base name and record source must be set before refresh(), which is the
    // step that reads the rows.
    void open(DataControl &data, const RecordSource &source) {
        data.setDatabaseName(path);
        data.setRecordSource(source);
        data.refresh();
    }
    // Returns the DataError's message, or the fixed text "(no error)" when nothing is thrown, so a
    // missing failure shows as a plain mismatch in EXPECT_EQ; any other exception type passes
    // through to the test.
    QString messageOf(const std::function<void()> &action) {
        try {
            action();
        } catch (const DataError &e) {
            return e.message();
        }
        return QStringLiteral("(no error)");
    }
};

} // namespace

TEST_F(DataLayerHazards, NumbersNoDecimalHoldsAreReadWithoutFailing) {
    // 'tiny' holds values too small to keep, 5e-324 being the smallest positive double, and the
    // checks expect them read as zero; 'huge' holds 1e30 and 9e999, which lies past the double
    // range.
    sql("INSERT INTO Bulletin (Nom, Heure, PrelBase) VALUES ('tiny', 1e-70, 5e-324), ('huge', 1e30, 9e999)");
    DataControl data;
    ASSERT_NO_THROW(open(data, selections::allPayslips()));
    Recordset &rs = data.recordset();
    EXPECT_EQ(rs.value(bulletin::Heure), FieldValue(Decimal(0)));
    EXPECT_EQ(rs.value(bulletin::PrelBase), FieldValue(Decimal(0)));
    // The second row's values cannot become a number, yet they must still read as non-empty text
    // rather than throwing.
    rs.moveNext();
    // Beyond reach: the stored number as text, which no sum can take for a number.
    EXPECT_FALSE(rs.value(bulletin::Heure).toNumber());
    EXPECT_FALSE(rs.value(bulletin::Heure).toText().isEmpty());
    EXPECT_FALSE(rs.value(bulletin::PrelBase).toNumber());
}

TEST_F(DataLayerHazards, ABaseReplacedUnderAnOpenDataControlIsNeitherShownStaleNorWrittenInVain) {
    sql("INSERT INTO Salarié (Nom) VALUES ('ANCIEN')");
    DataControl first, second;
    open(first, selections::allEmployees());
    open(second, selections::allEmployees());
    // Only first lets go of the file before it is replaced; second stays open on the old file,
    // which is the hazard this test checks.
    first.closeDatabase();
    const QString restored = dir.filePath("restored.mdb");
    createEmptyBase(restored);
    {
        SQLite::Database db(restored.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO Salarié (Nom) VALUES ('NOUVEAU')");
    }
    // Removing the file and renaming the restored one into place gives the path a different file
    // while second still holds the old one.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(restored, path));

    second.recordset().addNew();
    second.recordset().setValue(salarie::Nom, FieldValue("PERDU"));
    EXPECT_EQ(messageOf([&] { second.recordset().update(); }),
              QString::fromUtf8("L'enregistrement n'a pas pu être écrit dans la table « Salarié » : le fichier de la "
                                "base de données a été remplacé ou déplacé depuis son ouverture, par un autre programme ou par un "
                                "autre Tavelin ouvert en même temps sur ces données (une restauration, une archive "
                                "affichée) : quittez Tavelin et relancez-le, puis recommencez."));
    // The refused 'PERDU' row is not in the file at the path; only the restored row is there.
    EXPECT_EQ(scalar("SELECT group_concat(Nom) FROM Salarié"), "NOUVEAU");

    // After refresh both controls read the new file, so neither shows the stale 'ANCIEN'.
    first.refresh();
    second.refresh();
    EXPECT_EQ(first.recordset().value(salarie::Nom).toText(), "NOUVEAU");
    EXPECT_EQ(second.recordset().value(salarie::Nom).toText(), "NOUVEAU");
}

TEST_F(DataLayerHazards, ABaseHeldByAnotherProgramFailsInFrenchAndTheChangeCanBeRetried) {
    sql("INSERT INTO Salarié (Nom) VALUES ('DUPONT')");
    DataControl data;
    open(data, selections::allEmployees());
    SQLite::Database other(path.toStdString(), SQLite::OPEN_READWRITE);
    // BEGIN IMMEDIATE takes the write lock on the file, so the control's update fails as busy
    // until the ROLLBACK below.
    other.exec("BEGIN IMMEDIATE");

    data.recordset().edit();
    data.recordset().setValue(salarie::Prenom, FieldValue("Léa"));
    EXPECT_EQ(messageOf([&] { data.recordset().update(); }),
              QString::fromUtf8("L'enregistrement n'a pas pu être écrit dans la table « Salarié » : ") +
                  baseInUseText(path) +
                  QString::fromUtf8(" ; attendez qu'il ait terminé ou fermez-le, puis recommencez."));
    // The failed update leaves the record in edit mode with its pending value, so the later
    // update() retries without another edit().
    EXPECT_EQ(data.recordset().editMode(), Recordset::EditMode::Editing);

    other.exec("ROLLBACK");
    data.recordset().update();
    EXPECT_EQ(scalar("SELECT Prenom FROM Salarié"), "Léa");
}
