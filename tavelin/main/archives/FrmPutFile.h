#pragma once
// FrmPutFile: the program's own modal window for picking one existing file, a yearly archive
// (".bds", ModeFichier 0) or a copy of the data base (".mdb", ModeFichier 1). A drive list, a folder
// list, a file list, a file-type list and two buttons; it opens on the data folder.
//
// The caller sets state.ModeFichier, then calls choisir(); state.DossierChoisi is "" when nothing was
// picked, else the folder of the picked file ending with a separator, and state.FichierChoisi its
// name. Drives are the mounted volumes of the system ("/" first).

#include <QDialog>
#include <QFont>
#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace tv::platform {
class XpButton;
}

namespace tv::tavelin {

struct TavelinState;

class FrmPutFile : public QDialog {
    Q_OBJECT
public:
    // The window loaded for the mode in state.ModeFichier, on the data folder.
    FrmPutFile(TavelinState &state, QWidget *owner);

    // Shows a fresh chooser modally and returns when it is left; the results are in the state.
    static void choisir(TavelinState &state, QWidget *owner);

    // The folder the lists show (no trailing separator except for the root).
    QString folder() const { return m_folder; }
    // Shows another folder, as a double click in the folder list does. false when it cannot be read.
    bool setFolder(const QString &path);

    QListWidget *DirDirectory = nullptr;
    QComboBox *DrvDrive = nullptr;
    QLabel *lblDirectories = nullptr;
    QLabel *LblDirName = nullptr;
    QListWidget *FilFiles = nullptr;
    QLabel *LblFileName = nullptr;
    QLabel *TxtFileName = nullptr;
    tv::platform::XpButton *CmdOK = nullptr;
    QLabel *LblFileType = nullptr;
    QComboBox *CboFileType = nullptr;
    tv::platform::XpButton *CmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildDesign();
    void fillDrives();
    void selectDriveOf(const QString &path);
    // The folder in its label, whole: a smaller size of its face when it does not fit (not under 7
    // points), its first folders left out ("…/ ") when even then it does not; the tip names it whole.
    void montreDossier();
    void fillFolders();
    void fillFiles();
    void CboFileType_Click();
    void DrvDrive_Change();
    void FilFiles_Click();
    void FilFiles_DblClick();
    void CmdOK_Click();
    void CmdCancel_Click();

    TavelinState &m_state;
    QString m_folder;
    QString m_pattern;
    QFont m_fontDossier; // the folder label's design font
};

// The folder as the chooser's label shows it: a blank after every separator, so that it can wrap.
QString dossierAffiche(const QString &path);

// What the name label shows for a file clicked once: its name without the dot and three-letter
// extension; a name too short for that is shown whole.
QString nomSansExtension(const QString &fileName);

// The name check of "Ouvrir": nullopt when the file suits the mode, else the error text.
std::optional<QString> refusFichier(quint8 modeFichier, const QString &fileName);

} // namespace tv::tavelin
