#include "tavelin/print/FrmImprime.h"

#include "tavelin/main/DesignHelpers.h"

#include "platform/Services.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace tv::tavelin {

FrmImprime::FrmImprime(const QString &device, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FrmImprime"));
    setModal(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    tv::platform::placeTwips(Img, 120, 300, 720, 720);
    QIcon icon = QIcon::fromTheme(QStringLiteral("printer"));
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_FileIcon);
    Img->setPixmap(icon.pixmap(tv::platform::twipsToPixels(720)));

    LblImprime = new QLabel(this);
    LblImprime->setObjectName(QStringLiteral("LblImprime"));
    LblImprime->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 12, true));
    QPalette white = LblImprime->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    LblImprime->setPalette(white);
    LblImprime->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LblImprime->setWordWrap(true);
    // A long path may break after each of its separators.
    QString shown = device;
    shown.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    LblImprime->setText(QStringLiteral("Impression sur\n\n") + shown);

    // 4680 x 1275 twips; taller when the device's name needs more lines.
    const int width = tv::platform::twipsToPixels(4680);
    const int labelLeft = tv::platform::twipsToPixels(960);
    const int labelWidth = width - labelLeft - tv::platform::twipsToPixels(120);
    const int labelHeight = LblImprime->heightForWidth(labelWidth);
    const int height = std::max(tv::platform::twipsToPixels(1275), labelHeight + tv::platform::twipsToPixels(240));
    LblImprime->setGeometry(labelLeft, tv::platform::twipsToPixels(120), labelWidth, labelHeight);
    setFixedSize(width, height);
    design::centreOnScreen(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(tv::platform::services().clock->timerInterval(3000));
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        accept();
    });
    Timer1->start();
}

} // namespace tv::tavelin
