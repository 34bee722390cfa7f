/*
 * Restores a window after a wait notice. The constructor records each command's hidden and enabled
 * state; the first tell() saves the label's look and the window's focus, hides and disables the
 * commands, and spreads the label over the window. Later calls only change the text. The
 * destructor puts everything back, but only if tell() ran.
 */
#include "quenor/FrmQuenorWaitNotice.h"

#include "platform/DataFolderWork.h"
#include "platform/Twips.h"

#include <QLabel>

namespace tv::quenor {

namespace {

// The room left around the text, in pixels.
constexpr int kMargin = 8;

// Integer division: a kWorkWaitMs of 30000 shows "30 secondes".
QString waitText(const QString &otherWork) {
    return QStringLiteral("Veuillez patienter : %1.\n\nLa maintenance attend qu'il ait terminé (au plus %2 secondes).")
        .arg(otherWork)
        .arg(tv::platform::kWorkWaitMs / 1000);
}

} // namespace

WaitNotice::WaitNotice(QLabel *label, const QList<QWidget *> &commands) : m_label(label) {
    for (QWidget *command : commands)
        m_commands.append({command, command->isHidden(), command->isEnabled()});
}

void WaitNotice::tell(const QString &otherWork) {
    // Only the first call saves state, so what is restored is the window as it stood before the
    // wait, not as an earlier tell() left it.
    if (!m_told) {
        m_told = true;
        m_text = m_label->text();
        m_geometry = m_label->geometry();
        m_font = m_label->font();
        m_alignment = m_label->alignment();
        m_wordWrap = m_label->wordWrap();
        // Held in a QPointer, so a widget destroyed during the wait reads as null.
        m_focus = m_label->window()->focusWidget();
        for (const Command &command : std::as_const(m_commands)) {
            command.widget->setEnabled(false);
            command.widget->hide();
        }
        // The parent's whole rectangle, shrunk by kMargin (8 pixels) on each side.
        m_label->setGeometry(m_label->parentWidget()->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin));
        m_label->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 8.25));
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_label->setWordWrap(true);
    }
    m_label->setText(waitText(otherWork));
}

WaitNotice::~WaitNotice() {
    if (!m_told)
        return;
    m_label->setText(m_text);
    m_label->setGeometry(m_geometry);
    m_label->setFont(m_font);
    m_label->setAlignment(m_alignment);
    m_label->setWordWrap(m_wordWrap);
    for (const Command &command : std::as_const(m_commands)) {
        command.widget->setEnabled(command.enabled);
        command.widget->setHidden(command.hidden);
    }
    // The focus back where it was; where it had none to leave (a window shown as the wait began), on
    // the first command that takes it, as a window just shown has it.
    if (m_focus && m_focus->isVisible()) {
        m_focus->setFocus();
        return;
    }
    // The saved focus widget is gone or hidden, but the window already has a focus of its own:
    // leave it there.
    if (m_label->window()->focusWidget())
        return;
    // Takes the first command that is visible, enabled and reachable by Tab.
    for (const Command &command : std::as_const(m_commands))
        if (command.widget->isVisible() && command.widget->isEnabled() &&
            (command.widget->focusPolicy() & Qt::TabFocus)) {
            command.widget->setFocus();
            return;
        }
}

} // namespace tv::quenor
