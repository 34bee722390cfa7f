#pragma once
// The outside services the programs use: message and input boxes, folder and file pickers, process
// start and program end, the desktop's document opener, the clock, timers and pauses, the screen,
// the printer.
//
// Every window reaches them through services(); the programs install the Qt versions at start
// (installQtServices), the tests install scripted ones that answer each box from a script.

#include "platform/PageSurface.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace tv::platform {

enum class Icon { None, Information, Warning, Question, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct MessageRequest {
    QString text;  // line breaks are "\n"
    QString title; // empty: the program's title
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultButton = Answer::Ok; // for Yes/No: Yes unless said otherwise
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual Answer show(QWidget *owner, const MessageRequest &request) = 0;

    // Shorthands for the usual boxes, each bearing the program's title.
    void information(const QString &text, QWidget *owner = nullptr);
    void warning(const QString &text, QWidget *owner = nullptr);
    void error(const QString &text, QWidget *owner = nullptr);
    // Yes/No question; true for Yes.
    bool question(const QString &text, QWidget *owner = nullptr, bool defaultNo = false);
};

class InputService {
public:
    virtual ~InputService() = default;
    // Input box: the text confirmed with OK ("" when the user emptied it), nullopt when the box was
    // cancelled ("Annuler", Escape, the close box).
    virtual std::optional<QString> askOrCancel(QWidget *owner, const QString &prompt, const QString &title,
                                               const QString &defaultText) = 0;
    // The same, a cancel given as "" (as the original input box does).
    QString ask(QWidget *owner, const QString &prompt, const QString &title, const QString &defaultText) {
        return askOrCancel(owner, prompt, title, defaultText).value_or(QString());
    }
};

class PickerService {
public:
    virtual ~PickerService() = default;
    // Modal folder browser: an absolute folder without trailing separator, "" when cancelled.
    virtual QString pickFolder(QWidget *owner, const QString &invite) = 0;
    // File picker: a full path, "" when cancelled. filters as in QFileDialog ("Bases (*.mdb)").
    virtual QString pickFile(QWidget *owner, const QString &caption, const QString &folder, const QString &filters) = 0;
};

class ProcessService {
public:
    virtual ~ProcessService() = default;
    // Starts a program by path, no arguments, without waiting. false when it cannot be started.
    virtual bool startProgram(const QString &path) = 0;
    // Ends the program at once (no further event runs). The scripted version records the call and
    // returns: the caller returns right after calling it.
    virtual void endProgram(int exitCode = 0) = 0;
};

class DesktopService {
public:
    virtual ~DesktopService() = default;
    // Opens a document or an address with the desktop's handler, without waiting for it. `failed`
    // runs when nothing opened it: at once when the desktop has no handler or it cannot be started,
    // later (from the event loop) when the handler ends with an error within a few seconds of its
    // start (it found no program for the document).
    virtual void openDocument(const QString &pathOrUrl, std::function<void()> failed = {}) = 0;
    // A program of the desktop found by name on the search path ("gnome-calculator"); "" when absent.
    virtual QString findProgram(const QString &name) = 0;
};

class ClockService {
public:
    virtual ~ClockService() = default;
    virtual QDate today() = 0;
    // A pause that lets no window event run (Sleep).
    virtual void pause(int milliseconds) = 0;
    // A pause during which the windows go on repainting (no user input is handled): the pauses of
    // the closing effect, whose window must not turn black meanwhile.
    virtual void pauseRepainting(int milliseconds) { pause(milliseconds); }
    // The interval a timer of the design's interval really gets (tests shorten them).
    virtual int timerInterval(int designMilliseconds) = 0;
};

class ScreenService {
public:
    virtual ~ScreenService() = default;
    // Size of the primary screen in pixels.
    virtual QSize screenSize() = 0;
};

class PrinterService {
public:
    virtual ~PrinterService() = default;
    // Prints the job on the system's default printer (A4 portrait, job.copies copies, copies the
    // device can't make drawn as repeated pages). With no printer installed the job is written as
    // a PDF file in `pdfFolder` named after the document (pdfPathFor, PrintOutput.h) and the
    // result names that file. Never reports as printed what did not reach the device.
    virtual PrintResult print(const PrintJob &job, const QString &pdfFolder) = 0;
};

struct Services {
    MessageService *messages = nullptr;
    InputService *input = nullptr;
    PickerService *pickers = nullptr;
    ProcessService *process = nullptr;
    DesktopService *desktop = nullptr;
    ClockService *clock = nullptr;
    ScreenService *screen = nullptr;
    PrinterService *printer = nullptr;
    QString programTitle; // "Tavelin", "Mivrane" or "Quenor": the title of a box without its own
};

// The boxes of the services (message and input boxes, pickers) are no windows of the program's own:
// a window left for one of them, and active again when it closes, has not been left for another of
// the program's windows. The Qt versions mark every box they show.
void markAsServiceBox(QWidget *box);
bool isServiceBox(const QWidget *window);

// The services in force. Aborts with a clear message when none were installed.
Services &services();
// Installs a set of services; the objects stay owned by the caller.
void setServices(const Services &s);
// Installs the Qt versions (owned by the layer) with the program's title.
// Also gives Qt's own dialogs their French texts.
void installQtServices(const QString &programTitle);
// Whether a set of services is installed (services() would not abort).
bool hasServices();
// Removes the installed set (services() aborts again until the next setServices).
void clearServices();

} // namespace tv::platform
