#pragma once
// The access keys of a window with a menu bar. Qt's menu bar claims the access key of every entry
// it holds, also of a disabled or hidden one: a control of the window carrying the same letter then
// counts as one of two, and Alt with the letter only gives it the focus ("&Enregistrer" while the
// disabled menu "&Employeur" is in the bar), or the presses of the letter go in turn to the live
// entry and to the dead one, which does nothing ("&Calculatrice" and a disabled "&Consulter
// bulletins"). On the desktop the windows were designed for, a disabled menu's access key is ignored.

class QMenuBar;

namespace tv::platform {

// From now on, in the window of `bar`: an access key that one enabled, shown control or entry of the
// bar carries acts on it at once, however many disabled or hidden entries of the bar carry it too (a
// button is pressed as its access key presses it, see FocusTranslation.h). A key that only disabled or
// hidden entries (and disabled controls) carry does nothing: the keyboard stays where it is, as with a
// letter nothing carries, instead of going to the bar.
// A key that several live controls or entries carry stays Qt's: each press goes to the next one.
void ignoreDisabledMenuAccessKeys(QMenuBar &bar);

} // namespace tv::platform
