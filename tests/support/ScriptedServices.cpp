/*
 * Stands in for the platform's outside services in a test. One State holds the script of expected
 * boxes, the record of every call and the settings, and each service object holds a reference to
 * it. The constructor builds the service objects, points a Services value at them and installs it,
 * keeping whatever was in force before; the destructor checks that the script was used up and puts
 * the previous services back. Each box call first records what was shown, then takes the front of
 * the script through State::take, which fails the test on a mismatch and leaves the caller to
 * return a fallback answer; OpenBox can put a real window on screen for as long as the call lasts.
 */
#include "support/ScriptedServices.h"

#include "platform/PrintOutput.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace tv::test {

using tv::platform::MessageRequest;

namespace {

// The kinds of box a script entry can stand for; take compares the kind before any text.
enum class Kind { Message, Input, Folder, File };

// Names a kind in failure messages, for both the box shown and the one scripted; the last return
// is reached only for a value outside the enum.
QString kindName(Kind k) {
    switch (k) {
    case Kind::Message:
        return QStringLiteral("message box");
    case Kind::Input:
        return QStringLiteral("input box");
    case Kind::Folder:
        return QStringLiteral("folder picker");
    case Kind::File:
        return QStringLiteral("file picker");
    }
    return QString();
}

// One scripted box: what it must be (kind, text, how the text is compared) and how it is answered.
// answer is the button for message boxes and tells confirm from cancel for input boxes; answerText
// is what input boxes and pickers return.
struct Expected {
    Kind kind = Kind::Message;
    QString text; // message text or prompt; unused for pickers
    ScriptedServices::Match match = ScriptedServices::Match::Exact;
    Answer answer = Answer::Ok;
    QString answerText;
    // Run only by Messages::show, after the answer has been checked against the buttons and before
    // it is returned.
    std::function<void()> whenShown;

    // E.g. a Contains entry with text "quitter" reads: message box containing "quitter". Pickers
    // carry no text, so only their kind is named.
    QString describe() const {
        if (kind == Kind::Folder || kind == Kind::File)
            return kindName(kind);
        return kindName(kind) +
               (match == ScriptedServices::Match::Contains ? QStringLiteral(" containing \"") : QStringLiteral(" \"")) +
               text + QLatin1Char('"');
    }
};

// E.g. Retry belongs only to RetryCancel; Ok belongs to Ok and OkCancel but not to YesNo. The
// final return is reached only for a value outside the enum.
bool hasButton(Buttons buttons, Answer a) {
    switch (buttons) {
    case Buttons::Ok:
        return a == Answer::Ok;
    case Buttons::OkCancel:
        return a == Answer::Ok || a == Answer::Cancel;
    case Buttons::YesNo:
        return a == Answer::Yes || a == Answer::No;
    case Buttons::YesNoCancel:
        return a == Answer::Yes || a == Answer::No || a == Answer::Cancel;
    case Buttons::RetryCancel:
        return a == Answer::Retry || a == Answer::Cancel;
    }
    return false;
}

// The answer given to an unexpected box or to a scripted answer the box has no button for:
// YesNoCancel gives Cancel, YesNo gives No, Ok gives Ok.
Answer safeAnswer(Buttons buttons) {
    if (hasButton(buttons, Answer::Cancel))
        return Answer::Cancel;
    if (hasButton(buttons, Answer::No))
        return Answer::No;
    return Answer::Ok;
}

} // namespace

// The service objects reach this state by reference, so it must outlive them; see objects below.
struct ScriptedServices::State {
    tv::platform::Services services;
    // Empty when no services were installed at construction; the destructor then clears the
    // services instead of restoring them.
    std::optional<tv::platform::Services> previous;

    // Entries in the order the boxes must come; take only ever looks at the front.
    std::deque<Expected> script;

    // Records in call order; clearRecords empties these but keeps the script and the settings.
    QList<ShownMessage> messages;
    QList<ShownInput> inputs;
    QList<ShownPicker> pickers;
    QStringList started;
    QList<int> ends;
    QStringList opened;
    QList<int> pauses;
    QList<PrintedJob> printed;
    // In Printer::print a non-empty printerFailure wins over printerName; an empty printerName
    // prints into the PDF folder the caller gives.
    QString printerName;
    QString printerFailure;
    // Created on the first job to a named printer; its files are removed along with it when the
    // state is destroyed.
    std::unique_ptr<QTemporaryDir> printerSpool; // PDF files of the jobs sent to a named printer

