/*
 * Settles the archivings cut short at start and shows each outcome returned in its own box over
 * the main window: information for a finished removal, a warning for any other outcome.
 */
#include "tavelin/main/archives/ArchiveSettlingAtStart.h"

#include "platform/Services.h"

#include <QDeadlineTimer>
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/archives/ArchiveFiles.h"
#include "tavelin/main/archives/ArchiveSettling.h"
#include "tavelin/main/archives/ConsultedArchive.h"

namespace tv::tavelin {

void regleArchivesInterrompues(FrmTavelin &frm, TavelinState &state, const QDeadlineTimer &attente) {
    if (archiveAffichee(frm))
        return;
    tv::platform::MessageService &messages = *tv::platform::services().messages;
    // remainingTime() gives what is left of the start's single wait, in milliseconds, and 0 once
    // it has expired.
    for (const archives::ArchiveSettling &settled : archives::settleArchivesAtStart(state.CheminData, int(attente.remainingTime()))) {
        if (settled.outcome == archives::ArchiveSettling::Outcome::Finished)
            messages.information(settled.message, &frm);
        else
            messages.warning(settled.message, &frm);
    }
}

} // namespace tv::tavelin
