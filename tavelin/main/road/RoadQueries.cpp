/*
 * Reads payslip Indexes through short-lived DataControl objects opened on a given database path,
 * and moves the window's Data1 onto the payslip selected in LstDate. indexesOf is the shared
 * reader behind the two public queries. makeShownPayslipCurrent reuses Data1's current record when
 * it already matches, and otherwise reloads Data1 with a one-payslip source. computeShownPayslip
 * then runs the state's computation on that record.
 */
#include "tavelin/main/road/RoadQueries.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"

#include "tavelin/compute/Bulletin.h"

#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Selections.h"

#include <QListWidget>

#include <algorithm>

namespace tv::tavelin::road {

namespace sel = tv::platform::selections;

namespace {

// The Indexes of the records of a selection.
QSet<qint64> indexesOf(const QString &databasePath, const tv::platform::RecordSource &source)
{
    // A local control is used, so the window's Data1 keeps its own record and position.
    tv::platform::DataControl data;
    data.setDatabaseName(databasePath);
    data.setRecordSource(source);
    data.refresh();
    QSet<qint64> indexes;
    auto &rs = data.recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        indexes.insert(rs.value(tv::bulletin::Index).toInteger());
    return indexes;
}

} // namespace

QSet<qint64> payslipIndexesOf(const QString &databasePath, const QString &nom, const QString &prenom)
{
    return indexesOf(databasePath, sel::payslipsOfEmployee(nom, prenom));
}

qint64 otherPayslipOfMonth(const QString &databasePath, const QString &nom, const QString &prenom,
                           const QString &annee, const QString &mois, bool conges, qint64 except)
{
    QSet<qint64> indexes = indexesOf(databasePath, sel::shownPayslipAgain(nom, prenom, annee, mois, conges));
    // Removing except first means a payslip never counts as its own duplicate. When several
    // remain, the smallest Index is returned: {12, 7, 30} with 12 excepted gives 7.
    indexes.remove(except);
    return indexes.isEmpty() ? -1 : *std::min_element(indexes.cbegin(), indexes.cend());
}

bool makeShownPayslipCurrent(FrmTavelin &frm)
{
    const qint64 index = indexOfLine(frm, frm.LstDate->currentRow());
    if (index < 0)
        return false;
    auto &rs = frm.Data1->recordset();
    // Only an open record with no pending edit and the same Index counts as already current. A
    // record being edited is reloaded even when its Index matches.
    if (rs.isOpen() && rs.hasCurrent() && rs.editMode() == tv::platform::Recordset::EditMode::None &&
        rs.value(tv::bulletin::Index).toInteger() == index)
        return true;
    frm.Data1->setRecordSource(sel::payslipByIndex(index));
    frm.Data1->refresh();
    // The count is read after the refresh, so it is 0 when no payslip has that Index any more.
    return rs.recordCount() > 0;
}

void computeShownPayslip(FrmTavelin &frm, TavelinState &state)
{
    // Does nothing when the state holds no computation or Data1 has no current record. The francs
    // flag is derived from AnneeBulletin at each call.
    if (state.computeShownPayslip && frm.Data1->recordset().hasCurrent())
        state.computeShownPayslip(frm, tv::compute::estBulletinEnFrancs(state.AnneeBulletin));
}

} // namespace tv::tavelin::road
