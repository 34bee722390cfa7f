/*
 * Drives printing from the copies dialog to the printing notice. lancerImpression reads the choice
 * FrmCopies leaves in the state and shows the preview through montrerApercu when asked. It then
 * builds the job afresh and hands it to imprimerEtAvertir, which calls the platform printer with
 * the data folder and reports the outcome.
 */
#include "tavelin/print/PrintSequence.h"

#include "tavelin/main/TavelinState.h"
#include "tavelin/print/FrmCopies.h"
#include "tavelin/print/FrmImprime.h"
#include "tavelin/print/FrmVueAI.h"

#include "platform/Services.h"

#include <QLabel>

namespace tv::tavelin {

void montrerApercu(QWidget *owner, TavelinState &state, const tv::platform::PrintJob &job, const QString &caption) {
    FrmVueAI vue(state.ProgramFolder, owner);
    vue.PctPic1->clear();
    vue.PctPic1->draw(job);
    if (!caption.isEmpty())
        vue.setWindowTitle(caption);
    vue.exec();
}

bool imprimerEtAvertir(QWidget *owner, TavelinState &state, const tv::platform::PrintJob &job) {
    // The result carries the device or PDF that the notice names, and any leftover text that is
    // warned of below.
    const tv::platform::PrintResult result = tv::platform::services().printer->print(job, state.CheminData);
    if (!result.printed) {
        tv::platform::services().messages->error(
            (result.error.isEmpty() ? QString::fromUtf8("L'impression n'a pas pu se faire.") : result.error) +
                QString::fromUtf8("\n\nRien n'a été imprimé."),
            owner);
        return false;
    }
    {
        FrmImprime notice(result.device, result.pdf, owner);
        notice.exec();
    }
    // The files that still show the document as it was before its print under a new name.
    if (!result.leftBehind.isEmpty())
        tv::platform::services().messages->warning(result.leftBehind, owner);
    return true;
}

void lancerImpression(QWidget *owner, TavelinState &state, const std::function<tv::platform::PrintJob()> &makeJob,
                      const QString &label1Caption) {
    {
        FrmCopies copies(state, owner);
        if (!label1Caption.isEmpty())
            copies.Label1->setText(label1Caption);
        copies.exec();
    }
    // 0 means the dialog was cancelled, 1 means preview first, and any other value prints at once.
    if (state.ChoixImpression == 0)
        return;
    if (state.ChoixImpression == 1) {
        montrerApercu(owner, state, makeJob());
        if (!tv::platform::services().messages->question(QStringLiteral("Imprimer, maintenant ?"), owner))
            return;
    }
    tv::platform::PrintJob job = makeJob();
    job.copies = state.NbCopies;
    imprimerEtAvertir(owner, state, job);
}

} // namespace tv::tavelin
