#pragma once
// What a data-base file holds, read whole, to tell whether two files hold the same records and to
// name a base found without its name. Each file is read as the programs read it: a write interrupted
// in it is rolled back first (see platform/BaseOpening.h), so a base is compared as it will be used.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tv::quenor {

// A digest of every row of every table (by table name, rows in table order, each value with
// its kind). Two bases with the same records give the same digest, however their pages are laid out.
// Throws QuenorError when the file cannot be read whole.
QByteArray contentDigest(const QString &path);

// The distinct years of the payslips of a base (field Annee of Bulletin); empty when it cannot be
// read or holds no payslip.
QStringList payslipYears(const QString &path);

} // namespace tv::quenor
