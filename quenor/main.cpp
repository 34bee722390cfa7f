// The maintenance program: one window that repairs and compacts the data bases of Tavelin.
#include "platform/FrenchInterface.h"
#include "platform/Services.h"
#include "quenor/FrmQuenor.h"

#include <QApplication>

int main(int argc, char **argv) {
    tv::platform::preferFrenchSystemLocale(); // before the application object reads it
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenor"));
    tv::platform::installQtServices(QStringLiteral("Quenor"));

    tv::quenor::FrmQuenor window(QCoreApplication::applicationDirPath());
    // Shown at once: while its load waits for another program's work in the data folder, the window
    // says so.
    window.show();
    window.load();
    if (!window.isVisible())
        return 0; // closed while it waited
    return app.exec();
}
