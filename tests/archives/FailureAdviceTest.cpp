// What a failed data-base command tells to do next is chosen from the cause its failure carries, never
// from the words of its message: a path holding "introuvable" or "recommencez" changes nothing.
#include "tavelin/main/archives/FailureAdvice.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

using tv::platform::DataFault;
using tv::platform::Failure;
using namespace tv::tavelin::archives;

namespace {

using tv::test::u;

} // namespace

TEST(FailureAdvice, TheRemedyFollowsTheCauseWhateverTheMessageSays) {
    // A message whose path says the opposite of its cause.
    const QString misleading = u("La copie de « /home/marie/Archives introuvables, recommencez/Tavelin.mdb » a échoué");
    const struct {
        DataFault fault;
        Command command;
        const char *remedy; // the paragraph added; "" none (the message says what to do)
    } cases[] = {
        {DataFault::DiskFull, Command::Restore, "est plein : libérez-y de la place"},
        {DataFault::Missing, Command::Archiving, "Remettez le répertoire des données à sa place"},
        {DataFault::Missing, Command::Restore, "Vérifiez que la copie choisie est toujours à sa place"},
        {DataFault::Damaged, Command::Consultation, "Si vous avez une copie en bon état de cette archive"},
        {DataFault::NotOfThisVersion, Command::Consultation, "Choisissez une archive faite par ce programme"},
        {DataFault::Other, Command::Archiving, "Réglez d'abord ce qui est dit ci-dessus, puis recommencez."},
        {DataFault::WorkUnderWay, Command::Archiving, ""},
        {DataFault::InUse, Command::Restore, ""},
        {DataFault::NewerVersion, Command::Consultation, ""},
        {DataFault::NotWritable, Command::Copy, ""},
        {DataFault::UnfinishedWrite, Command::Restore, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.fault));
        const QString told = withRemedy(Failure{misleading, c.fault}, c.command, u("/home/marie"));
        if (*c.remedy == '\0') {
            EXPECT_EQ(told, misleading);
            continue;
        }
        EXPECT_TRUE(told.startsWith(misleading + u("\n\n"))) << told.toStdString();
        EXPECT_TRUE(told.contains(u(c.remedy))) << told.toStdString();
    }
}
