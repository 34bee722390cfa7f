#pragma once
// Imprime.ini, in the program folder: whether the print command shows the preview first (0) or
// prints directly (1). One line of the settings format holding that one number.

#include "common/SettingsLine.h"

#include <QString>

namespace tv::tavelin {

inline const QString kImprimeIni = QStringLiteral("Imprime.ini");

// The choice kept: 0 (preview first) also when the file is missing, empty or holds no number in
// the range of a byte.
quint8 readImprimeIni(const QString &programFolder);
// Rewrites the file whole with the choice.
tv::SettingsResult writeImprimeIni(const QString &programFolder, quint8 impressionDirecte);

} // namespace tv::tavelin
