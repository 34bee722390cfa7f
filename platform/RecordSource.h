#pragma once
// What a data control reads: a whole table, or the records of one table that meet a condition.
//
// The condition is SQL text with a "?" for each value, and the values are bound as parameters,
// never pasted into the text, so a name such as O'BRIEN or one holding a double quote selects its
// records like any other. Records come in table order (ORDER BY rowid): the first record of a
// selection is the first of the table that meets it. Since every record comes from the one table,
// the records read can be edited, added and deleted.

#include "platform/FieldValue.h"

#include <QList>
#include <QString>

namespace tv::platform {

struct RecordSource {
    QString table;                 // e.g. tv::tables::Bulletin
    QString condition;             // "" for the whole table; e.g. "\"Annee\" = ?"
    QList<FieldValue> parameters;  // one per "?" of the condition, in order

    static RecordSource wholeTable(const QString &table) { return {table, {}, {}}; }
    static RecordSource where(const QString &table, const QString &condition, QList<FieldValue> parameters) {
        return {table, condition, std::move(parameters)};
    }

    bool isEmpty() const { return table.isEmpty(); }
    // SELECT rowid, * FROM "<table>" [WHERE <condition>] ORDER BY rowid
    QString selectSql() const;
    // SELECT <fields> FROM "<table>" [WHERE <condition>] ORDER BY rowid, the fields given already
    // quoted and joined ("\"Annee\",\"Mois\"").
    QString selectFieldsSql(const QString &quotedFields) const;

    bool operator==(const RecordSource &) const = default;
};

} // namespace tv::platform
