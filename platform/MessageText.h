#pragma once
// The pieces of the French messages: a clause told after a colon elsewhere, as a sentence of its own.

#include <QString>

namespace tv::platform {

// The clause with its first letter as a sentence begins.
QString capitalised(const QString &clause);

// A reason told after a colon, ended by one full stop (a reason may be a whole sentence already).
QString withFullStop(const QString &reason);

} // namespace tv::platform
