#include "common/BaseCompanions.h"

namespace tv {

bool isBaseCompanion(const QString &fileName) {
    // The engine names them after the base's full name, in this case exactly.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        if (fileName.endsWith(QLatin1String(suffix)))
            return true;
    return false;
}

} // namespace tv
