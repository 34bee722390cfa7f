#include "platform/MenuAccessKeys.h"

#include "platform/FocusTranslation.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>

namespace tv::platform {

namespace {

bool carries(const QString &caption, const QKeySequence &key) {
    return !key.isEmpty() && QKeySequence::mnemonic(caption) == key;
}

bool live(const QAction *entry) {
    return entry->isEnabled() && entry->isVisible() && !entry->isSeparator();
}

// One that carries the key: a control of the window, or an entry of its menu bar.
struct Claimant {
    QWidget *control = nullptr;
    QAction *entry = nullptr;
};

class DisabledEntriesIgnored final : public QObject {
public:
    static constexpr const char *Name = "tvDisabledMenuAccessKeys";

    explicit DisabledEntriesIgnored(QMenuBar &bar) : QObject(&bar), m_bar(&bar) {
        setObjectName(QString::fromLatin1(Name));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override {
        if (event->type() != QEvent::Shortcut || !receiver->isWidgetType())
            return false;
        auto *shortcut = static_cast<QShortcutEvent *>(event);
        auto *widget = static_cast<QWidget *>(receiver);
        if (widget->window() != m_bar->window() || !deadEntryCarries(shortcut->key()))
            return false;
        const QList<Claimant> claimants = liveClaimants(shortcut->key());
        if (claimants.isEmpty())
            return true; // only dead ones carry it: nothing happens, the keyboard stays where it is
        if (!shortcut->isAmbiguous() || claimants.size() != 1)
            return false; // several live ones: each press goes to the next, as Qt has it
        return actOn(claimants.first(), widget, *shortcut);
    }

private:
    bool deadEntryCarries(const QKeySequence &key) const {
        for (const QAction *entry : m_bar->actions())
            if (!live(entry) && carries(entry->text(), key))
                return true;
        return false;
    }

    // The controls of the window that Qt gives an access key to (buttons, and labels naming a buddy),
    // enabled and shown, and the live entries of the bar.
    QList<Claimant> liveClaimants(const QKeySequence &key) const {
        QList<Claimant> found;
        QWidget *window = m_bar->window();
        const auto shown = [window](const QWidget *w) {
            return w->window() == window && w->isVisible() && w->isEnabled();
        };
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            if (shown(button) && carries(button->text(), key))
                found.append({button, nullptr});
        for (QLabel *label : window->findChildren<QLabel *>())
            if (label->buddy() && shown(label) && carries(label->text(), key))
                found.append({label, nullptr});
        if (m_bar->isVisible())
            for (QAction *entry : m_bar->actions())
                if (live(entry) && carries(entry->text(), key))
                    found.append({nullptr, entry});
        return found;
    }

    // The key given to the lone live claimant, as Qt gives a key that no one else carries.
    bool actOn(const Claimant &claimant, QWidget *receiver, const QShortcutEvent &shortcut) {
        if (claimant.control == receiver) { // the control's own key: told it is its alone
            QShortcutEvent alone(shortcut.key(), shortcut.shortcutId(), false);
            QCoreApplication::sendEvent(receiver, &alone);
            return true;
        }
        if (auto *button = qobject_cast<QAbstractButton *>(claimant.control)) { // the key went to a dead entry
            pressByAccessKey(*button);
            return true;
        }
        if (QAction *entry = claimant.entry) {
            // The key may have gone to a dead entry carrying the same letter: the live one opened or run.
            if (QMenu *menu = entry->menu()) {
                m_bar->setActiveAction(entry);
                for (QAction *first : menu->actions())
                    if (live(first)) {
                        menu->setActiveAction(first);
                        break;
                    }
            } else {
                entry->trigger();
            }
            return true;
        }
        return false; // a label whose key went elsewhere: left to Qt
    }

    QPointer<QMenuBar> m_bar;
};

} // namespace

void ignoreDisabledMenuAccessKeys(QMenuBar &bar) {
    if (!bar.findChild<QObject *>(QString::fromLatin1(DisabledEntriesIgnored::Name), Qt::FindDirectChildrenOnly))
        new DisabledEntriesIgnored(bar);
}

} // namespace tv::platform
