#include "tavelin/main/archives/FrmPutFile.h"

#include "common/BaseCompanions.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"
#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/TavelinState.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStorageInfo>

#include <algorithm>

namespace tv::tavelin {

using tv::platform::placeTwips;
using tv::platform::rgbColor;

namespace {

struct FileType {
    const char *caption;
    const char *pattern;
};
// Entry 0 of each mode, then "Tous fichiers (*.*)".
const FileType kTypes[2][2] = {
    // Only the archives: the data folder also holds other ".bds" files, the update program's backups
    // ("AncienneBase_Archive_2019.bds") and the damaged archives the maintenance program keeps
    // ("Endommagee_Archive_2019.bds"), which "Tous fichiers" still lists.
    {{"Fichiers Archive (*.bds)", "Archive*.bds"}, {"Tous fichiers (*.*)", "*"}},
    {{"Fichiers de sauvegarde (*.mdb)", "*.mdb*"}, {"Tous fichiers (*.*)", "*"}},
};

int modeIndex(quint8 mode) { return mode == 1 ? 1 : 0; }

// The smallest size the folder's label takes to show a long folder whole.
constexpr double kPlusPetitePolice = 7.0;

// A mounted volume a user can pick a file on: the root, the home folder's volume, removable media;
// not the system's own pseudo volumes.
bool userVolume(const QString &root) {
    if (root == QStringLiteral("/"))
        return true;
    for (const char *system : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot", "/etc", "/var/lib"})
        if (root == QLatin1String(system) || root.startsWith(QLatin1String(system) + QLatin1Char('/')))
            return root.startsWith(QStringLiteral("/run/media/"));
    return true;
}

} // namespace

QString dossierAffiche(const QString &path) {
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(QDir::separator(), QString(QDir::separator()) + QLatin1Char(' '));
    return shown;
}

QString nomSansExtension(const QString &fileName) {
    return fileName.size() > 4 ? fileName.left(fileName.size() - 4) : fileName;
}

std::optional<QString> refusFichier(quint8 modeFichier, const QString &fileName) {
    if (modeFichier == 1) {
        if (!fileName.contains(QStringLiteral("Tavelin"), Qt::CaseInsensitive) &&
            !fileName.endsWith(QStringLiteral("mdb"), Qt::CaseSensitive))
            return QStringLiteral("Ce fichier n'est pas un fichier de sauvegarde !");
        return std::nullopt;
    }
    if (!fileName.endsWith(QStringLiteral("bds"), Qt::CaseSensitive))
        return QStringLiteral("Ce fichier n'est pas un fichier archive !");
    return std::nullopt;
}

FrmPutFile::FrmPutFile(TavelinState &state, QWidget *owner) : QDialog(owner), m_state(state) {
    setObjectName(QStringLiteral("FrmPutFile"));
    setWindowTitle(QStringLiteral("  Ouvrir un Fichier"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    buildDesign();

    // Load: the mode's file types, entry 0 selected (its pattern applied), the data folder shown.
    const int mode = modeIndex(m_state.ModeFichier);
    for (const FileType &type : kTypes[mode])
        CboFileType->addItem(QString::fromUtf8(type.caption));
    CboFileType->setCurrentIndex(0);
    CboFileType_Click();
    fillDrives();
    setFolder(m_state.CheminData);

    connect(CboFileType, &QComboBox::activated, this, [this] { CboFileType_Click(); });
    connect(DrvDrive, &QComboBox::activated, this, [this] { DrvDrive_Change(); });
    connect(DirDirectory, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setFolder(item->data(Qt::UserRole).toString()); });
    connect(FilFiles, &QListWidget::itemClicked, this, [this] { FilFiles_Click(); });
    // A file selected with the keyboard is a click, as one selected with the mouse.
    connect(FilFiles, &QListWidget::itemSelectionChanged, this, [this] { FilFiles_Click(); });
    FilFiles->installEventFilter(this);
    connect(FilFiles, &QListWidget::itemDoubleClicked, this, [this] { FilFiles_DblClick(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
}

void FrmPutFile::choisir(TavelinState &state, QWidget *owner) {
    state.DossierChoisi.clear();
    FrmPutFile window(state, owner);
    window.exec();
}

void FrmPutFile::buildDesign() {
    using namespace tv::tavelin::design;
    setFixedSize(tv::platform::twipsToPixels(4935), tv::platform::twipsToPixels(4125));
    setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 8.25));
    setBackColour(this, rgbColor(150, 120, 90));
    const QColor blanc = rgbColor(255, 255, 255);

    DirDirectory = new QListWidget(this);
    DirDirectory->setObjectName(QStringLiteral("DirDirectory"));
    placeTwips(DirDirectory, 120, 120, 2295, 1215);
    DrvDrive = new QComboBox(this);
    DrvDrive->setObjectName(QStringLiteral("DrvDrive"));
    placeTwips(DrvDrive, 2520, 120, 2295, 315);
    lblDirectories = label(this, QStringLiteral("lblDirectories"), QStringLiteral("Répertoire"), 2520, 480);
    setForeColour(lblDirectories, blanc);
    LblDirName = label(this, QStringLiteral("LblDirName"), {}, 2520, 720, 2295, 615);
    setBordered(LblDirName);
    alignCentre(LblDirName);
    LblDirName->setWordWrap(true);
    m_fontDossier = LblDirName->font();
    FilFiles = new QListWidget(this);
    FilFiles->setObjectName(QStringLiteral("FilFiles"));
    placeTwips(FilFiles, 120, 1440, 4695, 1200);
    LblFileName = label(this, QStringLiteral("LblFileName"), QStringLiteral("Nom de Fichier"), 120, 2760);
    setForeColour(LblFileName, blanc);
    TxtFileName = label(this, QStringLiteral("TxtFileName"), {}, 120, 3000, 3135, 285);
    setBordered(TxtFileName);
    alignCentre(TxtFileName);
    setBackColour(TxtFileName, rgbColor(255, 255, 192));
    CmdOK = button(this, QStringLiteral("CmdOK"), QStringLiteral("Ouvrir"), 3480, 3000, 1215, 300, 1);
    CmdOK->setBackColor(rgbColor(150, 120, 90));
    LblFileType = label(this, QStringLiteral("LblFileType"), QStringLiteral("Type de Fichier"), 120, 3360);
    setForeColour(LblFileType, blanc);
    CboFileType = new QComboBox(this);
    CboFileType->setObjectName(QStringLiteral("CboFileType"));
    placeTwips(CboFileType, 120, 3600, 3135, 315);
    CmdCancel = button(this, QStringLiteral("CmdCancel"), QStringLiteral("Annuler"), 3480, 3630, 1215, 300, 1);
    CmdCancel->setBackColor(rgbColor(150, 120, 90));
}

void FrmPutFile::fillDrives() {
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() && userVolume(root) && !roots.contains(root))
            roots.append(root);
    }
    std::sort(roots.begin() + 1, roots.end());
    for (const QString &root : roots)
        DrvDrive->addItem(QDir::toNativeSeparators(root), root);
}

void FrmPutFile::selectDriveOf(const QString &path) {
    QString root = QStorageInfo(path).rootPath();
    int index = DrvDrive->findData(root);
    if (index < 0) {
        DrvDrive->addItem(QDir::toNativeSeparators(root), root);
        index = DrvDrive->count() - 1;
    }
    DrvDrive->setCurrentIndex(index);
}

bool FrmPutFile::setFolder(const QString &path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir() || !info.isReadable())
        return false;
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    selectDriveOf(m_folder);
    fillFolders();
    montreDossier();
    fillFiles();
    TxtFileName->clear();
    return true;
}

void FrmPutFile::montreDossier() {
    const QRect room = LblDirName->contentsRect();
    const int flags = int(Qt::TextWordWrap | LblDirName->alignment());
    auto fits = [&](const QString &text, const QFont &font) {
        const QRect needed = QFontMetrics(font).boundingRect(room, flags, text);
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    QString shown = dossierAffiche(m_folder);
    QFont font = m_fontDossier;
    while (!fits(shown, font) && font.pointSizeF() - 0.25 >= kPlusPetitePolice)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    // Still too long: its first folders give way to "…", the last ones being what tells it apart.
    QStringList parts = shown.split(QDir::separator() + QStringLiteral(" "));
    while (!fits(shown, font) && parts.size() > 1) {
        parts.removeFirst();
        shown = QStringLiteral("…") + QDir::separator() + QStringLiteral(" ") +
                parts.join(QDir::separator() + QStringLiteral(" "));
    }
    LblDirName->setFont(font);
    LblDirName->setText(shown);
    LblDirName->setToolTip(QDir::toNativeSeparators(m_folder)); // always whole
}

void FrmPutFile::fillFolders() {
    DirDirectory->clear();
    // The folder's ancestors from the root, the folder itself, then its subfolders, each level
    // indented one step further.
    QStringList chain;
    for (QDir d(m_folder);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString &p : chain) {
        const QString name = QDir(p).isRoot() ? QDir::toNativeSeparators(p) : QFileInfo(p).fileName();
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, DirDirectory);
        item->setData(Qt::UserRole, p);
        ++depth;
    }
    DirDirectory->setCurrentRow(DirDirectory->count() - 1);
    const QDir here(m_folder);
    for (const QString &sub : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, DirDirectory);
        item->setData(Qt::UserRole, here.filePath(sub));
        item->setToolTip(sub); // whole, when the list cuts a long name
    }
    // The folder shown at the top of the list, its sub-folders below it, every name from its start:
    // whatever the list was scrolled to before.
    DirDirectory->scrollToItem(DirDirectory->item(depth - 1), QAbstractItemView::PositionAtTop);
    DirDirectory->horizontalScrollBar()->setValue(0);
}

