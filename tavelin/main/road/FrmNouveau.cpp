/*
 * Builds the modal dialog that asks the year and month of a new payslip. On the first show it
 * queues askYear, which prompts until it gets a four-digit year or an empty answer, and an empty
 * answer cancels. Picking a month in the list writes MoisBulletin and fills the read-only box
 * above the list. OK requires a year and a month, checks through monthFree that the employee has
 * no clashing payslip that month, and writes the heading into the main window. Every cancel path
 * clears NouveauEnCours. The m_unloading flag tells the dialog's own closing apart from the close
 * box.
 */
#include "tavelin/main/road/FrmNouveau.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplayText.h"
#include "tavelin/main/PayslipList.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/WindowUtilsDegrade.h"
#include "tavelin/main/road/NewPayslipRules.h"
#include "tavelin/main/road/RoadQueries.h"

#include "common/Months.h"
#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTimer>

namespace tv::tavelin {

namespace {

using tv::platform::designFont;
using tv::platform::placeTwips;
using tv::platform::rgbColor;

// Only an answer of exactly four characters, each between '0' and '9', passes. A five-character
// answer fails, and so does a four-character one holding a space or a letter.
bool fourDigits(const QString &year)
{
    if (year.size() != 4)
        return false;
    for (QChar c : year)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The dialog's small picture: a calendar leaf.
QPixmap calendarPicture(int size)
{
    // For size 32, the dots fall in columns at x 8, 13.3, 18.7 and 24, and in rows at y 16, 21.3
    // and 26.7, below a band a quarter of the size high.
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 40, 15), 1.5));
    p.setBrush(QColor(255, 253, 246));
    p.drawRoundedRect(QRectF(2, 5, size - 4, size - 7), 3, 3);
    p.setBrush(rgbColor(190, 69, 40));
    p.drawRect(QRectF(2, 5, size - 4, size / 4.0));
    p.setPen(QColor(120, 80, 60));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawPoint(QPointF(8 + col * (size - 16) / 3.0, size / 2.0 + row * (size / 6.0)));
    return picture;
}

// The list no higher than its whole rows: its last visible row is never cut.
void showWholeRows(QListWidget *list)
{
    // The row height comes from the first row, so the list must already hold items. An empty list,
    // or a hint of 0, leaves the height unchanged.
    const int row = list->sizeHintForRow(0);
    if (row <= 0)
        return;
    const int frame = 2 * list->frameWidth();
    // Example: height 95, frame width 1 and rows 16 high give (95 − 2) / 16 = 5 rows, so the list
    // becomes 82 high. A list shorter than one row still keeps one row.
    const int rows = std::max(1, (list->height() - frame) / row);
    list->setFixedHeight(rows * row + frame);
}

} // namespace

FrmNouveau::FrmNouveau(FrmTavelin &frm, TavelinState &state) : QDialog(&frm), m_frm(frm), m_state(state)
{
    setObjectName(QStringLiteral("FrmNouveau"));
    setWindowTitle(QStringLiteral(" Nouveau Bulletin"));
    // A close box, no minimise nor maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(tv::platform::twipsToPixels(DesignWidthTwips), tv::platform::twipsToPixels(DesignHeightTwips - 405));

    LblAnnee = design::label(this, QStringLiteral("LblAnnee"), QString(), 240, 150, 2310, 375);
    LblAnnee->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, true));
    design::alignCentre(LblAnnee);
    LblAnnee->setAlignment(Qt::AlignCenter);
    design::setForeColour(LblAnnee, Qt::white);
    design::setBackColour(LblAnnee, Qt::black);
    design::setBordered(LblAnnee);
    // Hidden until askYear accepts a year. CmdExit_Click counts the year as given only while this
    // label is visible.
    LblAnnee->setVisible(false);

    CboMois = new QLineEdit(this);
    CboMois->setObjectName(QStringLiteral("CboMois"));
    // The box only mirrors the month picked in the list, and its text is what OK checks.
    CboMois->setReadOnly(true);
    CboMois->setFocusPolicy(Qt::NoFocus);
    placeTwips(CboMois, 240, 660, 1575, 300);
    CboMoisList = new QListWidget(this);
    CboMoisList->setObjectName(QStringLiteral("CboMoisList"));
    placeTwips(CboMoisList, 240, 960, 1575, 1425);
    for (QWidget *w : {static_cast<QWidget *>(CboMois), static_cast<QWidget *>(CboMoisList)}) {
        design::setForeColour(w, Qt::white);
        design::setBackColour(w, Qt::black);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, Qt::black);
        w->setPalette(p);
    }

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    placeTwips(Image1, 1995, 720, 480, 480);
    // The picture is drawn at the label's pixel width, so placeTwips must come first.
    Image1->setPixmap(calendarPicture(Image1->width()));

    CmdExit = design::button(this, QStringLiteral("CmdExit"), QStringLiteral("OK"), 1935, 1980, 675, 405, 1);

    // The title bar shows the caption whole.
    design::widenForTitle(this);

    // Load.
    Fond_Degrade(this);
    CmdExit->setBackColor(rgbColor(190, 69, 40));
    CboMoisList->addItems(tv::monthNames());
    CboMoisList->setSelectionMode(QAbstractItemView::SingleSelection);
    // This runs after addItems, because showWholeRows measures the first row.
    showWholeRows(CboMoisList);
    // Connected before setCurrentRow below, so the preselected month also fills the box and
    // MoisBulletin.
    connect(CboMoisList, &QListWidget::itemSelectionChanged, this, [this] { CboMois_Click(); });
    connect(CmdExit, &QPushButton::clicked, this, &FrmNouveau::CmdExit_Click);
    // The month before the current one; in January none (MoisBulletin then stays as it was).
    const int index = tv::platform::services().clock->today().month() - 2;
    if (index >= 0)
        CboMoisList->setCurrentRow(index);
}

