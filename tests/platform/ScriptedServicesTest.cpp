// The scripted services every test relies on: they must answer as scripted, and fail a test
// loudly when the code shows a box nobody expected or leaves out one that was expected.
#include "support/ScriptedServices.h"

#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace tv::platform;
using tv::test::ScriptedServices;

namespace {

// Shows a box through whatever services are installed, so it reaches the innermost
// ScriptedServices. It always sets the Warning icon and never a title, which lets a test see the
// title the services fill in. The parent is null.
Answer ask(const QString &text, Buttons buttons, Answer defaultButton = Answer::Ok) {
    MessageRequest r;
    r.text = text;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    r.icon = Icon::Warning;
    return services().messages->show(nullptr, r);
}

} // namespace

// The script is a queue. Each expect call appends one step and returns the services, so the calls
// chain, and each box, input or picker shown consumes the next step in that order.
TEST(ScriptedServicesTest, AnswersEachBoxAsScriptedInOrderAndRecordsIt) {
    ScriptedServices sv(QStringLiteral("Mivrane"));
    int seenWhileOpen = 0;
    // The callback given with an answer runs while the box is shown; the counter proves it ran
    // exactly once before show returned.
    sv.expectMessage(QStringLiteral("Réparer et compacter la base de données ?"), Answer::Yes, [&] { ++seenWhileOpen; })
        .expectInput(QStringLiteral("Année à archiver"), QStringLiteral("2003"))
        .expectFolder(QStringLiteral("/home/u/Documents"))
        .expectMessageContaining(QStringLiteral("introuvable"), Answer::Retry)
        .expectFile(QStringLiteral("/home/u/Archive_2003.bds"));

    // The box is offered with No as its default, yet the scripted Yes is what comes back. The
    // request is still recorded as asked, with No as its default.
    EXPECT_EQ(ask(QStringLiteral("Réparer et compacter la base de données ?"), Buttons::YesNo, Answer::No),
              Answer::Yes);
    EXPECT_EQ(seenWhileOpen, 1);
    // The default text passed by the code is not the answer: the scripted "2003" is, while "2004"
    // is only recorded.
    EXPECT_EQ(services().input->ask(nullptr, QStringLiteral("Année à archiver"), QString(), QStringLiteral("2004")),
              QStringLiteral("2003"));
    EXPECT_EQ(services().pickers->pickFolder(nullptr, QStringLiteral("Choisir")), QStringLiteral("/home/u/Documents"));
    // The step from expectMessageContaining accepts any box whose text holds "introuvable", here a
    // text of two lines.
    EXPECT_EQ(ask(QStringLiteral("Fichier introuvable.\nRecommencer ?"), Buttons::RetryCancel), Answer::Retry);
    EXPECT_EQ(services().pickers->pickFile(nullptr, QStringLiteral("Archive"), QStringLiteral("/d"),
                                           QStringLiteral("Archives (*.bds)")),
              QStringLiteral("/home/u/Archive_2003.bds"));
    EXPECT_EQ(sv.pendingCount(), 0);

    // Each kind is recorded in its own list: two message boxes, one input, and the folder and file
    // pickers together in one list, with the file picker second.
    ASSERT_EQ(sv.messages().size(), 2);
    const auto &first = sv.messages().at(0);
    EXPECT_EQ(first.title, QStringLiteral("Mivrane")); // empty title: the program's
    EXPECT_EQ(first.icon, Icon::Warning);
    EXPECT_EQ(first.buttons, Buttons::YesNo);
    EXPECT_EQ(first.defaultButton, Answer::No);
    ASSERT_EQ(sv.inputs().size(), 1);
    EXPECT_EQ(sv.inputs().at(0).defaultText, QStringLiteral("2004"));
    ASSERT_EQ(sv.pickers().size(), 2);
    EXPECT_EQ(sv.pickers().at(1).filters, QStringLiteral("Archives (*.bds)"));
}

