#include "platform/BaseHold.h"

#include "platform/BaseJournal.h"
#include "platform/BaseOpening.h"
#include "platform/DiskFlush.h"
#include "platform/EngineError.h"
#include "platform/PathText.h"

#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <unistd.h>

namespace tv::platform {

namespace {

bool isBusy(const SQLite::Exception &e) {
    return e.getErrorCode() == SQLITE_BUSY || e.getErrorCode() == SQLITE_LOCKED;
}

std::function<void(const QString &)> &journalSetAsideObserver() {
    static std::function<void(const QString &)> observer;
    return observer;
}

bool renamed(const QString &from, const QString &to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

HeldBase::HeldBase(const QString &path, int waitMs) : path_(path), bytes_(path) {
    const QString journal = journalPath(path);
    if (!QFileInfo(path).isFile()) { // the journal of no base: nothing to roll it back into
        if (QFileInfo::exists(journal) && !QFile::remove(journal))
            outcome_ = Outcome::NotRolledBack;
        return;
    }
    // Opened before the hold, closed after it (see BaseHold.h).
    bytes_.open(QIODevice::ReadOnly);
    try {
        held_ = openBase(path, waitMs).connection;
    } catch (const BaseNotOpened &refusal) {
        switch (refusal.state()) {
        case BaseState::Busy:
            outcome_ = Outcome::Busy;
            return;
        case BaseState::Unfinished:
            outcome_ = Outcome::NotRolledBack;
            return;
        default:
            break; // a file the engine cannot read: moved as it is, unless a journal is left (below)
        }
    }
    if (held_) {
        try {
            if (sqlite3_db_readonly(held_->getHandle(), "main") == 1) {
                // Held for reading: a program that holds it locked for writing could not end its write
                // while it is held, and would end it into a file moved away.
                if (lockedForWriting(path, waitMs)) {
                    held_.reset();
                    outcome_ = Outcome::Busy;
                    return;
                }
                held_->exec("BEGIN");
                held_->execAndGet("SELECT count(*) FROM sqlite_master");
            } else {
                // Beginning a write rolls an unfinished write back (and removes its journal), then keeps
                // any other program from writing.
                held_->exec("BEGIN IMMEDIATE");
                removeEmptyJournal(path);
            }
        } catch (const SQLite::Exception &e) {
            held_.reset();
            // Another program holds the base locked for writing, its journal made yet or not.
            if (isBusy(e)) {
                outcome_ = Outcome::Busy;
                return;
            }
        }
    }
    if (holdsUnfinishedWrite(path)) {
        held_.reset();
        outcome_ = Outcome::NotRolledBack;
        return;
    }
    flushed_ = bytes_.isOpen() && ::fsync(bytes_.handle()) == 0;
}

HeldBase::~HeldBase() {
    release();
}

void HeldBase::release() {
    if (held_) {
        try {
            held_->exec("ROLLBACK");
        } catch (const SQLite::Exception &) {
            // Closing the connection ends its transaction all the same.
        }
        held_.reset();
    }
    bytes_.close();
}

std::optional<QString> HeldBase::journalLeft() const {
    switch (outcome_) {
    case Outcome::Settled:
        return std::nullopt;
    case Outcome::Busy:
        return engineErrorText(SQLITE_BUSY, path_);
    case Outcome::NotRolledBack:
        break;
    }
    return unfinishedWriteReason(path_);
}

std::optional<QString> settleJournal(const QString &path, int waitMs) {
    return HeldBase(path, waitMs).journalLeft();
}

ReplacedBase::ReplacedBase(const QString &target, int waitMs) : target_(target), held_(target, waitMs) {
    switch (held_.outcome()) {
    case HeldBase::Outcome::Settled:
        return;
    case HeldBase::Outcome::Busy:
        refusal_ = held_.journalLeft();
        refusalFault_ = DataFault::InUse;
        return;
    case HeldBase::Outcome::NotRolledBack:
        break;
    }
    // A file that cannot take its journal back (damaged, or not writable here) is being replaced: the
    // journal would only be rolled back into the new file. It is set aside before the new file takes
    // the name, the folder flushed so that the disk never holds the new file beside it.
    // No open of a base of the folder puts it back, nor reads the base without it, until the
    // replacement is done or the journal back (see JournalsSettled).
    underWay_ = std::make_unique<ReplacementUnderWay>(target, waitMs);
    if (!underWay_->held()) {
        refusal_ = engineErrorText(SQLITE_BUSY, target);
        refusalFault_ = DataFault::InUse;
        return;
    }
    const QString journal = journalPath(target);
    if (!QFileInfo::exists(journal))
        return; // rolled back meanwhile by a program that could
    const QString aside = setAsideJournalPath(target);
    if (!removableHere(journal)) {
        refusal_ = QStringLiteral("le journal %1 de la base remplacée ne peut pas être mis de côté (son répertoire ne "
                                  "le permet pas)")
                       .arg(shown(journal));
        return;
    }
    if (!renamed(journal, aside)) {
        refusal_ = QStringLiteral("le journal %1 de la base remplacée ne peut pas être mis de côté : %2")
                       .arg(shown(journal), fileErrorText(std::error_code(errno, std::generic_category()), journal));
        return;
    }
    setAside_ = aside;
    flushFolderToDisk(QFileInfo(target).absolutePath());
    if (journalSetAsideObserver())
        journalSetAsideObserver()(target);
}

ReplacedBase::~ReplacedBase() {
    // The replacement did not happen: the journal back beside its base (should that fail, the next
    // open of the base puts it back, see JournalsSettled).
    if (!newFileInPlace_ && !setAside_.isEmpty() && !QFileInfo::exists(journalPath(target_)) &&
        renamed(setAside_, journalPath(target_)))
        flushFolderToDisk(QFileInfo(target_).absolutePath());
}

std::optional<QString> ReplacedBase::replaced() {
    newFileInPlace_ = true;
    held_.release();
    if (setAside_.isEmpty())
        return std::nullopt;
    QFile aside(setAside_);
    if (!aside.remove() && aside.exists())
        return QStringLiteral("le journal de la base remplacée, mis de côté sous le nom %1, n'a pas pu être "
                              "supprimé : %2 ; supprimez ce fichier")
            .arg(shown(setAside_), fileErrorText(aside));
    setAside_.clear();
    return std::nullopt;
}

void observeJournalSetAside(std::function<void(const QString &base)> observer) {
    journalSetAsideObserver() = std::move(observer);
}

} // namespace tv::platform
