#pragma once
// CheminData.cfg in the program folder: one text item, the data folder of the installation.

#include "common/SettingsLine.h"

#include <QString>

#include <optional>

namespace tv {

inline const QString kCheminDataFile = QStringLiteral("CheminData.cfg");

// The data folder held by the file; nullopt when the file is missing or holds no item.
std::optional<QString> readCheminData(const QString &programFolder);

// Writes the file whole; a path holding a double quote or a line break is refused.
SettingsResult writeCheminData(const QString &programFolder, const QString &cheminData);

} // namespace tv
