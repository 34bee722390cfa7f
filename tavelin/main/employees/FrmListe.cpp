/*
 * Builds and runs the employee-list dialog and keeps the list of employee lines in step with the
 * data base and the shared state. buildDesign places the controls in twips; layoutForNames widens
 * them and lets them grow in height when the names ask for it. Each combo line stores its row and
 * names under user roles. appendLine, replaceLine and reload maintain these roles, and
 * syncStateLines mirrors the texts into the state. Picking a line positions Data2 and fills the
 * labels. CmdFerme_Click hands those labels to the state, and CmdSupprime_Click deletes the
 * current record. Closing and Escape are ignored, so the dialog only hides.
 */
#include "tavelin/main/employees/FrmListe.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/LabelFitting.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/archives/ConsultedArchive.h"
#include "tavelin/main/employees/FrmSalarie.h"

#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <climits>

namespace tv::tavelin {

using namespace tv::tavelin::employees;
using tv::platform::FieldValue;
using tv::platform::MessageRequest;
using tv::platform::services;
using tv::platform::twipsToPixels;
using tv::platform::vbColor;

namespace {

// The design client size in twips. layoutForNames adds its extra width and height to this pixel
// base, so the window never becomes smaller than the design.
constexpr int kClientWidth = 4560; // twips
constexpr int kClientHeight = 3135;
// The roles under which each combo line stores its row id and both names. entryAt reads them back,
// so a pick never parses the line text.
constexpr int kRowRole = Qt::UserRole;
constexpr int kNomRole = Qt::UserRole + 1;
constexpr int kPrenomRole = Qt::UserRole + 2;

// A caption in the left column, 30 twips below the top of its value label, so that its text lines
// up with that label.
QLabel *caption(QWidget *parent, const char *name, const char *text, int top) {
    QLabel *l = design::label(parent, QString::fromUtf8(name), QString::fromUtf8(text), 120, top + 30, 1680, 255);
    l->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    design::setForeColour(l, vbColor(0x00FFFF));
    return l;
}

// A value label in the right column at the design width. Word wrap lets layoutForNames give long
// names more lines.
QLabel *valueLabel(QWidget *parent, const char *name, int top, int height, const QColor &back) {
    QLabel *l = design::label(parent, QString::fromUtf8(name), {}, 1800, top, 2640, height);
    design::setBackColour(l, back);
    l->setWordWrap(true);
    return l;
}

// A null field gives an empty text, so the label is cleared and keeps no value from the employee
// shown before.
QString fieldText(const tv::platform::DataControl &data, int ordinal) {
    const FieldValue v = data.recordset().value(ordinal);
    return v.isNull() ? QString(QLatin1String("")) : v.toText();
}

} // namespace

FrmListe::FrmListe(FrmTavelin &frm, TavelinState &state) : QDialog(&frm), m_frm(frm), m_state(state) {
    setObjectName(QStringLiteral("FrmListe"));
    setWindowTitle(QString::fromUtf8("   Liste des Salariés"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildDesign();
    // Load: the data control on the data base of the data folder.
    Data2 = new tv::platform::DataControl(this);
    Data2->setObjectName(QStringLiteral("Data2"));
    Data2->setDatabaseName(state.cheminBase());
    Data2->setRecordSource(QString::fromUtf8(tv::tables::Salarie));
}

FrmListe::~FrmListe() = default;

void FrmListe::buildDesign() {
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    design::setBackColour(this, Qt::black);

    CboSalarie = new QComboBox(this);
    CboSalarie->setObjectName(QStringLiteral("CboSalarie"));
    CboSalarie->setEditable(false);
    CboSalarie->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 8.25));
    tv::platform::placeTwips(CboSalarie, 120, 120, 4320, 315);
    // A white list with black text, not the black of the window.
    design::setBackColour(CboSalarie, Qt::white);
    design::setForeColour(CboSalarie, Qt::black);
    // activated fires only on a pick by the user. Code that sets the index blocks signals and then
    // calls CboSalarie_Click itself.
    connect(CboSalarie, &QComboBox::activated, this, [this] { CboSalarie_Click(); });

    caption(this, "Label1", "Nom :", 600);
    caption(this, "Label2", "Prénom :", 960);
    caption(this, "Label3", "Adresse :", 1320);
    caption(this, "Label4", "N° sécurité sociale:", 2220);

    const QColor clair = vbColor(0xD7FFFF);
    const QColor bleu = vbColor(0xC00000);
    LblN = valueLabel(this, "LblN", 585, 315, clair);
    LblN->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    LblP = valueLabel(this, "LblP", 960, 285, clair);
    LblP->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    for (QLabel *l : {LblN, LblP})
        design::setForeColour(l, bleu);
    LblA = valueLabel(this, "LblA", 1305, 840, Qt::white);
    LblM = valueLabel(this, "LblM", 2205, 285, Qt::white);
    for (QLabel *l : {LblA, LblM})
        l->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 8.25));
    // LblS, LblSA and Lblda stay hidden in LblM's box. They only hold the coefficient, the sector
    // and the start date, which CmdFerme_Click copies into the state.
    LblS = valueLabel(this, "LblS", 2205, 285, Qt::white);
    LblSA = valueLabel(this, "LblSA", 2205, 285, Qt::white);
    Lblda = valueLabel(this, "Lblda", 2205, 285, Qt::white);
    for (QLabel *l : {LblS, LblSA, Lblda})
        l->setVisible(false);

    CmdSupprime = design::button(this, QStringLiteral("CmdSupprime"), QString::fromUtf8("&Supprimer salarié"), 120,
                                 2655, 2055, 375, 1);
    CmdFerme = design::button(this, QStringLiteral("CmdFerme"), QStringLiteral("&OK / Quitter"), 2400, 2655, 2040,
                              375, 1);
    // With neither button set as default or auto-default, Enter presses neither of them.
    for (tv::platform::XpButton *b : {CmdSupprime, CmdFerme}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(CmdSupprime, &QPushButton::clicked, this, &FrmListe::CmdSupprime_Click);
    connect(CmdFerme, &QPushButton::clicked, this, &FrmListe::CmdFerme_Click);
    // Laid out for the names of every employee whenever the captions are fitted (see layoutForNames).
    design::keepGroupLaidOut(this, [this] { layoutForNames(); });
}

