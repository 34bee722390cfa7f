// The services in force and their Qt versions.
#include "platform/Services.h"
#include "platform/FrenchInterface.h"
#include "platform/PrintOutput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <utility>

namespace tv::platform {

namespace {

struct Installed {
    Services services;
    bool present = false;
};

Installed &installed() {
    static Installed s;
    return s;
}

QString titleOr(const QString &title) {
    return title.isEmpty() ? installed().services.programTitle : title;
}

QWidget *ownerOr(QWidget *owner) {
    return owner ? owner : QApplication::activeWindow();
}

// A folder as the programs use it: native separators, no trailing separator except for the root.
QString folderWithoutTrailingSeparator(const QString &path) {
    if (path.isEmpty())
        return path;
    QString p = QDir::toNativeSeparators(QDir::cleanPath(path));
    while (p.size() > 1 && p.endsWith(QDir::separator()))
        p.chop(1);
    return p;
}

// --- Qt versions -------------------------------------------------------------------------------

class QtMessages final : public MessageService {
public:
    Answer show(QWidget *owner, const MessageRequest &request) override {
        QMessageBox box(ownerOr(owner));
        markAsServiceBox(&box);
        box.setWindowTitle(titleOr(request.title));
        box.setText(request.text);
        box.setTextFormat(Qt::PlainText);
        switch (request.icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        }

        struct Choice {
            Answer answer;
            const char *text;
            QMessageBox::ButtonRole role;
        };
        static const Choice ok{Answer::Ok, "OK", QMessageBox::AcceptRole};
        static const Choice cancel{Answer::Cancel, "&Annuler", QMessageBox::RejectRole};
        static const Choice yes{Answer::Yes, "&Oui", QMessageBox::YesRole};
        static const Choice no{Answer::No, "&Non", QMessageBox::NoRole};
        static const Choice retry{Answer::Retry, "&Réessayer", QMessageBox::AcceptRole};

        QList<Choice> choices;
        Answer escape = Answer::Ok;
        switch (request.buttons) {
        case Buttons::Ok:
            choices = {ok};
            escape = Answer::Ok;
            break;
        case Buttons::OkCancel:
            choices = {ok, cancel};
            escape = Answer::Cancel;
            break;
        case Buttons::YesNo:
            choices = {yes, no};
            escape = Answer::No;
            break;
        case Buttons::YesNoCancel:
            choices = {yes, no, cancel};
            escape = Answer::Cancel;
            break;
        case Buttons::RetryCancel:
            choices = {retry, cancel};
            escape = Answer::Cancel;
            break;
        }

        QList<QPair<QPushButton *, Answer>> made;
        QPushButton *defaultButton = nullptr;
        for (const Choice &c : choices) {
            QPushButton *b = box.addButton(QString::fromUtf8(c.text), c.role);
            made.append({b, c.answer});
            if (c.answer == request.defaultButton)
                defaultButton = b;
            if (c.answer == escape)
                box.setEscapeButton(b);
        }
        box.setDefaultButton(defaultButton ? defaultButton : made.first().first);

        box.exec();
        for (const auto &[button, answer] : made)
            if (box.clickedButton() == button)
                return answer;
        return escape;
    }
};

class QtInput final : public InputService {
public:
    std::optional<QString> askOrCancel(QWidget *owner, const QString &prompt, const QString &title,
                                       const QString &defaultText) override {
        QInputDialog dialog(ownerOr(owner));
        markAsServiceBox(&dialog);
        dialog.setWindowTitle(titleOr(title));
        dialog.setLabelText(prompt);
        dialog.setTextValue(defaultText);
        dialog.setOkButtonText(QStringLiteral("OK"));
        dialog.setCancelButtonText(QStringLiteral("Annuler"));
        // Wide enough for its whole title beside the frame's buttons, as the system's input box was
        // (the dialog's layout sets its own minimum: the answer box is what is widened).
        QFont titre = dialog.font();
        titre.setBold(true);
        dialog.setInputMode(QInputDialog::TextInput);
        if (auto *reponse = dialog.findChild<QLineEdit *>())
            reponse->setMinimumWidth(std::max(340, QFontMetrics(titre).horizontalAdvance(dialog.windowTitle()) + 140));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }
};

class QtPickers final : public PickerService {
public:
    // Qt's own dialogs, never the desktop's: they speak French whatever the desktop's language.
    QString pickFolder(QWidget *owner, const QString &invite) override {
        QFileDialog dialog(ownerOr(owner), titleOr(QString()), QDir::homePath());
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        showInviteAbove(dialog, invite);
        // The invites say "validez en cliquant sur OK": the button says so too.
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
        return folderWithoutTrailingSeparator(chosenPath(dialog));
    }
    QString pickFile(QWidget *owner, const QString &caption, const QString &folder, const QString &filters) override {
        QFileDialog dialog(ownerOr(owner), caption, folder, filters);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        return QDir::toNativeSeparators(chosenPath(dialog));
    }

private:
    // The invite above the folders, whole, on as many lines as it takes: a window title would be cut
    // by the window manager as soon as it is longer than the frame.
    static void showInviteAbove(QFileDialog &dialog, const QString &invite) {
        auto *label = new QLabel(invite, &dialog);
        label->setObjectName(QStringLiteral("Invite"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
        if (!grid) { // not the layout of Qt's own dialog: the invite as the window's title then
            dialog.setWindowTitle(invite);
            delete label;
            return;
        }
        // Every row of the dialog moved one row down, the invite on the first row across them all.
        struct Placed {
            QLayoutItem *item;
            int row, column, rowSpan, columnSpan;
        };
        QList<Placed> placed;
        while (grid->count() > 0) {
            Placed p{};
            grid->getItemPosition(0, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
            p.item = grid->takeAt(0);
            placed.append(p);
        }
        for (const Placed &p : placed)
            grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan, p.item->alignment());
        grid->addWidget(label, 0, 0, 1, grid->columnCount());
    }

    // The path chosen in the dialog, "" when it was cancelled.
    static QString chosenPath(QFileDialog &dialog) {
        markAsServiceBox(&dialog);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        const QStringList chosen = dialog.selectedFiles();
        return chosen.isEmpty() ? QString() : chosen.first();
    }
};

class QtProcess final : public ProcessService {
public:
    bool startProgram(const QString &path) override {
        if (path.isEmpty())
            return false;
        return QProcess::startDetached(path, QStringList());
    }
    [[noreturn]] void endProgram(int exitCode) override {
        // Ends at once: no further event of any window runs. Open files were closed by their
        // owners; the standard streams are flushed before leaving.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::exit(exitCode);
    }
};

class QtDesktop final : public DesktopService {
public:
    void openDocument(const QString &pathOrUrl, std::function<void()> failed) override {
        if (pathOrUrl.isEmpty()) {
            tell(failed);
            return;
        }
        const QUrl url = toUrl(pathOrUrl);
        // A document goes to the desktop's opener, whose end says whether it found a program for it;
        // an address, or a desktop without that opener, goes through Qt's own launcher.
        const QString opener =
            url.isLocalFile() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : QString();
        if (opener.isEmpty()) {
            if (!QDesktopServices::openUrl(url))
                tell(failed);
            return;
        }
        startOpener(opener, url.toLocalFile(), std::move(failed));
    }
    QString findProgram(const QString &name) override { return QStandardPaths::findExecutable(name); }

private:
    // How long the opener's end still tells about the opening: an opener that has started a program
    // may wait for it to end, whatever that program answers then.
    static constexpr qint64 kVerdictMilliseconds = 10000;

    static void tell(const std::function<void()> &failed) {
        if (failed)
            failed();
    }

    // The opener runs beside the program; its failure is told once, when it comes in time.
    static void startOpener(const QString &opener, const QString &path, std::function<void()> failed) {
        auto *process = new QProcess(QCoreApplication::instance());
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        auto pending = std::make_shared<std::function<void()>>(std::move(failed));
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        QObject::connect(process, &QProcess::errorOccurred, process, [process, pending](QProcess::ProcessError e) {
            if (e != QProcess::FailedToStart)
                return; // a crash ends with finished()
            tell(std::exchange(*pending, {}));
            process->deleteLater();
        });
        QObject::connect(process, &QProcess::finished, process,
                         [process, pending, started](int code, QProcess::ExitStatus status) {
                             const bool failedInTime = (status != QProcess::NormalExit || code != 0) &&
                                                       started->elapsed() < kVerdictMilliseconds;
                             const std::function<void()> failed = std::exchange(*pending, {});
                             process->deleteLater();
                             if (failedInTime)
                                 tell(failed);
                         });
        process->start(opener, {path});
    }

    // An address with a scheme ("https://...", "mailto:...", "file:...") stays as it is; anything
    // else is a path of a local file.
    static QUrl toUrl(const QString &pathOrUrl) {
        if (!pathOrUrl.startsWith(QLatin1Char('/'))) {
            const QUrl url(pathOrUrl, QUrl::StrictMode);
            if (url.isValid() && url.scheme().size() > 1)
                return url;
        }
        return QUrl::fromLocalFile(pathOrUrl);
    }
};

class QtClock final : public ClockService {
public:
    QDate today() override { return QDate::currentDate(); }
    void pause(int milliseconds) override {
        if (milliseconds > 0)
            QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
    void pauseRepainting(int milliseconds) override {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
            QThread::msleep(10);
        }
    }
    int timerInterval(int designMilliseconds) override { return designMilliseconds; }
};

class QtScreen final : public ScreenService {
public:
    QSize screenSize() override {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return screen->size();
        return QSize(1024, 768);
    }
};

} // namespace

// --- Shorthands --------------------------------------------------------------------------------

namespace {
Answer showShorthand(MessageService &messages, QWidget *owner, const QString &text, Icon icon, Buttons buttons,
                     Answer defaultButton) {
    MessageRequest request;
    request.text = text;
    request.title = installed().services.programTitle;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return messages.show(owner, request);
}
} // namespace

void MessageService::information(const QString &text, QWidget *owner) {
    showShorthand(*this, owner, text, Icon::Information, Buttons::Ok, Answer::Ok);
}

void MessageService::warning(const QString &text, QWidget *owner) {
    showShorthand(*this, owner, text, Icon::Warning, Buttons::Ok, Answer::Ok);
}

void MessageService::error(const QString &text, QWidget *owner) {
    showShorthand(*this, owner, text, Icon::Critical, Buttons::Ok, Answer::Ok);
}

bool MessageService::question(const QString &text, QWidget *owner, bool defaultNo) {
    return showShorthand(*this, owner, text, Icon::Question, Buttons::YesNo, defaultNo ? Answer::No : Answer::Yes) ==
           Answer::Yes;
}

// --- Boxes of the services --------------------------------------------------------------------

namespace {
constexpr const char *kServiceBox = "tvServiceBox";
}

void markAsServiceBox(QWidget *box) {
    if (box)
        box->setProperty(kServiceBox, true);
}

bool isServiceBox(const QWidget *window) {
    return window && window->property(kServiceBox).toBool();
}

// --- The services in force ---------------------------------------------------------------------

Services &services() {
    Installed &s = installed();
    if (!s.present) {
        std::fputs("tv::platform::services(): no services installed (installQtServices or setServices first)\n",
                   stderr);
        std::abort();
    }
    return s.services;
}

void setServices(const Services &s) {
    installed().services = s;
    installed().present = true;
}

bool hasServices() {
    return installed().present;
}

void clearServices() {
    installed().services = Services();
    installed().present = false;
}

void installQtServices(const QString &programTitle) {
    static QtMessages messages;
    static QtInput input;
    static QtPickers pickers;
    static QtProcess process;
    static QtDesktop desktop;
    static QtClock clock;
    static QtScreen screen;
    Services s;
    s.messages = &messages;
    s.input = &input;
    s.pickers = &pickers;
    s.process = &process;
    s.desktop = &desktop;
    s.clock = &clock;
    s.screen = &screen;
    s.printer = &qtPrinterService();
    s.programTitle = programTitle;
    setServices(s);
    installFrenchInterface();
}

} // namespace tv::platform
