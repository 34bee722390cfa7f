/*
 * Keeps a picture behind a widget's own painting: a child object holding the pixmap filters the
 * widget's paint events and draws it at the origin first. setPersistentPicture creates or reuses
 * that holder and asks for a repaint, and clientArea picks a main window's central widget.
 */
#include "tavelin/main/WindowUtilsPicture.h"

#include <QEvent>
#include <QMainWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace tv::tavelin {

namespace {

const char *const kObjectName = "ImagePersistante";

// Draws the picture on its window before the window paints itself.
class PersistentPicture final : public QObject {
public:
    explicit PersistentPicture(QWidget *window) : QObject(window), m_window(window) {
        setObjectName(QString::fromLatin1(kObjectName));
        window->installEventFilter(this);
    }

    QPixmap picture;

protected:
    // Returns false, so the window then paints itself over the picture; only the region being
    // repainted is drawn.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_window && event->type() == QEvent::Paint && !picture.isNull()) {
            QPainter painter(m_window);
            painter.setClipRegion(static_cast<QPaintEvent *>(event)->region());
            painter.drawPixmap(0, 0, picture);
        }
        return false;
    }

private:
    QWidget *m_window;
};

// Searches by object name among direct children only, so each window keeps one holder and never
// takes a child widget's holder.
PersistentPicture *findPicture(const QWidget *window) {
    return window ? window->findChild<PersistentPicture *>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

void setPersistentPicture(QWidget *window, const QPixmap &picture) {
    if (!window)
        return;
    PersistentPicture *holder = findPicture(window);
    if (!holder)
        holder = new PersistentPicture(window);
    holder->picture = picture;
    window->update();
}

QPixmap persistentPicture(const QWidget *window) {
    const PersistentPicture *holder = findPicture(window);
    return holder ? holder->picture : QPixmap();
}

QWidget *clientArea(QWidget *window) {
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->centralWidget())
        return main->centralWidget();
    return window;
}

} // namespace tv::tavelin