// A services object made without a name gives the program title "Tavelin". expectMessage with a
// text alone is enough for the three boxes that only inform.
TEST(ScriptedServicesTest, ShorthandsGiveIconButtonsAndProgramTitle) {
    ScriptedServices sv;
    sv.expectMessage(QStringLiteral("a")).expectMessage(QStringLiteral("b")).expectMessage(QStringLiteral("c"));
    sv.expectMessage(QStringLiteral("Quitter ?"), Answer::Yes).expectMessage(QStringLiteral("Supprimer ?"), Answer::No);
    services().messages->information(QStringLiteral("a"));
    services().messages->warning(QStringLiteral("b"));
    services().messages->error(QStringLiteral("c"));
    // question gives true on Yes and false on No. With true as its third argument the box's
    // default button becomes No, as the recorded requests show.
    EXPECT_TRUE(services().messages->question(QStringLiteral("Quitter ?")));
    EXPECT_FALSE(services().messages->question(QStringLiteral("Supprimer ?"), nullptr, true));

    const auto &m = sv.messages();
    ASSERT_EQ(m.size(), 5);
    const Icon icons[] = {Icon::Information, Icon::Warning, Icon::Critical, Icon::Question, Icon::Question};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.at(i).icon, icons[i]) << i;
        EXPECT_EQ(m.at(i).title, QStringLiteral("Tavelin")) << i;
    }
    EXPECT_EQ(m.at(0).buttons, Buttons::Ok);
    EXPECT_EQ(m.at(3).buttons, Buttons::YesNo);
    EXPECT_EQ(m.at(3).defaultButton, Answer::Yes);
    EXPECT_EQ(m.at(4).defaultButton, Answer::No);
}

// Nothing is scripted, so every box fails the test without stopping it, and the failure message
// holds the box's text. The box gets a fixed answer: Ok when that is its only button, otherwise
// Cancel when offered, otherwise No.
TEST(ScriptedServicesTest, UnexpectedBoxFailsAndGetsTheSafeAnswer) {
    ScriptedServices sv;
    const struct {
        Buttons buttons;
        Answer safe;
    } cases[] = {{Buttons::Ok, Answer::Ok},
                 {Buttons::OkCancel, Answer::Cancel},
                 {Buttons::YesNo, Answer::No},
                 {Buttons::YesNoCancel, Answer::Cancel},
                 {Buttons::RetryCancel, Answer::Cancel}};
    for (const auto &c : cases) {
        // Preset to Yes, which no case expects, so the check proves the unexpected call returned
        // an answer of its own.
        Answer got = Answer::Yes;
        EXPECT_NONFATAL_FAILURE(got = ask(QStringLiteral("Effacer tout ?"), c.buttons), "Effacer tout ?");
        EXPECT_EQ(got, c.safe);
    }
    QString text = QStringLiteral("x");
    // An unscripted input gives an empty text, not the default "d". An unscripted picker gives an
    // empty path and names its kind in the failure.
    EXPECT_NONFATAL_FAILURE(text = services().input->ask(nullptr, QStringLiteral("Nom ?"), {}, QStringLiteral("d")),
                            "Nom ?");
    EXPECT_EQ(text, QString());
    EXPECT_NONFATAL_FAILURE(text = services().pickers->pickFolder(nullptr, QStringLiteral("Dossier")), "folder picker");
    EXPECT_EQ(text, QString());
}

// A step is consumed only by a call of its kind with its exact text. Both wrong calls therefore
// fail and leave the scripted box pending for the right one.
TEST(ScriptedServicesTest, OtherTextOrKindFailsAndKeepsTheScriptedBox) {
    ScriptedServices sv;
    sv.expectMessage(QStringLiteral("Bulletin enregistré"));
    // A near miss (double blank) is not the scripted text.
    EXPECT_NONFATAL_FAILURE(ask(QStringLiteral("Bulletin  enregistré"), Buttons::Ok), "Bulletin enregistré");
    EXPECT_NONFATAL_FAILURE(services().pickers->pickFile(nullptr, {}, {}, {}), "next scripted: message box");
    EXPECT_EQ(sv.pendingCount(), 1);
    EXPECT_EQ(ask(QStringLiteral("Bulletin enregistré"), Buttons::Ok), Answer::Ok);
    EXPECT_EQ(sv.pendingCount(), 0);
}

TEST(ScriptedServicesTest, AnswerThatIsNotAButtonOfTheBoxFails) {
    ScriptedServices sv;
    sv.expectMessage(QStringLiteral("Terminé."), Answer::Yes);
    Answer got = Answer::Yes;
    // The scripted Yes is not a button of a box that has only Ok. The test fails, and the box gets
    // Ok, the answer any unexpected Ok box gets.
    EXPECT_NONFATAL_FAILURE(got = ask(QStringLiteral("Terminé."), Buttons::Ok), "not a button");
    EXPECT_EQ(got, Answer::Ok);
}

