// The real boxes: French button texts, the default button, the program's title, and the answer
// of the button pressed (Escape gives the box's safe answer).
#include "platform/Services.h"
#include "support/ScriptedServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace tv::platform;

namespace {

// Runs `act` on the modal box as soon as it is up.
void whenModalShows(std::function<void(QWidget *)> act) {
    // A zero-delay timer runs the check from the event loop, which here is the loop of the
    // blocking show or ask call, because each call is armed just before the box opens. While no
    // modal widget is up yet, the function arms itself again, so the check retries on every pass
    // until a box appears. The action then runs once, on that box.
    QTimer::singleShot(0, [act] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) {
            whenModalShows(act);
            return;
        }
        act(w);
    });
}

// The callback fills this while the box is open, and the test reads it after show() returns.
struct SeenBox {
    QStringList buttons;
    QString defaultButton, title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

} // namespace

TEST(QtServicesTest, MessageBoxHasFrenchButtonsDefaultTitleAndAnswer) {
    tv::test::ScriptedServices guard; // puts the scripted services back afterwards
    installQtServices(QStringLiteral("Tavelin"));

    // Each case gives the buttons and the default that were asked for, the texts and default text
    // the box must show, the button to press, and the answer expected. The fourth case asks for Ok
    // as the default on a Yes/No box and expects &Oui to be the default. Escape there answers No.
    const struct {
        Buttons buttons;
        Answer defaultButton;
        QStringList texts;
        QString defaultText;
        QString press; // a button's text, or "" for Escape
        Answer expected;
    } cases[] = {
        {Buttons::Ok, Answer::Ok, {"OK"}, "OK", "OK", Answer::Ok},
        {Buttons::OkCancel, Answer::Cancel, {"OK", "&Annuler"}, "&Annuler", "OK", Answer::Ok},
        {Buttons::YesNo, Answer::No, {"&Oui", "&Non"}, "&Non", "&Oui", Answer::Yes},
        {Buttons::YesNo, Answer::Ok, {"&Oui", "&Non"}, "&Oui", "", Answer::No},
        {Buttons::YesNoCancel, Answer::Yes, {"&Oui", "&Non", "&Annuler"}, "&Oui", "", Answer::Cancel},
        {Buttons::RetryCancel, Answer::Retry, {"&Réessayer", "&Annuler"}, "&Réessayer", "&Réessayer", Answer::Retry},
    };
    // The callback must be armed before show(), because show() blocks until the box is closed.
    for (const auto &c : cases) {
        SeenBox seen;
        // Capturing seen by reference is enough, since show() returns only after this callback has
        // closed the box within the same iteration.
        whenModalShows([&seen, press = c.press](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return;
            EXPECT_TRUE(isServiceBox(box)); // no window of the program's own
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            // With no default button the text is empty, and the case's defaultText check then
            // fails.
            seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            QPushButton *toPress = nullptr;
            for (QAbstractButton *b : box->buttons()) {
                seen.buttons.append(b->text());
                // Texts are matched whole, '&' mnemonic included, so an empty press matches no
                // button and Escape is sent.
                if (b->text() == press)
                    toPress = qobject_cast<QPushButton *>(b);
            }
            if (toPress)
                toPress->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        MessageRequest r;
        r.text = QStringLiteral("Première ligne\nSeconde ligne");
        r.icon = Icon::Question;
        r.buttons = c.buttons;
        r.defaultButton = c.defaultButton;
        // On failure the joined texts name the case, e.g. "OK/&Annuler".
        EXPECT_EQ(services().messages->show(nullptr, r), c.expected) << c.texts.join('/').toStdString();
        // Both lists are sorted, so the order in which the box lays out its buttons does not
        // matter.
        seen.buttons.sort();
        QStringList want = c.texts;
        want.sort();
        EXPECT_EQ(seen.buttons, want);
        EXPECT_EQ(seen.defaultButton, c.defaultText);
        EXPECT_EQ(seen.title, QStringLiteral("Tavelin"));
        EXPECT_EQ(seen.text, r.text);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
    }
}

// As on the desktop the users know, the underlined letter of a button answers the box.
TEST(QtServicesTest, MessageBoxAnswersToTheLetterOfItsButtons) {
    tv::test::ScriptedServices guard;
    installQtServices(QStringLiteral("Tavelin"));
    // Each key is the letter after '&': N for &Non, O for &Oui, A for &Annuler. The key is sent
    // without Alt.
    const struct { Buttons buttons; Qt::Key key; Answer expected; } cases[] = {
        {Buttons::YesNo, Qt::Key_N, Answer::No},
        {Buttons::YesNo, Qt::Key_O, Answer::Yes},
        {Buttons::OkCancel, Qt::Key_A, Answer::Cancel},
    };
    for (const auto &c : cases) {
        whenModalShows([key = c.key](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w))
                QTest::keyClick(box, key);
        });
        MessageRequest r;
        r.text = QStringLiteral("Question");
        r.buttons = c.buttons;
        EXPECT_EQ(services().messages->show(nullptr, r), c.expected) << int(c.key);
    }
}

