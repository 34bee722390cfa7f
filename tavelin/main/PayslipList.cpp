/*
 * Builds the payslip lists and the small rules around them. Each record becomes a fixed-width sort
 * key: year, month, leave tag, surname and first name. The keys are sorted on their case-folded
 * form, and each one is then rearranged into the display line, whose columns surnameOfLine and
 * firstNameOfLine read back. The remaining functions turn a list move, a selection or a filter
 * choice into a row, button states, messages or a record source.
 */
#include "tavelin/main/PayslipList.h"

#include "tavelin/main/TavelinState.h"

#include "common/Months.h"
#include "common/Tables.h"
#include "platform/Selections.h"

#include <algorithm>
#include <vector>

namespace tv::tavelin {

QString leaveTag(bool conges, bool congesMensuels)
{
    // Monthly leave wins over the leave flag. Every tag is three characters wide, so the names
    // that follow stay in fixed columns.
    if (congesMensuels)
        return QStringLiteral("CPM");
    if (conges)
        return QStringLiteral("CP ");
    return QStringLiteral("   ");
}

QString padOrCut(const QString &text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString sortKeyLine(const PayslipListRecord &record)
{
    QString month = tv::Change_Mois(record.Mois);
    // Two spaces stand in for a month that Change_Mois gives back empty, so the key's later fields
    // stay at fixed offsets.
    if (month.isEmpty())
        month = QStringLiteral("  ");
    return padOrCut(record.Annee, 4) + QLatin1Char('/') + month + leaveTag(record.Conges, record.CongesMensuels) +
           padOrCut(record.Nom, ListNameWidth) + padOrCut(record.Prenom, ListNameWidth);
}

QString displayLine(const QString &key)
{
    // Padding to KeyLineLength first means a short key still yields every column. The key's month
    // at 5..6 and year at 0..3 become "MM/YYYY". Then come four spaces, the tag from 7..9, twenty
    // spaces and the names from 10. The widths 2+1+4+4+3+20 put the surname at column 34.
    const QString k = padOrCut(key, KeyLineLength);
    return k.mid(5, 2) + QLatin1Char('/') + k.left(4) + QString(4, QLatin1Char(' ')) + k.mid(7, 3) +
           QString(20, QLatin1Char(' ')) + k.mid(10, ListNameWidth) + k.right(ListNameWidth);
}

namespace {

// The key with each character folded as a comparison without regard to case folds it (one character
// for one, surrogate pairs kept together): comparing folded keys unit by unit orders them exactly as
// QString::compare(..., Qt::CaseInsensitive) orders the keys, at a fraction of the cost.
QString foldedForComparison(const QString &key)
{
    QString folded;
    folded.reserve(key.size());
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        // A valid pair is folded as one code point and written back as a pair only if the folded
        // point still needs one. A lone surrogate goes to the one-unit branch.
        if (c.isHighSurrogate() && i + 1 < key.size() && key.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, key.at(i + 1));
            const char32_t f = QChar::toCaseFolded(code);
            if (QChar::requiresSurrogates(f)) {
                folded += QChar(QChar::highSurrogate(f));
                folded += QChar(QChar::lowSurrogate(f));
            } else {
                folded += QChar(char16_t(f));
            }
            ++i;
        } else {
            folded += c.toCaseFolded();
        }
    }
    return folded;
}

} // namespace

QList<PayslipListLine> buildPayslipList(QList<PayslipListRecord> records)
{
    struct Sortable {
        QString folded;
        PayslipListLine line;
    };
    std::vector<Sortable> sortable;
    sortable.reserve(std::size_t(records.size()));
    // The records are taken by value and each one is emptied once its key is made, so their
    // strings can be freed while the list is built.
    for (PayslipListRecord &r : records) {
        Sortable s;
        s.line.key = sortKeyLine(r);
        s.line.index = r.Index;
        s.folded = foldedForComparison(s.line.key);
        sortable.push_back(std::move(s));
        r = {};
    }
    std::stable_sort(sortable.begin(), sortable.end(),
                     [](const Sortable &a, const Sortable &b) { return a.folded < b.folded; });
    QList<PayslipListLine> lines;
    lines.reserve(qsizetype(sortable.size()));
    for (Sortable &s : sortable) {
        s.folded = QString();
        s.line.line = displayLine(s.line.key);
        lines.append(std::move(s.line));
    }
    return lines;
}

QString surnameOfLine(const QString &line)
{
    // Column 34 is where displayLine puts the surname. Trimming removes the padding, so a name cut
    // to ListNameWidth comes back cut.
    return line.mid(34, ListNameWidth).trimmed();
}

QString firstNameOfLine(const QString &line)
{
    return line.right(ListNameWidth).trimmed();
}

