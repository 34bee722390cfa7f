#pragma once
// A payslip's input taken straight from its Bulletin record rather than from the main window: the
// texts that the bound boxes and labels would show, and the per-payslip options from the record's own
// fields (IntegreBaseCSG, SalaireReel with Abattement, BaseForfaitaire, IndImposables). The yearly
// totals compute every payslip of a year this way, each with its own options.

#include "tavelin/compute/PayslipInput.h"

#include <QVariant>
#include <QVariantList>

namespace tv::compute {

// A number field: Null (an invalid or null QVariant, or "") gives nullopt; a number, or a text with a
// decimal comma or a period, gives its exact value. A text that is no number gives nullopt.
std::optional<Decimal> numberField(const QVariant &value);

// The text a bound box shows for a field: "" for Null, a number with a decimal comma and no
// trailing zeros ("151,67"), a text as it stands.
QString boundText(const QVariant &value);

// True only for a Boolean field that is True (Null is not True).
bool booleanField(const QVariant &value);

// The input of a payslip from the 80 fields of its Bulletin record, by ordinal. `mnuFrancsPrg` is
// the program option, not a field of the record.
PayslipInput payslipFromRecord(const QVariantList &fields, bool mnuFrancsPrg = false);

} // namespace tv::compute
