/*
 * Rescales a window's named controls by the ratio of target size to design size, in two passes.
 * First, each control's scaled box and font are computed from the geometry and font it was given
 * at design. Then all of them are applied, and the captions are fitted again. The ratios are
 * written into the shared state before use, so the caller can read them afterwards; a zero design
 * size keeps the earlier ratio.
 */
#include "tavelin/main/WindowUtilsRedimensionne.h"

#include "platform/Services.h"
#include "platform/Twips.h"
#include "tavelin/main/LabelFitting.h"
#include "tavelin/main/TavelinState.h"

#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace tv::tavelin {

namespace {

using tv::platform::pixelsToTwips;
using tv::platform::scaleTwips;
using tv::platform::twipsToPixels;

// Screens this wide or narrower, in twips, keep their design size.
constexpr std::int32_t kNarrowScreenTwips = 12000;
// Scaled fonts are clamped to this size, so even at a ratio of 1 a 12-point font drops to 9.
constexpr double kFontCeiling = 9.0;

bool isControl(const QWidget *widget) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")))
        return false;
    // Menus, menu bars and nested windows are not moved or resized with the controls.
    if (widget->isWindow() || qobject_cast<const QMenu *>(widget) || qobject_cast<const QMenuBar *>(widget))
        return false;
    return true;
}

bool placedByLayout(const QWidget *widget) {
    const QWidget *parent = widget->parentWidget();
    // The parent's layout would place such a widget again, so only its font is changed.
    return parent && parent->layout() && parent->layout()->indexOf(widget) >= 0;
}

} // namespace

void Redimensionne(QWidget *Frm, TavelinState &state) {
    if (!Frm)
        return;
    const std::int32_t screenTwips = pixelsToTwips(tv::platform::services().screen->screenSize().width());
    if (screenTwips <= kNarrowScreenTwips || Frm->isMinimized())
        return;

    // Example: design width 9600 and target 12000 give RapportX 1.25.
    if (state.LargeurOrigine != 0)
        state.RapportX = static_cast<float>(state.LargeurCible) / static_cast<float>(state.LargeurOrigine);
    if (state.HauteurOrigine != 0)
        state.RapportY = static_cast<float>(state.HauteurCible) / static_cast<float>(state.HauteurOrigine);
    const float rx = state.RapportX;
    const float ry = state.RapportY;

    // Every new geometry and font is taken from the design state before any is applied, so a
    // control's font is not scaled a second time through its container's.
    struct Change {
        QWidget *widget;
        bool move;
        QRect geometry;
        bool hasFont;
        QFont font;
    };
    QList<Change> changes;
    const QList<QWidget *> widgets = Frm->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!isControl(w))
            continue;
        // A control whose caption the fitting widened is scaled from the box it was given.
        Change c{w, !placedByLayout(w), QRect(), false, design::givenFont(w)};
        const QRect g = design::givenBox(w);
        // Position and size are scaled in twips, the unit of the design sizes, then converted back
        // to pixels.
        c.geometry = QRect(twipsToPixels(scaleTwips(pixelsToTwips(g.x()), rx)),
                           twipsToPixels(scaleTwips(pixelsToTwips(g.y()), ry)),
                           twipsToPixels(scaleTwips(pixelsToTwips(g.width()), rx)),
                           twipsToPixels(scaleTwips(pixelsToTwips(g.height()), ry)));
        const double points = c.font.pointSizeF();
        // A font sized in pixels reports a point size of -1 and is left unchanged.
        if (points > 0) {
            double scaled = points * static_cast<double>(ry);
            if (scaled > kFontCeiling)
                scaled = kFontCeiling;
            if (scaled > 0) {
                c.font.setPointSizeF(scaled);
                c.hasFont = true;
            }
        }
        changes.append(c);
    }
    for (const Change &c : changes) {
        if (c.move)
            design::placeGiven(c.widget, c.geometry);
        if (c.hasFont)
            design::setGivenFont(c.widget, c.font);
    }
    // The captions wider than their scaled boxes are fitted again.
    design::fitCaptionsNow(Frm);
}

} // namespace tv::tavelin
