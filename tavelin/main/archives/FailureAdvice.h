#pragma once
// What the user can do after a data-base command of the "Sauvegarde" and "Options" menus failed (the
// copy, the archiving, the consultation of an archive, the restore, the copy at close): the failure's
// reason is told as it is, followed by the remedy its cause calls for: the cause is the value the
// failure carries (platform/DataError.h), never read from the words of its message. The copy's
// "Lecteur non prêt !" is kept for a folder that is no longer there (a drive unplugged, a medium taken
// out).

#include "platform/DataError.h"

#include <QString>

namespace tv::tavelin::archives {

enum class Command { Copy, Archiving, Consultation, Restore, BackupAtClose };

// The failure's message followed by its remedy (a paragraph of its own), chosen from its cause: a full
// disk (`disk` the folder whose disk it is), a damaged, foreign or older file (the archive consulted,
// the copy restored), a file or folder gone; none for a cause whose message already says what to do
// (another program at work, a base of a newer version, a file this user may not read, ...).
QString withRemedy(const tv::platform::Failure &failure, Command command, const QString &disk);

// The box of a failed "Copie des données" into `folder`.
QString copyFailureMessage(const tv::platform::Failure &failure, const QString &folder);

} // namespace tv::tavelin::archives
