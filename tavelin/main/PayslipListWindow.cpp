#include "tavelin/main/PayslipListWindow.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PasseOutre.h"
#include "tavelin/main/PayslipLineItem.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/road/EditStates.h"

#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Services.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <utility>

namespace tv::tavelin {

namespace {

constexpr const char *WiredProperty = "tvPayslipListWired";

QList<tv::platform::XpButton *> backwardButtons(FrmTavelin &frm)
{
    return {frm.CmdDebut, frm.CmdAvant, frm.CMdD, frm.CmdAv};
}

QList<tv::platform::XpButton *> forwardButtons(FrmTavelin &frm)
{
    return {frm.CmdFin, frm.CmdApres, frm.CmdF, frm.CmdAp};
}

void enableAll(const QList<tv::platform::XpButton *> &buttons, bool enabled)
{
    for (auto *b : buttons)
        if (b)
            b->setEnabled(enabled);
}

// The records of Data1's record source, first to last, as the list needs them: one query of the few
// fields of a line, without moving Data1's recordset (whose bound controls would show each record).
QList<PayslipListRecord> readListRecords(tv::platform::DataControl &data)
{
    namespace b = tv::bulletin;
    QList<PayslipListRecord> records;
    data.readFields({b::Annee, b::Mois, b::Nom, b::Prenom, b::Conges, b::CongesMensuels, b::Index},
                    [&](const QList<tv::platform::FieldValue> &v) {
        PayslipListRecord r;
        r.Annee = v[0].toText();
        r.Mois = v[1].toText();
        r.Nom = v[2].toText();
        r.Prenom = v[3].toText();
        r.Conges = v[4].toBool();
        r.CongesMensuels = v[5].toBool();
        r.Index = v[6].toInteger();
        records.append(r);
    });
    return records;
}

// The lines of a list as they go in: their texts end to end, and the Index of each line's payslip.
struct ListTexts {
    PayslipLineTexts keys;
    PayslipLineTexts displayed;
    QList<qint64> indexes;
};

ListTexts listTexts(const QList<PayslipListLine> &lines)
{
    QList<QString> keys, displayed;
    QList<qint64> indexes;
    keys.reserve(lines.size());
    displayed.reserve(lines.size());
    indexes.reserve(lines.size());
    for (const PayslipListLine &l : lines) {
        keys.append(l.key);
        displayed.append(l.line);
        indexes.append(l.index);
    }
    return {PayslipLineTexts(keys), PayslipLineTexts(displayed), indexes};
}

// Fills an emptied list with its lines at once: the items are made whole before they go in, and the
// list's view learns of them in one step rather than line by line (twenty thousand lines would
// otherwise take most of a second).
void fillLines(QListWidget *list, const PayslipLineTexts &texts, const QList<qint64> &indexes)
{
    if (!list)
        return;
    // Every line has the list's one height: the view measures one line, not each of them.
    list->setUniformItemSizes(true);
    {
        const QSignalBlocker quiet(list->model());
        for (qsizetype i = 0; i < indexes.size(); ++i)
            list->addItem(new PayslipLineItem(texts, i, indexes.at(i)));
    }
    list->reset();
}

bool isSelectionKey(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Space:
        return true;
    default:
        break;
    }
    // A printable character moves to the next line that starts with it.
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Passes the presses and selection keys of the list to its guard.
class ListGuardFilter : public QObject {
public:
    ListGuardFilter(FrmTavelin &frm, TavelinState &state) : QObject(frm.LstDate), m_frm(frm), m_state(state) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched == m_frm.LstDate->viewport())
                return LstDate_MouseDown(m_frm, m_state);
            break;
        case QEvent::KeyPress:
            if (watched == m_frm.LstDate && isSelectionKey(static_cast<QKeyEvent *>(event)))
                return LstDate_MouseDown(m_frm, m_state);
            break;
        case QEvent::MouseMove:
            // A drag with the button held would move the selection: refused like the press.
            if (watched == m_frm.LstDate->viewport() && static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
                return listGuard(m_state.NouveauEnCours, m_state.ModifEnCours) != ListGuard::Allow;
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            if (watched == m_frm.LstDate->viewport())
                return listGuard(m_state.NouveauEnCours, m_state.ModifEnCours) != ListGuard::Allow;
            break;
        default:
            break;
        }
        return false;
    }

private:
    FrmTavelin &m_frm;
    TavelinState &m_state;
};

} // namespace

