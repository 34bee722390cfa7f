/*
 * Produces a one-line French description of a base file for the user. It combines a summary of the
 * payslips read from the Bulletin table with the file's last modification date and time. A base
 * that cannot be opened or queried is still described, with "bulletins illisibles" in place of the
 * summary.
 */
#include "platform/BaseDescription.h"

#include "common/Months.h"
#include "platform/BaseOpening.h"

#include <QDateTime>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>

#include <exception>
#include <tuple>

namespace tv::platform {

namespace {

// The payslips of the base, their years and the latest of them (by year, then month).
QString payslipsOf(const QString &path) {
    // Any std::exception raised while opening or reading the base becomes the "illisibles" text,
    // so the description is always built.
    try {
        const OpenedBase opened = openBase(path);
        SQLite::Statement q(*opened.connection, "SELECT \"Annee\", \"Mois\", \"Nom\", \"Prenom\" FROM \"Bulletin\"");
        int count = 0;
        QString first;
        QString last;
        std::tuple<QString, int> latest;
        QString latestText;
        while (q.executeStep()) {
            const QString year = QString::fromUtf8(q.getColumn(0).getText());
            const QString month = QString::fromUtf8(q.getColumn(1).getText());
            // Years are compared as text, so "2003" < "2010" holds only while all years have the
            // same number of digits.
            if (count == 0 || year < first)
                first = year;
            if (count == 0 || year > last)
                last = year;
            // Ordered by year first, then by the month number that tv::monthNumber gives for the
            // month name.
            const std::tuple<QString, int> when{year, tv::monthNumber(month)};
            // The strict comparison keeps the first row read among those with the same year and
            // month.
            if (count == 0 || when > latest) {
                latest = when;
                // simplified() trims both ends and folds runs of whitespace, line breaks inside a
                // name included, into single blanks.
                latestText = QStringLiteral("%1 %2 (%3 %4)")
                                 .arg(month, year, QString::fromUtf8(q.getColumn(2).getText()),
                                      QString::fromUtf8(q.getColumn(3).getText()))
                                 .simplified();
            }
            ++count;
        }
        if (count == 0)
            return QStringLiteral("aucun bulletin");
        if (count == 1)
            return QStringLiteral("1 bulletin, de %1").arg(latestText);
        // For example, five payslips from 2003 to 2005 give "5 bulletins, de 2003 à 2005, le plus
        // récent de …".
        const QString years = first == last ? QStringLiteral("de l'année %1").arg(first)
                                            : QStringLiteral("de %1 à %2").arg(first, last);
        return QStringLiteral("%1 bulletins, %2, le plus récent de %3").arg(count).arg(years, latestText);
    } catch (const std::exception &) {
        return QStringLiteral("bulletins illisibles");
    }
}

} // namespace

QString describeBase(const QString &path) {
    // For a file that does not exist, the date is invalid and both the date and the time come out
    // empty.
    const QDateTime changed = QFileInfo(path).lastModified();
    return QStringLiteral("%1, fichier modifié le %2 à %3")
        .arg(payslipsOf(path), changed.toString(QStringLiteral("dd/MM/yyyy")),
             changed.toString(QStringLiteral("HH:mm")));
}

} // namespace tv::platform
