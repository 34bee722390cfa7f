#pragma once
// The update program's one window: a small notice window whose label tells which record is being
// migrated. Its load prepares the update, its first activation runs it, and its close starts the
// payslip program again.

#include "mivrane/MigrationRun.h"
#include "mivrane/UpdatePreparation.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

class QLabel;

namespace tv::mivrane {

class FrmMivrane : public QWidget, private MigrationHost {
    Q_OBJECT
public:
    explicit FrmMivrane(const QString &programFolder, QWidget *parent = nullptr);

    // The load: the preparation, then the notice. false when the preparation failed: its error has
    // been shown, the window must not be shown and the program ends without starting Tavelin.
    bool load();

    // The month number "01".."12" of a month name ("" for any other text).
    static QString Change_Mois(const QString &mois);

    // The progress label.
    QLabel *Lbl = nullptr;

    const UpdatePlan &plan() const { return m_plan; }
    const RunResult &runResult() const { return m_result; }
    bool isRunning() const { return m_running; }

signals:
    // The window has closed (after Tavelin was started, when it had to be): the program can end.
    void finished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDesign();
    void activation();
    void MiseAJour_Bases();

    QString askBaseCSG() override;
    void refuseBaseCSG(const QString &answer) override;
    void progress(const QString &text) override;
    void yieldEvents() override;

    QString m_programFolder;
    UpdatePlan m_plan;
    RunResult m_result;
    bool m_activated = false;
    bool m_running = false;
    bool m_startTavelin = true; // false once the main base could not be migrated
    bool m_closed = false;
    QElapsedTimer m_lastRepaint;
};

} // namespace tv::mivrane
