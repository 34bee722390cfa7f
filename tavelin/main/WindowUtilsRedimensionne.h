#pragma once
// The rescaling of a window's controls and fonts to the window size the user chose.

class QWidget;

namespace tv::tavelin {

struct TavelinState;

// Sets RapportX = LargeurCible / LargeurOrigine and RapportY = HauteurCible / HauteurOrigine (of the
// state) and rescales every control of Frm: left and width by RapportX, top and height by RapportY,
// in twips of its own container, and its font size by RapportY with a ceiling of 9 points (no font
// of the window stays above 9 points, also when RapportY is 1). Does nothing at all, the ratios
// keeping their values, when the screen is 12000 twips wide or less or Frm is minimised. A step
// that cannot be done (a ratio over a design size of 0, a control without font) is skipped.
// The window itself is not resized: the caller sets its size first and rescales its line shapes
// with the two ratios afterwards.
//
// A control whose caption the fitting widened (LabelFitting.h) is scaled from the box it was given,
// and the captions are fitted again to their scaled boxes afterwards.
//
// The controls are the named widgets below Frm (Qt's own inner widgets, named "qt_...", menus and
// windows excepted); a widget placed by a layout keeps its place and gets only its font.
void Redimensionne(QWidget *Frm, TavelinState &state);

} // namespace tv::tavelin
