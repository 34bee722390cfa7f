// Money, hours and rates of the computation are exact decimals: no binary floating-point type may
// creep into its sources.

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(ComputeSources, HoldNoFloatOrDouble) {
    // The build's copy of the sources (see tests/CMakeLists.txt), as they stand.
    const QDir sources(QStringLiteral(TV_SOURCE_COPY_DIR "/tavelin/compute"));
    const QStringList files = sources.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << sources.absolutePath().toStdString();
    static const QRegularExpression binaryType(QStringLiteral(R"(\b(float|double|qreal)\b)"));
    for (const QString &name : files) {
        QFile file(sources.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int lineNumber = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++lineNumber;
            EXPECT_FALSE(binaryType.match(line).hasMatch())
                << name.toStdString() << ":" << lineNumber << ": " << line.trimmed().toStdString();
        }
    }
}
