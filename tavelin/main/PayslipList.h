#pragma once
// The payslip list of the main window, without the window: the line of each payslip, the order of
// the lines, the navigation between them, the guard that keeps an edited payslip selected, and the
// six filters of "&Consulter bulletins" (what each asks, its selection, its messages).
//
// A payslip gives two lines:
//   - the sort key, 70 characters: year (4), "/", month number (2), leave tag (3), surname padded or
//     cut to 30, first name padded or cut to 30;
//   - the displayed line, 94 characters: month number (2), "/", year (4), 4 blanks, leave tag (3),
//     20 blanks, surname (30), first name (30).
// The list is ordered by the key compared without regard to letter case; lines with equal keys keep
// the order of the records.

#include "platform/RecordSource.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tv::tavelin {

// --- Lines ----------------------------------------------------------------------------------------

// The fields of a Bulletin record the list needs.
struct PayslipListRecord {
    QString Annee;
    QString Mois;
    QString Nom;
    QString Prenom;
    bool Conges = false;
    bool CongesMensuels = false;
    qint64 Index = 0;
};

// One line of the list: its sort key, the line shown, and the payslip's Index (the item data).
struct PayslipListLine {
    QString key;
    QString line;
    qint64 index = 0;
};

inline constexpr int KeyLineLength = 70;
inline constexpr int DisplayLineLength = 94;
inline constexpr int ListNameWidth = 30;

// "CPM" for monthly-settled leave, "CP " for leave taken with the payslip, otherwise 3 blanks.
QString leaveTag(bool conges, bool congesMensuels);

// The text left-aligned in `width` characters: padded with blanks or cut.
QString padOrCut(const QString &text, int width);

// The sort key of a payslip. A month name that is not one of the twelve gives two blanks in place of
// its number, so the columns after it stay in place; a year is kept to its first 4 characters.
QString sortKeyLine(const PayslipListRecord &record);

// The displayed line made from a sort key.
QString displayLine(const QString &key);

// The lines of the list for these records, in the list's order. The records are given up as their
// keys are made (a list of twenty thousand lines is built in less memory).
QList<PayslipListLine> buildPayslipList(QList<PayslipListRecord> records);

// The surname of a displayed line (its columns 35 to 64 without the blanks around them) and the
// first name (its last 30 characters without the blanks around them).
QString surnameOfLine(const QString &line);
QString firstNameOfLine(const QString &line);

// --- Navigation -----------------------------------------------------------------------------------

// The four moves of the two sets of navigation buttons.
enum class ListMove { First, Previous, Next, Last };

// The line a move selects in a list of `count` lines whose selected line is `selected`; -1 when the
// move leads nowhere (empty list, nothing selected for a relative move, or past either end).
int lineAfterMove(ListMove move, int selected, int count);

// Enabled state of the navigation buttons: "first" and "previous" go together, so do "next" and
// "last".
struct NavigationEnabled {
    bool backward = false; // first, previous
    bool forward = false;  // next, last
    bool operator==(const NavigationEnabled &) const = default;
};
NavigationEnabled navigationEnabled(int selected, int count);

// --- Guard of the list while a payslip is created or modified -------------------------------------

enum class ListGuard {
    Allow,           // no edit: the selection may change
    KeepSilently,    // a payslip is being created: the selection goes back, nothing is shown
    KeepWithMessage, // a payslip is being modified: the selection goes back and the user is told why
};
ListGuard listGuard(bool nouveauEnCours, bool modifEnCours);

// The information shown when a press on the list would leave a modified payslip.
QString unsavedWorkMessage();

// --- Filters of "&Consulter bulletins" ------------------------------------------------------------

enum class PayslipFilter {
    YearOfEmployee,        // mnuannee   "&Par année" > "&Par salarié"
    YearOfAll,             // mnuanneeT  "&Par année" > "&Tous"
    LeaveOfEmployee,       // mnuConges  "Congés &payés (non mensualisés)" > "&Par salarié"
    LeaveOfAll,            // mnuCongesT "Congés &payés (non mensualisés)" > "&Tous"
    AllOfEmployee,         // mnuTous    "&Tous" > "&Par salarié"
    All,                   // mnuTousT   "&Tous" > "&Tous"
};

inline constexpr std::array<PayslipFilter, 6> AllPayslipFilters = {
    PayslipFilter::YearOfEmployee, PayslipFilter::YearOfAll, PayslipFilter::LeaveOfEmployee,
    PayslipFilter::LeaveOfAll,     PayslipFilter::AllOfEmployee, PayslipFilter::All};

bool filterAsksEmployee(PayslipFilter filter);
bool filterAsksYear(PayslipFilter filter);

// The message (title "Erreur") shown when the filter's selection holds no payslip.
QString filterEmptyMessage(PayslipFilter filter);

// The input box that asks the year.
QString yearPrompt();   // "Tavelin de l'année :"
QString yearTitle();    // "Année"
QString yearFormatMessage(); // "Année sous forme 'aaaa'"

enum class YearAnswer { Cancelled, WrongFormat, Accepted };
// An empty answer (Cancel included) is a cancel; an answer of any length but four characters is
// refused.
YearAnswer checkYearAnswer(const QString &answer);

// The information shown after a filter that found payslips: the count, two blanks, the words.
QString filterCountMessage(int count);

// The record source of a filter for the employee (surname, first name) and the year it asked, its
// values bound as parameters; the whole table Bulletin for "&Tous" > "&Tous".
tv::platform::RecordSource filterSource(PayslipFilter filter, const QString &nom, const QString &prenom,
                                        const QString &annee);

// --- Source of the list ---------------------------------------------------------------------------

struct TavelinState;

// The records the list shows: the filter's selection while SourceListe holds its text, otherwise the
// table SourceListe names ("Bulletin").
tv::platform::RecordSource listSourceOf(const TavelinState &state);

// Puts a source in force for the next refill: "Bulletin" for the whole table, the filter's
// selection otherwise.
void setListSource(TavelinState &state, const tv::platform::RecordSource &source);

} // namespace tv::tavelin
