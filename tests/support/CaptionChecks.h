#pragma once
// Checks that a window shows its texts whole: no caption or text cut by its box, and no label grown
// over a neighbour. For the windows of the payslip program (they keep their captions whole through
// tavelin/main/LabelFitting).

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/LabelFitting.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace tv::test {

// The room a text box gives its text: inside its frame, less the box's own margins.
inline int textRoom(const QLineEdit *box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2; // QLineEdit's 2-pixel margin
}

// Every text of `window` that does not fit its place, as "name «text» width > room" (the words of a
// leader caption, whose dashes stop where its box ends).
inline QStringList cutTexts(QWidget *window) {
    QStringList cut;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        const QString text = tv::tavelin::design::captionShownWhole(label);
        if (text.isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), text);
            if (needed.width() > room.width() || needed.height() > room.height())
                cut << QStringLiteral("%1 «%2» %3x%4 > %5x%6")
                           .arg(label->objectName(), text)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height());
            continue;
        }
        int widest = 0;
        for (const QString &line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest > room.width())
            cut << QStringLiteral("%1 «%2» %3 > %4").arg(label->objectName(), text).arg(widest).arg(room.width());
    }
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        const int width = box->fontMetrics().horizontalAdvance(box->text());
        if (!box->text().isEmpty() && width > textRoom(box))
            cut << QStringLiteral("%1 «%2» %3 > %4").arg(box->objectName(), box->text()).arg(width).arg(textRoom(box));
    }
    return cut;
}

// Every widened label that covers a neighbour it did not cover in its given box, as
// "name «text» over neighbour".
inline QStringList coveredNeighbours(QWidget *window) {
    QStringList covered;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        const QRect given = tv::tavelin::design::givenBox(label);
        if (label->isHidden() || label->geometry() == given)
            continue;
        for (QWidget *sibling : label->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect used = tv::tavelin::design::occupiedBox(sibling);
            if (sibling != label && !sibling->isHidden() && used.intersects(label->geometry()) && !used.intersects(given))
                covered << QStringLiteral("%1 «%2» over %3").arg(label->objectName(), label->text(), sibling->objectName());
        }
    }
    return covered;
}

// Expects `window`, once its pending events have run, to show every text whole over no neighbour.
inline void expectCaptionsWhole(QWidget *window) {
    QApplication::processEvents();
    EXPECT_TRUE(cutTexts(window).isEmpty()) << cutTexts(window).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(coveredNeighbours(window).isEmpty()) << coveredNeighbours(window).join(QLatin1Char('\n')).toStdString();
}

// Expects the shown `window` to be wide enough for its title whole in the window manager's title bar:
// room for the caption in bold beside the bar's icon and three buttons, each a square of the bar's
// height (a line and a half of text) with its margins.
inline void expectTitleWhole(QWidget *window) {
    QFont bold = QGuiApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    EXPECT_GE(window->frameGeometry().width(),
              metrics.horizontalAdvance(window->windowTitle()) + 6 * (metrics.height() + 5))
        << window->windowTitle().toStdString();
}

} // namespace tv::test
