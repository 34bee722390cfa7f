#pragma once
// The one window of the maintenance program: repairs and compacts the main data base and every
// archive on request, tells which operation runs, and starts Tavelin again or quits.

#include "platform/DataFolderWork.h"
#include "quenor/QuenorFiles.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;

namespace tv::platform {
class XpButton;
}

namespace tv::quenor {

class MaintenanceRun;

class FrmQuenor : public QWidget {
    Q_OBJECT
public:
    // `programFolder`: the folder of the three programs, holding CheminData.cfg and Tavelin.
    explicit FrmQuenor(const QString &programFolder, QWidget *parent = nullptr);
    ~FrmQuenor() override;

    // The load: reads the data folder, builds the list of bases and settles what Tavelins that no
    // longer run left there. Shown first, the window says meanwhile what another program's work under
    // way in the data folder makes it wait for.
    void load();

    // Repairs the base of entry NumBase of Bases.
    void RepairDatabaseX();
    // Compacts the base of entry NumBase of Bases and puts the compacted file in its place.
    void CompactDatabaseX();

    // A pause point between the steps of the work on the files (tests stop a run there).
    void setCheckpoint(Checkpoint checkpoint) { m_checkpoint = std::move(checkpoint); }

    // ==== Variables of the window ================================================================
    QString CheminData;
    QStringList Bases;
    qint16 NbArchives = 0;
    qint16 NumBase = 0;

    // ==== Controls ===============================================================================
    QLabel *LblInfo = nullptr;
    tv::platform::XpButton *CmdRepare = nullptr;
    tv::platform::XpButton *CmdRelancer = nullptr;
    tv::platform::XpButton *CmdExit = nullptr;

    // Inside size of the design, in twips.
    static constexpr int DesignWidthTwips = 3765;
    static constexpr int DesignHeightTwips = 1965;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // How a click of "Réparer et compacter" ended, told once its work on the data folder is over.
    struct RunEnd {
        enum class Kind { Done, Refused, Failed, GivenUp } kind = Kind::Done;
        QString message; // Refused, Failed: what the box says
    };

    void CmdRepare_Click();
    void CmdRelancer_Click();
    void CmdExit_Click();
    // The run, under the data folder's work lock, released when it returns: nothing of it is told yet.
    RunEnd runUnderWork();
    // What the run found and did, or what stopped it, told in boxes while no work holds the lock.
    void tellRunEnd(const RunEnd &end);
    // The work lock taken for `work`, the window telling meanwhile what another program's work under
    // way makes it wait for (see WorkBesideEvents.h). A close of the window during that wait is kept in
    // m_closedWhileWaiting.
    std::unique_ptr<tv::platform::WorkUnderWay> takeWork(tv::platform::FolderWork work);
    // A failure stops the run and the program, after telling it.
    void fail(const QString &message);
    void showInfo(const QString &text, bool now);

    QString m_programFolder;
    bool m_dataFolderValid = false;
    Checkpoint m_checkpoint;
    std::unique_ptr<MaintenanceRun> m_run;
    bool m_waiting = false;
    bool m_closedWhileWaiting = false;
};

} // namespace tv::quenor