int lineAfterMove(ListMove move, int selected, int count)
{
    // -1 means there is no row to go to: an empty list, Previous from the first row, Next from the
    // last, or either of these with no row selected. For 5 lines and row 4, Next gives -1 and Last
    // gives 4.
    if (count <= 0)
        return -1;
    switch (move) {
    case ListMove::First:
        return 0;
    case ListMove::Last:
        return count - 1;
    case ListMove::Previous:
        return (selected > 0 && selected < count) ? selected - 1 : -1;
    case ListMove::Next:
        return (selected >= 0 && selected + 1 < count) ? selected + 1 : -1;
    }
    return -1;
}

NavigationEnabled navigationEnabled(int selected, int count)
{
    // A list of fewer than two lines leaves nothing to move to. With no row selected (-1) and at
    // least two lines, both directions are allowed.
    if (count < 2)
        return {false, false};
    if (selected == 0)
        return {false, true};
    if (selected == count - 1)
        return {true, false};
    return {true, true};
}

ListGuard listGuard(bool nouveauEnCours, bool modifEnCours)
{
    if (nouveauEnCours)
        return ListGuard::KeepSilently;
    if (modifEnCours)
        return ListGuard::KeepWithMessage;
    return ListGuard::Allow;
}

QString unsavedWorkMessage()
{
    return QStringLiteral("Vous devez enregistrer votre travail avant de changer de bulletin.");
}

bool filterAsksEmployee(PayslipFilter filter)
{
    return filter == PayslipFilter::YearOfEmployee || filter == PayslipFilter::LeaveOfEmployee ||
           filter == PayslipFilter::AllOfEmployee;
}

bool filterAsksYear(PayslipFilter filter)
{
    return filter == PayslipFilter::YearOfEmployee || filter == PayslipFilter::YearOfAll;
}

QString filterEmptyMessage(PayslipFilter filter)
{
    switch (filter) {
    case PayslipFilter::YearOfEmployee:
    case PayslipFilter::YearOfAll:
        return QStringLiteral("Année sans enregistrement !");
    case PayslipFilter::LeaveOfEmployee:
    case PayslipFilter::AllOfEmployee:
        return QStringLiteral("Pas d'enregistrement pour ce salarié!");
    case PayslipFilter::LeaveOfAll:
    case PayslipFilter::All:
        return QStringLiteral("Pas d'enregistrement !");
    }
    return {};
}

QString yearPrompt()
{
    return QStringLiteral("Tavelin de l'année :");
}

QString yearTitle()
{
    return QStringLiteral("Année");
}

QString yearFormatMessage()
{
    return QStringLiteral("Année sous forme 'aaaa'");
}

YearAnswer checkYearAnswer(const QString &answer)
{
    if (answer.isEmpty())
        return YearAnswer::Cancelled;
    if (answer.size() != 4)
        return YearAnswer::WrongFormat;
    return YearAnswer::Accepted;
}

QString filterCountMessage(int count)
{
    return QString::number(count) + QStringLiteral("  bulletin(s) enregistré(s)");
}

tv::platform::RecordSource filterSource(PayslipFilter filter, const QString &nom, const QString &prenom,
                                        const QString &annee)
{
    namespace sel = tv::platform::selections;
    // The employee and year selections take their arguments in different orders. All, like any
    // value outside the enum, ends on the whole table.
    switch (filter) {
    case PayslipFilter::YearOfEmployee:
        return sel::payslipsOfYearForEmployee(annee, nom, prenom);
    case PayslipFilter::YearOfAll:
        return sel::payslipsOfYear(annee);
    case PayslipFilter::LeaveOfEmployee:
        return sel::leavePayslipsOfEmployee(nom, prenom);
    case PayslipFilter::LeaveOfAll:
        return sel::leavePayslipsOfAll();
    case PayslipFilter::AllOfEmployee:
        return sel::payslipsOfEmployee(nom, prenom);
    case PayslipFilter::All:
        break;
    }
    return sel::allPayslips();
}

tv::platform::RecordSource listSourceOf(const TavelinState &state)
{
    // SourceListe holds either a table name or the SQL of a selection. The stored selection is
    // used only while its SQL still equals SourceListe; otherwise SourceListe is taken as a table.
    if (!state.SelectionListe.isEmpty() && state.SourceListe == state.SelectionListe.selectSql())
        return state.SelectionListe;
    return tv::platform::RecordSource::wholeTable(state.SourceListe);
}

void setListSource(TavelinState &state, const tv::platform::RecordSource &source)
{
    // A source with no condition is kept as its table name alone and the selection is cleared, so
    // listSourceOf gives back the whole table. Otherwise both are set, and listSourceOf returns
    // this selection.
    if (source.condition.isEmpty()) {
        state.SourceListe = source.table;
        state.SelectionListe = {};
    } else {
        state.SelectionListe = source;
        state.SourceListe = source.selectSql();
    }
}

} // namespace tv::tavelin