// Steps left over are reported when the services are destroyed, which here happens at the closing
// brace inside the macro. The message lists each leftover step on its own indented line, in script
// order.
TEST(ScriptedServicesTest, BoxNeverShownFailsAtTheEnd) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedServices sv;
            sv.expectMessage(QStringLiteral("Sauvegarde terminée"));
            sv.expectFolder(QStringLiteral("/tmp"));
        },
        "never shown:\n  message box \"Sauvegarde terminée\"\n  folder picker");
}

// Installing services stacks them: destroying the inner set puts the outer one back, down to the
// same message service object.
TEST(ScriptedServicesTest, PutsThePreviousServicesBack) {
    ScriptedServices outer(QStringLiteral("Quenor"));
    {
        ScriptedServices inner(QStringLiteral("Mivrane"));
        EXPECT_EQ(services().programTitle, QStringLiteral("Mivrane"));
    }
    EXPECT_EQ(services().programTitle, QStringLiteral("Quenor"));
    EXPECT_EQ(services().messages, outer.installed().messages);
}

TEST(ScriptedServicesTest, RecordsProgramsDocumentsAndGivesSettableClockAndScreen) {
    ScriptedServices sv;
    // Before any setter is called, the clock gives 15 March 2024 and the screen is 1920 by 1080.
    EXPECT_EQ(services().clock->today(), QDate(2024, 3, 15));
    sv.setToday(QDate(2003, 12, 31));
    EXPECT_EQ(services().clock->today(), QDate(2003, 12, 31));
    // A timer asked for 3000 ms is given a 1 ms interval. pause returns at once but records each
    // duration it was asked for.
    EXPECT_EQ(services().clock->timerInterval(3000), 1);
    services().clock->pause(500); // returns at once
    EXPECT_EQ(sv.pauses(), QList<int>{500});
    EXPECT_EQ(services().screen->screenSize(), QSize(1920, 1080));
    sv.setScreenSize(QSize(800, 600));
    EXPECT_EQ(services().screen->screenSize(), QSize(800, 600));

    // startProgram gives the result last set, which is true until set otherwise. It records every
    // program asked for, whether it started or not.
    EXPECT_TRUE(services().process->startProgram(QStringLiteral("/p/Mivrane")));
    sv.setProgramStartResult(false);
    EXPECT_FALSE(services().process->startProgram(QStringLiteral("/p/Quenor")));
    EXPECT_EQ(sv.startedPrograms(), (QStringList{QStringLiteral("/p/Mivrane"), QStringLiteral("/p/Quenor")}));
    // Checked before endProgram is called; endProgram records its exit code in endCalls.
    EXPECT_FALSE(sv.programEnded());
    services().process->endProgram(0);
    EXPECT_EQ(sv.endCalls(), QList<int>{0});

    int failures = 0;
    // The failure callback runs only when opening fails. With the second argument true it runs
    // later, from the event loop, so the count is still 1 right after the call and qWaitFor waits
    // up to 2000 ms for it.
    services().desktop->openDocument(QStringLiteral("/p/Lisez-moi.txt"), [&failures] { ++failures; });
    EXPECT_EQ(failures, 0);
    sv.setOpenDocumentResult(false);
    services().desktop->openDocument(QStringLiteral("/p/Aide.htm"), [&failures] { ++failures; });
    EXPECT_EQ(failures, 1);
    sv.setOpenDocumentResult(false, true);
    services().desktop->openDocument(QStringLiteral("/p/CSG.pdf"), [&failures] { ++failures; });
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(QTest::qWaitFor([&failures] { return failures == 2; }, 2000));
    EXPECT_EQ(sv.openedDocuments(), (QStringList{QStringLiteral("/p/Lisez-moi.txt"), QStringLiteral("/p/Aide.htm"),
                                                 QStringLiteral("/p/CSG.pdf")}));
    // findProgram finds only what setProgramOnPath declared and gives an empty string otherwise.
    EXPECT_EQ(services().desktop->findProgram(QStringLiteral("gnome-calculator")), QString());
    sv.setProgramOnPath(QStringLiteral("kcalc"), QStringLiteral("/usr/bin/kcalc"));
    EXPECT_EQ(services().desktop->findProgram(QStringLiteral("kcalc")), QStringLiteral("/usr/bin/kcalc"));
}
