#pragma once
// The two closing effects of the main window: its opacity (the fade-out) and a tinted copy of what
// lies behind it painted as its background.

#include <QColor>
#include <QImage>

class QWidget;

namespace tv::tavelin {

// Sets the opacity of the window Fenetre, 0 transparent to 255 opaque. Result 0: done; 1: Opacite
// outside 0..255, nothing changed; 2: no window. Where the platform cannot make a window
// translucent the call changes nothing and still returns 0.
qint32 Fixe_Transparence(QWidget *Fenetre, qint16 Opacite);

// Replaces the window's background by the part of the screen behind it (from its outer top-left
// corner, the size of its client area), tinted with Couleur as through a coloured glass: each pixel
// keeps the bits it shares with Couleur. An invalid or black Couleur tints with RGB(0, 0, 200).
// The window is hidden while the screen is read (pending window events run then) and shown again.
// Where the screen cannot be read, the window's own background picture is tinted instead.
// Reports nothing.
void Fond_Transparent(QWidget *Frm, QColor Couleur = QColor());

// The tint of Fond_Transparent: every pixel of `image` combined bit by bit (and) with `couleur`.
QImage Teinte_Masque(const QImage &image, const QColor &couleur);

} // namespace tv::tavelin