// The names whole, up to the longest the employee form takes: the window widens (the drop-down list,
// the boxes of the employee shown, the button on the right with them) as far as the longest line of
// the list or the longest name needs, within the screen; a name still wider than its box wraps onto
// more lines, the rows below moving down and the window growing by as much. Names that fit leave the
// design as it is. Run by the fitting of the captions only (after the captions took their places).
void FrmListe::layoutForNames() {
    using design::givenBox;
    using design::placeFitted;
    // A margin in pixels added to every measured text.
    constexpr int kAir = 6; // beside a text, in its box
    const auto chromeOf = [](const QLabel *l) { return l->size() - l->contentsRect().size(); };

    // The width the longest line and names ask for, beyond the design's.
    const QRect cbo0 = givenBox(CboSalarie);
    QStyleOptionComboBox option;
    option.initFrom(CboSalarie);
    option.rect = QRect(QPoint(), cbo0.size());
    option.editable = false;
    // This is the text area inside the combo's frame and arrow at its design size. Each line is
    // measured against this area, not against the whole box.
    const QRect field =
        CboSalarie->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, CboSalarie);
    const QFontMetrics lineMetrics(CboSalarie->font());
    const QRect nom0 = givenBox(LblN), prenom0 = givenBox(LblP);
    int extra = 0;
    const auto need = [&extra](int width, int room) { extra = std::max(extra, width - room); };
    const auto names = [&](const QString &nom, const QString &prenom) {
        need(design::widthForCaption(LblN, nom) + kAir, nom0.width());
        need(design::widthForCaption(LblP, prenom) + kAir, prenom0.width());
    };
    for (int i = 0; i < CboSalarie->count(); ++i) {
        need(lineMetrics.horizontalAdvance(CboSalarie->itemText(i)) + kAir, field.width());
        const EmployeeEntry e = entryAt(i);
        names(e.nom, e.prenom);
    }
    // The names shown now are measured too, since they may be those of an employee whose line has
    // changed.
    names(LblN->text(), LblP->text());
    const QSize base(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    if (const QScreen *screen = this->screen()) {
        const int frame = std::max(0, frameGeometry().width() - width());
        // The extra width is capped by the screen. With 1000 px available, a 16 px frame and a 304
        // px base, it is at most 680.
        extra = std::min(extra, screen->availableGeometry().width() - frame - base.width());
    }
    // Never negative, so names that fit leave the design width as it is.
    extra = std::max(0, extra);

    // The heights of the two names at that width.
    const auto wrapped = [&](const QLabel *l, const QRect &given) {
        const QSize chrome = chromeOf(l);
        // The wrap width is the widened box less its frame and margins. The very tall room lets
        // the height be measured freely without overflowing.
        const QRect room(0, 0, given.width() + extra - chrome.width(), INT_MAX / 4);
        const QRect needed =
            QFontMetrics(l->font()).boundingRect(room, Qt::TextWordWrap | int(l->alignment()), l->text());
        // A label is never made shorter than its design height.
        return std::max(given.height(), needed.height() + chrome.height());
    };
    const int nomHeight = wrapped(LblN, nom0), prenomHeight = wrapped(LblP, prenom0);
    // belowNom is how much LblN grew. belowNames adds LblP's growth, and every row below the names
    // moves down by that amount. If Nom grows by 20 and Prenom by 0, both values are 20.
    const int belowNom = nomHeight - nom0.height();
    const int belowNames = belowNom + prenomHeight - prenom0.height();

    // The captions were fitted in their own boxes just before: they move from where they stand; the
    // other controls from the boxes they were given.
    const auto move = [](QWidget *w, const QRect &from, int dy, int widen = 0, int dx = 0) {
        placeFitted(w, QRect(from.left() + dx, from.top() + dy, from.width() + widen, from.height()));
    };
    // The captions are not kept as members, so they are found by their object names.
    const auto caption = [this](const char *name) { return findChild<QLabel *>(QString::fromLatin1(name)); };
    placeFitted(CboSalarie, QRect(cbo0.topLeft(), QSize(cbo0.width() + extra, cbo0.height())));
    placeFitted(LblN, QRect(nom0.topLeft(), QSize(nom0.width() + extra, nomHeight)));
    placeFitted(LblP, QRect(prenom0.left(), prenom0.top() + belowNom, prenom0.width() + extra, prenomHeight));
    if (QLabel *c = caption("Label2"))
        move(c, c->geometry(), belowNom);
    for (const char *name : {"Label3", "Label4"})
        if (QLabel *c = caption(name))
            move(c, c->geometry(), belowNames);
    for (QLabel *l : {LblA, LblM, LblS, LblSA, Lblda})
        move(l, givenBox(l), belowNames, extra);
    move(CmdSupprime, givenBox(CmdSupprime), belowNames);
    // CmdFerme moves right by extra, so it stays aligned with the right edge of the widened
    // controls. CmdSupprime only moves down.
    move(CmdFerme, givenBox(CmdFerme), belowNames, 0, extra);
    const QSize size(base.width() + extra, base.height() + belowNames);
    // The size is set only when it differs, so running again with the same names leaves the window
    // as it is.
    if (this->size() != size)
        setFixedSize(size);
}

