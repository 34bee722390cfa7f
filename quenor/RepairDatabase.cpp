#include "quenor/RepairDatabase.h"

#include "platform/BaseFiles.h"
#include "platform/BaseOpening.h"
#include "platform/BaseStamp.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/FileInUse.h"
#include "platform/KeptFiles.h"
#include "quenor/QuenorError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace tv::quenor {

namespace {

// A short wait for a program that is just closing the base.
constexpr int kBusyTimeoutMs = 1000;

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

QString openElsewhere(const QString &path) {
    return QStringLiteral("La base de données « %1 » est ouverte dans un autre programme : fermez ce programme, "
                          "puis recommencez. La base est laissée telle quelle.")
        .arg(shown(path));
}

// The whole file checked page by page; false on any finding or on a read that fails.
bool integrityOk(SQLite::Database &db) {
    try {
        SQLite::Statement check(db, "PRAGMA integrity_check");
        if (!check.executeStep() || check.getColumn(0).getString() != "ok")
            return false;
        return !check.executeStep();
    } catch (const SQLite::Exception &) {
        return false;
    }
}

// Rebuilds the indexes, within the transaction of the repair: true when the base is then sound.
// Otherwise the transaction is to be dropped whole (see repairDatabase).
bool reindexed(SQLite::Database &db, const Checkpoint &checkpoint) {
    bool sound = false;
    try {
        db.exec("REINDEX");
        sound = integrityOk(db);
    } catch (const SQLite::Exception &) {
    }
    passCheckpoint(checkpoint, "reindexed");
    return sound;
}

QString tooDamaged(const QString &path) {
    return QStringLiteral("La base de données « %1 » est trop endommagée pour être réparée. Le fichier est laissé tel "
                          "quel.")
        .arg(shown(path));
}

// Opens the base alone, the one way every program opens a base (a write cut short in it rolled back
// first where that can finish; where it cannot, nothing written and the reason given with what to
// do): a write lock kept until the connection closes. A base that can only be read here is not
// repaired: the reason names its folder or the file, with what to do.
std::unique_ptr<SQLite::Database> openAlone(const QString &path) {
    if (tv::platform::isBaseOpen(path))
        throw QuenorError(openElsewhere(path));
    tv::platform::OpenedBase opened;
    try {
        opened = tv::platform::openBase(path, kBusyTimeoutMs);
    } catch (const tv::platform::BaseNotOpened &e) {
        switch (e.state()) {
        case tv::platform::BaseState::Busy: throw QuenorError(openElsewhere(path));
        case tv::platform::BaseState::Damaged: throw NotReadableBase(tooDamaged(path));
        case tv::platform::BaseState::Foreign: throw NotReadableBase(e.message());
        default: throw QuenorError(e.message());
        }
    }
    if (opened.readOnly)
        throw QuenorError(QStringLiteral("La base de données « %1 » ne peut pas être réparée : %2. La base est laissée "
                                         "telle quelle.")
                              .arg(shown(path), *opened.readOnly));
    std::unique_ptr<SQLite::Database> db = std::move(opened.connection);
    try {
        db->exec("PRAGMA locking_mode=EXCLUSIVE");
        db->exec("BEGIN EXCLUSIVE");
        return db;
    } catch (const SQLite::Exception &e) {
        switch (e.getErrorCode()) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: throw QuenorError(openElsewhere(path));
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: throw NotReadableBase(tooDamaged(path));
        default:
            throw QuenorError(QStringLiteral("Impossible d'ouvrir la base de données « %1 » : %2")
                                  .arg(shown(path), tv::platform::engineErrorText(e, path)));
        }
    }
}

QString rows(std::int64_t count, const char *one, const char *many) {
    if (count == 0)
        return QStringLiteral("aucune %1").arg(QString::fromUtf8(one));
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

} // namespace

