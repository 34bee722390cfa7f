#include "tavelin/main/archives/ArchiveSettling.h"

#include "platform/BaseExamination.h"
#include "platform/BaseFiles.h"
#include "platform/BaseOpening.h"
#include "platform/DataError.h"
#include "platform/DataFolderWork.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/PathText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <SQLiteCpp/SQLiteCpp.h>

#include <exception>
#include <optional>

namespace tv::tavelin::archives {

namespace {

using Outcome = ArchiveSettling::Outcome;

// The most payslips named one by one in a message; the others are counted.
constexpr int kPayslipsNamed = 12;

using tv::platform::shown;

// A payslip as the user knows it: month, year, employee.
struct Payslip {
    qint64 index = 0;
    QString label;
};

// What the two files hold of the year, payslip by payslip (matched by their Index).
struct Comparison {
    int inBase = 0;
    int inArchive = 0;
    int identical = 0;
    QList<Payslip> changed;     // in both, not alike
    QList<Payslip> onlyBase;    // in the base only
    QList<Payslip> onlyArchive; // in the archive only
    bool same() const { return changed.isEmpty() && onlyBase.isEmpty() && onlyArchive.isEmpty(); }
    bool disjoint() const { return identical == 0 && changed.isEmpty(); }
};

// "MARS 2003, DUPONT Marie" from the columns Index, Mois, Annee, Nom, Prenom of the row.
QString payslipLabel(SQLite::Statement &row) {
    const auto text = [&row](int column) { return QString::fromUtf8(row.getColumn(column).getText()).trimmed(); };
    return QStringLiteral("%1 %2, %3 %4").arg(text(1), text(2), text(3), text(4)).trimmed();
}

// The payslips of the year in `schema` ("main" or "archive") that have no identical twin in the other
// file, by Index.
QList<Payslip> notIdentical(SQLite::Database &db, const char *schema, const QString &year) {
    // Both files have the same layout (checked first): a whole row compares with a whole row.
    const std::string sql =
        std::string("SELECT \"Index\", \"Mois\", \"Annee\", \"Nom\", \"Prenom\" FROM ") + schema +
        ".\"Bulletin\" WHERE \"Annee\" = ?1 AND \"Index\" NOT IN (SELECT \"Index\" FROM (SELECT * FROM "
        "main.\"Bulletin\" WHERE \"Annee\" = ?1 INTERSECT SELECT * FROM archive.\"Bulletin\" WHERE \"Annee\" = ?1)) "
        "ORDER BY \"Index\"";
    SQLite::Statement query(db, sql);
    query.bind(1, year.toStdString());
    QList<Payslip> payslips;
    while (query.executeStep())
        payslips.append({query.getColumn(0).getInt64(), payslipLabel(query)});
    return payslips;
}

int countOfYear(SQLite::Database &db, const char *schema, const QString &year) {
    SQLite::Statement query(db, std::string("SELECT COUNT(*) FROM ") + schema + ".\"Bulletin\" WHERE \"Annee\" = ?");
    query.bind(1, year.toStdString());
    query.executeStep();
    return query.getColumn(0).getInt();
}

Comparison compare(SQLite::Database &db, const QString &year) {
    Comparison c;
    c.inBase = countOfYear(db, "main", year);
    c.inArchive = countOfYear(db, "archive", year);
    const QList<Payslip> base = notIdentical(db, "main", year);
    const QList<Payslip> archive = notIdentical(db, "archive", year);
    QSet<qint64> archiveIndexes;
    for (const Payslip &p : archive)
        archiveIndexes.insert(p.index);
    QSet<qint64> changedIndexes;
    for (const Payslip &p : base) {
        if (archiveIndexes.contains(p.index)) {
            c.changed.append(p);
            changedIndexes.insert(p.index);
        } else {
            c.onlyBase.append(p);
        }
    }
    for (const Payslip &p : archive)
        if (!changedIndexes.contains(p.index))
            c.onlyArchive.append(p);
    c.identical = c.inBase - int(base.size());
    return c;
}

QString plural(int n, const char *one, const char *many) {
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n > 1 ? many : one);
}

// Up to kPayslipsNamed lines "– <payslip> : <where>".
void name(QStringList &lines, int &named, const QList<Payslip> &payslips, const QString &where) {
    for (const Payslip &p : payslips) {
        if (named++ < kPayslipsNamed)
            lines.append(QStringLiteral("– %1 : %2").arg(p.label, where));
    }
}

QString whichHoldsWhat(const QString &year, const QString &archiveName, const Comparison &c) {
    QStringList lines;
    lines << QStringLiteral("– la base de données (%1) en contient %2 ;")
                 .arg(kBaseName, plural(c.inBase, "bulletin", "bulletins"))
          << QStringLiteral("– l'archive (%1) en contient %2.").arg(archiveName, plural(c.inArchive, "bulletin", "bulletins"));
    QString text = QStringLiteral("Pour l'année %1 :\n").arg(year) + lines.join(QLatin1Char('\n'));
    lines.clear();
    if (c.identical > 0)
        lines << QStringLiteral("%1 dans les deux fichiers.").arg(
            plural(c.identical, "bulletin est identique", "bulletins sont identiques"));
    int named = 0;
    name(lines, named, c.changed, QStringLiteral("dans les deux fichiers, mais différent de l'un à l'autre"));
    name(lines, named, c.onlyBase, QStringLiteral("seulement dans la base de données"));
    name(lines, named, c.onlyArchive, QStringLiteral("seulement dans l'archive"));
    if (named > kPayslipsNamed)
        lines << QStringLiteral("… et %1.").arg(plural(named - kPayslipsNamed, "autre", "autres"));
    return text + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}

QString renameAdvice(const QString &year, const QString &archiveName) {
    return QStringLiteral("Pour archiver l'année %1 à partir de la base de données, renommez d'abord le fichier %2 du "
                          "répertoire des données (par exemple en Archive_%1_ancienne.bds) : il restera consultable "
                          "par «\u00a0Consulter une archive\u00a0».")
        .arg(year, archiveName);
}

// Why the archive cannot be read as a base of the current layout, whole: nullopt when it can.
std::optional<QString> unreadable(const QString &archive) {
    if (auto why = tv::platform::checkCurrentLayout(archive))
        return why->message;
    // The list of tables read; the rows may lie past a damaged or missing part of the file.
    try {
        const tv::platform::OpenedBase opened = tv::platform::openBase(archive);
        if (opened.connection->execAndGet("PRAGMA quick_check").getString() == "ok")
            return std::nullopt;
        return QStringLiteral("Le fichier %1 est endommagé (tronqué ou abîmé).").arg(shown(archive));
    } catch (const tv::platform::BaseNotOpened &e) {
        return e.message();
    } catch (const SQLite::Exception &e) {
        return QStringLiteral("Le fichier %1 ne peut pas être lu : %2.")
            .arg(shown(archive), tv::platform::engineErrorText(e, archive));
    }
}

QString unreadableMessage(const QString &year, const QString &archive, const QString &why, int inBase) {
    const QString archiveName = QFileInfo(archive).fileName();
    return QStringLiteral(
               "L'archive de l'année %1, le fichier %2 du répertoire des données, ne peut pas être lue :\n"
               "%3\n\n"
               "La base de données contient encore %4 de %1 : ils y restent, et aucun fichier n'a été "
               "modifié. Tant que ce fichier sera là, l'année %1 ne pourra pas être archivée.\n\n"
               "Si vous avez une copie en bon état de ce fichier (sur une clé USB, par exemple), remettez-la "
               "à sa place. Sinon, déplacez le fichier %2 hors du répertoire des données :\n%5\n"
               "puis archivez l'année %1 par «\u00a0Archiver une année\u00a0».")
        .arg(year, archiveName, why, plural(inBase, "bulletin", "bulletins"), shown(QFileInfo(archive).absolutePath()));
}

// Settles the archive of `year` against a base of the current layout that holds `inBase` payslips of
// that year (see settleArchive).
ArchiveSettling settleExamined(const QString &dataFolder, const QString &year, int inBase,
                               const StepObserver &observer) {
    const QDir data(dataFolder);
    const QString base = data.filePath(kBaseName);
    const QString archiveName = archiveFileName(year);
    const QString archive = data.filePath(archiveName);
    ArchiveSettling result;
    result.year = year;
    if (inBase == 0 || !QFileInfo(archive).isFile())
        return result;
    // The year still in the base beside an archive that cannot be compared (a comparison with a file of
    // another layout would find every row different).
    if (const auto why = unreadable(archive)) {
        result.outcome = Outcome::Unreadable;
        result.message = unreadableMessage(year, archive, *why, inBase);
        return result;
    }
    const auto failed = [&](const QString &why) {
        result.outcome = Outcome::Failed;
        result.message = QStringLiteral("L'archive %1 n'a pas pu être comparée à la base de données :\n%2\n\n"
                                        "Aucun fichier n'a été modifié.")
                             .arg(shown(archive), why);
        return result;
    };
    try {
        const tv::platform::OpenedBase opened = tv::platform::openBase(base);
        SQLite::Database &db = *opened.connection;
        // The archive attached read-only: settling never writes it.
        tv::platform::attachForReading(db, archive, "archive");
        // Written at once: the comparison and the removal see the same base. A base that can only be
        // read here is compared all the same; only the removal waits until it can be written.
        SQLite::Transaction transaction(db, opened.readOnly ? SQLite::TransactionBehavior::DEFERRED
                                                            : SQLite::TransactionBehavior::IMMEDIATE);
        const Comparison c = compare(db, year);
        if (c.inBase == 0)
            return result;
        if (c.same() && opened.readOnly)
            return failed(QStringLiteral("la base de données %1 ne peut pas être écrite : %2.")
                              .arg(shown(base), *opened.readOnly));
        if (c.same()) {
            SQLite::Statement remove(db, "DELETE FROM main.\"Bulletin\" WHERE \"Annee\" = ?");
            remove.bind(1, year.toStdString());
            if (remove.exec() != c.inBase)
                return failed(QStringLiteral("la base de données a changé pendant la comparaison"));
            if (observer)
                observer(Step::YearDeleted);
            transaction.commit();
            result.outcome = Outcome::Finished;
            result.message =
                QStringLiteral("L'archivage de l'année %1 avait été interrompu : l'archive %2 était en place, mais "
                               "ses bulletins se trouvaient encore dans la base de données.\n\n"
                               "Les deux fichiers contenant les mêmes bulletins de %1 (%3), l'archivage vient d'être "
                               "terminé : ces bulletins ont été supprimés de la base de données et restent "
                               "consultables dans l'archive.\n\n"
                               "Il est fortement conseillé de réparer et compacter les bases de données après cet "
                               "archivage.")
                    .arg(year, archiveName, plural(c.inBase, "bulletin", "bulletins"));
            return result;
        }
        if (c.disjoint()) {
            result.outcome = Outcome::SavedSince;
            result.message = QStringLiteral("L'année %1 est déjà archivée dans le fichier %2, et la base de données "
                                            "contient d'autres bulletins de cette année, enregistrés depuis.\n\n")
                                 .arg(year, archiveName) +
                             whichHoldsWhat(year, archiveName, c) + QStringLiteral("\n\n") +
                             renameAdvice(year, archiveName);
            return result;
        }
        result.outcome = Outcome::Differ;
        result.message = QStringLiteral("L'archivage de l'année %1 a été interrompu avant d'être terminé : cette année "
                                        "se trouve à la fois dans l'archive %2 et dans la base de données, et les "
                                        "deux fichiers ne contiennent pas les mêmes bulletins.\n\n")
                             .arg(year, archiveName) +
                         whichHoldsWhat(year, archiveName, c) +
                         QStringLiteral("\n\nRien n'a été supprimé : les bulletins de la base de données restent "
                                        "modifiables, l'archive n'est jamais modifiée.\n\n") +
                         renameAdvice(year, archiveName);
        return result;
    } catch (const std::exception &e) {
        return failed(tv::platform::failureText(e, base));
    }
}

} // namespace

