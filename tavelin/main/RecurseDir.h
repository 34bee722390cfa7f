#pragma once
// Folder-tree listing and the two small text helpers that go with it.

#include <QString>
#include <QStringList>

namespace tv::tavelin {

// Replaces the content of Liste with Racine (without its trailing separator) followed by every
// folder below it, breadth first: the root, then its sub-folders in the order the file system
// gives them, then theirs, level by level. Files are not listed, nor any folder whose name begins
// with a period, nor anything below such a folder. A folder that cannot be read contributes
// nothing. A symbolic link to a folder is listed like a folder, but no real folder is walked twice,
// so a link pointing back up the tree cannot make the walk endless.
void Liste_Repertoires(const QString &Racine, QStringList &Liste);

// Chemin without its last character when that is the separator "/" (at most one is removed; the
// root "/" stays as it is); Chemin unchanged otherwise.
QString Enleve_Antislash(const QString &Chemin);

// The characters of Texte before its first NUL character; Texte unchanged when it holds none.
QString Coupe_AuNul(const QString &Texte);

} // namespace tv::tavelin
