/*
 * A modal identity dialog for one employee. The constructor builds a fixed layout and leaves it
 * ready for a new employee, and the program can then call prepareModification or prepareView to
 * fill the boxes from a record. "&Nouveau" clears the boxes and makes them typeable. "&OK"
 * (CmdExit_Click) puts the names in their written form, checks the start date and writes through
 * saveModification or saveNew, depending on the ModifEnCours and NouveauSalarie flags of the
 * shared TavelinState. closeEvent refuses any close until closeByCode has set m_closing, and
 * Escape is swallowed. A saved change to the shown employee is copied into the state, the main
 * window and the employee list.
 */
#include "tavelin/main/employees/FrmSalarie.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/employees/FrmListe.h"

#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/FocusTranslation.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace tv::tavelin {

using namespace tv::tavelin::employees;
using tv::platform::services;
using tv::platform::twipsToPixels;
using tv::platform::vbColor;

namespace {

constexpr int kClientWidth = 5295;  // twips inside the fixed single border
constexpr int kClientHeight = 4350;
// Left edge and width shared by every input box, so the boxes form one column. The labels end at
// 120 + 2175 = 2295 twips, the strip Text1 covers 2310 to 2355, and the boxes start at 2400.
constexpr int kBoxLeft = 2400;
constexpr int kBoxWidth = 2775;

// Every label starts at 120 twips and sits 30 twips lower than the box it names, so a box at 510
// gets its label at 540. The font is bold, with underline only where the caller asks for it.
QLabel *yellowLabel(QWidget *parent, const char *name, const char *caption, int top, bool underline) {
    QLabel *l = design::label(parent, QString::fromUtf8(name), QString::fromUtf8(caption), 120, top + 30, 2175, 255);
    l->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 8.25, true, false, underline));
    design::setForeColour(l, vbColor(0x00FFFF));
    return l;
}

// Tab moves the focus instead of inserting a tab character, so the tab order set in buildDesign
// carries on through the address and notes boxes. The scroll bar stays shown even when the text
// fits.
QPlainTextEdit *multiLineBox(QWidget *parent, const char *name, int top, int height) {
    auto *t = new QPlainTextEdit(parent);
    t->setObjectName(QString::fromUtf8(name));
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setTabChangesFocus(true);
    design::setBackColour(t, Qt::white); // not the black of the dialog
    design::setForeColour(t, Qt::black);
    tv::platform::placeTwips(t, kBoxLeft, top, kBoxWidth, height);
    return t;
}

} // namespace

// The dialog is parented to the main window so it stays modal over it. prepareNew must come after
// buildDesign because it fills the boxes that buildDesign creates.
FrmSalarie::FrmSalarie(FrmTavelin &frm, TavelinState &state) : QDialog(&frm), m_frm(frm), m_state(state) {
    setObjectName(QStringLiteral("FrmSalarie"));
    setWindowTitle(QString::fromUtf8("  Identification du Salarié :"));
    // Title bar and close button only, on a dialog of fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    buildDesign();
    prepareNew();
}

FrmSalarie::~FrmSalarie() = default;