QString yearOfArchiveName(const QString &fileName) {
    static const QRegularExpression named(QStringLiteral("^Archive_([0-9]{4})\\.bds$"));
    const QRegularExpressionMatch match = named.match(fileName);
    return match.hasMatch() ? match.captured(1) : QString();
}

ArchiveSettling settleArchive(const QString &dataFolder, const QString &year, const StepObserver &observer) {
    const QDir data(dataFolder);
    const QString base = data.filePath(kBaseName);
    ArchiveSettling result;
    result.year = year;
    if (!QFileInfo(data.filePath(archiveFileName(year))).isFile() || !QFileInfo(base).isFile())
        return result;
    // An archiving of another Tavelin under way is no archiving cut short.
    const tv::platform::WorkUnderWay work(dataFolder, tv::platform::FolderWork::Archiving);
    if (!work.held()) {
        result.outcome = Outcome::Failed;
        result.message = QStringLiteral("L'archive %1 n'a pas pu être comparée à la base de données :\n%2.\n\n"
                                        "Aucun fichier n'a été modifié.")
                             .arg(shown(data.filePath(archiveFileName(year))), work.refusal());
        return result;
    }
    // A base of another layout is the update program's; one that cannot be read is told by the load.
    if (tv::platform::checkCurrentLayout(base))
        return result;
    // The usual case, read only: the year is no longer in the base.
    try {
        return settleExamined(dataFolder, year, payslipsOfYear(base, year), observer);
    } catch (const tv::platform::DataError &) {
        return result;
    }
}

