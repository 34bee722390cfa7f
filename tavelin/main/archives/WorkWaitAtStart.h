#pragma once
// The payslip program's start meets another program's work on the data folder (another Tavelin's
// archiving or restore, the maintenance, the update): nothing of the data folder is read before that
// work has ended. The start waits for it; when it is still under way after the wait, the user is told
// which work it is and chooses to wait again or to leave, never to type into a base that work may be
// about to replace. A lock's file that cannot be used is told, and the start goes on without settling
// anything (see platform/DataFolderWork.h).

#include <QString>

class QWidget;

namespace tv::tavelin::archives {

// The question asked when `otherWork` (WorkUnderWay::otherWork) is still under way after the wait.
QString workUnderWayAtStartQuestion(const QString &otherWork);
// The warning when the lock's file cannot be used (`refusal`, WorkUnderWay::refusal).
QString lockUnusableAtStartWarning(const QString &refusal);

// Waits at the start, as said above, with the boxes owned by `owner`. false when the user chose to
// leave: the program ends without having read anything of the data folder.
bool waitForOtherWorksAtStart(QWidget *owner, const QString &cheminData);

} // namespace tv::tavelin::archives
