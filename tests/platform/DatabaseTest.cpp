/*
 * Tests opening and creating the base file. A missing path, or a file that is not an SQLite base,
 * is refused with a French DataError and left as it was, and a base whose table list is damaged is
 * refused by openBase itself. A fresh base has the fixed table layout and the same bytes each time
 * it is created, and several DataControl objects share one file. The EmptyBase tests use
 * BaseFixture, whose path, dir, bytes(), sql() and scalar() work on a freshly created base.
 */
#include "BaseFixture.h"

#include "platform/BaseOpening.h"
#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "support/OrdinaryUser.h"

#include <QDir>

using namespace tv;
using namespace tv::platform;

namespace {

// Lists the plain files in the temporary folder, so the tests can check that a refused open leaves
// no new base or side file behind.
QStringList filesIn(const QTemporaryDir &dir) { return QDir(dir.path()).entryList(QDir::Files); }

} // namespace

TEST(Database, MissingBaseFailsAndCreatesNothing) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("Tavelin.mdb");
    try {
        // Constructing a Database on a missing path must throw rather than create the file.
        Database db(missing);
        FAIL() << "opened a missing base";
    } catch (const DataError &e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("introuvable"))) << e.what();
    }
    // The same refusal through DataControl: the error comes at refresh(), the step that opens the
    // file.
    DataControl data;
    data.setDatabaseName(missing);
    data.setRecordSource(tables::Bulletin);
    EXPECT_THROW(data.refresh(), DataError);
    EXPECT_TRUE(filesIn(dir).isEmpty());
}

TEST(Database, NonSqliteFilesAreRefusedAndLeftUntouched) {
    struct Case {
        const char *label;
        QByteArray content;
        const char *messagePart;
    };
    // The length is passed explicitly because the bytes contain zeros, at which a plain C-string
    // constructor would stop; the filler pads the content to 2048 bytes.
    QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    jet += QByteArray(2028, '\x5a');
    const Case cases[] = {
        {"Jet file of the Windows version", jet, "Access"},
        {"text file", "Bonjour\r\n", "n'est pas une base"},
        {"empty file", "", "n'est pas une base"},
    };
    for (const Case &c : cases) {
        // Each case is written into its own folder, so the listing afterwards shows only that one
        // file.
        QTemporaryDir dir;
        const QString path = dir.filePath("Tavelin.mdb");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        try {
            Database db(path);
            ADD_FAILURE() << c.label << " was opened";
        } catch (const DataError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.messagePart))) << c.label << ": " << e.what();
            // Every refusal must also say the file was left as it was, and the bytes read back
            // below confirm it.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8("laissé tel quel"))) << e.what();
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.content) << c.label;
        EXPECT_EQ(filesIn(dir), QStringList{"Tavelin.mdb"}) << c.label;
    }
}