TEST(QtServicesTest, InputBoxGivesTheTextOrNothingWhenCancelled) {
    tv::test::ScriptedServices guard;
    installQtServices(QStringLiteral("Quenor"));
    // Both the accept and the reject path are run, and each must show the title given to
    // installQtServices().
    for (const bool accept : {true, false}) {
        QString title;
        whenModalShows([&title, accept](QWidget *w) {
            auto *dialog = qobject_cast<QInputDialog *>(w);
            if (!dialog)
                return;
            title = dialog->windowTitle();
            EXPECT_TRUE(isServiceBox(dialog));
            // The typed "2003" differs from the proposed "2004". Accepting therefore shows the
            // typed text is returned, and rejecting shows it is dropped in favour of an empty
            // string.
            dialog->setTextValue(QStringLiteral("2003"));
            accept ? dialog->accept() : dialog->reject();
        });
        const QString got =
            services().input->ask(nullptr, QStringLiteral("Année ?"), QString(), QStringLiteral("2004"));
        EXPECT_EQ(got, accept ? QStringLiteral("2003") : QString());
        EXPECT_EQ(title, QStringLiteral("Quenor"));
    }
}

// A caller that must tell a cancel from an answer emptied and confirmed is told which.
TEST(QtServicesTest, InputBoxTellsACancelFromAnAnswerEmptied) {
    tv::test::ScriptedServices guard;
    installQtServices(QStringLiteral("Tavelin"));
    const struct {
        bool accept;
        std::optional<QString> expected;
    } cases[] = {{true, QString()}, {false, std::nullopt}};
    for (const auto &c : cases) {
        whenModalShows([accept = c.accept](QWidget *w) {
            if (auto *dialog = qobject_cast<QInputDialog *>(w)) {
                dialog->setTextValue(QString());
                accept ? dialog->accept() : dialog->reject();
            }
        });
        EXPECT_EQ(services().input->askOrCancel(nullptr, QStringLiteral("SIRET ?"), QString(), QStringLiteral("123")),
                  c.expected)
            << c.accept;
    }
}