    QDate today{2024, 3, 15};
    QSize screen{1920, 1080};
    // Given to every timer whatever interval it asked for.
    int timerInterval = 1;
    bool startResult = true;
    bool openResult = true;
    bool openFailsLater = false;
    bool boxesAsWindows = false;
    // Program name to path for findProgram; a name never set gives an empty string.
    QMap<QString, QString> onPath;

    // Declared last so it is destroyed first: the service objects, which hold references into this
    // state, go before the fields they refer to. A shared_ptr<void> keeps the right deleter for
    // Objects, a type defined after State.
    std::shared_ptr<void> objects; // the service objects, which refer to this state

    // The next scripted box when it is of this kind and its text matches; otherwise reports the
    // unexpected box and gives nothing.
    std::optional<Expected> take(Kind kind, const QString &text) {
        // Pickers pass a null text, so their failure message names only the kind.
        const QString shown =
            kindName(kind) + (text.isNull() ? QString() : QStringLiteral(" \"") + text + QLatin1Char('"'));
        // Nothing left to match: the box is reported and the caller answers with its fallback.
        if (script.empty()) {
            ADD_FAILURE() << "Unexpected " << shown.toStdString() << " (nothing more was scripted)";
            return std::nullopt;
        }
        const Expected &next = script.front();
        bool matches = next.kind == kind;
        // Text is compared only for message and input boxes; a picker matches on kind alone. E.g.
        // Contains with "quitter" matches the shown text "Voulez-vous quitter ?".
        if (matches && (kind == Kind::Message || kind == Kind::Input))
            matches = next.match == Match::Exact ? text == next.text : text.contains(next.text);
        // The entry stays at the front, so the next box is again compared with it.
        if (!matches) {
            ADD_FAILURE() << "Unexpected " << shown.toStdString()
                          << "\n  next scripted: " << next.describe().toStdString();
            return std::nullopt;
        }
        // Moved out before pop_front, since next refers into the deque and would dangle after the
        // pop.
        Expected e = std::move(script.front());
        script.pop_front();
        return e;
    }
};

