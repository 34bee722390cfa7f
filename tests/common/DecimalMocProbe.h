#pragma once
// A window header may include the decimal type before its Qt headers: the meta-object compiler must
// still read it. Building this header through the meta-object compiler is the check.
#include "common/Decimal.h"

#include <QObject>

namespace tv::test {

class DecimalMocProbe : public QObject {
    Q_OBJECT
public:
    Decimal amount;
};

} // namespace tv::test