// The folder picker shows its invite whole above the folders, wrapped on as many lines as it takes (a
// window title is cut by the window manager), and bears the program's title.
TEST(QtServicesTest, FolderPickerShowsItsWholeInviteAboveTheFolders) {
    tv::test::ScriptedServices guard;
    installQtServices(QStringLiteral("Tavelin"));
    // The invite is long enough that it cannot fit on one line at the dialog's width.
    const QString invite = QString::fromUtf8("Sélectionnez uniquement votre dossier personnel « /home/utilisateur/"
                                             "un/dossier/assez/long/pour/passer/sur/plusieurs/lignes » ou un "
                                             "répertoire à l'intérieur");
    QString title;
    QLabel *shown = nullptr;
    bool whole = false, above = false;
    whenModalShows([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog)
            return;
        title = dialog->windowTitle();
        // The label must show the invite exactly. If several do, the last one found is kept.
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->text() == invite)
                shown = label;
        if (shown) {
            // Running the event loop for 50 ms lets the layout settle before any geometry is read.
            QTest::qWait(50); // laid out
            const QRect room = shown->contentsRect();
            // This is the box the word-wrapped invite needs inside the label's content rectangle,
            // using the label's own alignment. A result taller or wider than that rectangle means
            // part of the text is cut.
            const QRect needed =
                shown->fontMetrics().boundingRect(room, int(Qt::TextWordWrap | shown->alignment()), invite);
            whole = shown->isVisible() && shown->wordWrap() && needed.height() <= room.height() &&
                    needed.width() <= room.width() && shown->geometry().right() <= dialog->width();
            // The folders are the item view named "treeView" inside the dialog. If that view is
            // absent, above stays false.
            const auto *folders = dialog->findChild<QAbstractItemView *>(QStringLiteral("treeView"));
            above = folders &&
                    shown->mapTo(dialog, QPoint(0, shown->height())).y() <= folders->mapTo(dialog, QPoint(0, 0)).y();
        }
        // Rejecting makes pickFolder() return an empty string, which the check below expects.
        dialog->reject();
    });
    EXPECT_EQ(services().pickers->pickFolder(nullptr, invite), QString());
    EXPECT_EQ(title, QStringLiteral("Tavelin"));
    // A fatal check, since whole and above mean nothing if the label was never found.
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(whole);
    EXPECT_TRUE(above);
}

// A document goes to the desktop's opener, whose end is heard: an opener that ends with an error (it
// found no program for the document) is a failure, told from the event loop; no opener at all is one
// at once.
TEST(QtServicesTest, TheOpenersFailureIsTold) {
    tv::test::ScriptedServices guard;
    installQtServices(QStringLiteral("Tavelin"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString document = dir.filePath(QStringLiteral("Lisez-moi.txt"));
    // The fake opener writes its argument to this file, so the file's appearance shows that the
    // opener ran.
    const QString asked = dir.filePath(QStringLiteral("demande"));
    // An empty folder used as the whole search path, so that no opener can be found.
    const QString none = dir.filePath(QStringLiteral("vide"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("vide")));
    const QByteArray path = qgetenv("PATH");

    const struct {
        const char *name;
        int exitCode; // -1: no opener on the search path
        int failures;
    } cases[] = {{"opener that opens it", 0, 0},
                 {"opener without a program for it", 3, 1},
                 {"opener that fails", 1, 1},
                 {"no opener", -1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file from the previous case ensures the wait below only sees this case's
        // run.
        QFile::remove(asked);
        // Each case gets a folder named after its exit code, e.g. ".../3". The folder is created
        // only when the code is 0 or more.
        const QString bin = dir.filePath(QString::number(c.exitCode));
        if (c.exitCode >= 0) {
            ASSERT_TRUE(QDir().mkpath(bin));
            QFile script(QDir(bin).filePath(QStringLiteral("xdg-open")));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            // %1 becomes the asked file and %2 the exit code, e.g. "exit 3". printf '%s' writes
            // the path with no newline, so the file compares equal to the document path.
            script.write(
                QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(asked).arg(c.exitCode).toUtf8());
            script.close();
            // The owner must be able to execute the script for it to be found and run through the
            // search path.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // PATH holds only the fake opener's folder or the empty one, so no real opener can be
        // started.
        qputenv("PATH", QFile::encodeName(c.exitCode >= 0 ? bin : none));
        int failures = 0;
        services().desktop->openDocument(document, [&failures] { ++failures; });
        // PATH is put back right after the call. The no-opener case expects its failure to be
        // reported within that call.
        qputenv("PATH", path);
        if (c.exitCode < 0) {
            EXPECT_EQ(failures, 1);
            continue;
        }
        EXPECT_EQ(failures, 0); // not before the opener has ended
        // This runs the event loop for up to 5 s until the script has written its argument.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(asked); }, 5000));
        // The file is written before the script exits, so a further 300 ms of event loop lets the
        // exit code be heard.
        QTest::qWait(300); // its end heard
        EXPECT_EQ(failures, c.failures);
        QFile got(asked);
        ASSERT_TRUE(got.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(got.readAll()).toStdString(), document.toStdString());
    }
}
