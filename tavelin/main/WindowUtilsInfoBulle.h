#pragma once
// Tooltip windows of the program: a tooltip window is created for an owner window, controls are
// added to it each with their tip, and every tooltip window is destroyed when the main window
// unloads. The tooltip windows live in the program's state (HandleInfoBulle, HandlesInfoBulles).

#include <QColor>
#include <QString>

class QWidget;

namespace tv::tavelin {

struct TavelinState;

// Registers the common control classes: nothing to register on this platform. Returns non-zero
// (success), as the main window's load expects and ignores.
qint16 Init_ControlesCommuns(qint32 Classes);

// Creates a tooltip window owned by Proprietaire, balloon-shaped when Ballon is true, makes it the
// current one (HandleInfoBulle) and appends it to HandlesInfoBulles.
void Cree_InfoBulle(TavelinState &state, QWidget *Proprietaire, bool Ballon);

// Configures the current tooltip window (colours, maximum width in pixels, delay before it shows and
// time shown, in ms) and adds Controle to it with Texte as its tip, centred under the control when
// Centre is true, else under the mouse pointer. Without a current tooltip window: no effect.
void Ajoute_InfoBulle(TavelinState &state, QWidget *Controle, const QString &Texte, const QColor &CouleurFond,
                      const QColor &CouleurTexte, int LargeurMax, int DelaiInitial, int DelaiAffichage, bool Centre);

// Destroys every tooltip window created; nothing when none was. The list itself stays as it is.
void Detruit_InfoBulles(TavelinState &state);

} // namespace tv::tavelin
