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

// Replaces the background of the window's client area (see clientArea) by the part of the screen
// behind that area, tinted with Couleur as through a coloured glass: each pixel keeps the bits it
// shares with Couleur; the controls stay drawn on top. An invalid or black Couleur tints with
// RGB(0, 0, 200). The window is hidden while the screen is read, once the window system has hidden
// it and what it covered has repainted, then shown again and repainted. Where the screen cannot be
// read, the client area's own background picture is tinted instead.
// Reports nothing.
void Fond_Transparent(QWidget *Frm, QColor Couleur = QColor());

// The tint of Fond_Transparent: every pixel of `image` combined bit by bit (and) with `couleur`.
QImage Teinte_Masque(const QImage &image, const QColor &couleur);

} // namespace tv::tavelin
