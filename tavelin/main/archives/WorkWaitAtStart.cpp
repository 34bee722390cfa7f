/*
 * Builds the two texts shown at the start and runs the wait. Each pass asks for the data folder's
 * lock for the start's settling. When the lock is held, the start goes on. When the lock's file
 * cannot be used, a warning is shown and the start goes on. Otherwise the user is asked to retry
 * or leave. The loop ends only on a held lock, an unusable lock, or an answer other than Retry.
 */
#include "tavelin/main/archives/WorkWaitAtStart.h"

#include "platform/DataFolderWork.h"
#include "platform/MessageText.h"
#include "platform/Services.h"

namespace tv::tavelin::archives {

QString workUnderWayAtStartQuestion(const QString &otherWork) {
    return tv::platform::capitalised(otherWork) +
           QStringLiteral(", et ce travail n'est pas encore terminé.\n\n"
                          "Pour que rien de ce que vous enregistreriez ne soit défait par ce travail, Tavelin "
                          "n'ouvre vos données qu'une fois celui-ci terminé.\n\n"
                          "Réessayer : Tavelin attend encore la fin de ce travail, puis s'ouvre ;\n"
                          "Annuler : Tavelin se ferme ; relancez-le une fois ce travail terminé.");
}

QString lockUnusableAtStartWarning(const QString &refusal) {
    return tv::platform::capitalised(refusal) + QStringLiteral(".\n\nTavelin s'ouvre quand même, mais sans rien remettre en ordre dans le "
                                     "répertoire des données ; l'archivage, la consultation d'une archive et la "
                                     "restauration y sont refusés tant qu'il est là.");
}

bool waitForOtherWorksAtStart(QWidget *owner, const QString &cheminData) {
    tv::platform::MessageService &messages = *tv::platform::services().messages;
    // Each pass builds a fresh WorkUnderWay, destroyed at the end of that pass, so a Retry asks
    // for the lock anew rather than reading the earlier refusal.
    for (;;) {
        // Taken and let go at once: the start's own settling takes it again, step by step.
        const tv::platform::WorkUnderWay start(cheminData, tv::platform::FolderWork::StartSettling);
        if (start.held())
            return true;
        if (start.lockUnusable()) {
            messages.warning(lockUnusableAtStartWarning(start.refusal()), owner);
            return true;
        }
        const tv::platform::Answer answer =
            messages.show(owner, {workUnderWayAtStartQuestion(start.otherWork()), {}, tv::platform::Icon::Warning,
                                  tv::platform::Buttons::RetryCancel, tv::platform::Answer::Retry});
        // Any answer but Retry ends the wait with false.
        if (answer != tv::platform::Answer::Retry)
            return false;
    }
}

} // namespace tv::tavelin::archives
