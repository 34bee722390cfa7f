#pragma once
// What the main window's load makes of the data folder and its data base before it opens the base:
// - journals an earlier version set aside, which no base of the folder takes back, are told (see
//   platform/BaseJournal.h, journalsLeftAside);
// - a data folder or a data base that cannot be written is told at once (the program still shows
//   the payslips; saving is refused when tried);
// - a data base of an older layout of the program (a Tavelin.mdb put back by hand from an older
//   installation) is handed to the update program as after an upgrade: the empty base of the current
//   layout is put beside it as "Copie de Tavelin.mdb", the update program is started and this run
//   ends, before anything opened the base;
// - a file the program cannot read as its data base (no SQLite data base, a Jet file of the Windows
//   version, a base of other tables or of a newer version, an older base without the update program,
//   a damaged base, a base another program is still writing after a short wait) is not opened at
//   all: nothing is added to it, and the load says why.
// The base is read once, as the program reads it (see platform/BaseExamination.h): a write cut short
// in it is rolled back first. No connection to it is left open.

#include "platform/Database.h"

#include <QString>

class QWidget;

namespace tv::tavelin {

struct BaseAuDemarrage {
    enum class Suite {
        Ouvrir,        // the base is of the current layout, or absent (the load tells an absent base)
        NePasOuvrir,   // not opened: `raison` says why
        PasseeAMivrane // the update program was started (or could not be) and the program end asked
    };
    Suite suite = Suite::Ouvrir;
    QString raison;
    bool ancienneVersion = false; // NePasOuvrir: a base of an older layout, which only an update brings back
    bool conseilRestaurer = false; // NePasOuvrir: a damaged base, which a copy or a repair brings back
};

// The checks above for the data folder `cheminData` and the program folder `programFolder`, waiting
// up to `attenteMs` for a program that is writing the base. The boxes it shows are owned by `owner`.
BaseAuDemarrage verifieBaseAuDemarrage(const QString &cheminData, const QString &programFolder, QWidget *owner,
                                       int attenteMs = tv::platform::Database::BusyTimeoutMs);

// Why a data folder or its data base cannot be written, for the box shown at start; "" when both can.
QString raisonLectureSeule(const QString &cheminData);

} // namespace tv::tavelin
