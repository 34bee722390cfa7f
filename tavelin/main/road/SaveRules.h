#pragma once
// The checks of the two save commands and the texts they show, without the window.

#include "platform/DataError.h"

#include <QList>
#include <QString>

#include <optional>

namespace tv::tavelin::road {

// A save refused: the message (information box, program's title) and the object name of the control
// that takes the focus ("" when the focus stays where it is).
struct SaveRefusal {
    QString message;
    QString focus;
    bool operator==(const SaveRefusal &) const = default;
};

// The entries the saves check first.
struct PayslipEntries {
    bool ratesSheetOpen = false; // the caption of CmdFrame is "Fermer la feuille des taux"
    QString txtHeure;
    bool chkCP = false;
    QString txtHCP;
    QString txtPrix;
    QString txtRDS;
    QString txtCSG;
    QString txtCSGD;
};
// The save of a new payslip: checks 1 (hours while the rates sheet is open), 2 (leave hours, blanks
// trimmed) and 3 (hourly wage), in that order, then the boxes without which the payslip cannot be
// computed; nullopt when they all pass.
std::optional<SaveRefusal> checkNewPayslip(const PayslipEntries &entries);

// The save of a modification: check 2m (the leave box ticked and its text exactly "": blanks pass),
// then the hourly wage as check 3 and the boxes without which the payslip cannot be computed: what
// was stored before stays until they are given.
std::optional<SaveRefusal> checkModifiedPayslip(const PayslipEntries &entries);

// A box or label whose text must be a number (an empty text passes: it counts as nothing or 0).
struct NumericEntry {
    QString control; // object name, takes the focus when refused
    QString what;    // what it holds, in the message
    QString text;
};
// The first entry whose text is not a number: "Vous avez entré une valeur non numérique !", two line
// feeds, what it holds and the text typed.
std::optional<SaveRefusal> checkNumbers(const QList<NumericEntry> &entries);

// A second payslip of the same employee, month and year with the same paid-leave flag.
QString duplicatePayslipMessage(const QString &nom, const QString &prenom, const QString &mois,
                                const QString &annee, bool conges);

// The save of a modification refused for the same reason, the leave box ticked or unticked on a
// payslip whose month has the other one (`conges`: the leave payslip exists): the way on is the box
// as it was, ticked again (the leave taken comes back) or unticked again.
QString duplicateInModificationMessage(const QString &nom, const QString &prenom, const QString &mois,
                                       const QString &annee, bool conges);

// The save of a new payslip refused for a second payslip of the month (the month taken since it was
// chosen, by another Tavelin running on the same data folder): the message, then whether to give the
// new payslip up ("Oui": nothing added, the payslip stored for that month shown; "Non": the entry
// stays on the screen).
QString duplicateGiveUpQuestion(const QString &nom, const QString &prenom, const QString &mois,
                                const QString &annee, bool conges);

// A save met the data folder gone (told first): whether to give the new payslip or the modification
// up and leave Tavelin, the folder may never come back ("Non": the entry stays until the folder is
// back).
QString folderGoneGiveUpQuestion(bool newPayslip);

// What stopped a store that the data base's own words do not tell: another Tavelin running on the
// same data folder changed the files under this one.
struct StoreObstacle {
    enum class Kind {
        None,
        BaseReplaced,          // the base was replaced (by another program's work) since this one opened it
        PayslipArchived,       // the payslip's year was archived: the payslip is in `archive` now
        PayslipGone,           // the payslip is no longer in the base (deleted, or its year archived)
    };
    Kind kind = Kind::None;
    QString year;    // the payslip's year (PayslipArchived)
    QString archive; // the archive holding it now (PayslipArchived)
    // BaseReplaced: the account of the work another program is doing in the data folder now
    // (tv::platform::workUnderWayIn); "" when none is.
    QString workUnderWay;
};
// The obstacle a failed store met, from the data base's fault, the payslip's year and whether the
// data folder holds the archive of that year.
StoreObstacle obstacleOf(tv::platform::DataFault fault, const QString &year, bool archiveOfTheYear);

// The store was refused: its cause (the engine's error, or the obstacle when there is one), what to
// do about it (values to correct, a full disk in the data folder `dataFolder`, Tavelin to start
// again, ...), and the question whether to give the
// payslip up (a new one) or the modification (the payslip then shown as stored; the list read again
// when the payslip is no longer in the base). A modification that can never be stored says so, and
// that "Enregistrer" asks again.
QString storeFailedQuestion(const QString &engineMessage, tv::platform::DataFault fault, const QString &dataFolder,
                            bool newPayslip, const StoreObstacle &obstacle = {});

// A new payslip without the surname or the first name of its employee: it is not stored.
QString namelessPayslipMessage();

// The notices of the two saves.
QString newPayslipSavedNotice();    // "Bulletin enregistré"
QString modificationSavedNotice();  // "Modifications enregistrées"

// Names of the lines not in use: "Votre choix" (lines 0..13) and the unnamed fixed line 14.
bool isLineNotInUse(int line, const QString &caption);

} // namespace tv::tavelin::road