namespace {

using State = ScriptedServices::State;

// A box on the screen while it is open (showBoxesAsWindows): a window of its own over its owner's,
// active the while; when it closes, the window active before gets the activation back at the next
// turn of the event loop.
class OpenBox {
public:
    // Does nothing unless showBoxesAsWindows is on. The window is parented to the owner's
    // top-level window, or without an owner to the window active now, which may be null; failing
    // to become active within 2000 ms fails the test without stopping it.
    OpenBox(const State &s, QWidget *owner) {
        if (!s.boxesAsWindows)
            return;
        // Taken before the box is shown, since the box takes the activation.
        m_previous = QApplication::activeWindow();
        m_box = new QWidget(owner ? owner->window() : m_previous.data(), Qt::Dialog);
        m_box->setObjectName(QStringLiteral("ScriptedBox"));
        tv::platform::markAsServiceBox(m_box);
        m_box->setWindowModality(Qt::ApplicationModal);
        m_box->resize(240, 120);
        m_box->show();
        m_box->activateWindow();
        if (!QTest::qWaitForWindowActive(m_box, 2000))
            ADD_FAILURE() << "the scripted box never became the active window";
    }
    // The box goes at once, but the activation is given back from a zero-delay timer, so the code
    // that showed the box runs on first; the lambda checks the window still exists and is visible,
    // since either may have changed by then.
    ~OpenBox() {
        if (!m_box)
            return;
        m_box->hide();
        delete m_box;
        if (m_previous)
            QTimer::singleShot(0, m_previous.data(), [w = m_previous] {
                if (w && w->isVisible())
                    w->activateWindow();
            });
    }
    // Not copyable, since the destructor deletes m_box.
    OpenBox(const OpenBox &) = delete;
    OpenBox &operator=(const OpenBox &) = delete;

private:
    // Null when boxes are not shown as windows, which the destructor checks first.
    QWidget *m_box = nullptr;
    // Becomes null if that window is destroyed while the box is open.
    QPointer<QWidget> m_previous;
};

class Messages final : public tv::platform::MessageService {
public:
    explicit Messages(State &s) : m_s(s) {}
    // The box is recorded before matching, so unexpected boxes show in messages() too; an empty
    // title is recorded as the program title given at construction.
    Answer show(QWidget *owner, const MessageRequest &request) override {
        const OpenBox open(m_s, owner);
        ShownMessage shown{request.text, request.title.isEmpty() ? m_s.services.programTitle : request.title,
                           request.icon, request.buttons, request.defaultButton};
        m_s.messages.append(shown);
        auto e = m_s.take(Kind::Message, request.text);
        if (!e)
            return safeAnswer(request.buttons);
        // A scripted answer the box has no button for fails the test and is replaced by the
        // fallback, so the caller never receives a button it did not offer.
        if (!hasButton(request.buttons, e->answer)) {
            ADD_FAILURE() << "Scripted answer " << answerName(e->answer).toStdString()
                          << " is not a button of the message box \"" << request.text.toStdString() << "\"";
            return safeAnswer(request.buttons);
        }
        // Called while open is still alive, so with showBoxesAsWindows the box is still on screen.
        if (e->whenShown)
            e->whenShown();
        return e->answer;
    }

private:
    State &m_s;
};

class Input final : public tv::platform::InputService {
public:
    explicit Input(State &s) : m_s(s) {}
    // An unexpected box or a scripted cancel gives nullopt; otherwise the scripted text, even when
    // empty.
    std::optional<QString> askOrCancel(QWidget *owner, const QString &prompt, const QString &title,
                                       const QString &defaultText) override {
        const OpenBox open(m_s, owner);
        m_s.inputs.append({prompt, title.isEmpty() ? m_s.services.programTitle : title, defaultText});
        auto e = m_s.take(Kind::Input, prompt);
        if (!e || e->answer == Answer::Cancel)
            return std::nullopt;
        return e->answerText;
    }

private:
    State &m_s;
};

class Pickers final : public tv::platform::PickerService {
public:
    explicit Pickers(State &s) : m_s(s) {}
    // Matched on kind only; an unexpected picker returns an empty path, the same as a cancel. The
    // invite is recorded as the caption, with no folder or filters.
    QString pickFolder(QWidget *owner, const QString &invite) override {
        const OpenBox open(m_s, owner);
        m_s.pickers.append({QStringLiteral("folder"), invite, QString(), QString()});
        auto e = m_s.take(Kind::Folder, QString());
        return e ? e->answerText : QString();
    }
    QString pickFile(QWidget *owner, const QString &caption, const QString &folder, const QString &filters) override {
        const OpenBox open(m_s, owner);
        m_s.pickers.append({QStringLiteral("file"), caption, folder, filters});
        auto e = m_s.take(Kind::File, QString());
        return e ? e->answerText : QString();
    }

private:
    State &m_s;
};

class Process final : public tv::platform::ProcessService {
public:
    explicit Process(State &s) : m_s(s) {}
    // Every start is recorded, whatever result is set.
    bool startProgram(const QString &path) override {
        m_s.started.append(path);
        return m_s.startResult;
    }
    // Only recorded; nothing ends.
    void endProgram(int exitCode) override { m_s.ends.append(exitCode); }

private:
    State &m_s;
};

class Desktop final : public tv::platform::DesktopService {
public:
    explicit Desktop(State &s) : m_s(s) {}
    // Every request is recorded. With openResult true, or no failure callback, nothing more
    // happens; otherwise failed runs at once or, with openFailsLater, from a zero-delay timer on
    // qApp, after openDocument has returned.
    void openDocument(const QString &pathOrUrl, std::function<void()> failed) override {
        m_s.opened.append(pathOrUrl);
        if (m_s.openResult || !failed)
            return;
        if (m_s.openFailsLater)
            QTimer::singleShot(0, qApp, std::move(failed));
        else
            failed();
    }
    QString findProgram(const QString &name) override { return m_s.onPath.value(name); }

private:
    State &m_s;
};

class Clock final : public tv::platform::ClockService {
public:
    explicit Clock(State &s) : m_s(s) {}
    QDate today() override { return m_s.today; }
    // Only recorded; no time passes.
    void pause(int milliseconds) override { m_s.pauses.append(milliseconds); }
    // The interval asked for is ignored.
    int timerInterval(int) override { return m_s.timerInterval; }

private:
    State &m_s;
};

class Screen final : public tv::platform::ScreenService {
public:
    explicit Screen(State &s) : m_s(s) {}
    QSize screenSize() override { return m_s.screen; }

private:
    State &m_s;
};

class Printer final : public tv::platform::PrinterService {
public:
    explicit Printer(State &s) : m_s(s) {}
    // Three cases in this order: a failure text gives that error with the printer name as device
    // and no PDF file; no printer name prints through printToPdfFolder into the folder given, its
    // device recorded as the PDF file when printed; a named printer draws the job into the spool
    // folder. E.g. with two jobs already recorded, of any kind, the next is job3.pdf.
    tv::platform::PrintResult print(const tv::platform::PrintJob &job, const QString &pdfFolder) override {
        PrintedJob printed{job.documentName, job.copies, {}, {}};
        tv::platform::PrintResult &r = printed.result;
        if (!m_s.printerFailure.isEmpty()) {
            r.device = m_s.printerName;
            r.error = m_s.printerFailure;
        } else if (m_s.printerName.isEmpty()) {
            r = tv::platform::printToPdfFolder(pdfFolder, job);
            printed.pdfFile = r.printed ? r.device : QString();
        } else {
            if (!m_s.printerSpool)
                m_s.printerSpool = std::make_unique<QTemporaryDir>();
            const QString file =
                m_s.printerSpool->filePath(QStringLiteral("job%1.pdf").arg(m_s.printed.size() + 1));
            r = tv::platform::writePdf(file, job);
            // Reported as a job sent to the named printer rather than a PDF written by the
            // program.
            r.pdf = false;
            r.device = m_s.printerName;
            printed.pdfFile = r.printed ? file : QString();
        }
        // Recorded in every case, failures included.
        m_s.printed.append(printed);
        return r;
    }

private:
    State &m_s;
};

// The service objects of one ScriptedServices, kept alongside its state.
struct Objects {
    explicit Objects(State &s)
        : messages(s), input(s), pickers(s), process(s), desktop(s), clock(s), screen(s), printer(s) {}
    Messages messages;
    Input input;
    Pickers pickers;
    Process process;
    Desktop desktop;
    Clock clock;
    Screen screen;
    Printer printer;
};

} // namespace

