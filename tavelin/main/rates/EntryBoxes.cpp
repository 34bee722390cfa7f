/*
 * Gives each input box of the main window its rules for keys, focus and leaving. One BoitesSaisie
 * object, owned by the window, maps each box to its member kind. It filters its key presses and
 * follows its entries and exits through the window's focus translation. Edits made by other means
 * are rewritten through texteFiltre after the fact. sortie checks a box when the focus translation
 * asks to leave it. A refusal reports the error, resets the text and gives the focus back through
 * rendLeFocus, which returns Leaving::Refused.
 */
#include "tavelin/main/rates/EntryBoxes.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/rates/RatesSheet.h"

#include "common/FrenchText.h"
#include "common/Tables.h"
#include "platform/FocusTranslation.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace tv::tavelin::rates {

namespace {

using tv::platform::Leaving;
using tv::platform::services;

const QString kNonNumerique = QStringLiteral("Vous avez entré une valeur non numérique !");

bool estNombre(const QString &texte) { return tv::parseFrenchNumber(texte).has_value(); }

bool estEntree(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// A key that would write into the box: a character, or a key that erases or pastes. Tab, the arrows,
// the modifier and function keys only move or do nothing to the text.
bool ecriraitDansLaBoite(const QKeyEvent *e)
{
    // Erasing, cutting and pasting change the text without producing a printable character, so
    // they are named explicitly.
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || e->matches(QKeySequence::Paste)
        || e->matches(QKeySequence::Cut))
        return true;
    const QString texte = e->text();
    // A key with no text (arrows, Tab, modifiers) or with a control character writes nothing.
    return !texte.isEmpty() && std::all_of(texte.cbegin(), texte.cend(), [](QChar c) { return c.isPrint(); });
}

// The handlers of the family, one object for the window.
class BoitesSaisie : public QObject {
public:
    BoitesSaisie(FrmTavelin &frm, TavelinState &state) : QObject(&frm), m_frm(frm), m_state(state) {}

    // A null box is skipped, so optional controls of the window may be passed in.
    void ajoute(QLineEdit *box, Boite boite)
    {
        if (!box)
            return;
        m_boites.insert(box, boite);
        box->installEventFilter(this);
        // Entered and left as the window's focus translation tells it.
        tv::platform::WindowFocus::of(m_frm).follow(
            box, {[this, box, boite](Qt::FocusReason reason) { focus(box, boite, reason); },
                  [this, box, boite] { return sortie(box, boite); }});
        // Pasted or dropped text: the same filter as typed keys.
        connect(box, &QLineEdit::textEdited, this, [this, box, boite] { filtreSaisie(box, boite); });
    }

    // The comment panel: a pointer moving over it takes the underline off the link "A lire ...".
    void ajoutePanneauCommentaire(QWidget *w)
    {
        if (!w)
            return;
        w->setMouseTracking(true);
        w->installEventFilter(this);
        m_panneauCommentaire.append(w);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Comment-panel events are only watched, never consumed.
        if (m_panneauCommentaire.contains(watched)) {
            if (event->type() == QEvent::MouseMove && m_frm.LblLire) {
                QFont f = m_frm.LblLire->font();
                f.setUnderline(false);
                m_frm.LblLire->setFont(f);
            }
            return false;
        }
        const auto it = m_boites.constFind(watched);
        if (it == m_boites.constEnd())
            return false;
        auto *box = static_cast<QLineEdit *>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
            return touche(box, *it, static_cast<QKeyEvent *>(event));
        case QEvent::MouseMove:
            // A rate box gets mouse moves without a button pressed only because
            // installerBoitesSaisie turns on its mouse tracking. The move resets any cursor shape
            // set on the window.
            if (*it == Boite::Taux)
                m_frm.unsetCursor();
            return false;
        default:
            return false;
        }
    }

private:
    bool enEditionBoutons() const { return enEditionSelonBoutons(m_frm); }
    bool enEditionDrapeaux() const { return enEditionSelonDrapeaux(m_state); }

    void focus(QLineEdit *box, Boite boite, Qt::FocusReason reason)
    {
        if (!regleDe(boite).selectionneTout)
            return;
        // Selecting is done here rather than on a focus event, so a return from a message box or
        // menu does not reselect.
        box->setSelection(0, int(box->text().size()));
        // A click places the caret after the focus came: select again once it has.
        if (reason == Qt::MouseFocusReason)
            QTimer::singleShot(0, box, [b = QPointer<QLineEdit>(box)] {
                if (b && b->hasFocus())
                    b->setSelection(0, int(b->text().size()));
            });
    }

    // The leave box refuses what is typed while the paid-leave box is unticked (it is then locked): says so.
    bool congesBloque() const
    {
        // The lock applies only while editing according to the state flags and only when ChkCP
        // exists.
        return enEditionDrapeaux() && m_frm.ChkCP && !m_frm.ChkCP->isChecked();
    }

