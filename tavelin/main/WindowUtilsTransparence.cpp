#include "tavelin/main/WindowUtilsTransparence.h"

#include "tavelin/main/WindowUtilsPicture.h"

#include <QCoreApplication>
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

void Fond_Transparent(QWidget *Frm, QColor Couleur) {
    if (!Frm)
        return;
    if (!Couleur.isValid() || (Couleur.rgb() & 0x00FFFFFFu) == 0)
        Couleur = QColor(0, 0, 200);

    const QPoint outer = Frm->frameGeometry().topLeft();
    const QSize client = Frm->size();
    if (client.isEmpty())
        return;

    Frm->hide();
    QCoreApplication::processEvents(); // what lies behind repaints

    QPixmap behind;
    if (QScreen *screen = Frm->screen() ? Frm->screen() : QGuiApplication::primaryScreen()) {
        const QPoint local = outer - screen->geometry().topLeft();
        behind = screen->grabWindow(0, local.x(), local.y(), client.width(), client.height());
    }
    Frm->show();

    QImage source;
    if (!behind.isNull() && behind.size() == client * behind.devicePixelRatio()) {
        source = behind.toImage();
    } else {
        // The screen cannot be read here: the window's own background stands for it.
        source = QImage(client, QImage::Format_RGB32);
        source.fill(Frm->palette().color(QPalette::Window));
        const QPixmap own = persistentPicture(Frm);
        if (!own.isNull()) {
            QPainter painter(&source);
            painter.drawPixmap(0, 0, own);
        }
    }
    setPersistentPicture(Frm, QPixmap::fromImage(Teinte_Masque(source, Couleur)));
}

} // namespace tv::tavelin
