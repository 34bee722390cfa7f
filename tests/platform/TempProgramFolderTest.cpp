// The per-test folder: files land where asked, the home folder comes back, nothing is left behind.
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using tv::test::TempProgramFolder;

// The root's path is kept past the folder's scope, so its removal can be checked once the folder
// is destroyed.
TEST(TempProgramFolderTest, FilesHomeAndCleanUp) {
    const QString homeBefore = QDir::homePath();
    QString root;
    {
        TempProgramFolder tmp;
        ASSERT_TRUE(tmp.isValid());
        root = tmp.root();
        EXPECT_TRUE(QFileInfo(tmp.programFolder()).isDir());
        EXPECT_TRUE(QFileInfo(tmp.homeFolder()).isDir());

        const QString file = tmp.homeFile(QStringLiteral("Documents de l'entreprise/DataCorbane/x.cfg"));
        // writeText writes UTF-8 and keeps the "\r\n" as given: the é becomes the two bytes C3 A9.
        ASSERT_TRUE(TempProgramFolder::writeText(file, QStringLiteral("\"é\"\r\n")));
        EXPECT_EQ(TempProgramFolder::readFile(file), QByteArray("\"\xC3\xA9\"\r\n"));
        ASSERT_TRUE(TempProgramFolder::copyFile(file, tmp.programFile(QStringLiteral("y.cfg"))));
        EXPECT_EQ(TempProgramFolder::readText(tmp.programFile(QStringLiteral("y.cfg"))), QStringLiteral("\"é\"\r\n"));
        // Reading a file that does not exist gives an empty array rather than failing.
        EXPECT_EQ(TempProgramFolder::readFile(tmp.programFile(QStringLiteral("absent"))), QByteArray());

        // The home folder stays switched until the folder object is destroyed, and then the
        // previous home comes back.
        tmp.useAsHome();
        EXPECT_EQ(QDir::homePath(), tmp.homeFolder());
    }
    EXPECT_EQ(QDir::homePath(), homeBefore);
    EXPECT_FALSE(QFileInfo::exists(root));
}
