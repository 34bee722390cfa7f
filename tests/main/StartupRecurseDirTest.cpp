// The folder-tree listing and its two text helpers.
#include "support/TempProgramFolder.h"

#include "tavelin/main/RecurseDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using tv::test::TempProgramFolder;

TEST(StartupRecurseDir, ListsFoldersLevelByLevelWithoutHiddenOnesFilesOrEndlessLinks) {
    TempProgramFolder tmp;
    const QString root = tmp.makeFolder(QStringLiteral("Racine"));
    tmp.makeFolder(QStringLiteral("Racine/A/A1/A11"));
    tmp.makeFolder(QStringLiteral("Racine/B/B1"));
    tmp.makeFolder(QStringLiteral("Racine/.cache/Cache1"));
    tmp.writeFile(root + QStringLiteral("/A/fichier.txt"), "x");
    // A link back to the root would make a naive walk endless.
    ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/B/B1/Retour")));

    QStringList liste{QStringLiteral("ancien contenu")};
    tv::tavelin::Liste_Repertoires(root + QLatin1Char('/'), liste);

    ASSERT_FALSE(liste.isEmpty());
    EXPECT_EQ(liste.first(), root);
    QStringList rest = liste.mid(1);
    // Cuts the root and the slash after it so each entry becomes relative, for example root +
    // "/A/A1" becomes "A/A1".
    for (QString &p : rest)
        p = p.mid(root.size() + 1);
    // Level by level: every folder of one depth before any of the next.
    auto depth = [](const QString &p) { return p.count(QLatin1Char('/')); };
    for (qsizetype i = 1; i < rest.size(); ++i)
        EXPECT_LE(depth(rest[i - 1]), depth(rest[i])) << rest.join(QLatin1Char(' ')).toStdString();
    // Sorting only after the depth check makes the comparison ignore order within a level; the
    // expected list has no ".cache", no file and nothing reached through the Retour link.
    rest.sort();
    EXPECT_EQ(rest, (QStringList{QStringLiteral("A"), QStringLiteral("A/A1"), QStringLiteral("A/A1/A11"),
                                 QStringLiteral("B"), QStringLiteral("B/B1")}));
}

TEST(StartupRecurseDir, TextHelpers) {
    using tv::tavelin::Coupe_AuNul;
    using tv::tavelin::Enleve_Antislash;
    // Enleve_Antislash drops only one trailing slash, as the "//" case shows, and leaves a lone
    // "/" unchanged.
    EXPECT_EQ(Enleve_Antislash(QStringLiteral("/home/marie/")), QStringLiteral("/home/marie"));
    EXPECT_EQ(Enleve_Antislash(QStringLiteral("/home/marie//")), QStringLiteral("/home/marie/"));
    EXPECT_EQ(Enleve_Antislash(QStringLiteral("/home/marie")), QStringLiteral("/home/marie"));
    EXPECT_EQ(Enleve_Antislash(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(Coupe_AuNul(QStringLiteral("DataTavelin")), QStringLiteral("DataTavelin"));
    // The length 10 keeps the embedded null inside the string; Coupe_AuNul then keeps only the
    // text before it.
    EXPECT_EQ(Coupe_AuNul(QString::fromUtf16(u"Data\0Reste", 10)), QStringLiteral("Data"));
}
