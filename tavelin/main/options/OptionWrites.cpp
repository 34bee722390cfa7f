/*
 * Both writers pass the result of their state write to one helper. It returns true on success;
 * otherwise it shows the result's message, adds that the setting lasts only for this run, and
 * returns false.
 */
#include "tavelin/main/options/OptionWrites.h"

#include "common/SettingsLine.h"
#include "platform/Services.h"
#include "tavelin/main/TavelinState.h"

namespace tv::tavelin::options {

namespace {

bool signaleEchec(const tv::SettingsResult &result, QWidget *owner) {
    if (result.ok)
        return true;
    tv::platform::services().messages->warning(
        result.message + QStringLiteral("\n\nLe réglage reste en vigueur jusqu'à la fermeture du programme, "
                                        "mais ne sera pas retrouvé au prochain lancement."),
        owner);
    return false;
}

} // namespace

bool ecritOptionsSignale(const TavelinState &state, QWidget *owner) { return signaleEchec(state.ecritOptions(), owner); }

bool ecritPosSignale(const TavelinState &state, QWidget *owner) { return signaleEchec(state.ecritPos(), owner); }

} // namespace tv::tavelin::options