qint64 indexOfLine(const FrmTavelin &frm, int row)
{
    if (!frm.LstDate || row < 0 || row >= frm.LstDate->count())
        return -1;
    return frm.LstDate->item(row)->data(Qt::UserRole).toLongLong();
}

void setNavigationButtons(FrmTavelin &frm)
{
    const NavigationEnabled e = navigationEnabled(frm.LstDate->currentRow(), frm.LstDate->count());
    enableAll(backwardButtons(frm), e.backward);
    enableAll(forwardButtons(frm), e.forward);
}

void disableNavigationButtons(FrmTavelin &frm)
{
    enableAll(backwardButtons(frm), false);
    enableAll(forwardButtons(frm), false);
}

void Remplit_Liste(FrmTavelin &frm, TavelinState &state, std::optional<qint64> payslip)
{
    const bool listedBefore = frm.LstDate->count() > 0;
    passeOutre([&] {
        frm.LstDate->clear();
        if (frm.LstS)
            frm.LstS->clear();
        if (frm.Lst)
            frm.Lst->clear();
    });

    const tv::platform::RecordSource source = listSourceOf(state);
    QList<PayslipListRecord> records;
    passeOutre([&] {
        frm.Data1->setRecordSource(source);
        records = readListRecords(*frm.Data1);
    });

    if (!records.isEmpty()) {
        // The lines are built and sorted, then kept as the lists keep them; what their building used
        // is given back before the lists' items are made.
        const ListTexts texts = listTexts(buildPayslipList(std::exchange(records, {})));
        fillLines(frm.LstS, texts.keys, texts.indexes);
        // LstDate and its twin Lst share their texts.
        fillLines(frm.LstDate, texts.displayed, texts.indexes);
        fillLines(frm.Lst, texts.displayed, texts.indexes);

        // Selecting the line runs the display.
        const int payslipRow = payslip ? int(texts.indexes.indexOf(*payslip)) : -1;
        passeOutre([&] {
            const int count = frm.LstDate->count();
            const int row = payslipRow >= 0               ? payslipRow
                            : state.IndexBulletin == -1 ? count - 1
                                                        : int(state.IndexBulletin);
            if (row >= 0 && row < count) {
                if (frm.Lst)
                    frm.Lst->setCurrentRow(row);
                frm.LstDate->setCurrentRow(row);
            }
        });
    }

    // Data1 on the list's records with the first one current, as the refill leaves it, unless the
    // display of the selected line has taken it to that payslip.
    if (frm.Data1->recordSource() == source)
        passeOutre([&] { frm.Data1->refresh(); });

    if (frm.LstDate->count() < 2)
        disableNavigationButtons(frm);

    // The window follows its list, outside a payslip's creation or modification: emptied, nothing is
    // left of the payslip it showed; listed again, the commands of a shown payslip come back. A window
    // that never listed a payslip keeps its heading "Mois".
    const bool listed = frm.LstDate->count() > 0;
    if (listed != listedBefore && !state.NouveauEnCours && !state.ModifEnCours)
        passeOutre([&] { listed ? road::leaveEmptyFileState(frm) : road::enterEmptyFileState(frm); });

    QCoreApplication::processEvents();
}

void navigueListe(FrmTavelin &frm, TavelinState &state, ListMove move, bool underList)
{
    if (underList && frm.CmdFocus)
        frm.CmdFocus->setFocus();
    if (state.NouveauEnCours || state.ModifEnCours)
        return;
    const int row = lineAfterMove(move, frm.LstDate->currentRow(), frm.LstDate->count());
    if (row >= 0)
        frm.LstDate->setCurrentRow(row);
}

bool LstDate_MouseDown(FrmTavelin &frm, TavelinState &state)
{
    const ListGuard guard = listGuard(state.NouveauEnCours, state.ModifEnCours);
    if (guard == ListGuard::Allow)
        return false;

    const int row = state.IndexBulletin;
    if (row >= 0 && row < frm.LstDate->count() && frm.LstDate->currentRow() != row)
        frm.LstDate->setCurrentRow(row); // the display's own guard keeps it from showing anything
    if (guard == ListGuard::KeepWithMessage)
        tv::platform::services().messages->information(unsavedWorkMessage(), &frm);
    return true;
}

void installListGuard(FrmTavelin &frm, TavelinState &state)
{
    auto *filter = new ListGuardFilter(frm, state);
    frm.LstDate->installEventFilter(filter);
    frm.LstDate->viewport()->installEventFilter(filter);
}

