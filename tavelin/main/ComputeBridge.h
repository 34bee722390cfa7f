#pragma once
// The main window's side of the payslip computation: it reads the shown payslip from the window (the
// boxes and labels bound to Data1's current record, a few fields of that record, the per-payslip check
// marks and the variables of the shown payslip), has the computation run on it, and writes back every
// control the computation wrote, in the order it wrote them.
//
// A computation that stops on a text that is no number leaves the controls written before the
// failing step with their new text, the later ones as they were, and tells the user why in an error
// box bearing the program's title. Within one handler of the window (until the window's events run
// again) such a failure is told once: a display that computes the same payslip twice shows one box.

#include "common/Decimal.h"
#include "tavelin/compute/PayslipInput.h"
#include "tavelin/compute/PayslipResult.h"
#include "platform/FieldValue.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

class QWidget;

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// ---- Reading -------------------------------------------------------------------------------------

// A field value as the computation's record reader takes it: Null as an invalid QVariant, a number as
// its exact short text with a decimal comma ("151,67"), a text as it stands, a Boolean as bool.
QVariant valeurPourCalcul(const tv::platform::FieldValue &value);

// Every field of Data1's current record, by ordinal, in that form; empty when no record is current.
QVariantList champsDuBulletinCourant(const FrmTavelin &frm);

// The input of the computation for the payslip the window shows: the fields of Data1's current record
// that the computation reads directly, the texts of the bound boxes and labels as the window holds
// them, the check marks of mnuBF, mnuSR, mnuFrancsPrg and mnuIntBaseCSG, and IndemnitesImposables,
// AnneeBulletin and MoisBulletin from the state.
tv::compute::PayslipInput lireBulletinAffiche(const FrmTavelin &frm, const TavelinState &state);

// ---- Writing -------------------------------------------------------------------------------------

// The control of the window that a computation writes, by its name and its index in a control array
// (-1 for a single control): ("LblP", 3) is LblP(3), ("TxtPrixS", -1) the overtime wage box. Null for
// a name the window does not have.
QWidget *controleCalcule(const FrmTavelin &frm, const QString &name, int index = -1);

// Writes each text into its control, in the order given.
void ecrireControles(FrmTavelin &frm, const QList<tv::compute::WrittenControl> &controls);

// ---- Computations ----------------------------------------------------------------------------------

// Computes the payslip of Data1's current record into the window: the variant before 2002 (francs
// with their euro value) when `francs`, else the one from 2002 on. Returns the net taxable pay to the
// cent, as LblImpF shows it; nullopt when no record is current or the computation stopped (the
// failure is then told).
std::optional<tv::Decimal> calculerBulletin(FrmTavelin &frm, bool francs);

// The same, the variant chosen by the year of the shown payslip (AnneeBulletin before 2002: francs).
std::optional<tv::Decimal> calculerBulletinAffiche(FrmTavelin &frm);

// The low-wage reduction of employer contributions of the payslip being edited. Re-writes the pay
// labels it derives (LblMontant, TxtPrixS, LblMontantHS, LblMontAnc, LblIndDiv, LblMontantConges,
// LblSalBrut). On a nil gross pay it shows "Calcul de la remise sur la cotisation patronale pour les
// bas salaires impossible, le salaire brut est nul !", removes the check mark of mnuRBS and returns 0.
// nullopt when the computation stopped on a text that is no number or a month it does not know (the
// failure is told; the labels written before the failing step keep their new text).
std::optional<tv::Decimal> calculerRemise(FrmTavelin &frm);

// LblRemise receives the reduction written with two decimals ("0,00" after a nil gross pay). When the
// reduction could not be computed LblRemise keeps its text and false is returned.
bool inscrireRemise(FrmTavelin &frm);

// The click on the menu entry mnuRBS, the mark standing as before the click: a checked entry loses
// its mark and LblRemise shows "0"; an unchecked one gets its mark first, then LblRemise receives the
// reduction (inscrireRemise: a nil gross pay removes the mark again, a failure leaves LblRemise and
// the mark as they are).
void mnuRBS_Click(FrmTavelin &frm);

// Plugs the computation into the state, so the display of a payslip computes the payslips of the
// year to date and the shown payslip into the window (TavelinState::computeShownPayslip). A payslip
// other than the one selected in LstDate, totalled in the year to date, is computed with its own
// options (the fields BaseForfaitaire, SalaireReel, IntegreBaseCSG and IndImposables of its record),
// not with those the window shows for the selected one; when it cannot be computed nothing is told
// (the year-to-date total then stays blank). A failure of the shown payslip is told.
void installerCalculBulletin(TavelinState &state);

} // namespace tv::tavelin