// ---- Lines ------------------------------------------------------------------------------------

void FrmListe::syncStateLines() {
    // state.LignesSalaries mirrors the combo texts in order. The caption fitting that follows runs
    // layoutForNames for the new lines.
    m_state.LignesSalaries.clear();
    for (int i = 0; i < CboSalarie->count(); ++i)
        m_state.LignesSalaries.append(CboSalarie->itemText(i));
    design::fitCaptionsNow(this); // the window's width for the lines
}

void FrmListe::appendLine(const EmployeeEntry &e) {
    // The line's roles are set right after addItem, on the index of the line just added.
    CboSalarie->addItem(e.line());
    const int i = CboSalarie->count() - 1;
    CboSalarie->setItemData(i, e.row, kRowRole);
    CboSalarie->setItemData(i, e.nom, kNomRole);
    CboSalarie->setItemData(i, e.prenom, kPrenomRole);
    syncStateLines();
}

void FrmListe::replaceLine(const EmployeeEntry &before, const EmployeeEntry &after) {
    // Every line whose entry equals before is rewritten, duplicates included. If no line matches,
    // only the state is synced again.
    for (int i = 0; i < CboSalarie->count(); ++i) {
        if (entryAt(i) == before) {
            CboSalarie->setItemText(i, after.line());
            CboSalarie->setItemData(i, after.row, kRowRole);
            CboSalarie->setItemData(i, after.nom, kNomRole);
            CboSalarie->setItemData(i, after.prenom, kPrenomRole);
        }
    }
    syncStateLines();
}

EmployeeEntry FrmListe::entryAt(int line) const {
    // Out of range, including -1 for an empty combo, gives a default entry, which CboSalarie_Click
    // treats as no employee by its negative row.
    if (line < 0 || line >= CboSalarie->count())
        return {};
    return {CboSalarie->itemData(line, kRowRole).toLongLong(), CboSalarie->itemData(line, kNomRole).toString(),
            CboSalarie->itemData(line, kPrenomRole).toString()};
}

