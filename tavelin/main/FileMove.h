#pragma once
// The move of a file to another place, which may lie on another file system (a data folder on
// another disk): never a partial file left behind, never the source lost.

#include <QString>

#include <optional>

namespace tv::tavelin {

// Moves `source` to `target`, which must not exist. On one file system: a single rename. Across
// file systems: the file is copied beside its target under a temporary name, written, flushed and
// checked, put in place by a rename, and only then is the source removed. On any failure the partial
// copy is removed and the source stays as it was. A data base's journal is settled first (see
// platform/BaseHold.h): the base moves whole. nullopt when done, otherwise the French reason.
std::optional<QString> moveFileTo(const QString &source, const QString &target);

} // namespace tv::tavelin
