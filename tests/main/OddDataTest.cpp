// The main window on odd but possible data: records with missing fields, values longer than what the
// user may type.
#include "support/MainWindowFixture.h"

#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <memory>

using namespace tv::tavelin;

namespace {

class OddDataTest : public tv::test::MainWindowFixture {
protected:
    QString base() const { return dataFile(QStringLiteral("Tavelin.mdb")); }

    // Plain SQL on the data base, as an older version or another tool could have written it.
    void sql(const char *statement) {
        SQLite::Database db(base().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(statement);
    }
};

} // namespace

TEST_F(OddDataTest, APayslipWithoutNamesYearOrMonthIsTheOneShownAndLeftCurrent) {
    // The first payslip holds nothing but its key and its hours; the second has empty texts where
    // the first has none, so both give the same line.
    tv::platform::createEmptyBase(base());
    sql("INSERT INTO \"Bulletin\" (\"Index\", \"Heure\") VALUES (1, 7)");
    sql("INSERT INTO \"Bulletin\" (\"Index\", \"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\") VALUES "
        "(2, '', '', '', '', 8)");
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    ASSERT_EQ(w.LstDate->count(), 2);

    for (int row = 0; row < 2; ++row) {
        w.LstDate->setCurrentRow(row);
        const qint64 shown = indexOfLine(w, row);
        const auto &rs = w.Data1->recordset();
        ASSERT_TRUE(rs.hasCurrent()) << row;
        EXPECT_EQ(rs.value(tv::bulletin::Index).toInteger(), shown);
        EXPECT_EQ(w.TxtHeure->text(), shown == 1 ? QStringLiteral("7") : QStringLiteral("8"));
    }
}

TEST_F(OddDataTest, StoredHoursLongerThanWhatTheUserMayTypeAreShownWhole) {
    tv::platform::createEmptyBase(base());
    sql("INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\") VALUES "
        "('DUPONT', 'Marie', '2005', 'MARS', 151.667)");
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    EXPECT_EQ(w.TxtHeure->text(), QStringLiteral("151,667"));
    EXPECT_EQ(lireBulletinAffiche(w, state).TxtHeure, QStringLiteral("151,667")); // computed whole
}

TEST_F(OddDataTest, APayslipThatCannotBeComputedShowsNoAmountOfAnotherPayslip) {
    // Two payslips of the same month: the first an ordinary one, the second with hours so large
    // that no amount can hold its pay. The year to date computes the first before the second.
    installerCalculBulletin(state);
    tv::platform::createEmptyBase(base());
    for (const char *heures : {"10", "1e20"}) {
        const std::string insert =
            std::string("INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", \"PrixHeure\", "
                        "\"Anciennete\", \"HeureS\", \"Conges\", \"CongesMensuels\", \"TauxRDS\", \"TauxCSG\", "
                        "\"TauxCSGd\", \"PourcentHS\", \"BaseCSG\", \"PrelBase\", \"Smic\", \"TauxP0\", \"TauxS0\") "
                        "VALUES ('DUPONT', 'Marie', '2004', 'MARS', ") +
            heures + ", 1e6, 3, 4, 0, 0, 0.5, 2.4, 5.1, 25, 97, 100, 7.19, 12.8, 0.75)";
        sql(insert.c_str());
    }
    // Told when the list shows it, and again when the load shows it once more.
    sv.expectMessageContaining(QStringLiteral("Calcul du bulletin impossible"));
    sv.expectMessageContaining(QStringLiteral("Calcul du bulletin impossible"));
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);

    // The last line, shown by the load, is the payslip that cannot be computed.
    ASSERT_EQ(indexOfLine(w, w.LstDate->currentRow()), 2);
    for (QLabel *amount : {w.LblSalBrut, w.LblSalNet, w.LblImpF})
        EXPECT_EQ(amount->text(), QString()) << amount->objectName().toStdString();
    EXPECT_EQ(w.LblImpot->text(), QString());
}
