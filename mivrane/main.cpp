// The data-base update program: started by Tavelin when an upgrade has left the empty base of the
// new layout beside the data base; migrates the data base and every archive, then starts Tavelin.
#include "mivrane/FrmMivrane.h"
#include "platform/FrenchInterface.h"
#include "platform/Services.h"

#include <QApplication>

int main(int argc, char **argv) {
    tv::platform::preferFrenchSystemLocale(); // before the application object reads it
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mivrane"));
    QApplication::setQuitOnLastWindowClosed(false); // the boxes shown before the window do not end it
    tv::platform::installQtServices(QStringLiteral("Mivrane"));

    tv::mivrane::FrmMivrane window(QCoreApplication::applicationDirPath());
    if (!window.load())
        return 1;
    QObject::connect(&window, &tv::mivrane::FrmMivrane::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
