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

// The engine refused the record: its error, what to do about what it is owed to (values to correct,
// a full disk in the data folder `dataFolder`, anything else), and the question whether to give the
// payslip up (a new one) or the modification (the payslip then shown as stored).
QString storeFailedQuestion(const QString &engineMessage, tv::platform::DataFault fault, const QString &dataFolder,
                            bool newPayslip);

// A new payslip without the surname or the first name of its employee: it is not stored.
QString namelessPayslipMessage();

// The notices of the two saves.
QString newPayslipSavedNotice();    // "Bulletin enregistré"
QString modificationSavedNotice();  // "Modifications enregistrées"

// Names of the lines not in use: "Votre choix" (lines 0..13) and the unnamed fixed line 14.
bool isLineNotInUse(int line, const QString &caption);

} // namespace tv::tavelin::road
