/*
 * Gathers the program's data controls (the main window's two first, then any found in the
 * top-level windows) to close them all, or to point them all at the live base and refresh them.
 * Reopening reports only the first refresh failure, as one French message.
 */
#include "tavelin/main/archives/BaseControls.h"

#include "platform/BaseOpening.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/DataError.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"

#include <QApplication>
#include <QList>
#include <QWidget>

namespace tv::tavelin {

namespace {

// Data1 and Data2 come first, whichever windows hold them. The contains check keeps a control
// listed only once when a top-level window's children reach it again.
QList<tv::platform::DataControl *> everyDataControl(FrmTavelin &frm) {
    QList<tv::platform::DataControl *> controls;
    if (frm.Data1)
        controls.append(frm.Data1);
    if (frm.Data2)
        controls.append(frm.Data2);
    for (QWidget *window : QApplication::topLevelWidgets())
        for (tv::platform::DataControl *data : window->findChildren<tv::platform::DataControl *>())
            if (!controls.contains(data))
                controls.append(data);
    return controls;
}

} // namespace

void closeDataControls(FrmTavelin &frm) {
    for (tv::platform::DataControl *data : everyDataControl(frm))
        data->closeDatabase();
}

std::optional<QString> reopenDataControls(FrmTavelin &frm, TavelinState &state) {
    const QList<tv::platform::DataControl *> controls = everyDataControl(frm);
    // The search indexes are added to the base file before any control is pointed at it.
    tv::platform::addSearchIndexes(state.cheminBase());
    for (tv::platform::DataControl *data : controls)
        data->setDatabaseName(state.cheminBase());
    std::optional<QString> first;
    bool notOpened = false;
    for (tv::platform::DataControl *data : controls) {
        // A control with no record source has nothing to refresh, so it is skipped and cannot be
        // the failure reported.
        if (data->recordSource().isEmpty())
            continue;
        try {
            data->refresh();
        } catch (const tv::platform::DataError &e) {
            // Only the first failure is kept. Whether it was the base failing to open decides both
            // the closing sentence and the silent case below.
            if (!first) {
                first = e.message();
                notOpened = dynamic_cast<const tv::platform::BaseNotOpened *>(&e) != nullptr;
            }
        }
    }
    // Nothing is returned when every refresh worked, or when the base could not be opened and the
    // load had already found it unreadable.
    if (!first || (notOpened && state.BaseIllisibleAuChargement))
        return std::nullopt;
    // A base that cannot be opened (told as the start tells it) shows nothing at all.
    return QStringLiteral("Les données n'ont pas pu être relues après cette opération :\n%1\n\n%2")
        .arg(*first, notOpened ? QStringLiteral("Aucun bulletin ne peut être affiché.")
                               : QStringLiteral("Les bulletins et les salariés affichés peuvent être incomplets."));
}

} // namespace tv::tavelin
