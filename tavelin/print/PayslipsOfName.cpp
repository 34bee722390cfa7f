/*
 * Lists one database's payslips for one employee name: a DataControl opened on the path with that
 * selection turns each record into a PayslipIdentity, and any DataError yields nullopt, keeping an
 * unreadable base apart from an empty list.
 */
#include "tavelin/print/PayslipsOfName.h"

#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Selections.h"

namespace tv::tavelin {

std::optional<QList<PayslipIdentity>> payslipsOfName(const QString &databasePath, const QString &base,
                                                     const QString &nom, const QString &prenom) {
    try {
        tv::platform::DataControl data;
        data.setDatabaseName(databasePath);
        data.setRecordSource(tv::platform::selections::payslipsOfEmployee(nom, prenom));
        data.refresh();
        QList<PayslipIdentity> payslips;
        auto &rs = data.recordset();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            payslips << payslipIdentity(rs);
            // payslipIdentity leaves base empty; the caller's base is set here.
            payslips.last().base = base;
        }
        return payslips;
    } catch (const tv::platform::DataError &) {
        return std::nullopt;
    }
}

} // namespace tv::tavelin
