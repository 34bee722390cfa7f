// The documents shipped in the program folder speak of what the user sees: window titles and menu
// entries, never the program's inner names of its windows; and what they say of the main window and
// of the data folders is what the program does.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString shipped(const QString &name) {
    QFile file(QDir(QStringLiteral(TV_DIST_DIR)).filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST(HelpDocuments, NameWhatTheUserSees) {
    const QRegularExpression innerName(QStringLiteral("\\bFrm[A-Z][A-Za-z]*"));
    for (const char *name : {"Tavelin.htm", "Lisez-moi.txt", "CongesPayes.htm", "CSG.htm"}) {
        const QString text = shipped(QString::fromLatin1(name));
        EXPECT_FALSE(text.isEmpty()) << name;
        const QRegularExpressionMatch found = innerName.match(text);
        EXPECT_FALSE(found.hasMatch()) << name << " names " << found.captured().toStdString();
    }
    const QString aide = shipped(QStringLiteral("Tavelin.htm"));
    // The list of payslips stands on the left of the main window.
    EXPECT_TRUE(aide.contains(QStringLiteral("La liste à gauche")));
    EXPECT_FALSE(aide.contains(QStringLiteral("à droite")));
    // A further installation goes to DataTavelin(1) first.
    EXPECT_TRUE(aide.contains(QStringLiteral("« DataTavelin(1) »")));
    EXPECT_LT(aide.indexOf(QStringLiteral("DataTavelin(1)")), aide.indexOf(QStringLiteral("DataTavelin(2)")));
}

} // namespace
