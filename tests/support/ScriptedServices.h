#pragma once
// Scripted outside services for one test.
//
// Construct one at the start of a test: it installs itself as the services in force and puts the
// previous ones back when it goes out of scope. The test states, in order, every box the code
// under test is expected to show and the answer to give:
//
//     tv::test::ScriptedServices sv;
//     sv.expectMessage("Voulez-vous quitter ?", Answer::Yes);
//     sv.expectInput("Nom du fichier", "Essai");
//     ... drive the window ...
//
// A box that was not scripted (none left, another kind, or another text) fails the test, showing
// its text, and gets a safe answer (Cancel, else No, else OK; "" for input boxes and pickers). A
// scripted box that never came fails the test when the object is destroyed.
//
// Everything shown or asked for is recorded: boxes, program starts, program ends, documents opened,
// print jobs.
//
// The printer: by default no printer is installed, so a print writes the PDF file in the folder the
// program gives, as the running program writes it (printToPdfFolder, PrintOutput.h), named
// in PrintedJob::pdfFile. setPrinter("Bureau") stands for an installed printer of that name: the job
// is drawn into a PDF file of the double's own (PrintedJob::pdfFile) so a test can read what reached
// the printer. setPrinterFailure makes every
// print fail with that French text.
//
// Window activation: by default a box shows nothing. showBoxesAsWindows() puts each message box,
// input box and picker on the screen while it is "open", as the real ones: a window of its own, marked
// as a box of the services, takes the activation from the window that was active; once the box has
// closed, that window gets the activation back at the next turn of the event loop, as the window
// manager gives it back (after the code that showed the box has gone on).

#include "platform/Services.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tv::test {

using tv::platform::Answer;
using tv::platform::Buttons;
using tv::platform::Icon;

// A message box as it was shown (title already replaced by the program's title when empty).
struct ShownMessage {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultButton = Answer::Ok;
};

// An input box as it was shown.
struct ShownInput {
    QString prompt;
    QString title;
    QString defaultText;
};

// A print job as the printer service received it.
struct PrintedJob {
    QString documentName;
    int copies = 1;
    tv::platform::PrintResult result; // what the service answered
    QString pdfFile;                  // the PDF holding what was drawn ("" when the print failed)
};

// A picker as it was shown: kind "folder" or "file", the invite or caption, the start folder and
// filters (file picker only).
struct ShownPicker {
    QString kind;
    QString caption;
    QString folder;
    QString filters;
};

class ScriptedServices {
public:
    // How a scripted text is compared with the text shown.
    enum class Match { Exact, Contains };

    explicit ScriptedServices(const QString &programTitle = QStringLiteral("Tavelin"));
    ~ScriptedServices();
    ScriptedServices(const ScriptedServices &) = delete;
    ScriptedServices &operator=(const ScriptedServices &) = delete;

    // --- Script, in the order the boxes come ---------------------------------------------------
    // A message box with exactly this text (line breaks as "\n"), answered with `answer`.
    // whenShown, if given, runs while the box is "open" (before the answer is returned).
    ScriptedServices &expectMessage(const QString &text, Answer answer = Answer::Ok,
                                    std::function<void()> whenShown = {});
    // A message box whose text contains `part`.
    ScriptedServices &expectMessageContaining(const QString &part, Answer answer = Answer::Ok,
                                              std::function<void()> whenShown = {});
    // An input box with exactly this prompt, answered with `answerText` confirmed with OK (to a caller
    // that reads a cancel as "", "" is a cancel too).
    ScriptedServices &expectInput(const QString &prompt, const QString &answerText, Match match = Match::Exact);
    // An input box with exactly this prompt, cancelled ("Annuler").
    ScriptedServices &expectInputCancelled(const QString &prompt);
    // The folder picker, answered with `answer` ("" = cancelled).
    ScriptedServices &expectFolder(const QString &answer);
    // The file picker, answered with `answer` ("" = cancelled).
    ScriptedServices &expectFile(const QString &answer);

    // Scripted boxes not shown yet.
    int pendingCount() const;
    // Fails the test (non-fatally) for each scripted box not shown yet, and forgets them.
    void verifyAllShown();

    // --- Records -------------------------------------------------------------------------------
    const QList<ShownMessage> &messages() const;
    QStringList messageTexts() const;
    const QList<ShownInput> &inputs() const;
    const QList<ShownPicker> &pickers() const;
    const QStringList &startedPrograms() const;
    const QList<int> &endCalls() const; // exit codes of every program-end call
    bool programEnded() const;
    const QStringList &openedDocuments() const;
    const QList<PrintedJob> &printedJobs() const;
    // Forgets every record (the script is kept).
    void clearRecords();

    // --- Settings of the double ----------------------------------------------------------------
    void setToday(const QDate &date); // default 2024-03-15
    QDate today() const;
    void setScreenSize(const QSize &size);                           // default 1920x1080
    void setTimerInterval(int milliseconds);                         // interval every timer gets; default 1 ms
    void setProgramStartResult(bool started);                        // what startProgram answers; default true
    // Whether openDocument opens the document (default true); when not, its failure is told at once,
    // or, with `failsLater`, at the next turn of the event loop (an opener that ends with an error).
    void setOpenDocumentResult(bool opened, bool failsLater = false);
    void setProgramOnPath(const QString &name, const QString &path); // findProgram; default none
    const QList<int> &pauses() const;                                // every pause asked for, in ms (none waits)
    void setPrinter(const QString &name);          // "" (default): no printer installed, PDF in the folder given
    void setPrinterFailure(const QString &error);  // "" (default): prints succeed
    void showBoxesAsWindows(bool shown = true);    // see the head of this file; default off

    // The services object installed (to hand to code that takes a Services explicitly).
    const tv::platform::Services &installed() const;

    struct State; // shared with the service objects

private:
    std::unique_ptr<State> m_state;
};

// Text of an answer, for failure messages ("Yes", "Cancel", ...).
QString answerName(Answer a);

} // namespace tv::test