void FrmListe::reload() {
    // Signals are blocked so that neither clearing nor appending fires a pick. The state lines are
    // emptied first, so a failed read leaves them empty.
    const QSignalBlocker block(CboSalarie);
    CboSalarie->clear();
    syncStateLines();
    Data2->setDatabaseName(m_state.cheminBase());
    QList<EmployeeEntry> employees;
    try {
        employees = readEmployees(*Data2);
    } catch (const tv::platform::DataError &) {
        // If the read fails, the menu is disabled before the error is passed on to the caller.
        m_frm.mnuListeSalaries->setEnabled(false);
        throw;
    }
    for (const EmployeeEntry &e : employees)
        appendLine(e);
    m_frm.mnuListeSalaries->setEnabled(!employees.isEmpty());
}

// ---- Display ----------------------------------------------------------------------------------

void FrmListe::showModal() {
    if (isVisible()) // shown beside the main window: it turns modal
        hide();
    exec();
}

void FrmListe::showForModification() {
    // Delete stays disabled for this display; CmdFerme_Click enables it again. The flag is true
    // only while exec runs.
    CmdSupprime->setEnabled(false);
    m_forModification = true;
    showModal();
    m_forModification = false;
}

void FrmListe::showModeless() {
    if (isVisible() && !isModal()) {
        // An open modeless list gets no new showEvent, so Form_Activate is run here to select the
        // state's employee again.
        raise();
        activateWindow();
        Form_Activate();
        return;
    }
    setModal(false);
    show();
    raise();
    activateWindow();
}

void FrmListe::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (const QScreen *screen = this->screen()) // centred on the screen
        move(screen->geometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    Form_Activate();
}

void FrmListe::closeEvent(QCloseEvent *event) {
    // Escape is consumed below too, so that QDialog's default handling cannot reject and hide the
    // list.
    event->ignore(); // left only through "&OK / Quitter"
}

void FrmListe::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- Handlers ---------------------------------------------------------------------------------

void FrmListe::Form_Activate() {
    const int count = CboSalarie->count();
    if (count > 0) {
        int line = 0;
        for (int i = 0; i < count; ++i) {
            const EmployeeEntry e = entryAt(i);
            if (e.nom == m_state.NomSalarie && e.prenom == m_state.PrenomSalarie) {
                line = i;
                break;
            }
        }
        // The index is set with signals blocked, and CboSalarie_Click then runs once, whether or
        // not the index changed.
        const QSignalBlocker block(CboSalarie);
        CboSalarie->setCurrentIndex(line);
    } else {
        // An empty list disables delete. CboSalarie_Click then clears SalarieChoisi.
        CmdSupprime->setEnabled(false);
    }
    CboSalarie_Click();
    CboSalarie->setFocus();
}

void FrmListe::clearLabels() {
    for (QLabel *l : {LblN, LblP, LblA, LblM, LblS, LblSA, Lblda})
        l->clear();
}

void FrmListe::CboSalarie_Click() {
    const EmployeeEntry e = entryAt(CboSalarie->currentIndex());
    if (e.row < 0) { // an empty list: no employee picked
        m_state.SalarieChoisi.clear();
        return;
    }
    m_state.SalarieChoisi = QStringList{e.nom, e.prenom};
    try {
        // findEmployee positions Data2 on the employee. If it is not found, the labels keep the
        // previous employee's values.
        if (!findEmployee(*Data2, e))
            return;
        LblN->setText(fieldText(*Data2, tv::salarie::Nom));
        LblP->setText(fieldText(*Data2, tv::salarie::Prenom));
        // The captions are fitted after the names are set, so that layoutForNames measures the new
        // names.
        design::fitCaptionsNow(this); // the names whole
        LblA->setText(fieldText(*Data2, tv::salarie::Adresse));
        LblM->setText(fieldText(*Data2, tv::salarie::Matricule));
        LblS->setText(fieldText(*Data2, tv::salarie::Coefficient));
        LblSA->setText(fieldText(*Data2, tv::salarie::Secteur));
        Lblda->setText(fieldText(*Data2, tv::salarie::DateDebut));
    } catch (const tv::platform::DataError &e) {
        services().messages->error(e.message(), this);
    }
}