void FrmSalarie::buildDesign() {
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    design::setBackColour(this, Qt::black);

    yellowLabel(this, "Label1", "NOM :", 120, true);
    yellowLabel(this, "Label2", "Prénom :", 510, true);
    yellowLabel(this, "Label3", "Adresse :", 870, false);
    yellowLabel(this, "Label4", "N° Sécurité Sociale :", 1680, false);
    yellowLabel(this, "Label5", "Secteur d'activité  :", 2040, false);
    yellowLabel(this, "Label6", "Coefficient :", 2400, false);
    yellowLabel(this, "Label7", "Date début d'activité :", 2760, false);
    yellowLabel(this, "Label8", "Notes brèves :", 3120, false);

    // The narrow strip between the labels and the boxes.
    Text1 = design::textBox(this, QStringLiteral("Text1"), 2310, 120, 45, 3600, false);
    // Text1 only draws the strip: it is never typeable and never takes the focus, and setTypeable
    // leaves it out.
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);

    const QColor clair = vbColor(0xD7FFFF);
    const QColor bleu = vbColor(0xC00000);
    TxtN = design::textBox(this, QStringLiteral("TxtN"), kBoxLeft, 120, kBoxWidth, 330);
    TxtN->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    TxtP = design::textBox(this, QStringLiteral("TxtP"), kBoxLeft, 510, kBoxWidth, 300);
    TxtP->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    for (QLineEdit *t : {TxtN, TxtP}) {
        design::setBackColour(t, clair);
        design::setForeColour(t, bleu);
        // fillBoxes may raise this limit so that a longer stored name still fits; prepareNew does
        // not lower it again.
        t->setMaxLength(kLongueurMaxNom);
    }
    TxtA = multiLineBox(this, "TxtA", 870, 735);
    TxtM = design::textBox(this, QStringLiteral("TxtM"), kBoxLeft, 1680, kBoxWidth, 300);
    TxtSA = design::textBox(this, QStringLiteral("TxtSA"), kBoxLeft, 2040, kBoxWidth, 300);
    TxtCoef = design::textBox(this, QStringLiteral("TxtCoef"), kBoxLeft, 2400, kBoxWidth, 300);
    TxtDA = design::textBox(this, QStringLiteral("TxtDA"), kBoxLeft, 2760, kBoxWidth, 300);
    TxtNotes = multiLineBox(this, "TxtNotes", 3120, 615);
    for (QWidget *w : std::initializer_list<QWidget *>{TxtA, TxtM, TxtSA, TxtCoef, TxtDA, TxtNotes})
        w->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 8.25));

    CmdNouveau = design::button(this, QStringLiteral("CmdNouveau"), QStringLiteral("&Nouveau"), 360, 3870, 1815, 375, 1);
    CmdExit = design::button(this, QStringLiteral("CmdExit"), QStringLiteral("&OK"), 3120, 3870, 1815, 375, 1);
    for (tv::platform::XpButton *b : {CmdNouveau, CmdExit}) {
        // With no default button, Enter in a line edit presses neither "&Nouveau" nor "&OK".
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(CmdNouveau, &QPushButton::clicked, this, &FrmSalarie::CmdNouveau_Click);
    connect(CmdExit, &QPushButton::clicked, this, &FrmSalarie::CmdExit_Click);

    // The tab chain runs down the boxes in screen order, then to the two buttons.
    setTabOrder(TxtN, TxtP);
    setTabOrder(TxtP, TxtA);
    setTabOrder(TxtA, TxtM);
    setTabOrder(TxtM, TxtSA);
    setTabOrder(TxtSA, TxtCoef);
    setTabOrder(TxtCoef, TxtDA);
    setTabOrder(TxtDA, TxtNotes);
    setTabOrder(TxtNotes, CmdNouveau);
    setTabOrder(CmdNouveau, CmdExit);

    // eventFilter watches these two boxes to deal with their prompt texts: it blocks the surname
    // prompt and clears the date prompt.
    for (QWidget *w : {static_cast<QWidget *>(TxtN), static_cast<QWidget *>(TxtDA)})
        w->installEventFilter(this);
    // The rule of a name box runs when the box is left for another control, not when the dialog loses
    // the activation (another program, its own message box). It sets the name right and refuses nothing.
    tv::platform::WindowFocus &focus = tv::platform::WindowFocus::of(*this);
    // Both name boxes return Passed, so leaving one is never held back.
    focus.follow(TxtN, {{}, [this] { leaveNameBox(TxtN); return tv::platform::Leaving::Passed; }});
    focus.follow(TxtP, {{}, [this] { leaveNameBox(TxtP); return tv::platform::Leaving::Passed; }});
}

// The boxes accept typing only in modification mode or after "&Nouveau"; prepareNew and
// prepareView make them read-only.
void FrmSalarie::setTypeable(bool typeable) {
    for (QLineEdit *t : {TxtN, TxtP, TxtM, TxtSA, TxtCoef, TxtDA})
        t->setReadOnly(!typeable);
    TxtA->setReadOnly(!typeable);
    TxtNotes->setReadOnly(!typeable);
}

