/*
 * Keeps the focus off the main-window controls that the open rates sheet covers. One filter
 * object, owned by the window, watches each focusable control outside FrameTaux except CmdFocus. A
 * focus-in on a covered control is swallowed, and the focus moves on along the chain for Tab or
 * Backtab, otherwise to CmdFocus. While the focus moves, m_passe holds the control passed over, so
 * its focus-out is swallowed as well.
 */
#include "tavelin/main/rates/CoveredControls.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/rates/RatesSheet.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPushButton>

namespace tv::tavelin::rates {

namespace {

class GardeFeuille : public QObject {
public:
    explicit GardeFeuille(FrmTavelin &frm) : QObject(&frm), m_frm(frm) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusOut)
            return watched == m_passe; // the control passed over is not left
        // A non-null m_passe means passeOutre is moving the focus: the focus-in it causes on the
        // control reached passes unfiltered, so the filter neither recurses nor swallows it.
        if (event->type() != QEvent::FocusIn || m_passe)
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (!couverteParLaFeuille(m_frm, w))
            return false;
        m_passe = w;
        passeOutre(w, static_cast<QFocusEvent *>(event)->reason());
        m_passe = nullptr;
        return true; // nor entered
    }

private:
    // A target must belong to this window, be shown, enabled and reachable by Tab, and not be
    // covered itself.
    bool peutPrendre(const QWidget *w) const {
        return w->window() == &m_frm && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
               !couverteParLaFeuille(m_frm, w);
    }

    void passeOutre(QWidget *w, Qt::FocusReason reason) {
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            const bool avant = reason == Qt::TabFocusReason;
            // Walks the chain in the key's direction and stops on coming back to w. If no control
            // qualifies, the focus falls through to CmdFocus.
            for (QWidget *n = avant ? w->nextInFocusChain() : w->previousInFocusChain(); n && n != w;
                 n = avant ? n->nextInFocusChain() : n->previousInFocusChain())
                if (peutPrendre(n)) {
                    n->setFocus(reason);
                    return;
                }
        }
        if (m_frm.CmdFocus)
            m_frm.CmdFocus->setFocus(Qt::OtherFocusReason);
    }

    FrmTavelin &m_frm;
    QWidget *m_passe = nullptr;
};

} // namespace

void gardeLesControlesCouverts(FrmTavelin &frm) {
    auto *garde = new GardeFeuille(frm);
    for (QWidget *w : frm.findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus && w != frm.CmdFocus &&
            !(frm.FrameTaux && (w == frm.FrameTaux || frm.FrameTaux->isAncestorOf(w))))
            w->installEventFilter(garde);
}

} // namespace tv::tavelin::rates
