#pragma once
// Numbers typed in the option dialogs: whole numbers written the French way ("30", "1 000"), told
// apart from decimal numbers ("2,5") and from what is no number at all.

#include <QString>

#include <optional>

namespace tv::tavelin::options {

enum class NumberKind { Empty, Whole, Decimal, NotANumber };

struct TypedNumber {
    NumberKind kind = NumberKind::Empty;
    qint64 value = 0; // for a whole number
};

// Reads a typed answer: blanks around it are ignored, blanks between groups of three digits too
// (ordinary or non-breaking); a sign may lead. A whole number too large for 64 bits counts as a
// decimal one (it cannot be taken as it is either).
TypedNumber readTypedNumber(const QString &text);

} // namespace tv::tavelin::options