// The surname box holds the promptNom text, which eventFilter and CmdExit_Click test for. The date
// box holds promptDate, which CmdNouveau_Click does not clear.
void FrmSalarie::prepareNew() {
    CmdNouveau->setEnabled(true);
    TxtN->setText(promptNom());
    for (QLineEdit *t : {TxtP, TxtM, TxtSA, TxtCoef})
        t->clear();
    TxtA->clear();
    TxtNotes->clear();
    TxtDA->setText(promptDate());
    setTypeable(false);
}

// Record order: 0 surname, 1 first name, 2 address, 3 social security number, 4 coefficient, 5
// sector, 6 notes, 7 start date. Fields 4 and 5 are in the opposite order to the boxes on screen.
void FrmSalarie::fillBoxes(const EmployeeFields &f) {
    // A name recorded longer than the form takes (by an earlier version) is shown whole, never cut.
    TxtN->setMaxLength(std::max(kLongueurMaxNom, int(f[0].size())));
    TxtP->setMaxLength(std::max(kLongueurMaxNom, int(f[1].size())));
    TxtN->setText(f[0]);
    TxtP->setText(f[1]);
    TxtA->setPlainText(f[2]);
    TxtM->setText(f[3]);
    TxtCoef->setText(f[4]);
    TxtSA->setText(f[5]);
    TxtNotes->setPlainText(f[6]);
    // An empty stored date shows the prompt, so a date never typed reaches checkStartDate as the
    // prompt text.
    TxtDA->setText(f[7].isEmpty() ? promptDate() : f[7]);
    // Only an empty form opened by prepareNew offers "&Nouveau".
    CmdNouveau->setEnabled(false);
}

void FrmSalarie::prepareModification(const EmployeeFields &fields, const EmployeeEntry &row) {
    fillBoxes(fields);
    // The stored row is kept so that CmdExit_Click and saveModification can compare the boxes with
    // the stored names and can rewrite that same row.
    m_row = row;
    setTypeable(true);
}

void FrmSalarie::prepareView(const EmployeeFields &fields) {
    fillBoxes(fields);
    setTypeable(false);
}

// Same order as fillBoxes reads. Only the two names are trimmed; the other fields, the date
// included, are taken exactly as typed.
EmployeeFields FrmSalarie::boxes() const {
    return {TxtN->text().trimmed(), TxtP->text().trimmed(), TxtA->toPlainText(), TxtM->text(),
            TxtCoef->text(),        TxtSA->text(),          TxtNotes->toPlainText(), TxtDA->text()};
}

void FrmSalarie::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Shows sent by the window system, such as restoring a minimised window, do not move the focus
    // or reset the mode. Only the program's own show does.
    if (event->spontaneous())
        return;
    // Activation: the focus on "&OK", new-employee mode off.
    CmdExit->setFocus();
    // A dialog prepared as new becomes a new-employee entry only once "&Nouveau" sets this flag
    // again.
    m_state.NouveauSalarie = false;
}

void FrmSalarie::closeEvent(QCloseEvent *event) {
    if (m_closing) {
        QDialog::closeEvent(event);
        return;
    }
    // The close is refused and a message points to "&OK". Only closeByCode, by setting m_closing,
    // lets closeEvent proceed.
    event->ignore();
    services().messages->information(QStringLiteral("Cliquez sur OK pour sortir !"), this);
}