// The service objects live on the heap, so the pointers set into services stay valid for as long
// as the state holds them; the services are installed only once every pointer and the title are
// set.
ScriptedServices::ScriptedServices(const QString &programTitle) : m_state(std::make_unique<State>()) {
    if (tv::platform::hasServices())
        m_state->previous = tv::platform::services();
    auto objects = std::make_shared<Objects>(*m_state);
    Objects &o = *objects;
    m_state->objects = objects;
    m_state->services.messages = &o.messages;
    m_state->services.input = &o.input;
    m_state->services.pickers = &o.pickers;
    m_state->services.process = &o.process;
    m_state->services.desktop = &o.desktop;
    m_state->services.clock = &o.clock;
    m_state->services.screen = &o.screen;
    m_state->services.printer = &o.printer;
    m_state->services.programTitle = programTitle;
    tv::platform::setServices(m_state->services);
}

// The script is checked first, so leftover boxes fail the test. Restoring the previous services
// means nested instances put back one another's in reverse order of construction.
ScriptedServices::~ScriptedServices() {
    verifyAllShown();
    if (m_state->previous)
        tv::platform::setServices(*m_state->previous);
    else
        tv::platform::clearServices();
}

// Each expect call appends one entry and returns *this, so calls chain in the order the boxes must
// come.
ScriptedServices &ScriptedServices::expectMessage(const QString &text, Answer answer, std::function<void()> whenShown) {
    m_state->script.push_back({Kind::Message, text, Match::Exact, answer, {}, std::move(whenShown)});
    return *this;
}

ScriptedServices &ScriptedServices::expectMessageContaining(const QString &part, Answer answer,
                                                            std::function<void()> whenShown) {
    m_state->script.push_back({Kind::Message, part, Match::Contains, answer, {}, std::move(whenShown)});
    return *this;
}

ScriptedServices &ScriptedServices::expectInput(const QString &prompt, const QString &answerText, Match match) {
    m_state->script.push_back({Kind::Input, prompt, match, Answer::Ok, answerText, {}});
    return *this;
}

