// One application object for the whole test run, so GoogleTest and Qt widgets live together,
// started as the programs start theirs.
#include "platform/FrenchInterface.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The locale the programs give themselves before their application object.
    tv::platform::preferFrenchSystemLocale();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
