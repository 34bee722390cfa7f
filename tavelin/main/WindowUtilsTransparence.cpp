#include "tavelin/main/WindowUtilsTransparence.h"

#include "tavelin/main/WindowUtilsPicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace tv::tavelin {

qint32 Fixe_Transparence(QWidget *Fenetre, qint16 Opacite) {
    if (Opacite < 0 || Opacite > 255)
        return 1;
    if (!Fenetre)
        return 2;
    Fenetre->window()->setWindowOpacity(static_cast<qreal>(Opacite) / 255.0);
    return 0;
}

QImage Teinte_Masque(const QImage &image, const QColor &couleur) {
    QImage tinted = image.convertToFormat(QImage::Format_RGB32);
    const QRgb mask = couleur.rgb() | 0xFF000000u;
    for (int y = 0; y < tinted.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x)
            line[x] = (line[x] & mask) | 0xFF000000u;
    }
    return tinted;
}

namespace {

// Lets the window system carry out what was asked of it (a window hidden or shown) and the windows
// concerned repaint, user input set aside.
void letWindowsRepaint() {
    constexpr int kSettleMs = 150;
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    } while (elapsed.elapsed() < kSettleMs);
}

} // namespace

void Fond_Transparent(QWidget *Frm, QColor Couleur) {
    if (!Frm)
        return;
    if (!Couleur.isValid() || (Couleur.rgb() & 0x00FFFFFFu) == 0)
        Couleur = QColor(0, 0, 200);

    // What lies behind the client area, on the screen: the client area's own place, below the title
    // bar and the menu bar.
    QWidget *client = clientArea(Frm);
    const QSize size = client->size();
    if (size.isEmpty())
        return;
    const QPoint onScreen = client->mapToGlobal(QPoint(0, 0));

    // The screen is read once the window is really gone and what it covered has repainted.
    Frm->hide();
    letWindowsRepaint();
    QPixmap behind;
    if (QScreen *screen = Frm->screen() ? Frm->screen() : QGuiApplication::primaryScreen()) {
        const QPoint local = onScreen - screen->geometry().topLeft();
        behind = screen->grabWindow(0, local.x(), local.y(), size.width(), size.height());
    }

    QImage source;
    if (!behind.isNull() && behind.size() == size * behind.devicePixelRatio()) {
        source = behind.toImage();
    } else {
        // The screen cannot be read here: the window's own background stands for it.
        source = QImage(size, QImage::Format_RGB32);
        source.fill(Frm->palette().color(QPalette::Window));
        const QPixmap own = persistentPicture(client);
        if (!own.isNull()) {
            QPainter painter(&source);
            painter.drawPixmap(0, 0, own);
        }
    }
    // The tinted picture behind the controls, drawn before the window shows again.
    setPersistentPicture(client, QPixmap::fromImage(Teinte_Masque(source, Couleur)));
    Frm->show();
    letWindowsRepaint();
}

} // namespace tv::tavelin
