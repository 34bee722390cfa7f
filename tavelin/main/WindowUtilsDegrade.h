#pragma once
// The gradient background of the program's windows: dark orange-brown at the bottom fading to
// light beige at the top.

#include <QList>
#include <QRgb>

class QWidget;

namespace tv::tavelin {

// The colours of the gradient for a client area `hauteur` pixels high, one per row from y = hauteur
// (just below the client area) up to y = 0: hauteur + 1 colours. Empty for a height of 0 or less.
QList<QRgb> Couleurs_Degrade(int hauteur);

// Paints the gradient as the background picture of the window's client area (below the menu bar of
// a main window, see clientArea), which stays behind its controls. A window whose client height is 0
// is left as it is.
void Fond_Degrade(QWidget *Frm);

} // namespace tv::tavelin
