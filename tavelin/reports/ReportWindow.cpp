/*
 * Holds helpers shared by the yearly report windows: scaling a window to the window-size option,
 * shrinking caption fonts, widening a window to its title, returning to the main window, choosing
 * the employee and reading one year's payslips. The sizing helpers read and write the design and
 * target sizes and the scale ratios in TavelinState. The return helper refills the main window's
 * list through that same state.
 */
#include "tavelin/reports/ReportWindow.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/DesignShapes.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/LabelFitting.h"
#include "tavelin/main/MainLoadSteps.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/WindowUtilsDegrade.h"
#include "tavelin/main/WindowUtilsRedimensionne.h"

#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Selections.h"
#include "platform/Services.h"
#include "platform/TitleWidth.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>

namespace tv::reports {

using tv::platform::scaleTwips;
using tv::platform::twipsToPixels;

// Stores the design size in the state. Without a target size, the window stays at the design size
// and the ratios and rules are left alone.
void scaleReportWindow(QWidget *window, tv::tavelin::TavelinState &st, int designWidth, int designHeight,
                       std::initializer_list<tv::tavelin::LineControl *> rules) {
    st.LargeurOrigine = qint16(designWidth);
    st.HauteurOrigine = qint16(designHeight);
    const auto cible = tv::tavelin::tailleCible(designWidth, designHeight, st.Options.TailleFenetre);
    if (!cible) {
        window->resize(twipsToPixels(designWidth), twipsToPixels(designHeight));
        return;
    }
    st.LargeurCible = cible->largeur;
    st.HauteurCible = cible->hauteur;
    window->resize(twipsToPixels(st.LargeurCible), twipsToPixels(st.HauteurCible));
    // The ratios are cleared so the code can tell whether Redimensionne scaled anything. If both
    // stay 0, the previous ratios are restored and the rules keep their design points.
    const float avantX = st.RapportX, avantY = st.RapportY;
    st.RapportX = 0;
    st.RapportY = 0;
    tv::tavelin::Redimensionne(window, st);
    if (st.RapportX == 0 && st.RapportY == 0) {
        st.RapportX = avantX;
        st.RapportY = avantY;
        return;
    }
    // Rules are rescaled here from their current points by the new ratios, X on X and Y on Y.
    for (tv::tavelin::LineControl *line : rules)
        line->setPoints(scaleTwips(line->X1(), st.RapportX), scaleTwips(line->Y1(), st.RapportY),
                        scaleTwips(line->X2(), st.RapportX), scaleTwips(line->Y2(), st.RapportY));
}

// Shrinks the font of each label with visible text in steps of 0.25 pt until the text fits the
// contents box less one pixel each side, stopping at 6 pt. From 8.25 pt that is at most nine
// steps. It starts from the label's current font, so it never grows a font back. Labels marked
// tvAutoSize are skipped.
void fitCaptions(QWidget *window) {
    for (QLabel *label : window->findChildren<QLabel *>()) {
        const QString caption = tv::tavelin::design::captionShownWhole(label);
        if (caption.isEmpty() || label->property("tvAutoSize").toBool())
            continue;
        const QRect box = label->contentsRect().adjusted(1, 0, -1, 0);
        QFont font = label->font();
        auto fits = [&] {
            const QFontMetrics fm(font);
            const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
            const QRect needed = fm.boundingRect(QRect(0, 0, box.width(), 10000), flags, caption);
            return needed.width() <= box.width() && needed.height() <= box.height();
        };
        while (!fits() && font.pointSizeF() > 6.0)
            font.setPointSizeF(font.pointSizeF() - 0.25);
        label->setFont(font);
    }
}

// Widens the window to its title. The callback moves each control by dx pixels. A horizontal rule
// that ran across the whole old width is stretched to the new width, and every other rule is
// shifted by dx converted to twips.
void setReportTitle(QWidget *window, const QString &title) {
    window->setWindowTitle(title);
    const int before = window->width();
    tv::platform::fitWidthToTitle(window, [window, before](QWidget *control, int dx) {
        auto *rule = qobject_cast<tv::tavelin::LineControl *>(control);
        if (!rule) {
            // The place it was given moves with the place a caption's fitting made of it.
            const QRect fitted = control->geometry();
            tv::tavelin::design::placeGiven(control, tv::tavelin::design::givenBox(control).translated(dx, 0));
            tv::tavelin::design::placeFitted(control, fitted.translated(dx, 0));
            return;
        }
        const int step = dx * tv::platform::kTwipsPerPixel;
        if (rule->Y1() == rule->Y2() && rule->x() <= 0 && rule->geometry().right() >= before - 1)
            rule->setPoints(0, rule->Y1(), window->width() * tv::platform::kTwipsPerPixel, rule->Y2());
        else
            rule->setPoints(rule->X1() + step, rule->Y1(), rule->X2() + step, rule->Y2());
    });
    // Repaints the gradient only if the width changed.
    if (window->width() != before)
        tv::tavelin::Fond_Degrade(window);
}

void backToWholeList(tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state) {
    state.SourceListe = QStringLiteral("Bulletin");
    tv::tavelin::Remplit_Liste(frm, state);
    // Clearing the row first makes the final setCurrentRow a real change, even when the last row
    // was already current.
    frm.LstDate->setCurrentRow(-1);
    frm.LstDate->setCurrentRow(frm.LstDate->count() - 1);
}

// Restores the whole list first, lets it repaint, then minimises the report and shows the main
// window normally.
void leaveReportWindow(QWidget *report, tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state) {
    backToWholeList(frm, state);
    QApplication::processEvents();
    report->showMinimized();
    frm.showNormal();
}

bool pickReportEmployee(tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state) {
    // An empty pickEmployee callback counts as a cancel. A choice needs at least two entries,
    // since payslipsOfYear reads the first two.
    if (!state.pickEmployee || !state.pickEmployee(frm))
        return false;
    return state.SalarieChoisi.size() >= 2;
}

// Returns a list only when it is non-empty. A data error or an empty year shows its own message
// and returns nullopt.
std::optional<QList<Record>> payslipsOfYear(tv::tavelin::FrmTavelin &frm, const QString &annee,
                                            const QStringList &salarie) {
    auto &sv = tv::platform::services();
    QList<Record> records;
    try {
        records = readRecords(frm.Data1->databaseName(),
                              tv::platform::selections::payslipsOfYearForEmployee(annee, salarie.value(0), salarie.value(1)));
    } catch (const tv::platform::DataError &e) {
        sv.messages->error(e.message(), &frm);
        return std::nullopt;
    }
    if (records.isEmpty()) {
        sv.messages->show(&frm, {QStringLiteral("Aucun bulletin n'est enregistré pour cette année"),
                                 QStringLiteral("Pour information"), tv::platform::Icon::Information});
        return std::nullopt;
    }
    return records;
}

} // namespace tv::reports