// A base whose list of tables is damaged is refused by the open itself, as damaged, also where it can
// only be read: no program is handed a base it would fail on later.
TEST(Database, ABaseWhoseListOfTablesIsDamagedIsRefusedByItsOpen) {
    tv::test::alsoAsOrdinaryUser();
    // Both a writable and a read-only file must be refused at open, as the comment above requires.
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "a base that can only be read" : "a base that can be written");
        QTemporaryDir dir;
        const QString path = dir.filePath("Tavelin.mdb");
        createEmptyBase(path);
        {
            // The page kind of the list of tables, just after the file's header, made no kind at all.
            QFile f(path);
            // SQLite's file header is 100 bytes, so offset 100 is the b-tree page header of page
            // 1, which holds the table list, and its first byte is the page type; eight 0xff bytes
            // leave no valid type.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(100) && f.write(QByteArray(8, '\xff')) == 8);
        }
        // Owner read only makes the second pass a base that can only be read; write permission is
        // restored at the end of each pass so the temporary folder can be removed.
        ASSERT_TRUE(QFile::setPermissions(path, readOnly ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner));
        try {
            const OpenedBase opened = openBase(path, 100);
            ADD_FAILURE() << "opened";
        } catch (const BaseNotOpened &e) {
            // The refusal must come as BaseNotOpened with the Damaged state, not as a failure when
            // a table is read later.
            EXPECT_EQ(e.state(), BaseState::Damaged) << e.message().toStdString();
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

using EmptyBase = BaseFixture;

// The file format: every table's fields in ordinal order, read back from the file itself.
TEST_F(EmptyBase, TablesHoldTheirFieldsInOrdinalOrder) {
    // Bulletin's fields in ordinal order: thirteen fixed fields, TauxP0 to TauxP13 (fourteen),
    // TauxS0 to TauxS13, thirteen more, Libelle0 to Libelle13, then twelve ending with Index,
    // eighty in all.
    QStringList bulletin = {"Nom", "Prenom", "AdresseSal", "MatriculeSal", "Annee", "Mois", "Heure", "PrixHeure",
                            "Anciennete", "Conges", "TauxRDS", "TauxCSG", "TauxCSGd"};
    for (int i = 0; i <= 13; ++i) bulletin << QString("TauxP%1").arg(i);
    for (int i = 0; i <= 13; ++i) bulletin << QString("TauxS%1").arg(i);
    bulletin << "CongesMensuels" << "HeureS" << "PourcentHS" << "BaseCSG" << "IntegreBaseCSG" << "AvecRemiseBS"
             << "RemiseBS" << "Indemnites" << "Smic" << "CoefficientSal" << "Commentaire" << "IndemnitesDiv"
             << "TxtIndDiv";
    for (int i = 0; i <= 13; ++i) bulletin << QString("Libelle%1").arg(i);
    bulletin << "HeuresCP" << "DateEdite" << "PrelBase" << "SalaireReel" << "Abattement" << "BaseForfaitaire"
             << "IndImposables" << "LibellePlvtFixe" << "TxFixeP" << "TxFixeS" << "ListeBaseCSG" << "Index";
    const QStringList salarie = {"Nom", "Prenom", "Adresse", "Matricule", "Coefficient", "Secteur", "Notes", "DateDebut"};
    const QStringList employeur = {"NomAdresse", "NumeroSiret", "NumeroUrssaf", "NumeroApe"};
    // The names are kept as space-separated strings and split at each lookup in the type function
    // below.
    const QString booleans = "Conges CongesMensuels IntegreBaseCSG AvecRemiseBS SalaireReel BaseForfaitaire IndImposables";
    const QString texts = "Nom Prenom AdresseSal MatriculeSal Annee Mois Indemnites CoefficientSal Commentaire "
                          "IndemnitesDiv TxtIndDiv HeuresCP DateEdite LibellePlvtFixe ListeBaseCSG";

    // A fresh base, and the one the build lays out in the program folder.
    for (const QString &file : {path, QStringLiteral(TV_DIST_DIR "/Copie de Tavelin.mdb")}) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(QFile::exists(file));
        SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
        auto check = [&](const char *table, const QStringList &names, auto typeOf) {
            SQLite::Statement q(db, "SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid");
            q.bind(1, table);
            QStringList found;
            while (q.executeStep()) {
                const QString name = QString::fromStdString(q.getColumn(0).getString());
                found << name;
                EXPECT_EQ(q.getColumn(1).getString(), typeOf(name)) << table << "." << name.toStdString();
                EXPECT_EQ(q.getColumn(2).getInt() != 0, name == "Index") << name.toStdString();
            }
            EXPECT_EQ(found, names) << table;
            EXPECT_EQ(db.execAndGet(std::string("SELECT count(*) FROM \"") + table + "\"").getInt(), 0) << table;
        };
        // Index is INTEGER, the listed flags are BOOLEAN, the listed names and every name starting
        // with Libelle are TEXT (which covers LibellePlvtFixe too), and every other field is REAL,
        // e.g. Heure and TauxP0.
        check("Bulletin", bulletin, [&](const QString &name) -> std::string {
            if (name == "Index") return "INTEGER";
            if (booleans.split(' ').contains(name)) return "BOOLEAN";
            if (texts.split(' ').contains(name) || name.startsWith("Libelle")) return "TEXT";
            return "REAL";
        });
        check("Salarié", salarie, [](const QString &) -> std::string { return "TEXT"; });
        check("Employeur", employeur, [](const QString &) -> std::string { return "TEXT"; });
        // Exactly three tables of the program's own; names starting with sqlite belong to SQLite
        // and are left out by the LIKE.
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")
                      .getInt(), 3);
        // With the delete journal mode, no write-ahead log file stays beside the base.
        EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "delete");
    }
}

