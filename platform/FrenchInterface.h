#pragma once
// The programs speak French: Qt's own dialogs (folder and file pickers, input boxes) get their French
// texts, and dates, sizes and numbers in them are written the French way, whatever the language of
// the desktop.

#include <QByteArray>
#include <QList>
#include <QPair>

#include <functional>

namespace tv::platform {

// To call before the application object is made. Qt writes the dates and file sizes of its file
// lists after the system's locale, which it reads from the environment once: the time, number and
// message categories of this process (and of the programs it starts) become French. A LC_ALL of
// the desktop, which would override them, is spread over the other categories first, so that
// everything else (the characters typed, sorting, paper) stays as the desktop has it.
void preferFrenchSystemLocale();

// The changes preferFrenchSystemLocale makes to an environment read through `value` (empty: not
// set): the variables to set, in order, with their values; an empty value unsets the variable.
QList<QPair<QByteArray, QByteArray>> frenchLocaleChanges(const std::function<QByteArray(const char *name)> &value);

// Loads Qt's French translations when they are installed (the programs work without them), with
// the few texts of the file lists they lack ("Folder"); the default locale is French (France).
// Needs the application object. Returns true when the translations were loaded.
bool installFrenchInterface();

} // namespace tv::platform