    bool touche(QLineEdit *box, Boite boite, QKeyEvent *e)
    {
        // The box gets the key anyway. The message only explains why the locked box takes nothing.
        if (boite == Boite::Conges && congesBloque() && ecriraitDansLaBoite(e)) {
            services().messages->information(QStringLiteral("Cochez la case 'Congés payés' pour écrire."), &m_frm);
            return false; // passed on: the locked box ignores it
        }
        const RegleBoite regle = regleDe(boite);
        if (regle.entreeSupprimee && estEntree(e))
            return true;
        // The rewritten comma goes through sendEvent, so it passes through this filter again. Its
        // text is ",", which the test lets through, so there is no loop.
        if (regle.pointEnVirgule && e->text() == QLatin1String(".")) {
            QKeyEvent virgule(QEvent::KeyPress, Qt::Key_Comma, e->modifiers(), QStringLiteral(","),
                              e->isAutoRepeat(), ushort(e->count()));
            QCoreApplication::sendEvent(box, &virgule);
            return true;
        }
        return false;
    }

    void filtreSaisie(QLineEdit *box, Boite boite)
    {
        const QString filtre = texteFiltre(boite, box->text());
        if (filtre == box->text())
            return;
        // The caret is clamped to the new length. Example: "1\n2" with the caret at 3 becomes "12"
        // with the caret at 2.
        const int curseur = std::min(box->cursorPosition(), int(filtre.size()));
        box->setText(filtre);
        box->setCursorPosition(curseur);
    }

    // The focus back to a box that failed its check: the move that left it is refused.
    Leaving retour(QLineEdit *box)
    {
        // Brings the box back to the screen and refocuses it before the caller returns Refused.
        rendLeFocus(m_frm, box);
        return Leaving::Refused;
    }

    Leaving refuse(QLineEdit *box, const QString &message, const QString &remplacement)
    {
        services().messages->error(message, &m_frm);
        box->setText(remplacement);
        return retour(box);
    }

    // The check of a box left. A value set right without a word, the reminder of an unnamed fixed line
    // and its naming dialog refuse nothing: the press that left the box goes on.
    Leaving sortie(QLineEdit *box, Boite boite)
    {
        const QString texte = box->text();
        switch (boite) {
        case Boite::Taux:
            // An empty rate first becomes "0", so the number test below reads the rewritten text,
            // not the saved one.
            if (texte.isEmpty())
                box->setText(QStringLiteral("0"));
            if (!estNombre(box->text()))
                return refuse(box, kNonNumerique, QStringLiteral("0"));
            break;
        case Boite::TauxCSG:
            if (!estNombre(texte))
                return refuse(box, kNonNumerique, QString());
            break;
        case Boite::Prix:
            // Outside editing the locked box holds the payslip's wage (or nothing): nothing to check.
            if (enEditionBoutons() && !estNombre(texte))
                return refuse(box, kNonNumerique, QString());
            break;
        case Boite::HeureS:
            if (!texte.isEmpty() && !estNombre(texte))
                return refuse(box, kNonNumerique, QString());
            break;
        case Boite::Heure:
            // While not editing, or while the sheet is open, hours are not checked at all.
            if (!enEditionBoutons() || feuilleOuverte(m_frm))
                break;
            // A wrong text is reported and cleared. The emptiness test below then also asks for
            // the hours and keeps the focus.
            if (!texte.isEmpty() && !estNombre(texte)) {
                services().messages->error(kNonNumerique, &m_frm);
                box->clear();
            }
            if (box->text().isEmpty()) {
                services().messages->information(
                    QStringLiteral("Indiquez en premier lieu le nombre d'heures travaillées."), &m_frm);
                return retour(box);
            }
            break;
        case Boite::Anciennete: {
            if (!enEditionBoutons() || texte.isEmpty())
                break;
            const std::optional<tv::Decimal> n = tv::parseFrenchNumber(texte);
            // The seniority box keeps a typed "." (its rule does not turn it). A dot is refused
            // even when the number parses, and so is a negative value.
            if (!n || texte.contains(QLatin1Char('.')) || n->isNegative())
                return refuse(box,
                              QStringLiteral("Pourcentage d'ancienneté non valable !\n\nInscrivez un nombre positif, "
                                             "avec une virgule pour les décimales (par exemple 2,5)."),
                              QString());
            break;
        }
        case Boite::PrixS:
            break;
        case Boite::Fixe:
            if (!estNombre(texte))
                return refuse(box, kNonNumerique, QStringLiteral("0"));
            if (QLabel *ligne = m_frm.Lbl[tv::FixedLine];
                ligne && ligne->text() == QString::fromUtf8(tv::FixedLineDefaultName)
                && texte != QLatin1String("0,00") && texte != QLatin1String("0")) {
                services().messages->information(QStringLiteral("Pensez à renseigner ce poste de charges !"), &m_frm);
                Lbl_Click(m_frm, tv::FixedLine);
            }
            break;
        case Boite::Conges:
            // "M" is accepted as it stands, and an empty box too. The check runs only while
            // editing according to the state flags.
            if (enEditionDrapeaux() && texte != QLatin1String("M") && !texte.isEmpty() && !estNombre(texte))
                return refuse(box,
                              QStringLiteral("Valeur non numérique !\n\nInscrivez uniquement le nombre d'heures (ou "
                                             "de jours) de congés payés !"),
                              QString());
            // "M" has meaning only with monthly paid leave: it is cleared when ChkCPM is not
            // ticked, even outside editing.
            if (box->text() == QLatin1String("M") && m_frm.ChkCPM && !m_frm.ChkCPM->isChecked())
                box->clear();
            break;
        }
        return Leaving::Passed;
    }

