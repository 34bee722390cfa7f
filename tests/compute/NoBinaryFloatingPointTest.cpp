// Money, hours and rates of the computation are exact decimals: no binary floating-point type may
// creep into its sources.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(ComputeSources, HoldNoFloatOrDouble) {
    const QDir sources(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../tavelin/compute"));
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
