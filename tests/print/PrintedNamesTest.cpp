// What a payslip's print is named after, told from the other payslips its base records under the
// same name: the social-security name only where another employee of that name has payslips, the
// records of the other payslips of its month, the document a payslip made again or modified is.
#include "tavelin/print/PrintedNames.h"

#include "support/Utf8.h"

#include <gtest/gtest.h>

using tv::tavelin::PayslipIdentity;
using tv::test::u;

namespace {

PayslipIdentity slip(qint64 index, const char *matricule, const char *mois, bool conges = false) {
    PayslipIdentity p;
    p.index = index;
    p.nom = u("DUPONT");
    p.prenom = u("Marie");
    p.matricule = u(matricule);
    p.mois = u(mois);
    p.annee = u("2004");
    p.conges = conges;
    return p;
}

tv::platform::PrintJob named(const PayslipIdentity &p, const std::optional<QList<PayslipIdentity>> &sameName) {
    tv::platform::PrintJob job;
    tv::tavelin::namePayslipJob(job, p, sameName);
    return job;
}

} // namespace

TEST(PrintedNames, TheSocialSecurityNameOnlyWhereAnotherEmployeeOfTheNameHasPayslips) {
    const PayslipIdentity mars = slip(5, "2 75 03 75 001 002", "MARS");
    const QString withNumber = u("Bulletin DUPONT Marie (2 75 03 75 001 002) MARS 2004");
    const struct {
        const char *what;
        PayslipIdentity payslip;
        std::optional<QList<PayslipIdentity>> sameName;
        QStringList otherFileNames;
        int otherRecords;
    } cases[] = {
        {"alone", mars, QList{mars}, {}, 0},
        {"not even itself read yet", mars, QList<PayslipIdentity>{}, {}, 0},
        {"another employee's payslip", mars, QList{mars, slip(6, "1 80 01 75 002 003", "AVRIL")}, {withNumber}, 0},
        {"its number written otherwise", mars, QList{mars, slip(6, "275037500 1002", "AVRIL")}, {}, 0},
        {"a payslip of the name without a number", mars, QList{mars, slip(6, "", "AVRIL")}, {}, 0},
        {"without a number itself", slip(5, "", "MARS"), QList{slip(6, "1 80 01 75 002 003", "AVRIL")}, {}, 0},
        {"the other payslip of its month", mars, QList{mars, slip(6, "", "MARS")}, {}, 1},
        {"the other employee's payslip of its month",
         mars,
         QList{mars, slip(6, "1 80 01 75 002 003", "MARS")},
         {withNumber},
         1},
        {"the leave payslip of its month", mars, QList{mars, slip(6, "", "MARS", true)}, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const tv::platform::PrintJob job = named(c.payslip, c.sameName);
        EXPECT_EQ(job.otherFileNames, c.otherFileNames);
        EXPECT_EQ(job.otherRecords.size(), c.otherRecords);
        EXPECT_TRUE(job.otherRecordsKnown);
    }

    // The others of the name not read: only a file of its own record is its own.
    EXPECT_FALSE(named(mars, std::nullopt).otherRecordsKnown);
    EXPECT_TRUE(named(mars, std::nullopt).otherFileNames.isEmpty());
}

// A payslip made again from another record, with its employee's number written otherwise, is the
// same document for the same person; the leave payslip of the month is another document, whose file
// names are the ordinary payslip's earlier names once it was that.
TEST(PrintedNames, APayslipMadeAgainIsTheSameDocumentTheLeavePayslipAnother) {
    const tv::platform::PrintJob first = named(slip(5, "2 75 03 75 001 002", "MARS"), QList<PayslipIdentity>{});
    const tv::platform::PrintJob again = named(slip(9, "2750375001002", "MARS"), QList<PayslipIdentity>{});
    const tv::platform::PrintJob other = named(slip(10, "1 80 01 75 002 003", "MARS"), QList<PayslipIdentity>{});
    const tv::platform::PrintJob leave = named(slip(5, "2 75 03 75 001 002", "MARS", true), QList<PayslipIdentity>{});
    EXPECT_EQ(again.documentName, first.documentName);
    EXPECT_EQ(again.documentKey, first.documentKey);
    EXPECT_EQ(again.documentPerson, first.documentPerson);
    EXPECT_NE(again.documentRecord, first.documentRecord);
    EXPECT_NE(other.documentPerson, first.documentPerson);

    EXPECT_EQ(leave.documentName, u("Bulletin DUPONT Marie MARS 2004 congés payés"));
    EXPECT_NE(leave.documentKey, first.documentKey);
    EXPECT_EQ(leave.documentRecord, first.documentRecord);
    // Its earlier names: the ordinary payslip's, and (no other employee of the name having payslips)
    // its own with its number.
    ASSERT_EQ(leave.formerDocuments.size(), 2);
    EXPECT_EQ(leave.formerDocuments.last().fileNames,
              QStringList{u("Bulletin DUPONT Marie (2 75 03 75 001 002) MARS 2004 congés payés")});
    EXPECT_EQ(leave.formerDocuments.last().documentKey, leave.documentKey);
    EXPECT_EQ(leave.formerDocuments.first().documentKey, first.documentKey);
    EXPECT_EQ(
        leave.formerDocuments.first().fileNames,
        (QStringList{u("Bulletin DUPONT Marie MARS 2004"), u("Bulletin DUPONT Marie (2 75 03 75 001 002) MARS 2004")}));
    EXPECT_EQ(leave.formerDocuments.first().olderKeys.size(), 1);
    EXPECT_NE(leave.formerDocuments.first().olderKeys, leave.olderKeys);
}