    FrmTavelin &m_frm;
    TavelinState &m_state;
    // Maps each watched box to its member kind. eventFilter finds the box's rules through it.
    QHash<QObject *, Boite> m_boites;
    QList<QObject *> m_panneauCommentaire;
};

} // namespace

// Fields in order: select-all on focus, "." to ",", Enter dropped. Example: Anciennete {true,
// false, true} selects, keeps the dot and drops Enter. A value outside the enum gets all three
// false.
RegleBoite regleDe(Boite boite)
{
    switch (boite) {
    case Boite::Taux:
    case Boite::TauxCSG:
        return {true, true, false};
    case Boite::Prix:
    case Boite::HeureS:
    case Boite::Heure:
        return {true, true, true};
    case Boite::Anciennete:
        return {true, false, true};
    case Boite::PrixS:
    case Boite::Conges:
        return {false, true, true};
    case Boite::Fixe:
        return {false, true, false};
    }
    return {};
}

void rendLeFocus(FrmTavelin &frm, QWidget *w)
{
    if (!w)
        return;
    // The control is shown first (sheet opened or closed as needed), so the focus translation
    // never gives the focus to a hidden or covered box.
    montreControle(frm, w);
    tv::platform::WindowFocus::of(frm).moveFocus(w, Qt::OtherFocusReason, true);
}

QString texteFiltre(Boite boite, const QString &texte)
{
    QString filtre = texte;
    filtre.remove(QLatin1Char('\r'));
    filtre.remove(QLatin1Char('\n'));
    // Example: "2.5\r\n" becomes "2,5" in a rate box but "2.5" in the seniority box.
    if (regleDe(boite).pointEnVirgule)
        filtre = tv::toDecimalComma(filtre);
    return filtre;
}

void installerBoitesSaisie(FrmTavelin &frm, TavelinState &state)
{
    auto *b = new BoitesSaisie(frm, state);
    for (QLineEdit *box : frm.TxtP)
        b->ajoute(box, Boite::Taux);
    for (QLineEdit *box : frm.TxtS)
        b->ajoute(box, Boite::Taux);
    for (QLineEdit *box : {frm.TxtRDS, frm.TxtCSG, frm.TxtCSGD})
        b->ajoute(box, Boite::TauxCSG);
    b->ajoute(frm.TxtPrix, Boite::Prix);
    b->ajoute(frm.TxtHeureS, Boite::HeureS);
    b->ajoute(frm.TxtHeure, Boite::Heure);
    b->ajoute(frm.TxtAnciennete, Boite::Anciennete);
    b->ajoute(frm.TxtPrixS, Boite::PrixS);
    b->ajoute(frm.TxtRetSalF, Boite::Fixe);
    b->ajoute(frm.TxtRetPatF, Boite::Fixe);
    b->ajoute(frm.TxtHCP, Boite::Conges);
    // Mouse tracking lets the rate boxes receive the pointer moves that eventFilter uses to reset
    // the cursor.
    for (QLineEdit *box : frm.TxtP)
        if (box)
            box->setMouseTracking(true);
    for (QLineEdit *box : frm.TxtS)
        if (box)
            box->setMouseTracking(true);
    b->ajoutePanneauCommentaire(frm.PctCom);
    if (frm.TxtComment)
        b->ajoutePanneauCommentaire(frm.TxtComment->viewport());

    // With monthly paid leave, the leave label says whether leave is entered.
    QObject::connect(frm.TxtHCP, &QLineEdit::textChanged, b, [f = &frm](const QString &texte) {
        // textChanged also fires on setText, so the label follows every change, including a box
        // cleared by sortie. With ChkCPM unticked, the label is left alone.
        if (f->ChkCPM && f->ChkCPM->isChecked() && f->LblCP)
            f->LblCP->setText(texte.isEmpty() ? QStringLiteral("Congés payés (mensualisés)")
                                              : QStringLiteral("Congés payés (mensualisés) utilisés"));
    });
}

} // namespace tv::tavelin::rates