void FrmListe::CmdFerme_Click() {
    TavelinState &st = m_state;
    // If no name is shown, the flags are reset, so the copy below is skipped and no employee is
    // handed over.
    if (st.SalarieAReprendre && (LblN->text().isEmpty() || LblP->text().isEmpty())) {
        // No employee shown (the last one deleted): a payslip needs a name, the new one is not made.
        st.SalarieAReprendre = false;
        st.NouveauEnCours = false;
        services().messages->information(noEmployeePickedMessage(), this);
    }
    if (st.SalarieAReprendre) {
        st.NomSalarie = LblN->text();
        st.PrenomSalarie = LblP->text();
        st.AdresseSalarie = LblA->text();
        st.NumSecu = LblM->text();
        st.CoefSalarie = LblS->text();
        st.SecteurActivite = LblSA->text();
        st.DateDebutSalarie = Lblda->text();
        st.SalarieAReprendre = false;
    }
    // Delete is enabled again here, after showForModification disabled it.
    CmdSupprime->setEnabled(true);
    // The employee modification only: the flag may be a payslip's modification, which the list, shown
    // beside the main window, must leave as it is.
    if (!m_forModification || !st.ModifEnCours) {
        hide();
        return;
    }
    // The employee shown, opened for modification.
    const auto &rs = Data2->recordset();
    EmployeeFields fields;
    EmployeeEntry row;
    // The fields are taken by ordinal from Data2's current record. Without a current record they
    // stay empty and the row keeps its default.
    if (rs.hasCurrent()) {
        for (int i = 0; i < int(fields.size()); ++i)
            fields[std::size_t(i)] = fieldText(*Data2, i);
        row = {rs.rowId(), fields[0], fields[1]};
    }
    // The list is hidden before the identity dialog, which runs modally on the stack of this
    // handler.
    hide();
    FrmSalarie dialog(m_frm, st);
    dialog.prepareModification(fields, row);
    dialog.exec();
}

void FrmListe::CmdSupprime_Click() {
    if (ecritureRefuseeArchive(m_frm, m_state, this))
        return;
    const int line = CboSalarie->currentIndex();
    // Data2 must stand on a record, which the last CboSalarie_Click has positioned.
    if (line < 0 || !Data2->recordset().hasCurrent())
        return;
    // The payslip count uses the names as stored in the record, while the question shows the label
    // texts.
    const QString nom = fieldText(*Data2, tv::salarie::Nom);
    const QString prenom = fieldText(*Data2, tv::salarie::Prenom);
    MessageRequest question{QStringLiteral("Supprimer ") + LblP->text() + QStringLiteral(" ") + LblN->text() +
                                QStringLiteral(" ?"),
                            QStringLiteral("Confirmez la suppression"), tv::platform::Icon::Question,
                            tv::platform::Buttons::YesNo, tv::platform::Answer::Yes};
    if (services().messages->show(this, question) != tv::platform::Answer::Yes)
        return;
    try {
        // Payslips are never deleted with their employee; the user is told how many stay without one.
        if (const int payslips = payslipCount(m_state.cheminBase(), nom, prenom); payslips > 0) {
            // A second question, defaulting to No, is asked only when payslips bear this
            // employee's names.
            MessageRequest second{deleteWithPayslipsQuestion(nom, prenom, payslips),
                                  QStringLiteral("Confirmez la suppression"), tv::platform::Icon::Warning,
                                  tv::platform::Buttons::YesNo, tv::platform::Answer::No};
            if (services().messages->show(this, second) != tv::platform::Answer::Yes)
                return;
        }
        // If this delete fails, the line and the labels are kept.
        Data2->recordset().deleteCurrent();
    } catch (const tv::platform::DataError &e) {
        services().messages->error(
            QStringLiteral("La fiche du salarié n'a pas pu être supprimée :\n%1").arg(e.message()), this);
        return;
    }
    {
        const QSignalBlocker block(CboSalarie);
        // The line is removed with signals blocked. The first line is then picked explicitly, or
        // everything is cleared when the list is empty.
        CboSalarie->removeItem(line);
    }
    syncStateLines();
    if (CboSalarie->count() > 0) {
        {
            const QSignalBlocker block(CboSalarie);
            CboSalarie->setCurrentIndex(0);
        }
        CboSalarie_Click();
    } else {
        clearLabels();
        m_state.SalarieChoisi.clear();
        CmdSupprime->setEnabled(false);
        // With no employee left, the menu of the employee list is disabled as well.
        m_frm.mnuListeSalaries->setEnabled(false);
    }
}

// ---- The list of the main window --------------------------------------------------------------

FrmListe *existingEmployeeList(FrmTavelin &frm) {
    // The list is found as the direct child of the main window bearing the object name set in the
    // constructor.
    return frm.findChild<FrmListe *>(QStringLiteral("FrmListe"), Qt::FindDirectChildrenOnly);
}

FrmListe &employeeList(FrmTavelin &frm) {
    if (FrmListe *liste = existingEmployeeList(frm))
        return *liste;
    // The main window is the parent and so owns the list. A failed reload still returns the list,
    // empty, with its menu disabled by reload.
    auto *liste = new FrmListe(frm, frm.state());
    try {
        liste->reload();
    } catch (const tv::platform::DataError &) {
        // A data base that cannot be read: the list stays empty (the load has told the user).
    }
    return *liste;
}

} // namespace tv::tavelin
