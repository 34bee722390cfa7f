#pragma once
// Another program holding something of the data folder for a while, as another running Tavelin, the
// maintenance or the update program does: a forked process that takes it, tells this one, keeps it
// `holdMs` milliseconds, lets it go and ends. Optionally as the ordinary user (as the administrator
// only: an ordinary user cannot become another).
//
//     tv::test::HeldElsewhere other([&] { return tv::test::holdWork(dataFolder, FolderWork::Archiving); }, 800);

#include "platform/DataFolderWork.h"

#include <QString>

#include <functional>
#include <memory>
#include <sys/types.h>

namespace tv::test {

class HeldElsewhere {
public:
    // What the other process holds, let go when destroyed; none: it could not take it.
    using Held = std::shared_ptr<void>;
    // Returns once the other process ran `take`.
    HeldElsewhere(const std::function<Held()> &take, int holdMs, bool asOrdinaryUser = false);
    // Waits for the other process to end.
    ~HeldElsewhere();
    HeldElsewhere(const HeldElsewhere &) = delete;
    HeldElsewhere &operator=(const HeldElsewhere &) = delete;

    bool holding() const { return m_holding; }
    pid_t pid() const { return m_child; }

private:
    pid_t m_child = -1;
    bool m_holding = false;
};

// For `take`, in the other process: the data folder's work lock, taken by a program named `program`
// ("Tavelin", "Quenor", "Mivrane") for `work`.
HeldElsewhere::Held holdWork(const QString &dataFolder, tv::platform::FolderWork work,
                             const QString &program = QStringLiteral("Tavelin"));

} // namespace tv::test
