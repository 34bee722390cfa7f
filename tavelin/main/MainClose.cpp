#include "tavelin/main/MainClose.h"

#include "common/Decimal.h"
#include "platform/BaseFiles.h"
#include "platform/DataControl.h"
#include "platform/PathText.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/WindowUtilsInfoBulle.h"
#include "tavelin/main/WindowUtilsTransparence.h"
#include "tavelin/main/WindowUtilsWinVersion.h"
#include "tavelin/main/archives/ArchiveCommands.h"
#include "tavelin/main/archives/BaseControls.h"
#include "tavelin/main/archives/ConsultedArchive.h"
#include "tavelin/main/archives/FailureAdvice.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>


namespace tv::tavelin {

namespace {

// Swallows every user input to the windows of the program while the close runs: once the data
// bases are closed no handler of the user may run. The boxes the close itself shows are windows
// made after it began: they get their input.
class UserInputBlocker final : public QObject {
public:
    UserInputBlocker() {
        for (QWidget *window : QApplication::topLevelWidgets())
            m_windows.append(window);
        qApp->installEventFilter(this);
    }
    ~UserInputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override {
        if (event->type() == QEvent::Shortcut && qobject_cast<QAction *>(receiver))
            return true; // a menu entry's shortcut
        const auto *widget = qobject_cast<QWidget *>(receiver);
        if (!widget || !m_windows.contains(widget->window()))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::Drop:
            return true;
        case QEvent::Close:
            return event->spontaneous(); // a second close asked through the window manager
        default:
            return false;
        }
    }

private:
    QList<QPointer<QWidget>> m_windows;
};

// Back to the current year before anything else: the return command's own routine runs. false when
// the return could not be made (the live base cannot be opened, or one an earlier version set aside
// could not be put back: the next start tries again).
bool returnFromArchive(FrmTavelin &frm, TavelinState &state) {
    if (!archiveAffichee(frm))
        return true;
    tv::platform::services().messages->information(QStringLiteral("Il faut d'abord revenir à l'année en cours !"),
                                                   &frm);
    mnuRevenir_Click(frm, state);
    return !archiveAffichee(frm);
}

bool isControl(const QWidget *widget) {
    const QString name = widget->objectName();
    return !widget->isWindow() && !name.isEmpty() && !name.startsWith(QStringLiteral("qt_"));
}

void fadeOut(FrmTavelin &frm, TavelinState &state) {
    for (int opacity : fadeOpacities(state.Pos.VitesseEffacement)) {
        Fixe_Transparence(&frm, static_cast<qint16>(opacity));
        tv::platform::services().clock->pause(50);
        QCoreApplication::processEvents();
    }
}

void tintedDesktop(FrmTavelin &frm) {
    tv::platform::ClockService &clock = *tv::platform::services().clock;
    frm.setWindowTitle(QStringLiteral("    Fin et déchargement de Tavelin"));
    Fond_Transparent(&frm, QColor(180, 120, 60));
    QCoreApplication::processEvents();
    clock.pauseRepainting(2000); // the tinted window stays painted through the pauses
    for (QAction *entry : frm.findChildren<QAction *>())
        entry->setVisible(false);
    // The client area is the window's own surface, not one of its controls: it keeps the tinted
    // picture while the window stands empty.
    for (QWidget *control : frm.findChildren<QWidget *>())
        if (isControl(control) && control != frm.centralWidget())
            control->setVisible(false);
    QCoreApplication::processEvents();
    clock.pauseRepainting(1500);
}

} // namespace

std::optional<tv::platform::Failure> copyBaseIntoBackupFolder(const QString &base, const QString &folder,
                                                              const QDate &day) {
    const QString target = QDir(folder).filePath(backupFileName(day));
    const auto failed = [&](const tv::platform::Failure &why) {
        return tv::platform::Failure{
            QStringLiteral("La copie des données dans le répertoire de sauvegarde a échoué :\n%1\n\n%2\n"
                           "La copie déjà présente dans ce répertoire, s'il y en a une, est conservée.")
                .arg(tv::platform::shown(target), why.message),
            why.fault};
    };
    if (!QFileInfo(folder).isDir())
        return failed({QStringLiteral("Le répertoire de sauvegarde n'existe pas ou n'est pas accessible."),
                       tv::platform::DataFault::Missing});
    // A consistent copy taken through the engine, written beside the earlier one under a temporary
    // name, flushed and checked, and put in its place only then.
    if (auto why = tv::platform::copyBaseConsistently(base, target))
        return failed(*why);
    return std::nullopt;
}

QList<int> fadeOpacities(int step) {
    if (step < 1)
        step = 10;
    QList<int> opacities;
    for (int opacity = 255; opacity >= 0; opacity -= step)
        opacities.append(opacity);
    return opacities;
}

void closeMainWindow(FrmTavelin &frm, TavelinState &state) {
    if (state.FermetureEnCours)
        return;
    state.FermetureEnCours = true;
    tv::platform::Services &sv = tv::platform::services();

    const bool liveBaseInPlace = returnFromArchive(frm, state);

    UserInputBlocker blocker;
    closeDataControls(frm);
    QCoreApplication::processEvents();

    // From here on a step that fails is passed over and the close goes on.
    // No copy of a base the load could not open: it would replace the last good copy of the day.
    if (!state.DossierSauvegarde.isEmpty() && liveBaseInPlace && !state.BaseIllisibleAuChargement) {
        if (auto why = copyBaseIntoBackupFolder(state.cheminBaseAnneeEnCours(), state.DossierSauvegarde, sv.clock->today()))
            sv.messages->warning(
                archives::withRemedy(*why, archives::Command::BackupAtClose, state.DossierSauvegarde), &frm);
    }

    const QPoint outer = frm.pos();
    state.Pos.PosGauche = tv::Decimal(tv::platform::pixelsToTwips(outer.x()));
    state.Pos.PosHaut = tv::Decimal(tv::platform::pixelsToTwips(outer.y()));
    // A Pos.ini that cannot be written keeps the previous one, and the user is told.
    if (const tv::SettingsResult written = state.ecritPos(); !written)
        sv.messages->warning(written.message, &frm);

    if (state.Pos.QuitterRapide == 0) {
        if (Version_Windows() == QStringLiteral("WinXP"))
            fadeOut(frm, state);
        else
            tintedDesktop(frm);
    }

    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != &frm && window->isVisible())
            window->hide();
    }
    Detruit_InfoBulles(state);
}

} // namespace tv::tavelin
