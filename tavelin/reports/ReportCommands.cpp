/*
 * Connects the three yearly-report menu actions of the main window to their handlers. The lambdas
 * capture frm and state by reference, and the connections use frm as their context, so they end
 * when frm is destroyed.
 */
#include "tavelin/reports/ReportCommands.h"

#include "tavelin/reports/FrmBilan.h"
#include "tavelin/reports/FrmConges.h"
#include "tavelin/reports/FrmUrssaf.h"

#include "tavelin/main/FrmTavelin.h"

#include <QAction>

namespace tv::reports {

void wireReportCommands(tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state) {
    QObject::connect(frm.mnuURSSAF, &QAction::triggered, &frm, [&frm, &state] { mnuURSSAF_Click(frm, state); });
    QObject::connect(frm.mnuBilan, &QAction::triggered, &frm, [&frm, &state] { mnuBilan_Click(frm, state); });
    QObject::connect(frm.mnuCongesPayes, &QAction::triggered, &frm,
                     [&frm, &state] { mnuCongesPayes_Click(frm, state); });
}

} // namespace tv::reports
