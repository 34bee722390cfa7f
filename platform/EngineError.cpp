#include "platform/EngineError.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace tv::platform {

QString engineErrorText(const SQLite::Exception &e) {
    const int extended = e.getExtendedErrorCode();
    if (extended == SQLITE_READONLY_DBMOVED)
        return QStringLiteral("le fichier de la base de données a été remplacé ou déplacé depuis son ouverture");
    switch (e.getErrorCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("la base de données est en cours d'utilisation par un autre programme ; "
                              "réessayez dans un instant");
    case SQLITE_READONLY: return QStringLiteral("la base de données est en lecture seule");
    case SQLITE_FULL: return QStringLiteral("le disque est plein");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return QStringLiteral("la base de données est endommagée");
    case SQLITE_IOERR: return QStringLiteral("erreur de lecture ou d'écriture sur le disque");
    default: return QString::fromUtf8(e.what());
    }
}

} // namespace tv::platform
