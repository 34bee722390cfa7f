/*
 * Tells what a file is as a base of this program. examineBase opens it through openBase, reads the
 * field lists of the bulletin, salarie and employeur tables, and has classifyLayout judge them.
 * The verdict, or a refusal raised while opening or reading, becomes a BaseExamination: a state, a
 * French reason and a fault. checkCurrentLayout and isOlderLayout are narrower views of
 * examineBase with its default wait.
 */
#include "platform/BaseExamination.h"

#include "common/OlderLayouts.h"
#include "platform/DataError.h"
#include "platform/EngineError.h"
#include "platform/PathText.h"

#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace tv::platform {

namespace {

// Gives each column's name and declared type in cid order, with the primary-key flag passed as a
// bool. A table that does not exist gives no rows, so both lists stay empty.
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

// Current gives the default BaseExamination: state Current, empty reason, fault Other. Older and
// Foreign share one text and NotOfThisVersion, and only the state tells them apart.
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
                    .arg(shown(path), verdict.table),
                DataFault::NewerVersion};
    case LayoutKind::Older:
    case LayoutKind::Foreign:
        break;
    }
    // An older base is not opened either: the update program migrates it (see StartBaseCheck).
    return {verdict.kind == LayoutKind::Older ? BaseState::Older : BaseState::Foreign,
            QStringLiteral("Le fichier %1 n'est pas une base de données de la version actuelle du "
                           "programme (table « %2 »). Le fichier est laissé tel quel.")
                .arg(shown(path), verdict.table),
            DataFault::NotOfThisVersion};
}

// A base another program is writing, as the start tells it: what to do there is to start again.
BaseExamination busyAtStart(const QString &path) {
    // The first letter of the in-use clause is upper-cased so that it opens the sentence.
    const QString inUse = baseInUseText(path);
    return {BaseState::Busy,
            inUse.left(1).toUpper() + inUse.mid(1) +
                QStringLiteral(". Fermez cet autre programme ou attendez qu'il ait terminé, puis quittez Tavelin "
                               "et relancez-le : vos bulletins seront affichés. La base est laissée telle quelle."),
            DataFault::InUse};
}

BaseExamination ofRefusal(const QString &path, const BaseNotOpened &refusal) {
    // Only Busy is reworded for the start; any other refusal keeps its own state, message and
    // fault.
    if (refusal.state() == BaseState::Busy)
        return busyAtStart(path);
    return {refusal.state(), refusal.message(), refusal.fault()};
}

} // namespace

BaseExamination examineBase(const QString &path, int busyWaitMs) {
    try {
        // opened keeps the connection alive until the return, so every field is read on an open
        // connection.
        const OpenedBase opened = openBase(path, busyWaitMs);
        SQLite::Database &db = *opened.connection;
        return ofLayout(path, classifyLayout(fieldsOf(db, bulletinLayout()), fieldsOf(db, salarieLayout()),
                                             fieldsOf(db, employeurLayout())));
    } catch (const BaseNotOpened &refusal) {
        return ofRefusal(path, refusal);
    } catch (const SQLite::Exception &e) {
        // An engine error raised outside openBase, for example while reading the tables, is turned
        // into a refusal by refusalOf and then handled like one.
        return ofRefusal(path, refusalOf(path, e));
    }
}

// Waits the default kBaseWaitMs.
std::optional<Failure> checkCurrentLayout(const QString &path) {
    BaseExamination examination = examineBase(path);
    if (examination.state == BaseState::Current)
        return std::nullopt;
    return Failure{examination.reason, examination.fault};
}

// Every other state, Busy and Foreign included, gives false.
bool isOlderLayout(const QString &path) {
    return examineBase(path).state == BaseState::Older;
}

} // namespace tv::platform
