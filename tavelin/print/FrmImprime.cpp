#include "tavelin/print/FrmImprime.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/LabelFitting.h"

#include "platform/Services.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace tv::tavelin {

namespace {

// The notice's text in lines that each hold within `room` pixels: each paragraph broken at blanks,
// after hyphens and after the separators of a path, within a word only where a word is wider than
// the notice (the break rule of the printed names).
QString inLines(const QString &text, const QFontMetricsF &metrics, double room) {
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty())
            lines << QString();
        else
            lines << design::breakIntoLines(
                paragraph, [&](const QString &line) { return metrics.horizontalAdvance(line) <= room; },
                QStringLiteral("-/\\"));
    }
    return lines.join(QLatin1Char('\n'));
}

QLabel *whiteLabel(QWidget *parent, const char *name, double points, bool bold) {
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), points, bold));
    QPalette white = l->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(white);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}

} // namespace

FrmImprime::FrmImprime(const QString &device, bool toFile, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_waits(toFile) {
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

    // 4680 x 1275 twips; taller when the device's name, or the file and its folder, need more lines.
    const int width = tv::platform::twipsToPixels(4680);
    const int labelLeft = tv::platform::twipsToPixels(960);
    const int labelWidth = width - labelLeft - tv::platform::twipsToPixels(120);

    LblImprime = whiteLabel(this, "LblImprime", 12, true);
    const QFileInfo file(device);
    const QString shown = toFile ? file.fileName() + QString::fromUtf8("\n\ndans le dossier\n") +
                                       QDir::toNativeSeparators(file.absolutePath())
                                 : device;
    const QString said = QStringLiteral("Impression sur\n\n") + shown;
    // Shown in lines of our own (a pixel of the width kept for the rounding of the text's layout);
    // read by a screen reader as it is said, with no line break put in.
    LblImprime->setText(inLines(said, QFontMetricsF(LblImprime->font()), labelWidth - 1));
    LblImprime->setAccessibleName(said);
    LblSuite = whiteLabel(this, "LblSuite", 8.25, false);
    LblSuite->setText(QString::fromUtf8("Cliquez, ou appuyez sur une touche, pour continuer."));
    LblSuite->setVisible(toFile);

    const int top = tv::platform::twipsToPixels(120);
    const int labelHeight = LblImprime->heightForWidth(labelWidth);
    LblImprime->setGeometry(labelLeft, top, labelWidth, labelHeight);
    int bottom = top + labelHeight;
    if (toFile) {
        const int suiteHeight = LblSuite->heightForWidth(labelWidth);
        LblSuite->setGeometry(labelLeft, bottom + top, labelWidth, suiteHeight);
        bottom += top + suiteHeight;
    }
    const int height = std::max(tv::platform::twipsToPixels(1275), bottom + tv::platform::twipsToPixels(120));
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
    if (!toFile)
        Timer1->start();
}

void FrmImprime::keyPressEvent(QKeyEvent *event) {
    // A key held since the previous window, or a modifier alone, is not the user's answer.
    const bool modifier = event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control ||
                          event->key() == Qt::Key_Alt || event->key() == Qt::Key_AltGr ||
                          event->key() == Qt::Key_Meta;
    if (m_waits && !event->isAutoRepeat() && !modifier) {
        event->accept();
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmImprime::mousePressEvent(QMouseEvent *event) {
    if (m_waits) {
        event->accept();
        accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

} // namespace tv::tavelin
