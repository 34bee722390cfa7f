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
    window.load();
    window.show();
    return app.exec();
}
