#pragma once
// The splash window of the payslip program, its start-up object. Its load finds or creates the data
// folder (DataFolderSetup) before the splash is shown; once shown, its timer (3000 ms) fires once,
// shows the main window after that window's load, and unloads the splash.

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QTimer;

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

class FrmDepart : public QWidget {
    Q_OBJECT
public:
    // `state` (the program's module variables, ProgramFolder set) must outlive the window;
    // `homeFolder` is the user's home folder, for the rule on the data folder's place.
    FrmDepart(TavelinState &state, const QString &homeFolder, QWidget *parent = nullptr);
    ~FrmDepart() override;

    // The load: the start-up of the data folder; sets state.CheminData. false when the program
    // ends (the user gave no valid folder, or the set-up failed): nothing else may run then.
    bool load();

    // The main window once the timer has shown it (null before, and after a hand-over).
    FrmTavelin *mainWindow() const { return m_main.get(); }

    // The picture of the splash, painted by the program (the window's size).
    static QPixmap splashPicture();

    // ==== Controls ===============================================================================
    QLabel *Image1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QTimer *Timer = nullptr;

    // Outer size of the design, in twips.
    static constexpr int DesignWidthTwips = 7485;
    static constexpr int DesignHeightTwips = 5955;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void activate();
    void Timer_Timer();

    TavelinState &m_state;
    QString m_homeFolder;
    bool m_activated = false;
    std::unique_ptr<FrmTavelin> m_main;
};

} // namespace tv::tavelin