void FrmPutFile::fillFiles() {
    FilFiles->clear();
    if (m_folder.isEmpty())
        return;
    QStringList files =
        QDir(m_folder).entryList({m_pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase); // any case, as listed before
    // A base's journal is no file to consult or put back: it belongs to its base.
    files.removeIf(isBaseCompanion);
    FilFiles->addItems(files);
    FilFiles->setCurrentRow(-1);
}

void FrmPutFile::CboFileType_Click() {
    const int entry = std::clamp(CboFileType->currentIndex(), 0, 1);
    m_pattern = QString::fromUtf8(kTypes[modeIndex(m_state.ModeFichier)][entry].pattern);
    fillFiles();
    TxtFileName->clear();
}

void FrmPutFile::DrvDrive_Change() {
    const QString root = DrvDrive->currentData().toString();
    if (setFolder(root))
        return;
    tv::platform::services().messages->show(
        this, {QStringLiteral("Erreur Lecteur !"), QStringLiteral("Erreur"), tv::platform::Icon::Warning});
    selectDriveOf(m_folder);
    setFolder(m_state.CheminData);
}

void FrmPutFile::FilFiles_Click() {
    if (QListWidgetItem *item = FilFiles->currentItem(); item && item->isSelected())
        TxtFileName->setText(nomSansExtension(item->text()));
}

bool FrmPutFile::eventFilter(QObject *watched, QEvent *event) {
    // While no file is selected, the first arrow selects the file the list shows as current (the first
    // one, once the list has the focus), whatever the number of files: an arrow that cannot move, as
    // on the lone file of a folder, would otherwise leave the file unselected.
    if (watched == FilFiles && event->type() == QEvent::KeyPress && FilFiles->selectedItems().isEmpty() &&
        FilFiles->currentItem()) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            FilFiles->currentItem()->setSelected(true);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmPutFile::FilFiles_DblClick() {
    if (QListWidgetItem *item = FilFiles->currentItem()) {
        TxtFileName->setText(item->text());
        CmdOK_Click();
    }
}

void FrmPutFile::CmdOK_Click() {
    m_state.DossierChoisi.clear();
    tv::platform::MessageService &messages = *tv::platform::services().messages;
    QListWidgetItem *item = FilFiles->currentItem();
    if (TxtFileName->text().isEmpty() || !item) {
        messages.error(QStringLiteral("Sélectionnez le fichier !"), this);
        return;
    }
    const QString name = item->text();
    if (const auto refus = refusFichier(m_state.ModeFichier, name)) {
        messages.error(*refus, this);
        CboFileType->setCurrentIndex(0);
        CboFileType_Click();
        return;
    }
    m_state.DossierChoisi = m_folder.endsWith(QLatin1Char('/')) ? m_folder : m_folder + QLatin1Char('/');
    m_state.FichierChoisi = name;
    accept();
}

void FrmPutFile::CmdCancel_Click() {
    m_state.DossierChoisi.clear();
    QDialog::reject();
}

void FrmPutFile::reject() { CmdCancel_Click(); }

void FrmPutFile::closeEvent(QCloseEvent *event) {
    m_state.DossierChoisi.clear();
    QDialog::closeEvent(event);
}

} // namespace tv::tavelin
