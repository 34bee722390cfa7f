#pragma once
// The payslips a data base records under one surname and first name, as the printed names tell
// payslips apart (PrintedNames.h): what a payslip's file is named after beside the payslip itself.

#include "tavelin/print/PrintedNames.h"

#include <QList>
#include <QString>

#include <optional>

namespace tv::tavelin {

// The payslips of `databasePath` recorded under exactly `nom` and `prenom`, each with `base` (the
// base they are told by: "" the live one, else the archive shown); nullopt when the base could not
// be read.
std::optional<QList<PayslipIdentity>> payslipsOfName(const QString &databasePath, const QString &base,
                                                     const QString &nom, const QString &prenom);

} // namespace tv::tavelin
