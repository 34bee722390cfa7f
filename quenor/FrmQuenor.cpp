#include "quenor/FrmQuenor.h"

#include "common/OptionFiles.h"
#include "platform/DataFolderWork.h"
#include "platform/FocusTranslation.h"
#include "platform/OpenerActivation.h"
#include "platform/Services.h"
#include "platform/TitleWidth.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"
#include "quenor/FrmQuenorWaitNotice.h"
#include "quenor/MaintenanceRun.h"
#include "quenor/QuenorError.h"
#include "quenor/WorkBesideEvents.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>

namespace tv::quenor {

namespace {

using tv::platform::designFont;
using tv::platform::FolderWork;
using tv::platform::placeTwips;
using tv::platform::rgbColor;
using tv::platform::services;
using tv::platform::twipsToPixels;

const QColor kGreen = rgbColor(0, 128, 0);

tv::platform::XpButton *makeButton(QWidget *parent, const char *name, const QString &caption, int left, int top,
                                   int width, int height) {
    auto *button = new tv::platform::XpButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setButtonStyle(1);
    button->setBackColor(kGreen);
    button->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    placeTwips(button, left, top, width, height);
    return button;
}

} // namespace

FrmQuenor::FrmQuenor(const QString &programFolder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowSystemMenuHint),
      m_programFolder(programFolder) {
    // The Initialize event initialised the common controls of the system: Qt's own need nothing.
    setObjectName(QStringLiteral("FrmQuenor"));
    // A box that closes gives the activation back to this window, not to whatever window the window
    // manager picks.
    tv::platform::keepOpenersActive();
    // An access key moves the focus to its button before pressing it; Alt with a letter types nothing.
    tv::platform::translateFocusAndKeys();
    setWindowTitle(QStringLiteral(" Maintenance de la base de données"));
    setFixedSize(twipsToPixels(DesignWidthTwips), twipsToPixels(DesignHeightTwips));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kGreen);
    setPalette(palette);

    LblInfo = new QLabel(this);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    placeTwips(LblInfo, 120, 0, 3555, 435);
    LblInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LblInfo->setAttribute(Qt::WA_TranslucentBackground);
    LblInfo->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    QPalette info = LblInfo->palette();
    info.setColor(QPalette::WindowText, rgbColor(192, 255, 192));
    LblInfo->setPalette(info);

    CmdRepare = makeButton(this, "CmdRepare", QStringLiteral("Réparer et compacter"), 840, 360, 2055, 300);
    CmdRelancer = makeButton(this, "CmdRelancer", QStringLiteral("Relancer Tavelin"), 720, 840, 2295, 300);
    CmdExit = makeButton(this, "CmdExit", QStringLiteral("Quitter"), 960, 1320, 1815, 300);
    connect(CmdRepare, &QPushButton::clicked, this, &FrmQuenor::CmdRepare_Click);
    connect(CmdRelancer, &QPushButton::clicked, this, &FrmQuenor::CmdRelancer_Click);
    connect(CmdExit, &QPushButton::clicked, this, &FrmQuenor::CmdExit_Click);
    // Wide enough for the window manager to show the title whole.
    tv::platform::widenToShowTitle(this);

    // Centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
}

FrmQuenor::~FrmQuenor() = default;

void FrmQuenor::load() {
    const DataFolder folder = readDataFolder(m_programFolder);
    CheminData = folder.cheminData;
    m_dataFolderValid = folder.valid;
    Bases = m_dataFolderValid ? listBases(CheminData) : QStringList{kMainBase};
    NbArchives = qint16(Bases.size() - 1);
    NumBase = 0;
    LblInfo->clear();
    if (!m_dataFolderValid)
        return;
    // Taken here first, so that a wait for another program's work is told in the window; the
    // settling's own work nests in it.
    const auto work = takeWork(FolderWork::StartSettling);
    if (work->held())
        settleAtStart(CheminData);
}

std::unique_ptr<tv::platform::WorkUnderWay> FrmQuenor::takeWork(FolderWork work) {
    WaitNotice notice(LblInfo, {CmdRepare, CmdRelancer, CmdExit});
    m_waiting = true;
    m_closedWhileWaiting = false;
    const auto waited = qScopeGuard([this] { m_waiting = false; });
    return takeWorkBesideEvents(CheminData, work, [&notice](const QString &otherWork) { notice.tell(otherWork); });
}

