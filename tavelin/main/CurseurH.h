#pragma once
// The program's own pointer H.cur (program folder), shown over editable labels and links.

#include <QCursor>
#include <QString>

namespace tv::tavelin {

// The pointer of H.cur in `programFolder`; a pointing hand when the file is missing or unreadable.
QCursor curseurH(const QString &programFolder);

} // namespace tv::tavelin
