#pragma once
// The folder browser of the program.

#include <QString>

class QWidget;

namespace tv::platform {
class PickerService;
}

namespace tv::tavelin {

// Shows the modal folder browser owned by Proprietaire, with Invite above the tree. Returns the
// chosen folder as an absolute path without trailing separator ("/" for the root), or "" when the
// user cancels or picks something that is not a folder. Reports nothing itself.
QString Choisir_Repertoire(const QString &Invite, QWidget *Proprietaire);

// The same through a given picker (code that holds its own set of services).
QString Choisir_Repertoire(const QString &Invite, QWidget *Proprietaire, tv::platform::PickerService &pickers);

} // namespace tv::tavelin