// Matched on the exact prompt; Input answers nullopt.
ScriptedServices &ScriptedServices::expectInputCancelled(const QString &prompt) {
    m_state->script.push_back({Kind::Input, prompt, Match::Exact, Answer::Cancel, QString(), {}});
    return *this;
}

// Pickers match on kind only, so no text is stored; an empty answer is the picker's cancelled
// result.
ScriptedServices &ScriptedServices::expectFolder(const QString &answer) {
    m_state->script.push_back({Kind::Folder, {}, Match::Exact, Answer::Ok, answer, {}});
    return *this;
}

ScriptedServices &ScriptedServices::expectFile(const QString &answer) {
    m_state->script.push_back({Kind::File, {}, Match::Exact, Answer::Ok, answer, {}});
    return *this;
}

int ScriptedServices::pendingCount() const {
    return static_cast<int>(m_state->script.size());
}

// Every entry left goes into one failure, then the script is cleared so the destructor's own call
// reports nothing twice.
void ScriptedServices::verifyAllShown() {
    if (m_state->script.empty())
        return;
    std::string list;
    for (const Expected &e : m_state->script)
        list += "\n  " + e.describe().toStdString();
    ADD_FAILURE() << "Scripted boxes never shown:" << list;
    m_state->script.clear();
}

const QList<ShownMessage> &ScriptedServices::messages() const {
    return m_state->messages;
}

// A fresh list built from the records on each call.
QStringList ScriptedServices::messageTexts() const {
    QStringList texts;
    for (const ShownMessage &m : m_state->messages)
        texts.append(m.text);
    return texts;
}

const QList<ShownInput> &ScriptedServices::inputs() const {
    return m_state->inputs;
}
const QList<ShownPicker> &ScriptedServices::pickers() const {
    return m_state->pickers;
}
const QStringList &ScriptedServices::startedPrograms() const {
    return m_state->started;
}
const QList<int> &ScriptedServices::endCalls() const {
    return m_state->ends;
}
// True once any end call was recorded, until clearRecords.
bool ScriptedServices::programEnded() const {
    return !m_state->ends.isEmpty();
}
const QStringList &ScriptedServices::openedDocuments() const {
    return m_state->opened;
}
const QList<PrintedJob> &ScriptedServices::printedJobs() const {
    return m_state->printed;
}
void ScriptedServices::setPrinter(const QString &name) {
    m_state->printerName = name;
}
void ScriptedServices::setPrinterFailure(const QString &error) {
    m_state->printerFailure = error;
}
const QList<int> &ScriptedServices::pauses() const {
    return m_state->pauses;
}

// The script and the settings are kept.
void ScriptedServices::clearRecords() {
    m_state->messages.clear();
    m_state->inputs.clear();
    m_state->pickers.clear();
    m_state->started.clear();
    m_state->ends.clear();
    m_state->opened.clear();
    m_state->pauses.clear();
    m_state->printed.clear();
}

void ScriptedServices::setToday(const QDate &date) {
    m_state->today = date;
}
QDate ScriptedServices::today() const {
    return m_state->today;
}
void ScriptedServices::setScreenSize(const QSize &size) {
    m_state->screen = size;
}
void ScriptedServices::setTimerInterval(int milliseconds) {
    m_state->timerInterval = milliseconds;
}
void ScriptedServices::setProgramStartResult(bool started) {
    m_state->startResult = started;
}
void ScriptedServices::setOpenDocumentResult(bool opened, bool failsLater) {
    m_state->openResult = opened;
    m_state->openFailsLater = failsLater;
}
void ScriptedServices::showBoxesAsWindows(bool shown) {
    m_state->boxesAsWindows = shown;
}
// Setting a name again replaces its path.
void ScriptedServices::setProgramOnPath(const QString &name, const QString &path) {
    m_state->onPath[name] = path;
}
const tv::platform::Services &ScriptedServices::installed() const {
    return m_state->services;
}

// "?" only for a value outside the enum.
QString answerName(Answer a) {
    switch (a) {
    case Answer::Ok:
        return QStringLiteral("Ok");
    case Answer::Cancel:
        return QStringLiteral("Cancel");
    case Answer::Yes:
        return QStringLiteral("Yes");
    case Answer::No:
        return QStringLiteral("No");
    case Answer::Retry:
        return QStringLiteral("Retry");
    }
    return QStringLiteral("?");
}

} // namespace tv::test
