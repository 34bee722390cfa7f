#include "mivrane/FrmMivrane.h"

#include "common/Months.h"
#include "mivrane/RunReport.h"
#include "mivrane/UpdateFiles.h"
#include "platform/DataError.h"
#include "platform/EngineError.h"
#include "platform/FocusTranslation.h"
#include "platform/OpenerActivation.h"
#include "platform/Services.h"
#include "platform/TitleWidth.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include <exception>
#include <optional>

namespace tv::mivrane {

using tv::platform::services;

namespace {
// The label is repainted at most this often while records are copied (a base of thousands of
// payslips is copied in a second or two; each text is still set on the label).
constexpr int kRepaintIntervalMs = 40;
} // namespace

FrmMivrane::FrmMivrane(const QString &programFolder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_programFolder(programFolder) {
    buildDesign();
    // A box that closes gives the activation back to this window, not to whatever window the window
    // manager picks.
    tv::platform::keepOpenersActive();
    // An access key moves the focus to its button before pressing it; Alt with a letter types nothing.
    tv::platform::translateFocusAndKeys();
}

void FrmMivrane::buildDesign() {
    using namespace tv::platform;
    setObjectName(QStringLiteral("FrmMivrane"));
    setWindowTitle(QStringLiteral("   Mise à jour base de données"));
    setFixedSize(twipsToPixels(3390), twipsToPixels(1680));
    QPalette back = palette();
    back.setColor(QPalette::Window, rgbColor(238, 233, 213));
    setPalette(back);
    setAutoFillBackground(true);

    Lbl = new QLabel(QStringLiteral("Mise à jour"), this);
    Lbl->setObjectName(QStringLiteral("Lbl"));
    placeTwips(Lbl, 0, 600, 3375, 495);
    Lbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Lbl->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    Lbl->setAttribute(Qt::WA_TranslucentBackground);
    // Wide enough for the window manager to show the title whole.
    widenToShowTitle(this);

    // Centred on the screen.
    const QSize screen = services().screen->screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

QString FrmMivrane::Change_Mois(const QString &mois) { return tv::Change_Mois(mois); }

bool FrmMivrane::load() {
    try {
        m_plan = prepareUpdate(m_programFolder);
    } catch (const tv::platform::DataError &e) {
        services().messages->error(preparationFailureMessage(e.message()));
        return false;
    }
    services().messages->information(noticeMessage(m_plan.nbArchives()));
    return true;
}

void FrmMivrane::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_activated) return;
    m_activated = true;
    QTimer::singleShot(0, this, [this] { activation(); });
}

void FrmMivrane::activation() {
    QCoreApplication::processEvents(); // the window is painted before the run
    if (m_closed) return;              // closed by the user before the run began
    MiseAJour_Bases();
}

void FrmMivrane::MiseAJour_Bases() {
    m_running = true;
    std::optional<QString> failure;
    try {
        m_result = runMigration(m_plan, *this);
    } catch (const std::exception &e) {
        failure = tv::platform::failureText(e);
    }
    m_running = false;
    // The run's last file is done: the update ends here, before the box that tells how, so that a
    // program started while the box is shown finds no work under way.
    m_plan.work.reset();
    if (failure) {
        m_startTavelin = false;
        services().messages->error(*failure, this);
        close();
        return;
    }
    const RunReport report = runReport(m_result, m_plan);
    if (m_result.outcome == RunResult::Outcome::Completed && !m_result.markerLeft && !m_result.answerLeft) {
        Lbl->setText(QStringLiteral("Terminé"));
        Lbl->repaint();
    }
    m_startTavelin = report.startTavelin;
    switch (report.icon) {
    case tv::platform::Icon::Critical: services().messages->error(report.text, this); break;
    case tv::platform::Icon::Warning: services().messages->warning(report.text, this); break;
    default: services().messages->information(report.text, this); break;
    }
    close();
}

QString FrmMivrane::askBaseCSG() {
    const QString answer = services().input->ask(this, baseCSGPrompt(), baseCSGTitle(), baseCSGProposed());
    repaint(); // no event runs while the records are copied: the box must not stay drawn on the window
    return answer;
}

void FrmMivrane::refuseBaseCSG(const QString &answer) {
    services().messages->warning(baseCSGNotANumberMessage(answer), this);
}

void FrmMivrane::progress(const QString &text) {
    Lbl->setText(text);
    if (!m_lastRepaint.isValid() || m_lastRepaint.elapsed() >= kRepaintIntervalMs) {
        Lbl->repaint();
        m_lastRepaint.restart();
    }
}

void FrmMivrane::yieldEvents() { QCoreApplication::processEvents(); }

void FrmMivrane::closeEvent(QCloseEvent *event) {
    if (m_running) {
        // The run goes on to its end, which closes the window.
        event->ignore();
        return;
    }
    if (m_closed) {
        event->accept();
        return;
    }
    m_closed = true;
    QCoreApplication::processEvents();
    // Closed before the run, the update ends here (a run let it go as it ended): the Tavelin started
    // finds no work under way.
    m_plan.work.reset();
    if (m_startTavelin) {
        const QString tavelin = QDir(m_programFolder).filePath(kTavelinProgram);
        if (!services().process->startProgram(tavelin))
            services().messages->error(tavelinNotStartedMessage(tavelin), this);
    }
    event->accept();
    emit finished();
}

} // namespace tv::mivrane
