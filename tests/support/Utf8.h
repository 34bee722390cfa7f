#pragma once
// The tests write the program's French texts as they stand in the source, in UTF-8.

#include <QString>

namespace tv::test {

inline QString u(const char *utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace tv::test
