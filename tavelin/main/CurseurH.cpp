/*
 * Builds the pointer from H.cur in the program folder, hotspot at its top left, else a pointing
 * hand.
 */
#include "tavelin/main/CurseurH.h"

#include <QDir>
#include <QPixmap>

namespace tv::tavelin {

QCursor curseurH(const QString &programFolder) {
    const QPixmap image(QDir(programFolder).filePath(QStringLiteral("H.cur")));
    return image.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(image, 0, 0);
}

} // namespace tv::tavelin
