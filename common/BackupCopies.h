#pragma once
// The copies of the data base that Tavelin makes into the backup folder at close, one a day, named
// after the day: "Tavelin_<yyyymmdd>.mdb".

#include <QDate>
#include <QString>

#include <optional>

namespace tv {

// The name of the day's copy of the data base: "Tavelin_<yyyymmdd>.mdb".
QString backupFileName(const QDate &day);

// The day of a copy named by backupFileName; nullopt for any other name.
std::optional<QDate> backupFileDay(const QString &fileName);

} // namespace tv
