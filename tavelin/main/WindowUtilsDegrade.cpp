#include "tavelin/main/WindowUtilsDegrade.h"

#include "tavelin/main/WindowUtilsPicture.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace tv::tavelin {

namespace {

// A colour component as the drawing takes it: rounded to the nearest whole number, halves to the
// even neighbour, 255 at most.
int component(float value) {
    const float rounded = std::nearbyint(value);
    if (rounded > 255.0f)
        return 255;
    if (rounded < 0.0f)
        return 0;
    return static_cast<int>(rounded);
}

} // namespace

QList<QRgb> Couleurs_Degrade(int hauteur) {
    QList<QRgb> colours;
    if (hauteur <= 0)
        return colours;
    float red = 190.0f;
    float green = 75.0f;
    float blue = 40.0f;
    const float h = static_cast<float>(hauteur);
    colours.reserve(hauteur + 1);
    for (int y = hauteur; y >= 0; --y) {
        red += 45.0f / h;
        green += 150.0f / h;
        blue += 170.0f / h;
        colours.append(qRgb(component(red), component(green), component(blue)));
    }
    return colours;
}

void Fond_Degrade(QWidget *Frm) {
    if (!Frm)
        return;
    // The client area: below the menu bar of a main window, so the gradient runs over what shows.
    QWidget *client = clientArea(Frm);
    const int width = client->width();
    const int height = client->height();
    const QList<QRgb> colours = Couleurs_Degrade(height);
    if (colours.isEmpty() || width <= 0)
        return;

    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        int y = height;
        for (QRgb colour : colours) {
            painter.setPen(QPen(QColor(colour), 1));
            painter.drawLine(0, y, width, y);
            --y;
        }
    }
    setPersistentPicture(client, picture);
}

} // namespace tv::tavelin