void FrmQuenor::closeEvent(QCloseEvent *event) {
    // Closed while it waits for another program's work: a run that waited is given up (the start's
    // settling, harmless, is done once the wait is over).
    if (m_waiting)
        m_closedWhileWaiting = true;
    QWidget::closeEvent(event);
}

void FrmQuenor::showInfo(const QString &text, bool now) {
    LblInfo->setText(text);
    if (now)
        LblInfo->repaint();
}

void FrmQuenor::fail(const QString &message) {
    services().messages->error(message, this);
    close();
    services().process->endProgram(1);
}

void FrmQuenor::CmdRepare_Click() {
    showInfo(QString(), false);
    if (!m_dataFolderValid) {
        // Without a data folder of Tavelin no file is touched.
        services().messages->warning(
            QStringLiteral("Le dossier des données est inconnu : le fichier CheminData.cfg manque ou ne désigne pas "
                           "un dossier de données de Tavelin. Aucune base n'a été touchée.\n"
                           "Lancez Tavelin, qui retrouve son dossier des données, puis recommencez."),
            this);
        return;
    }
    if (!services().messages->question(QStringLiteral("Réparer la base de données de Tavelin, ainsi que les archives ?"),
                                       this))
        return;
    tellRunEnd(runUnderWork());
}

FrmQuenor::RunEnd FrmQuenor::runUnderWork() {
    // The whole run is one work on the data folder: another program's work under way is waited for.
    const auto work = takeWork(FolderWork::Maintenance);
    if (m_closedWhileWaiting)
        return {RunEnd::Kind::GivenUp, {}};
    if (!work->held())
        return {RunEnd::Kind::Refused, refusedForAnotherWork(work->refusal())};
    m_run = std::make_unique<MaintenanceRun>(CheminData, Bases, m_checkpoint);
    m_run->setBackupFolder(tv::readSauvegardeCfg(m_programFolder));
    try {
        m_run->settleLeftovers();
        for (NumBase = 0; NumBase <= NbArchives; ++NumBase) {
            RepairDatabaseX();
            CompactDatabaseX();
        }
    } catch (const QuenorError &e) {
        return {RunEnd::Kind::Failed, m_run->failureMessage(e)};
    }
    NumBase = NbArchives;
    return {};
}

void FrmQuenor::tellRunEnd(const RunEnd &end) {
    if (end.kind == RunEnd::Kind::GivenUp)
        return;
    if (end.kind == RunEnd::Kind::Refused) {
        services().messages->warning(end.message, this);
        return;
    }
    if (!m_run->found().isEmpty())
        services().messages->warning(m_run->found(), this);
    if (end.kind == RunEnd::Kind::Failed) {
        fail(end.message);
        return;
    }
    const QStringList notes = m_run->notes();
    if (notes.isEmpty())
        return;
    LblInfo->repaint();
    if (m_run->damageFound())
        services().messages->warning(notes.join(QStringLiteral("\n\n")), this);
    else
        services().messages->information(notes.join(QStringLiteral("\n\n")), this);
    // The reports kept in the data folder until they were told go under the work lock, as every change
    // there; while another program's work holds it, they stay, and the next run tells them again.
    const auto work = takeWork(FolderWork::Maintenance);
    if (work->held())
        m_run->told();
}

void FrmQuenor::RepairDatabaseX() {
    showInfo(QStringLiteral("Réparer"), true);
    if (!m_run)
        m_run = std::make_unique<MaintenanceRun>(CheminData, Bases, m_checkpoint);
    m_run->repair(NumBase);
}

void FrmQuenor::CompactDatabaseX() {
    showInfo(QStringLiteral("Compacter"), true);
    if (!m_run)
        m_run = std::make_unique<MaintenanceRun>(CheminData, Bases, m_checkpoint);
    m_run->compact(NumBase);
    if (NumBase == NbArchives)
        showInfo(QStringLiteral("Terminé"), false);
}

void FrmQuenor::CmdRelancer_Click() {
    close();
    const QString tavelin = QDir(m_programFolder).filePath(QStringLiteral("Tavelin"));
    if (!services().process->startProgram(tavelin))
        fail(QStringLiteral("Impossible de lancer « %1 » : le programme est introuvable ou ne peut pas démarrer.")
                 .arg(QDir::toNativeSeparators(tavelin)));
}

void FrmQuenor::CmdExit_Click() { close(); }

} // namespace tv::quenor
