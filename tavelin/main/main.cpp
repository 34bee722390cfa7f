// The payslip program: the splash window starts the run, finds the data folder and shows the main
// window.
#include "platform/FrenchInterface.h"
#include "platform/Services.h"
#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/FrmDepart.h"
#include "tavelin/main/TavelinState.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv) {
    tv::platform::preferFrenchSystemLocale(); // before the application object reads it
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelin"));
    tv::platform::installQtServices(QStringLiteral("Tavelin"));

    tv::tavelin::TavelinState state;
    state.ProgramFolder = QCoreApplication::applicationDirPath();
    // Each display of a payslip computes the year to date and the payslip into the main window.
    tv::tavelin::installerCalculBulletin(state);

    tv::tavelin::FrmDepart splash(state, QDir::homePath());
    if (!splash.load())
        return 0;
    splash.show();
    return app.exec();
}
