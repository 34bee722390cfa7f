/*
 * Builds the texts shown for the one Employeur record and rewrites that record. proposal splits
 * the stored NomEmployeur at the first separator into name and address. caption reuses that split
 * to rebuild the employer line of the main window. summary appends only the numbers that are not
 * empty. replaceEmployer empties the table and inserts the four fields inside one SQLite
 * transaction, and turns any SQLite exception into a DataError.
 */
#include "tavelin/main/employees/EmployerRecord.h"

#include "common/FieldEncodings.h"
#include "common/Tables.h"
#include "platform/DataError.h"
#include "platform/Database.h"
#include "platform/EngineError.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace tv::tavelin::employer {

namespace {

QString separator() { return QString::fromUtf8(tv::encodings::EmployerSeparator); }

} // namespace

// With separator S, "A S B S C" gives the name "A" and the address "B S C": indexOf finds the
// first S, and mid starts just past its length.
Proposal proposal(const QString &nomEmployeur) {
    if (nomEmployeur.isEmpty())
        return {QStringLiteral("Mr et Mme "), QString(QLatin1String(""))};
    const qsizetype at = nomEmployeur.indexOf(separator());
    if (at < 0)
        return {nomEmployeur, QString(QLatin1String(""))};
    return {nomEmployeur.left(at), nomEmployeur.mid(at + separator().size())};
}

// Empty numbers add nothing, so with no numbers at all the summary is NomEmployeur alone. Each
// number that is given follows a blank line.
QString summary(const Employer &e) {
    QString text = e.NomEmployeur;
    const std::pair<const char *, const QString *> numbers[] = {
        {"Numéro SIRET : ", &e.Siret}, {"Numéro URSSAF : ", &e.NumUrssaf}, {"Code APE : ", &e.CodeApe}};
    for (const auto &[label, value] : numbers)
        if (!value->isEmpty())
            text += QStringLiteral("\n\n") + QString::fromUtf8(label) + *value;
    return text;
}

// With no numbers, the name and the address are joined again by the separator, so a NomEmployeur
// without one gains a trailing separator. With any number the address is dropped: a SIRET of "123"
// alone gives "name  (  SIRET : 123  )".
QString caption(const Employer &e) {
    const Proposal p = proposal(e.NomEmployeur);
    if (e.Siret.isEmpty() && e.NumUrssaf.isEmpty() && e.CodeApe.isEmpty())
        return p.name + separator() + p.address;
    QString text = p.name + QStringLiteral("  (");
    const std::pair<const char *, const QString *> numbers[] = {
        {"  SIRET : ", &e.Siret}, {"  URSSAF : ", &e.NumUrssaf}, {"  Code APE : ", &e.CodeApe}};
    for (const auto &[label, value] : numbers)
        if (!value->isEmpty())
            text += QString::fromUtf8(label) + *value;
    return text + QStringLiteral("  )");
}

void replaceEmployer(const QString &base, const Employer &e) {
    tv::platform::Database database(base);
    // The table name goes into the SQL text, where it cannot be bound, so it is quoted as an
    // identifier.
    const std::string table = tv::quoteIdentifier(QString::fromUtf8(tv::tables::Employeur)).toStdString();
    // The Database is opened before the try so that its path is still there for the message in the
    // catch.
    try {
        SQLite::Database &db = database.sqlite();
        // If any step throws before commit, the Transaction's destructor rolls back, so the
        // deleted record comes back.
        SQLite::Transaction transaction(db);
        // The table holds one record: every record there is replaced, so no older one can come first.
        db.exec("DELETE FROM " + table);
        SQLite::Statement insert(db, "INSERT INTO " + table + " VALUES (?, ?, ?, ?)");
        // The values bind in this order to the four columns by position; toStdString gives UTF-8,
        // and placeholders are numbered from 1.
        const QString *values[] = {&e.NomEmployeur, &e.Siret, &e.NumUrssaf, &e.CodeApe};
        for (int i = 0; i < 4; ++i)
            insert.bind(i + 1, values[i]->toStdString());
        insert.exec();
        transaction.commit();
    } catch (const SQLite::Exception &ex) {
        // Only SQLite exceptions are converted here. The engine's text is wrapped in the French
        // message that the caller shows.
        throw tv::platform::DataError(QStringLiteral("L'enregistrement de l'employeur a échoué : %1")
                                          .arg(tv::platform::engineErrorText(ex, database.path())));
    }
}

} // namespace tv::tavelin::employer
