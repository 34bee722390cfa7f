#include "platform/XpButton.h"

#include "platform/Twips.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace tv::platform {

namespace {
// Text colour of a disabled caption, and the light shade drawn under it (an engraved look).
const QColor kDisabledText(128, 128, 128);
const QColor kDisabledShade(255, 255, 255);
const QColor kOutline(0, 0, 0);

// The font, made smaller when needed so that the caption fits the button's width: the faces that
// stand in for the designs' may be a little wider than the ones the buttons were sized for.
QFont fittingFont(const QFont &font, const QString &caption, int width) {
    if (caption.isEmpty() || width <= 0 || font.pointSizeF() <= 0)
        return font;
    QFont f = font;
    for (int i = 0; i < 8; ++i) {
        const int needed = QFontMetrics(f).size(Qt::TextShowMnemonic | Qt::TextSingleLine, caption).width();
        if (needed <= width || f.pointSizeF() <= 5.0)
            break;
        f.setPointSizeF(std::max(5.0, f.pointSizeF() * width / needed - 0.25));
    }
    return f;
}
} // namespace

XpButton::XpButton(QWidget *parent) : QPushButton(parent) {
    init();
}

XpButton::XpButton(const QString &caption, QWidget *parent) : QPushButton(parent) {
    init();
    setCaption(caption);
}

void XpButton::init() {
    m_back = vbColor(syscolor::ButtonFace);
    m_fore = vbColor(syscolor::ButtonText);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover, true); // repaint when the mouse comes and goes (flat style)
}

void XpButton::setCaption(const QString &caption) {
    setText(caption); // also sets the Alt+letter shortcut of a mnemonic
    update();
}

void XpButton::setButtonStyle(int style) {
    m_style = (style == 2 || style == 3) ? style : 1;
    update();
}

void XpButton::setBackColor(const QColor &colour) {
    m_back = colour;
    update();
}

void XpButton::setForeColor(const QColor &colour) {
    m_fore = colour;
    update();
}

void XpButton::setBorderStyle(int borderStyle) {
    m_border = borderStyle == 0 ? 0 : 1;
    update();
}

void XpButton::setPicture(const QPixmap &picture) {
    m_picture = picture;
    update();
}

void XpButton::showTip() {
    if (toolTip().isEmpty())
        return;
    QToolTip::showText(mapToGlobal(QPoint(width() / 2, height())), toolTip(), this);
}

QSize XpButton::sizeHint() const {
    const QFontMetrics fm(font());
    QSize s = fm.size(Qt::TextShowMnemonic, text()) + QSize(16, 8);
    if (!m_picture.isNull())
        s = s.expandedTo(m_picture.deviceIndependentSize().toSize() + QSize(8, 8));
    return s;
}

QSize XpButton::minimumSizeHint() const {
    return QSize(8, 8);
}

void XpButton::keyPressEvent(QKeyEvent *event) {
    // Enter on a button that has the focus clicks it, as space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void XpButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QRect r = rect();
    const bool down = isDown();
    const bool hovered = underMouse() && isEnabled();

    // Face.
    QColor face = m_back.isValid() ? m_back : vbColor(syscolor::ButtonFace);
    if (m_style == 3 && down)
        face = face.darker(115);
    p.fillRect(r, face);

    // Edges: a raised or sunken frame in shades of the face colour.
    const QColor light = face.lighter(150);
    const QColor dark = face.darker(160);
    const auto drawEdges = [&](const QRect &box, const QColor &topLeft, const QColor &bottomRight) {
        p.setPen(topLeft);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
    };
    QRect inner = r;
    if (m_border == 1) {
        p.setPen(kOutline);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        inner = r.adjusted(1, 1, -1, -1);
    }
    const QRect edge = inner.adjusted(0, 0, -1, -1);
    if (m_style == 1 || m_style == 2) {
        if (down)
            drawEdges(edge, dark, light);
        else
            drawEdges(edge, light, dark);
    } else if (down) {
        drawEdges(edge, dark, light);
    } else if (hovered) {
        drawEdges(edge, light, dark);
    }

    // Contents, shifted by one pixel while pressed.
    QRect content = inner.adjusted(2, 2, -2, -2);
    if (down)
        content.translate(1, 1);
    p.setFont(fittingFont(font(), text(), content.width()));

    if (m_style == 2 && !m_picture.isNull()) {
        const QSize ps = m_picture.deviceIndependentSize().toSize();
        const int textHeight = text().isEmpty() ? 0 : QFontMetrics(p.font()).height();
        const QPoint at(content.left() + (content.width() - ps.width()) / 2,
                        content.top() + (content.height() - textHeight - ps.height()) / 2);
        if (isEnabled()) {
            p.drawPixmap(at, m_picture);
        } else {
            p.setOpacity(0.4);
            p.drawPixmap(at, m_picture);
            p.setOpacity(1.0);
        }
        if (textHeight > 0)
            content.setTop(content.bottom() - textHeight);
    }

    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    if (isEnabled()) {
        p.setPen(m_fore.isValid() ? m_fore : vbColor(syscolor::ButtonText));
        p.drawText(content, flags, text());
    } else {
        p.setPen(kDisabledShade);
        p.drawText(content.translated(1, 1), flags, text());
        p.setPen(kDisabledText);
        p.drawText(content, flags, text());
    }

    // Focus: a dotted rectangle inside the edges.
    if (hasFocus() && m_style != 3) {
        QPen pen(m_fore.isValid() ? m_fore : QColor(Qt::black));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(inner.adjusted(3, 3, -4, -4));
    }
}

} // namespace tv::platform
