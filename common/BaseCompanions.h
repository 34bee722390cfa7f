#pragma once
// The files the data-base engine keeps beside a base while it writes it: its journal
// ("Archive_2001.bds-journal") and, in the engine's other journal mode, its write-ahead log and
// shared-memory index ("-wal", "-shm"). Each belongs to its base: it is rolled back, moved or removed
// with it, and is never listed, repaired, migrated or counted as a file of its own.

#include <QString>

namespace tv {

// Whether `fileName` (with or without its folder) is such a companion of a base, whether that base
// is there or not.
bool isBaseCompanion(const QString &fileName);

} // namespace tv
