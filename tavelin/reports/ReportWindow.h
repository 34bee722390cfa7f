#pragma once
// What the windows of the yearly reports share: the size the window-size option gives them with
// their controls and rules rescaled, the gradient background, the way back to the main window on
// the whole list of payslips, and the choice of the employee and the year.

#include "tavelin/reports/ReportRecords.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

class QWidget;

namespace tv::tavelin {
class FrmTavelin;
class LineControl;
struct TavelinState;
} // namespace tv::tavelin

namespace tv::reports {

// Gives a window of `designWidth` x `designHeight` twips the size of the window-size option, rescales
// its controls and then its rules (Redimensionne); the rules stay as designed when the controls did.
void scaleReportWindow(QWidget *window, tv::tavelin::TavelinState &state, int designWidth, int designHeight,
                       std::initializer_list<tv::tavelin::LineControl *> rules);

// Our fonts are wider than the designs' own: each label of `window` whose caption would not fit its
// box gets its font made smaller (down to 6 points) until it fits; labels that size themselves to
// their caption are left as they are, and a leader caption is measured by its words. Call again after
// a caption changes.
void fitCaptions(QWidget *window);

// Sets the title of a report window, which names its employee, and has the window manager show it
// whole: the window as wide as its title bar needs (as far as the screen is wide), its controls and
// rules kept around its middle (a rule across the whole window stays across it), its gradient
// painted again; a title that fits gives the window its design width back.
void setReportTitle(QWidget *window, const QString &title);

// The main window back on the whole table, its list refilled and its last payslip shown.
void backToWholeList(tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state);

// The way out of a report window shown while the main window is hidden, run by its close, whether
// its exit button or the window manager asks it: the main window back on the whole list, the report
// minimised, the main window shown again before the report goes, so that the program never sees its
// last window closed (which would end it without its own close).
void leaveReportWindow(QWidget *report, tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state);

// The employee of a report, picked in the employee list (SalarieChoisi): false when nobody could be
// picked (no employee recorded), and the report then ends without a word.
bool pickReportEmployee(tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state);

// The employee's payslips of a year, read from the main window's data base. nullopt when there is
// none ("Aucun bulletin n'est enregistré pour cette année" shown) or the base cannot be read (its
// French message shown).
std::optional<QList<Record>> payslipsOfYear(tv::tavelin::FrmTavelin &frm, const QString &annee,
                                            const QStringList &salarie);

} // namespace tv::reports
