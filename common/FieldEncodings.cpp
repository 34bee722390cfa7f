/*
 * Converts Bulletin and Employeur field values between their stored text and what the windows
 * show, each write function paired with a read that inverts it; the percent helpers scale by 100
 * with exact Decimal arithmetic.
 */
#include "common/FieldEncodings.h"

#include <QStringList>

namespace tv::encodings {

QString writeListeBaseCSG(const LineTicks &ticked) {
    QStringList lines;
    for (int i = 0; i < LineCount; ++i)
        if (ticked[std::size_t(i)]) lines << QString::number(i);
    return lines.join(QLatin1Char('*'));
}

QList<int> linesOfListeBaseCSG(const QString &stored) {
    QList<int> lines;
    if (stored.isEmpty()) return lines;
    for (const QString &element : stored.split(QLatin1Char('*'))) {
        bool ok = false;
        int line = element.trimmed().toInt(&ok);
        if (ok && line >= 0 && line < LineCount) lines << line;
    }
    return lines;
}

LineTicks readListeBaseCSG(const QString &stored) {
    LineTicks ticks{};
    for (int line : linesOfListeBaseCSG(stored)) ticks[std::size_t(line)] = true;
    return ticks;
}

QString writeHeuresCP(const QString &typed, bool catchUp) {
    return catchUp ? typed + QLatin1Char('*') : typed;
}

HeuresCP readHeuresCP(const QString &stored) {
    if (stored.endsWith(QLatin1Char('*'))) return {stored.chopped(1), true};
    // A null field comes back as a non-null empty text.
    return {stored.isNull() ? QString(QLatin1String("")) : stored, false};
}

QString joinEmployer(const QString &name, const QString &address) {
    return name + QString::fromUtf8(EmployerSeparator) + address;
}

EmployerName splitEmployer(const QString &stored) {
    const QStringList parts = stored.split(QString::fromUtf8(EmployerSeparator));
    EmployerName result;
    // value() gives an empty text for a missing part: a text without separator has no address, and
    // "a  -  b  -  c" gives address "b" and drops "c".
    result.name = parts.value(0);
    result.address = parts.value(1);
    return result;
}

QString lineNameShown(int line, const QString &stored) {
    return stored.isEmpty() ? defaultLineName(line) : stored;
}

bool isUnusedLine(const QString &name) { return name == QString::fromUtf8(UnusedLineName); }

QString writeLibellePlvtFixe(const QString &typedName) {
    if (typedName.isEmpty()) return QString::fromUtf8(FixedLineDefaultName);
    return QString::fromUtf8(FixedLinePrefix) + typedName;
}

QString fixedLineTypedName(const QString &stored) {
    // The default name maps back to "", so saving the empty name again gives the default name, not
    // the prefix alone.
    if (isFixedLineUnnamed(stored)) return QString(QLatin1String(""));
    const QString prefix = QString::fromUtf8(FixedLinePrefix);
    return stored.startsWith(prefix) ? stored.mid(prefix.size()) : stored;
}

bool isFixedLineUnnamed(const QString &stored) {
    return stored.isEmpty() || stored == QString::fromUtf8(FixedLineDefaultName);
}

// Exact Decimal division: 97 gives 0,97 with no binary error.
Decimal percentToFraction(Decimal percent) { return percent / Decimal(100); }

Decimal fractionToPercent(Decimal fraction) { return fraction * Decimal(100); }

QString percentText(Decimal fraction) { return QString::fromStdString(fractionToPercent(fraction).toShortText()); }

} // namespace tv::encodings
