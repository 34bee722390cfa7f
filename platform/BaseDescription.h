#pragma once
// What a data base of this program holds, told in a few words so that the user can tell one base from
// another of the same name or of the same years: its payslips, their years, the latest of them, and
// when its file was last changed.

#include <QString>

namespace tv::platform {

// "17 bulletins, de 2001 à 2003, le plus récent de JUIN 2003 (O'BRIEN Sean), fichier modifié le
// 12/03/2004 à 10:15" ("1 bulletin, de JUIN 2003 (O'BRIEN Sean), ...", "aucun bulletin, ..."), as the
// base `path` holds them (read the one way, see BaseOpening.h); the payslips are told unreadable when
// the base cannot be read.
QString describeBase(const QString &path);

} // namespace tv::platform