void FrmNouveau::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    design::centreOnScreenOnceFramed(this);
    // The year is asked only on the first show; later shows only recentre the dialog.
    if (m_activated)
        return;
    m_activated = true;
    // The year is asked once the dialog stands on the screen.
    QTimer::singleShot(0, this, &FrmNouveau::askYear);
}

void FrmNouveau::askYear()
{
    tv::platform::Services &sv = tv::platform::services();
    const QString thisYear = QString::number(sv.clock->today().year());
    for (;;) {
        const QString answer = sv.input->ask(this, yearPrompt(), yearTitle(), thisYear);
        // AnneeBulletin takes every answer, including a rejected one, so it holds the last answer
        // typed.
        m_state.AnneeBulletin = answer;
        // An empty answer cancels the new payslip and closes the dialog through accept.
        if (answer.isEmpty()) {
            m_state.NouveauEnCours = false;
            unload();
            return;
        }
        if (fourDigits(answer))
            break;
        sv.messages->error(yearFormatMessage(), this);
    }
    LblAnnee->setText(m_state.AnneeBulletin);
    LblAnnee->setVisible(true);
    CboMoisList->setFocus();
}

int FrmNouveau::moisChoisi() const
{
    const QList<QListWidgetItem *> selected = CboMoisList->selectedItems();
    // Returns −1 when nothing is selected.
    return selected.isEmpty() ? -1 : CboMoisList->row(selected.first());
}

void FrmNouveau::CboMois_Click()
{
    const int row = moisChoisi();
    if (row < 0) {
        // A month once picked stays picked (a Ctrl+click would take the selection off it): the list,
        // the box above it and "OK" name the same month.
        const QList<QListWidgetItem *> named = CboMoisList->findItems(CboMois->text(), Qt::MatchExactly);
        // When no name matches the box, for example before any month was picked, the list stays
        // unselected. Reselecting an item re-enters this slot with a valid row, which writes the
        // same month again.
        if (!named.isEmpty())
            CboMoisList->setCurrentItem(named.first(), QItemSelectionModel::ClearAndSelect);
        return;
    }
    m_state.MoisBulletin = CboMoisList->item(row)->text();
    CboMois->setText(m_state.MoisBulletin);
}

bool FrmNouveau::monthFree()
{
    // The month "OK" takes: the one the box above the list names.
    const QString mois = CboMois->text();
    // With nothing picked there is nothing to check.
    if (mois.isEmpty())
        return true;
    const QString &nom = m_state.NomSalarie;
    const QString &prenom = m_state.PrenomSalarie;
    bool ordinary = false;
    bool leave = false;
    try {
        const QString base = m_frm.Data1->databaseName();
        // The query runs twice, with the flag false and then true. A result of 0 or more counts as
        // a payslip found.
        ordinary = road::otherPayslipOfMonth(base, nom, prenom, m_state.AnneeBulletin, mois, false, -1) >= 0;
        leave = road::otherPayslipOfMonth(base, nom, prenom, m_state.AnneeBulletin, mois, true, -1) >= 0;
    } catch (const tv::platform::DataError &) {
        // A base that cannot be read lets the month pass.
        return true; // the save tells what is wrong with the base
    }
    const std::optional<road::MonthTaken> taken =
        road::monthTaken(nom, prenom, mois, m_state.AnneeBulletin, ordinary, leave);
    // No value means the month is free.
    if (!taken)
        return true;
    tv::platform::MessageService &messages = *tv::platform::services().messages;
    // For a question, yes accepts the month and sets m_leavePayslip, while no keeps the dialog
    // open with the focus on the list. Otherwise the message is only information, and the dialog
    // stays open too.
    if (taken->asksLeavePayslip && messages.question(taken->text, this, true)) {
        m_leavePayslip = true;
        return true;
    }
    if (!taken->asksLeavePayslip)
        messages.information(taken->text, this);
    CboMoisList->setFocus();
    return false;
}

void FrmNouveau::CmdExit_Click()
{
    const bool given = !CboMois->text().isEmpty() && !LblAnnee->text().isEmpty() && LblAnnee->isVisible();
    // A taken month returns before anything is written, so the dialog stays open.
    if (given && !monthFree())
        return;
    if (given) {
        const QString heading = payslipHeading(m_state.MoisBulletin, m_state.AnneeBulletin);
        m_frm.FrameDate->setText(heading);
        // The caption is set before fitting, so FrameDate fits the new heading.
        design::fitToCaption(m_frm.FrameDate);
        m_frm.LblDate->setText(heading);
    } else {
        tv::platform::services().messages->error(
            QString::fromUtf8("Le mois et (ou) l'année n'ont pas été correctement renseignés !"), this);
        // OK without a month or a year cancels the new payslip, and the dialog still closes below.
        m_state.NouveauEnCours = false;
    }
    const int row = moisChoisi();
    // With nothing selected, MoisBulletin keeps its earlier value.
    if (row >= 0)
        m_state.MoisBulletin = CboMoisList->item(row)->text();
    unload();
}

void FrmNouveau::unload()
{
    // Marks the closing as the dialog's own, so a later reject does not clear NouveauEnCours.
    m_unloading = true;
    accept();
}

void FrmNouveau::reject()
{
    // The close box comes here too.
    if (!m_unloading)
        m_state.NouveauEnCours = false;
    m_unloading = true;
    QDialog::reject();
}

} // namespace tv::tavelin
