#include "platform/FrenchInterface.h"
#include "platform/Services.h"
#include "support/ScriptedServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Qt's own dialogs (folder picker, input box) speak French like the rest of the program.
TEST(FrenchInterface, QtDialogsGetTheirFrenchTexts) {
    ASSERT_TRUE(tv::platform::installFrenchInterface()) << "Qt's French translations are not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    EXPECT_EQ(QLocale().language(), QLocale::French);
}

// What a file dialog shows of a folder holding the sub-folder "Dossier1" and the 100-byte file
// "petit.txt": its captions, and the type, size and date columns of its list.
struct SeenDialog {
    QStringList captions;
    QString folderType, fileSize, fileDate;
    bool serviceBox = false;
};

// Reads the file dialog in front once its list has been filled, then cancels it.
void readDialogWhenFilled(SeenDialog &seen, bool &done) {
    QTimer::singleShot(20, [&seen, &done] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *list = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
        const QAbstractItemModel *model = list ? list->model() : nullptr;
        const QModelIndex root = list ? list->rootIndex() : QModelIndex();
        if (!model || model->rowCount(root) < (dialog->fileMode() == QFileDialog::Directory ? 1 : 2)) {
            readDialogWhenFilled(seen, done);
            return;
        }
        seen.serviceBox = tv::platform::isServiceBox(dialog);
        for (int c = 0; c < model->columnCount(root); ++c)
            seen.captions << model->headerData(c, Qt::Horizontal).toString();
        for (const QLabel *l : dialog->findChildren<QLabel *>())
            seen.captions << l->text();
        for (const QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            seen.captions << b->text();
        for (int r = 0; r < model->rowCount(root); ++r) {
            const QString name = model->index(r, 0, root).data().toString();
            if (name == QLatin1String("Dossier1"))
                seen.folderType = model->index(r, 2, root).data().toString();
            if (name == QLatin1String("petit.txt")) {
                seen.fileSize = model->index(r, 1, root).data().toString();
                seen.fileDate = model->index(r, 3, root).data().toString();
            }
        }
        done = true;
        dialog->reject();
    });
}

// The folder picker and the file picker of the program, as the user sees them: French captions,
// French folder type, sizes and dates written the French way.
TEST(FrenchInterface, FolderAndFilePickersSpeakFrench) {
    tv::test::ScriptedServices guard; // puts the scripted services back afterwards
    tv::platform::installQtServices(QStringLiteral("Tavelin"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Dossier1")));
    QFile file(dir.filePath(QStringLiteral("petit.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, 'x'));
    file.close();
    const QString date = QLocale(QLocale::French, QLocale::France)
                             .toString(QFileInfo(file.fileName()).lastModified(), QLocale::ShortFormat);
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(dir.path())); // the folder picker opens on the home folder

    const struct {
        std::function<void()> pick;
        bool listsFiles;
    } pickers[] = {
        {[] { tv::platform::services().pickers->pickFolder(nullptr, QStringLiteral("Sélectionnez le répertoire")); },
         false},
        {[&dir] {
             tv::platform::services().pickers->pickFile(nullptr, QStringLiteral("Ouvrir"), dir.path(),
                                                        QStringLiteral("Tous fichiers (*)"));
         },
         true},
    };
    for (const auto &picker : pickers) {
        SeenDialog seen;
        bool done = false;
        readDialogWhenFilled(seen, done);
        picker.pick();
        ASSERT_TRUE(done);
        EXPECT_EQ(seen.folderType, QStringLiteral("Dossier"));
        for (const char *english : {"Folder", "Name", "Size", "Date Modified", "Look in:", "Open", "Cancel",
                                    "Choose", "File name:", "Files of type:", "Directory:"})
            EXPECT_FALSE(seen.captions.contains(QString::fromLatin1(english))) << english;
        EXPECT_TRUE(seen.captions.contains(QStringLiteral("Annuler")));
        EXPECT_TRUE(seen.serviceBox);
        if (!picker.listsFiles) {
            // The folder pickers' invites say "validez en cliquant sur OK".
            EXPECT_TRUE(seen.captions.contains(QStringLiteral("OK")));
            EXPECT_FALSE(seen.captions.join(QLatin1Char('|')).contains(QStringLiteral("Choisir")));
        }
        if (picker.listsFiles) {
            EXPECT_EQ(seen.fileSize, QStringLiteral("100 octets"));
            EXPECT_EQ(seen.fileDate, date);
        }
    }
    qputenv("HOME", home);
}

// The locale categories Qt reads become French; a LC_ALL of the desktop keeps its other categories.
TEST(FrenchInterface, SystemLocaleOfTheProgramsIsFrench) {
    using Changes = QList<QPair<QByteArray, QByteArray>>;
    const QByteArray fr("fr_FR.UTF-8");
    const struct {
        QMap<QByteArray, QByteArray> environment;
        Changes expected;
    } cases[] = {
        {{{"LANG", "en_US.UTF-8"}}, {{"LC_TIME", fr}, {"LC_NUMERIC", fr}, {"LC_MESSAGES", fr}}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_TIME", "de_DE.UTF-8"}},
         {{"LC_TIME", fr}, {"LC_NUMERIC", fr}, {"LC_MESSAGES", fr}}},
        {{{"LC_ALL", "en_GB.UTF-8"}},
         {{"LC_CTYPE", "en_GB.UTF-8"},
          {"LC_COLLATE", "en_GB.UTF-8"},
          {"LC_MONETARY", "en_GB.UTF-8"},
          {"LC_PAPER", "en_GB.UTF-8"},
          {"LC_NAME", "en_GB.UTF-8"},
          {"LC_ADDRESS", "en_GB.UTF-8"},
          {"LC_TELEPHONE", "en_GB.UTF-8"},
          {"LC_MEASUREMENT", "en_GB.UTF-8"},
          {"LC_IDENTIFICATION", "en_GB.UTF-8"},
          {"LC_ALL", QByteArray()},
          {"LC_TIME", fr},
          {"LC_NUMERIC", fr},
          {"LC_MESSAGES", fr}}},
    };
    for (const auto &c : cases) {
        const auto changes =
            tv::platform::frenchLocaleChanges([&c](const char *name) { return c.environment.value(name); });
        EXPECT_EQ(changes, c.expected);
    }
}

} // namespace