bool sameYearInBoth(SQLite::Database &db, const QString &year) {
    return compare(db, year).same();
}

std::optional<QString> payslipsOnlyInArchive(const QString &dataFolder, const QString &year) {
    const QDir data(dataFolder);
    const QString base = data.filePath(kBaseName);
    const QString archiveName = archiveFileName(year);
    try {
        const tv::platform::OpenedBase opened = tv::platform::openBase(base);
        SQLite::Database &db = *opened.connection;
        tv::platform::attachForReading(db, data.filePath(archiveName), "archive");
        const SQLite::Transaction reading(db, SQLite::TransactionBehavior::DEFERRED);
        const Comparison c = compare(db, year);
        if (c.onlyArchive.isEmpty())
            return std::nullopt;
        return whichHoldsWhat(year, archiveName, c);
    } catch (const std::exception &e) {
        return QStringLiteral("Les deux fichiers n'ont pas pu être comparés : %1.")
            .arg(tv::platform::failureText(e, base));
    }
}

QList<ArchiveSettling> settleArchivesAtStart(const QString &dataFolder, int waitMs) {
    QList<ArchiveSettling> told;
    const QStringList names = QDir(dataFolder).entryList({QStringLiteral("Archive_*.bds")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return told;
    // What another program's work under way is doing is left alone: its archive is no archiving cut
    // short.
    const tv::platform::WorkUnderWay work(dataFolder, tv::platform::FolderWork::StartSettling, waitMs);
    if (!work.held())
        return told;
    // The start examined the base just before: its years are read once for all the archives.
    QHash<QString, int> years;
    try {
        years = payslipsByYear(QDir(dataFolder).filePath(kBaseName));
    } catch (const tv::platform::DataError &) {
        return told; // told by the load
    }
    for (const QString &name : names) {
        const QString year = yearOfArchiveName(name);
        if (year.isEmpty())
            continue;
        ArchiveSettling settled = settleExamined(dataFolder, year, years.value(year), {});
        if (settled.outcome != Outcome::Nothing && settled.outcome != Outcome::SavedSince)
            told.append(settled);
    }
    return told;
}

} // namespace tv::tavelin::archives
