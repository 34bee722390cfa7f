// The README says what the system does not do in the programs' own words, and keeps its two set-up
// commands.
#include "platform/DataError.h"
#include "platform/BaseOpening.h"
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString readme() {
    // The build's copy of the README (see tests/CMakeLists.txt), as it stands in the sources.
    QFile file(QDir(QStringLiteral(TV_SOURCE_COPY_DIR)).filePath(QStringLiteral("README.md")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll()).simplified();
}

TEST(Readme, SaysWhatTheSystemDoesNotDoInTheProgramsWords) {
    const QString text = readme();
    EXPECT_TRUE(text.contains(QStringLiteral("## What it does not do")));
    // A data base of the Windows version: what the programs say of it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString jet = dir.filePath(QStringLiteral("Tavelin.mdb"));
    QFile file(jet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\0'));
    file.close();
    QString said;
    try {
        tv::platform::checkDatabaseFile(jet);
    } catch (const tv::platform::DataError &e) {
        said = e.message();
    }
    ASSERT_FALSE(said.isEmpty());
    said.replace(QDir::toNativeSeparators(jet), QStringLiteral("…"));
    EXPECT_TRUE(text.contains(said.simplified())) << said.toStdString();
    // The two set-up commands stay as they are.
    EXPECT_TRUE(text.contains(QStringLiteral("start `Tavelin`: ./run.sh")));
    EXPECT_TRUE(text.contains(QStringLiteral("never on `dist/` or its data): ./test.sh")));
}

} // namespace
