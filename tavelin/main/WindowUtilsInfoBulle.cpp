/*
 * Implements tooltip windows as event-filter objects parented to their owner. Cree_InfoBulle makes
 * one and records it in the state; Ajoute_InfoBulle reconfigures it and attaches a control, whose
 * Enter event starts a single-shot timer that shows one shared frameless label. Leaving, clicking,
 * hiding or deactivating the control hides the label, as does a second timer after the shown time.
 */
#include "tavelin/main/WindowUtilsInfoBulle.h"

#include "tavelin/main/TavelinState.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace tv::tavelin {

namespace {

// One tooltip window: the popup that shows the tip of the control under the mouse, with the
// settings that apply to all its controls (the last ones given win).
class InfoBulleFenetre final : public QObject {
public:
    InfoBulleFenetre(QWidget *owner, bool balloon) : QObject(owner), m_balloon(balloon) {
        setObjectName(QStringLiteral("InfoBulle"));
        m_showTimer.setSingleShot(true);
        m_hideTimer.setSingleShot(true);
        connect(&m_showTimer, &QTimer::timeout, this, [this] { showTip(); });
        connect(&m_hideTimer, &QTimer::timeout, this, [this] { hideTip(); });
    }
    // The popup is created without a parent, as a top-level tooltip, so only this delete frees it.
    ~InfoBulleFenetre() override { delete m_popup; }

    void configure(const QColor &back, const QColor &text, int maxWidth, int initialDelay, int shownTime) {
        m_back = back;
        m_text = text;
        m_maxWidth = maxWidth;
        m_initialDelay = initialDelay;
        m_shownTime = shownTime;
    }

    // A control added twice gets two entries; on Enter the loop keeps the last match, so the tip
    // added last is the one shown.
    void addTool(QWidget *control, const QString &tip, bool centred) {
        if (!control)
            return;
        m_tools.append({control, tip, centred});
        control->installEventFilter(this);
    }

protected:
    // Always returns false, so the controls still receive every event sent to them. A negative
    // initial delay is taken as 0.
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Enter:
            for (qsizetype i = 0; i < m_tools.size(); ++i) {
                if (m_tools[i].control == watched) {
                    m_current = i;
                    m_showTimer.start(qMax(0, m_initialDelay));
                }
            }
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            hideTip();
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Tool {
        QPointer<QWidget> control;
        QString tip;
        bool centred = false;
    };

    // The control may have been deleted (the QPointer is then null) or hidden while the delay ran;
    // nothing is shown then.
    void showTip() {
        if (m_current < 0 || m_current >= m_tools.size())
            return;
        const Tool &tool = m_tools[m_current];
        if (!tool.control || !tool.control->isVisible())
            return;
        if (!m_popup) {
            m_popup = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
            m_popup->setObjectName(QStringLiteral("InfoBullePopup"));
            m_popup->setWordWrap(true);
            m_popup->setMargin(6);
        }
        m_popup->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border: 1px solid %2; }")
                                   .arg(m_back.name(), m_text.name()));
        m_popup->setText(tool.tip);
        // The limit applies to the text, and the label's margin on both sides is added: a limit of
        // 200 gives a label at most 212 pixels wide.
        if (m_maxWidth > 0)
            m_popup->setMaximumWidth(m_maxWidth + 2 * m_popup->margin());
        m_popup->adjustSize();
        // The mask is taken after adjustSize, so its rounded corners, radius 8, match the final
        // size.
        if (m_balloon) {
            QPainterPath path;
            path.addRoundedRect(QRectF(m_popup->rect()), 8, 8);
            m_popup->setMask(QRegion(path.toFillPolygon().toPolygon()));
        }
        QPoint at;
        // For example, a control 100 pixels wide whose bottom-left corner is at global (300, 400)
        // and a popup 60 wide give a popup at (320, 402).
        if (tool.centred) {
            const QPoint below = tool.control->mapToGlobal(QPoint(tool.control->width() / 2, tool.control->height()));
            at = QPoint(below.x() - m_popup->width() / 2, below.y() + 2);
        } else {
            at = QCursor::pos() + QPoint(0, 20);
        }
        m_popup->move(at);
        m_popup->show();
        // A shown time of 0 or less leaves the tip up until one of the hiding events arrives.
        if (m_shownTime > 0)
            m_hideTimer.start(m_shownTime);
    }

    void hideTip() {
        m_showTimer.stop();
        m_hideTimer.stop();
        if (m_popup)
            m_popup->hide();
    }

    bool m_balloon;
    QColor m_back = QColor(255, 255, 225);
    QColor m_text = Qt::black;
    int m_maxWidth = 0;
    int m_initialDelay = 500;
    int m_shownTime = 5000;
    QList<Tool> m_tools;
    qsizetype m_current = -1;
    QTimer m_showTimer;
    QTimer m_hideTimer;
    QLabel *m_popup = nullptr;
};

} // namespace

qint16 Init_ControlesCommuns(qint32 Classes) {
    Q_UNUSED(Classes);
    return 1;
}

// Only the first creation empties the list. InfoBullesCreees is not reset here, so every later
// creation only appends.
void Cree_InfoBulle(TavelinState &state, QWidget *Proprietaire, bool Ballon) {
    auto *bulle = new InfoBulleFenetre(Proprietaire, Ballon);
    state.HandleInfoBulle = bulle;
    if (!state.InfoBullesCreees) {
        state.HandlesInfoBulles.clear();
        state.InfoBullesCreees = true;
    }
    state.HandlesInfoBulles.append(QPointer<QObject>(bulle));
}

void Ajoute_InfoBulle(TavelinState &state, QWidget *Controle, const QString &Texte, const QColor &CouleurFond,
                      const QColor &CouleurTexte, int LargeurMax, int DelaiInitial, int DelaiAffichage, bool Centre) {
    // Null when no tooltip window was created or when the current one was deleted with its owner.
    auto *bulle = dynamic_cast<InfoBulleFenetre *>(state.HandleInfoBulle.data());
    if (!bulle)
        return;
    bulle->configure(CouleurFond, CouleurTexte, LargeurMax, DelaiInitial, DelaiAffichage);
    bulle->addTool(Controle, Texte, Centre);
}

void Detruit_InfoBulles(TavelinState &state) {
    if (!state.InfoBullesCreees)
        return;
    for (const QPointer<QObject> &handle : state.HandlesInfoBulles)
        delete handle.data(); // one already gone is a null pointer
}

} // namespace tv::tavelin
