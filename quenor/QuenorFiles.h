#pragma once
// The files of the data folder that the maintenance program handles, and the folder itself as
// CheminData.cfg gives it.

#include <QString>
#include <QStringList>

#include <functional>

namespace tv::quenor {

inline const QString kMainBase = QStringLiteral("Tavelin.mdb");
inline const QString kNewBase = QStringLiteral("New.mdb");
inline const QString kAncienRepare = QStringLiteral("AncienRepare_Tavelin.mdb");
// A compaction writes under this hidden name, which becomes New.mdb only once the copy is complete;
// its ".en-cours" ending makes it one of the temporaries removed at the start of every run.
inline const QString kPartialCompaction = QStringLiteral(".New.mdb.en-cours");
// A damaged base rebuilt from its readable rows is kept beside under this prefix (never "Archive...",
// so it is not taken for an archive, nor consulted).
inline const QString kDamagedPrefix = QStringLiteral("Endommagee_");
// A file New.mdb that matches no base and cannot be put back under a name of its own.
inline const QString kRecoveredBase = QStringLiteral("Recupere_New.mdb");

// The data folder as CheminData.cfg of the program folder gives it.
struct DataFolder {
    QString cheminData; // "" when the file is missing or holds no item
    bool valid = false; // the folder exists and is a data folder of Tavelin
};
DataFolder readDataFolder(const QString &programFolder);

// The bases to handle, in order: "Tavelin.mdb", then every archive of the folder (listArchives).
QStringList listBases(const QString &cheminData);

// A pause point between two steps of the work on the files, named after the step just done. The
// tests stop the run there, as a program killed at that moment would stop.
using Checkpoint = std::function<void(const char *step)>;
inline void passCheckpoint(const Checkpoint &checkpoint, const char *step) {
    if (checkpoint)
        checkpoint(step);
}

} // namespace tv::quenor