void FrmSalarie::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) { // no cancel: the way out is "&OK"
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// While the surname box holds its prompt, a click or a key that types something is blocked. For
// example, "a" is blocked, but Tab gives blank text once trimmed and passes, so the focus can
// still move through the form.
bool FrmSalarie::eventFilter(QObject *watched, QEvent *event) {
    if (watched == TxtN && TxtN->text() == promptNom()) {
        const bool typing = event->type() == QEvent::KeyPress &&
                            !static_cast<QKeyEvent *>(event)->text().trimmed().isEmpty();
        if (event->type() == QEvent::MouseButtonPress || typing) {
            services().messages->error(QStringLiteral("Cliquez sur le bouton 'Nouveau'"), this);
            CmdNouveau->setFocus();
            return true;
        }
    }
    // The date prompt is cleared on the first click, and only when the box is typeable. In view
    // mode the prompt stays.
    if (watched == TxtDA && event->type() == QEvent::MouseButtonPress && !TxtDA->isReadOnly() &&
        TxtDA->text() == promptDate())
        TxtDA->clear();
    return QDialog::eventFilter(watched, event);
}

void FrmSalarie::leaveNameBox(QLineEdit *box) {
    // Read-only boxes are in view mode or not yet opened by "&Nouveau", so they are left as they
    // are.
    if (box->isReadOnly())
        return;
    const QString written = box == TxtN ? surnameLeft(box->text()) : firstNameLeft(box->text());
    // When the text already follows the rule it is not set again, so the caret and the undo
    // history stay as they were.
    if (written == box->text())
        return;
    const int caret = box->cursorPosition(); // the caret stays where it was
    box->setText(written);
    // The caret is clamped to the new length. A caret at 10 in a text rewritten to 8 characters
    // ends at 8.
    box->setCursorPosition(std::min(caret, int(written.size())));
}

void FrmSalarie::CmdNouveau_Click() {
    setTypeable(true);
    // The focus moves before the boxes are cleared. eventFilter reacts only to clicks and keys, so
    // the prompt still in TxtN at this point does not trigger its message.
    TxtN->setFocus();
    for (QLineEdit *t : {TxtN, TxtP, TxtM, TxtCoef, TxtSA})
        t->clear();
    TxtA->clear();
    TxtNotes->clear();
    CmdNouveau->setEnabled(false);
    m_state.NouveauSalarie = true;
}

// Sets the flag that lets closeEvent pass any close that comes after accept.
void FrmSalarie::closeByCode() {
    m_closing = true;
    accept();
}

void FrmSalarie::CmdExit_Click() {
    // A name typed is written by the rule of its box even when its box never lost the focus; a name
    // kept as stored stays as it is.
    TavelinState &st = m_state;
    // In modification mode, a name left as stored is not rewritten, even when it does not follow
    // the rule of its box.
    if (!st.ModifEnCours || TxtN->text() != m_row.nom)
        leaveNameBox(TxtN);
    if (!st.ModifEnCours || TxtP->text() != m_row.prenom)
        leaveNameBox(TxtP);
    // Moves the focus off the boxes before the checks and their message boxes.
    CmdExit->setFocus();

    const QString nom = TxtN->text().trimmed();
    const QString prenom = TxtP->text().trimmed();
    // The prompt text is not blank once trimmed, so it needs its own test. With a missing name
    // nothing is written, both new-employee flags are cleared and the dialog still closes.
    if (prenom.isEmpty() || nom.isEmpty() || TxtN->text() == promptNom()) {
        services().messages->information(
            QString::fromUtf8("Pas de nouvel enregistrement,\nles champs 'Nom' et 'Prénom' n'ont pas été renseignés !"),
            this);
        st.NouveauSalarie = false;
        st.NouveauEnCours = false;
        closeByCode();
        return;
    }

    // A date of the wrong length resets the prompt and keeps the dialog open. An impossible date
    // only shows a warning and goes on, and the prompt, not the typed text, goes into field 7.
    switch (checkStartDate(TxtDA->text())) {
    case StartDate::WrongLength:
        services().messages->error(QString::fromUtf8("Respectez le format de date demandé : jj/mm/aaaa !"), this);
        TxtDA->setText(promptDate());
        return;
    case StartDate::NotADate:
        services().messages->error(
            QString::fromUtf8("La date de début d'activité n'est pas valide, le calcul automatique de "
                              "l'ancienneté ne pourra être réalisé."),
            this);
        TxtDA->setText(promptDate());
        break;
    case StartDate::Valid:
        break;
    }

    // With neither flag set, the dialog is in view mode: nothing is written and it simply closes.
    const EmployeeFields fields = boxes();
    if (st.ModifEnCours) {
        if (!saveModification(fields))
            return;
    } else if (st.NouveauSalarie) {
        if (!saveNew(fields))
            return;
    }
    closeByCode();
}

// The notes, field 6, have no state variable and are not copied.
void FrmSalarie::setCurrentEmployee(const EmployeeFields &f) {
    TavelinState &st = m_state;
    st.NomSalarie = f[0];
    st.PrenomSalarie = f[1];
    st.AdresseSalarie = f[2];
    st.NumSecu = f[3];
    st.CoefSalarie = f[4];
    st.SecteurActivite = f[5];
    st.DateDebutSalarie = f[7];
}

bool FrmSalarie::saveModification(const EmployeeFields &fields) {
    TavelinState &st = m_state;
    const QString base = st.cheminBase();
    // Compares the trimmed boxes with the names stored when the dialog was prepared.
    const bool renamed = fields[0] != m_row.nom || fields[1] != m_row.prenom;
    std::optional<EmployeeEntry> written;
    try {
        if (renamed) {
            // Payslips keep the name they were issued under: an employee who has some keeps his.
            if (const int payslips = payslipCount(base, m_row.nom, m_row.prenom); payslips > 0) {
                services().messages->information(renameRefusedMessage(m_row.nom, m_row.prenom, payslips), this);
                // The stored names go back into the boxes, and returning false keeps the dialog
                // open for another try.
                TxtN->setText(m_row.nom);
                TxtP->setText(m_row.prenom);
                return false;
            }
            // rowsNamed can return the edited row itself. Only another row holding the new names
            // counts as a duplicate.
            for (qint64 row : rowsNamed(base, fields[0], fields[1])) {
                if (row != m_row.row) {
                    services().messages->error(duplicateMessage(fields[0], fields[1]), this);
                    return false;
                }
            }
        }
        // An empty result means the row is no longer there. The message below says so, the edit
        // flag is cleared and the dialog closes without touching the state or the list.
        written = rewriteEmployee(*m_frm.Data2, m_row.row, fields);
    } catch (const tv::platform::DataError &e) {
        services().messages->error(writeFailedMessage(e.message()), this);
        return false;
    }
    if (!written) {
        services().messages->information(QString::fromUtf8("Ce salarié n'est plus présent dans la liste."), this);
        st.ModifEnCours = false;
        return true;
    }
    // The record is written. The current employee is the one of the payslip shown: only a change of
    // that same employee reaches the variables and the shown number; Data2 goes back to it.
    if (m_row.nom == st.NomSalarie && m_row.prenom == st.PrenomSalarie) {
        setCurrentEmployee(fields);
        m_frm.LblSecu->setText(st.NumSecu);
    }
    try {
        // Errors here are swallowed because the record is already written, and the save still
        // counts as done.
        pointAtShownEmployee(m_frm, st);
    } catch (const tv::platform::DataError &) {
        // The next display of a payslip looks its employee up again.
    }
    // The list line is replaced only after a rename.
    if (renamed)
        employeeList(m_frm).replaceLine(m_row, *written);
    st.ModifEnCours = false;
    return true;
}

bool FrmSalarie::saveNew(const EmployeeFields &fields) {
    TavelinState &st = m_state;
    FrmListe &liste = employeeList(m_frm);
    EmployeeEntry added;
    try {
        // The duplicate check runs before any write. A clash or a data error returns false, so the
        // dialog stays open with what was typed.
        if (!rowsNamed(st.cheminBase(), fields[0], fields[1]).isEmpty()) {
            services().messages->error(duplicateMessage(fields[0], fields[1]), this);
            return false;
        }
        // The list's data control is pointed back at the employee table and refreshed before the
        // append.
        liste.Data2->setRecordSource(QString::fromUtf8(tv::tables::Salarie));
        liste.Data2->refresh();
        added = addEmployee(*liste.Data2, fields);
    } catch (const tv::platform::DataError &e) {
        services().messages->error(writeFailedMessage(e.message()), this);
        return false;
    }
    // The new employee becomes the current one only when the add was started with NouveauEnCours
    // set.
    if (st.NouveauEnCours)
        setCurrentEmployee(fields);
    liste.appendLine(added);
    // The list now holds at least one employee, so its menu item can be used.
    m_frm.mnuListeSalaries->setEnabled(true);
    st.NouveauSalarie = false;
    return true;
}

} // namespace tv::tavelin
