#include "platform/BaseExamination.h"

#include "common/OlderLayouts.h"
#include "platform/BaseJournal.h"
#include "platform/DataError.h"
#include "platform/EngineError.h"
#include "platform/PathText.h"

#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace tv::platform {

namespace {

TableFields fieldsOf(SQLite::Database &db, const TableLayout &layout) {
    TableFields fields;
    SQLite::Statement query(db, "SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid");
    query.bind(1, std::string(layout.name));
    while (query.executeStep()) {
        fields.names << QString::fromUtf8(query.getColumn(0).getText());
        fields.types << fieldTypeOfDeclared(QString::fromUtf8(query.getColumn(1).getText()),
                                            query.getColumn(2).getInt() != 0);
    }
    return fields;
}

BaseExamination ofLayout(const QString &path, const LayoutVerdict &verdict) {
    switch (verdict.kind) {
    case LayoutKind::Current:
        return {};
    case LayoutKind::Newer:
        return {BaseState::Newer,
                QStringLiteral("Le fichier %1 est une base de données d'une version plus récente du programme (la "
                               "table « %2 » contient des champs que cette version ne connaît pas). Cette version ne "
                               "peut pas l'utiliser sans risquer de perdre ce que la version plus récente y a "
                               "enregistré : utilisez la version du programme qui l'a modifiée, ou une version plus "
                               "récente. Le fichier est laissé tel quel.")
                    .arg(shown(path), verdict.table)};
    case LayoutKind::Older:
    case LayoutKind::Foreign:
        break;
    }
    // An older base is not opened either: the update program migrates it (see StartBaseCheck).
    return {verdict.kind == LayoutKind::Older ? BaseState::Older : BaseState::Foreign,
            QStringLiteral("Le fichier %1 n'est pas une base de données de la version actuelle du "
                           "programme (table « %2 »). Le fichier est laissé tel quel.")
                .arg(shown(path), verdict.table)};
}

BaseExamination unfinished(const QString &path) {
    const QString reason = unfinishedWriteReason(path);
    return {BaseState::Unfinished,
            reason.left(1).toUpper() + reason.mid(1) + QStringLiteral(". Le fichier est laissé tel quel.")};
}

BaseExamination ofFailure(const QString &path, const SQLite::Exception &e) {
    switch (e.getErrorCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: {
        const QString inUse = baseInUseText(path);
        return {
            BaseState::Busy,
            inUse.left(1).toUpper() + inUse.mid(1) +
                QStringLiteral(". Fermez cet autre programme ou attendez qu'il ait terminé, puis quittez Tavelin "
                               "et relancez-le : vos bulletins seront affichés. La base est laissée telle quelle.")};
    }
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {BaseState::Damaged, QStringLiteral("La base de données %1 est endommagée.").arg(shown(path))};
    default:
        break;
    }
    // The write left in it could not be rolled back (the journal could not be opened, written or
    // removed, or the base only read): the same file as the settling of its journal tells.
    if (holdsUnfinishedWrite(path))
        return unfinished(path);
    return {BaseState::Unreadable,
            QStringLiteral("La base de données %1 ne peut pas être lue : %2.").arg(shown(path), engineErrorText(e))};
}

} // namespace

BaseExamination examineBase(const QString &path, int busyWaitMs) {
    try {
        checkDatabaseFile(path);
    } catch (const DataError &e) {
        QFile file(path);
        const bool readable = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
        return {readable ? BaseState::Foreign : BaseState::Unreadable, e.message()};
    }
    try {
        const std::unique_ptr<SQLite::Database> db = openBaseForReading(path, busyWaitMs);
        return ofLayout(path, classifyLayout(fieldsOf(*db, bulletinLayout()), fieldsOf(*db, salarieLayout()),
                                             fieldsOf(*db, employeurLayout())));
    } catch (const SQLite::Exception &e) {
        return ofFailure(path, e);
    }
}

std::optional<QString> checkCurrentLayout(const QString &path) {
    BaseExamination examination = examineBase(path);
    if (examination.state == BaseState::Current)
        return std::nullopt;
    return examination.reason;
}

bool isOlderLayout(const QString &path) {
    return examineBase(path).state == BaseState::Older;
}

} // namespace tv::platform
