#pragma once
// The input boxes of the main window as one family: hours, overtime hours, hourly wage, seniority,
// paid leave taken, the RDS and CSG rates, the rates of contribution lines 0 to 13 and the fixed
// amounts of line 14. Each member selects its whole text when it gets the focus, filters the keys
// typed (a "." becomes the decimal comma, Enter is dropped in some boxes), and checks its content
// when it loses the focus: a refused entry is told, replaced ("0" or emptied, per member) and the
// focus goes back to the box; the press or key that left the box then goes no further. A check that
// refuses nothing (a value set right without a word, the reminder of an unnamed fixed line and its
// naming dialog) lets that press go on: the button pressed acts.
//
// A text pasted, dropped or typed by any other means goes through the same filter as typed keys: its
// "." become "," in the boxes that turn them, and a line break never enters a box.
//
// A box is entered (its whole text selected) and left (its check) as the window's focus translation
// tells it (platform/FocusTranslation.h): by focus moves inside the window only, an access key's
// included; the focus leaving for a message box, a menu or another window, and coming back from it,
// leaves the box as it was, text, selection and caret. A box refused by its check while the open rates
// sheet covers it has the sheet closed first: a box the sheet covers never holds the focus.

#include <QString>

class QLineEdit;
class QWidget;

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace rates {

// The members of the family, each with its own rules.
enum class Boite {
    Taux,       // TxtP(i), TxtS(i): empty becomes "0"; no number: told, "0"
    TauxCSG,    // TxtRDS, TxtCSG, TxtCSGD: no number (empty included): told, emptied
    Prix,       // TxtPrix: while editing, no number (empty included): told, emptied
    HeureS,     // TxtHeureS: a text that is no number: told, emptied; empty accepted
    Heure,      // TxtHeure: while editing with the rates sheet closed, no number or empty: told
    Anciennete, // TxtAnciennete: "." passes unchanged; while editing, no number, a "." or a negative: told
    PrixS,      // TxtPrixS (always locked): keys only
    Fixe,       // TxtRetSalF, TxtRetPatF: no number: told, "0"; an unnamed line 14 with an amount: reminder
    Conges,     // TxtHCP: hours or days of leave, or "M"
};

// What a member does with the keys typed and with its focus.
struct RegleBoite {
    bool selectionneTout = false; // got focus: the whole text selected
    bool pointEnVirgule = false;  // "." typed becomes ","
    bool entreeSupprimee = false; // Enter typed is dropped
};
RegleBoite regleDe(Boite boite);

// A text entered by other means than typed keys (pasted, dropped), as the member's key filter would
// have let it in: line breaks removed, "." turned into "," where the member turns them.
QString texteFiltre(Boite boite, const QString &texte);

// The focus given back after a warning to the control it names: brought to the screen first (the rates
// sheet opened or closed, as a click on its button would), then given by the window's focus
// translation, which leaves the control that held it and selects the box's whole text once it is
// entered, so that what is typed next replaces what the warning refused.
void rendLeFocus(FrmTavelin &frm, QWidget *w);

// Installs the handlers on every box of the family of the window (and on the comment panel, whose
// pointer moves take the underline off its link "A lire ...").
void installerBoitesSaisie(FrmTavelin &frm, TavelinState &state);

} // namespace rates
} // namespace tv::tavelin