void filtreBulletins(FrmTavelin &frm, TavelinState &state, PayslipFilter filter)
{
    using namespace tv::platform;

    QString nom;
    QString prenom;
    if (filterAsksEmployee(filter)) {
        // Without an employee to pick (none recorded, or the list closed without one) nothing changes.
        if (!state.pickEmployee || !state.pickEmployee(frm) || state.SalarieChoisi.size() < 2)
            return;
        nom = state.SalarieChoisi.at(0);
        prenom = state.SalarieChoisi.at(1);
    }

    QString annee;
    if (filterAsksYear(filter)) {
        const QString thisYear = QString::number(services().clock->today().year());
        annee = services().input->ask(&frm, yearPrompt(), yearTitle(), thisYear);
        switch (checkYearAnswer(annee)) {
        case YearAnswer::Cancelled:
            return;
        case YearAnswer::WrongFormat:
            services().messages->show(&frm, MessageRequest{yearFormatMessage(), {}, Icon::None, Buttons::Ok});
            return;
        case YearAnswer::Accepted:
            break;
        }
    }

    setListSource(state, filterSource(filter, nom, prenom, annee));
    state.IndexBulletin = -1;
    Remplit_Liste(frm, state);

    const int count = frm.LstDate->count();
    if (count > 0) {
        services().messages->information(filterCountMessage(count), &frm);
        return;
    }
    services().messages->show(
        &frm, MessageRequest{filterEmptyMessage(filter), QStringLiteral("Erreur"), Icon::Information, Buttons::Ok});
    setListSource(state, tv::platform::RecordSource::wholeTable(QString::fromUtf8(tv::tables::Bulletin)));
    Remplit_Liste(frm, state);
}

void wirePayslipList(FrmTavelin &frm, TavelinState &state)
{
    if (frm.LstDate->property(WiredProperty).toBool())
        return;
    frm.LstDate->setProperty(WiredProperty, true);

    QObject::connect(frm.LstDate, &QListWidget::currentRowChanged, &frm, [&frm, &state] { LstDate_Click(frm, state); });
    installListGuard(frm, state);
    // Whatever moves the selection while a payslip is created or modified (a way the guard does not
    // see), it goes back to the line of the edited payslip.
    QObject::connect(frm.LstDate, &QListWidget::currentRowChanged, &frm, [&frm, &state](int row) {
        const int kept = state.IndexBulletin;
        if ((state.NouveauEnCours || state.ModifEnCours) && kept >= 0 && kept < frm.LstDate->count() && row != kept)
            frm.LstDate->setCurrentRow(kept);
    });

    const struct {
        tv::platform::XpButton *button;
        ListMove move;
        bool underList;
    } buttons[] = {
        {frm.CmdDebut, ListMove::First, true}, {frm.CmdAvant, ListMove::Previous, true},
        {frm.CmdApres, ListMove::Next, true},  {frm.CmdFin, ListMove::Last, true},
        {frm.CMdD, ListMove::First, false},    {frm.CmdAv, ListMove::Previous, false},
        {frm.CmdAp, ListMove::Next, false},    {frm.CmdF, ListMove::Last, false},
    };
    for (const auto &b : buttons) {
        if (!b.button)
            continue;
        const ListMove move = b.move;
        const bool underList = b.underList;
        QObject::connect(b.button, &QPushButton::clicked, &frm,
                         [&frm, &state, move, underList] { navigueListe(frm, state, move, underList); });
    }

    const struct {
        QAction *entry;
        PayslipFilter filter;
    } entries[] = {
        {frm.mnuannee, PayslipFilter::YearOfEmployee}, {frm.mnuanneeT, PayslipFilter::YearOfAll},
        {frm.mnuConges, PayslipFilter::LeaveOfEmployee}, {frm.mnuCongesT, PayslipFilter::LeaveOfAll},
        {frm.mnuTous, PayslipFilter::AllOfEmployee},     {frm.mnuTousT, PayslipFilter::All},
    };
    for (const auto &e : entries) {
        if (!e.entry)
            continue;
        const PayslipFilter filter = e.filter;
        QObject::connect(e.entry, &QAction::triggered, &frm,
                         [&frm, &state, filter] { filtreBulletins(frm, state, filter); });
    }
}

} // namespace tv::tavelin