TEST_F(EmptyBase, SameLayoutGivesTheSameBytes) {
    const QString second = dir.filePath("second.mdb");
    createEmptyBase(second);
    QFile f(second);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A second base created with the same layout must match the fixture's base byte for byte.
    EXPECT_EQ(f.readAll(), bytes());
    // The engine's version number is not in the header, and the engine takes the file as sound and
    // writes it as usual.
    EXPECT_EQ(bytes().mid(96, 4), QByteArray(4, '\0'));
    EXPECT_EQ(scalar("PRAGMA integrity_check"), "ok");
    sql("INSERT INTO Employeur (NomAdresse) VALUES ('X')");
    EXPECT_EQ(scalar("SELECT NomAdresse FROM Employeur"), "X");
    // After the insert the engine has written its version number at offset 96, showing it wrote
    // the file as usual.
    EXPECT_NE(bytes().mid(96, 4), QByteArray(4, '\0'));
    // An existing file is never replaced.
    const QByteArray before = bytes();
    // createEmptyBase on a path that already exists throws DataError, and the bytes compared below
    // show the file unchanged.
    EXPECT_THROW(createEmptyBase(path), DataError);
    EXPECT_EQ(bytes(), before);
}

// The three data controls of the payslip program work on one file at once, each on its own table,
// and see each other's changes when they read again.
TEST_F(EmptyBase, ThreeDataControlsShareOneFile) {
    DataControl data1, data2, liste;
    const std::pair<DataControl *, const char *> controls[] = {
        {&data1, tables::Bulletin}, {&data2, tables::Employeur}, {&liste, tables::Salarie}};
    for (auto [control, table] : controls) {
        control->setDatabaseName(path);
        control->setRecordSource(QString::fromUtf8(table));
        control->refresh();
    }
    for (auto [control, table] : controls) {
        control->recordset().addNew();
        // Field 0 of each table receives "X": Nom in Bulletin and Salarié, NomAdresse in
        // Employeur.
        control->recordset().setValue(0, FieldValue("X"));
        control->recordset().update();
    }
    // data2 is switched from Employeur to Salarié, and on reading again it sees the single row
    // that liste added.
    data2.setRecordSource(tables::Salarie);
    data2.refresh();
    EXPECT_EQ(data2.recordset().recordCount(), 1);
    // scalar returns text, so + joins the two strings: "1" and "1" give "11", one row in each
    // table.
    EXPECT_EQ(scalar("SELECT count(*) FROM Bulletin") + scalar("SELECT count(*) FROM Employeur"), "11");

    // Closing releases the file: it can be replaced, and pointing at the path again reopens it.
    for (auto [control, table] : controls) control->closeDatabase();
    EXPECT_FALSE(data1.isDatabaseOpen());
    EXPECT_FALSE(data1.recordset().isOpen());
    // The rename only passes if the closed controls no longer hold the file; a new empty base then
    // takes the path.
    ASSERT_TRUE(QFile::rename(path, dir.filePath("Tavelin_tmp.mdb")));
    createEmptyBase(path);
    data1.setDatabaseName(path);
    // data1 keeps Bulletin as its record source across the close, so setting the path again and
    // refreshing reads the new empty file.
    data1.refresh();
    EXPECT_EQ(data1.recordset().recordCount(), 0);
    // No journal or other side file is left beside the two bases.
    EXPECT_EQ(filesIn(dir), (QStringList{"Tavelin.mdb", "Tavelin_tmp.mdb"}));
}