RepairOutcome repairDatabase(const QString &path, const Checkpoint &checkpoint,
                             const std::function<void(const RepairOutcome &)> &beforeReplacing) {
    if (!QFileInfo::exists(path))
        throw QuenorError(QStringLiteral("La base de données « %1 » est introuvable.").arg(shown(path)));
    try {
        tv::platform::checkDatabaseFile(path);
    } catch (const tv::platform::DataError &e) {
        throw NotReadableBase(e.message());
    }

    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QString rebuilt = QDir(folder).filePath(QStringLiteral(".%1.reparation.en-cours").arg(info.fileName()));
    RepairOutcome outcome;
    tv::platform::BaseStamp salvaged;
    {
        std::unique_ptr<SQLite::Database> db = openAlone(path);
        if (integrityOk(*db) || reindexed(*db, checkpoint)) {
            try {
                db->exec("COMMIT");
            } catch (const SQLite::Exception &e) {
                const int systemError = sqlite3_system_errno(db->getHandle());
                throw QuenorError(QStringLiteral("Impossible de réparer la base de données « %1 » : %2.")
                                      .arg(shown(path), tv::platform::engineErrorText(e, path, systemError)),
                                  tv::platform::engineFault(e, systemError));
            }
            passCheckpoint(checkpoint, "repaired");
            return outcome;
        }
        // Damage remains. The rebuilt indexes go with the transaction, dropped by closing the connection
        // (a rollback that fails there leaves the journal, which the next open rolls back, or refuses
        // the base): the indexes as the file holds them tell how many rows the damaged tables had.
        db.reset();
        db = openAlone(path);
        // The base as its rows are read, held alone: the rebuilt base takes its place only while it is
        // still so (a Tavelin started meanwhile may save into it once it is closed).
        salvaged = tv::platform::stampOfConnection(db->getHandle(), path);
        // Every readable row goes into a fresh file, the damaged one is only read.
        QFile::remove(rebuilt);
        outcome.tables = salvageRows(db->getHandle(), path, rebuilt);
    } // the damaged base is closed, its changes of this run rolled back
    outcome.rebuilt = true;
    passCheckpoint(checkpoint, "rebuilt-written");

    outcome.damagedCopy = tv::platform::freeFileName(folder, kDamagedPrefix + info.fileName());
    try {
        if (beforeReplacing)
            beforeReplacing(outcome);
        tv::platform::keepCopyAs(path, QDir(folder).filePath(outcome.damagedCopy), salvaged);
        passCheckpoint(checkpoint, "damaged-kept");
        tv::platform::replaceByRename(rebuilt, path, salvaged);
    } catch (const QuenorError &e) {
        QFile::remove(rebuilt);
        if (e.fault() == tv::platform::DataFault::ChangedMeanwhile)
            throw changedDuringMaintenance(path);
        throw;
    }
    passCheckpoint(checkpoint, "rebuilt-in-place");
    return outcome;
}

bool hasLoss(const RepairOutcome &outcome) {
    for (const TableSalvage &table : outcome.tables)
        if (table.lost > 0 || !table.lostExact)
            return true;
    return false;
}

QString describeRepair(const QString &baseName, const RepairOutcome &outcome, const CopyFolders &folders) {
    if (!outcome.rebuilt)
        return {};
    QStringList lines;
    lines.append(QStringLiteral("La base de données « %1 » était endommagée : elle a été reconstruite avec "
                                "toutes les lignes encore lisibles.")
                     .arg(baseName));
    for (const TableSalvage &table : outcome.tables) {
        QString lost;
        if (table.lostExact)
            lost = rows(table.lost, "perdue", "perdues");
        else if (table.lost > 0)
            lost = QStringLiteral("au moins ") + rows(table.lost, "perdue", "perdues");
        else
            lost = QStringLiteral("un nombre inconnu de lignes perdues");
        lines.append(QStringLiteral("- %1 : %2, %3")
                         .arg(table.table, rows(table.kept, "ligne gardée", "lignes gardées"), lost));
    }
    if (hasLoss(outcome))
        lines.append(restoreSources(baseName, outcome.damagedCopy, folders));
    else
        lines.append(QStringLiteral("Le fichier endommagé est gardé sous le nom « %1 ».").arg(outcome.damagedCopy));
    return lines.join(QLatin1Char('\n'));
}

} // namespace tv::quenor
