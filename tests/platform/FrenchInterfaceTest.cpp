#include "platform/FrenchInterface.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Qt's own dialogs (folder picker, input box) speak French like the rest of the program.
TEST(FrenchInterface, QtDialogsGetTheirFrenchTexts) {
    ASSERT_TRUE(tv::platform::installFrenchInterface()) << "Qt's French translations are not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    EXPECT_EQ(QLocale().language(), QLocale::French);
}
