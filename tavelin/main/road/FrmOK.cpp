#include "tavelin/main/road/FrmOK.h"

#include "tavelin/main/DesignHelpers.h"

#include "platform/Services.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

namespace tv::tavelin {

namespace {

using tv::platform::designFont;
using tv::platform::rgbColor;
using tv::platform::twipsToPixels;

} // namespace

// ---- FrmOK ------------------------------------------------------------------------------------------

FrmOK::FrmOK(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmOK"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(twipsToPixels(DesignWidthTwips), twipsToPixels(DesignHeightTwips));
    LblMess = design::label(this, QStringLiteral("LblMess"), QString::fromUtf8("Modifications enregistrées"), 0, 0,
                            DesignWidthTwips, DesignHeightTwips);
    LblMess->setAlignment(Qt::AlignCenter);
    LblMess->setFont(designFont(QStringLiteral("Times New Roman"), 14.25, true));
    design::setBackColour(LblMess, Qt::black);
    design::setForeColour(LblMess, rgbColor(255, 255, 192));
    design::centreOnScreen(this);
}

void FrmOK::notify(QWidget *parent, const QString &text)
{
    FrmOK notice(parent);
    notice.LblMess->setText(text);
    // The text whole within the notice: the face a little smaller when the stand-in font is wider.
    QFont font = notice.LblMess->font();
    while (font.pointSizeF() > 8 && QFontMetrics(font).horizontalAdvance(text) > notice.LblMess->width() - 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        notice.LblMess->setFont(font);
    }
    notice.exec();
}

void FrmOK::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    QTimer::singleShot(0, this, &FrmOK::activate);
}

void FrmOK::activate()
{
    // One second on the screen. The window's events keep running meanwhile, so the notice is drawn
    // whatever the desktop's pace; being modal it holds its caller, and the caller takes no input.
    QTimer::singleShot(tv::platform::services().clock->timerInterval(1000), this, &QDialog::accept);
}

void FrmOK::reject() {}

} // namespace tv::tavelin
