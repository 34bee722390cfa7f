#pragma once
// The programs speak French: Qt's own dialogs (folder and file pickers, input boxes) get their French
// texts, and the default locale is French (France).

namespace tv::platform {

// Loads Qt's French translations when they are installed; the programs work without them.
// Needs the application object. Returns true when the translations were loaded.
bool installFrenchInterface();

} // namespace tv::platform
