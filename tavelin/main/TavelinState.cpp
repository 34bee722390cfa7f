/*
 * Carries the state's helpers: the currency text is derived from Options, the two settings files
 * are written into ProgramFolder, and the shown and live base paths come from BaseConsultee and
 * CheminData.
 */
#include "tavelin/main/TavelinState.h"

#include <QDir>

namespace tv::tavelin {

void TavelinState::deriveTexteDevise()
{
    TexteDevise = tv::texteDevise(Options);
}

tv::SettingsResult TavelinState::ecritOptions() const
{
    return tv::writeOptionsCfg(ProgramFolder, Options);
}

tv::SettingsResult TavelinState::ecritPos() const
{
    return tv::writePosIni(ProgramFolder, Pos);
}

QString TavelinState::cheminBase() const
{
    return BaseConsultee.isEmpty() ? cheminBaseAnneeEnCours() : BaseConsultee;
}

QString TavelinState::cheminBaseAnneeEnCours() const
{
    return QDir(CheminData).filePath(QStringLiteral("Tavelin.mdb"));
}

} // namespace tv::tavelin
