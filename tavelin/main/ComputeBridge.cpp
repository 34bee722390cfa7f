/*
 * Runs the payslip computation on the window's data and writes its result back. lireBulletin
 * builds a PayslipInput from Data1's current record and replaces the bound texts with those the
 * window holds. calculer runs the francs or the euro variant on it, and ecrireControles maps each
 * written (name, index) pair to its control through controleCalcule. A failure is told once per
 * turn of the event loop, tracked by a dynamic property of the window. The low-wage reduction
 * follows the same read, compute and write path, and installerCalculBulletin stores calculer in
 * the state for the payslip display.
 */
#include "tavelin/main/ComputeBridge.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"

#include "tavelin/compute/Bulletin.h"
#include "tavelin/compute/PayslipRecord.h"

#include "common/FrenchText.h"
#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Services.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace tv::tavelin {

namespace {

using tv::platform::FieldValue;

// A control the window lacks (a null pointer) reads as "" or as unchecked.
QString texte(const QLineEdit *box) { return box ? box->text() : QString(); }
QString texte(const QLabel *label) { return label ? label->text() : QString(); }
bool coche(const QAction *entry) { return entry && entry->isChecked(); }

// ---- Controls the computation writes, by name --------------------------------------------------------

struct LabelSimple {
    const char *name;
    QLabel *FrmTavelin::*member;
};
struct BoiteSimple {
    const char *name;
    QLineEdit *FrmTavelin::*member;
};

// Single controls, listed by the name a computation gives them; controleCalcule reaches each
// widget through its pointer to member.
const LabelSimple kLabels[] = {
    {"LblHS", &FrmTavelin::LblHS},
    {"LblMontant", &FrmTavelin::LblMontant},
    {"LblMontantHS", &FrmTavelin::LblMontantHS},
    {"LblMontAnc", &FrmTavelin::LblMontAnc},
    {"LblIndDiv", &FrmTavelin::LblIndDiv},
    {"LblMontantConges", &FrmTavelin::LblMontantConges},
    {"LblInd", &FrmTavelin::LblInd},
    {"LblIndAP", &FrmTavelin::LblIndAP},
    {"LblSalBrut", &FrmTavelin::LblSalBrut},
    {"LblBaseRet", &FrmTavelin::LblBaseRet},
    {"LblBaseCSG", &FrmTavelin::LblBaseCSG},
    {"LblRDS", &FrmTavelin::LblRDS},
    {"LblCSG", &FrmTavelin::LblCSG},
    {"LblCSGD", &FrmTavelin::LblCSGD},
    {"LblRetP", &FrmTavelin::LblRetP},
    {"LblRetS", &FrmTavelin::LblRetS},
    {"LblImpF", &FrmTavelin::LblImpF},
    {"LblSalNet", &FrmTavelin::LblSalNet},
    {"LblSalNetF", &FrmTavelin::LblSalNetF},
    {"LblRemise", &FrmTavelin::LblRemise},
};

const BoiteSimple kBoites[] = {
    {"TxtPrixS", &FrmTavelin::TxtPrixS},   {"TxtRetPatF", &FrmTavelin::TxtRetPatF},
    {"TxtRetSalF", &FrmTavelin::TxtRetSalF}, {"TxtRDS", &FrmTavelin::TxtRDS},
    {"TxtCSG", &FrmTavelin::TxtCSG},       {"TxtCSGD", &FrmTavelin::TxtCSGD},
};

// Bounds-checked access: -1, or an index at or past N, gives null, which ecrire then ignores
// because qobject_cast of null is null.
template <std::size_t N, class T>
T *element(const std::array<T *, N> &controls, int index)
{
    return index >= 0 && std::size_t(index) < N ? controls[std::size_t(index)] : nullptr;
}

// Only labels and line-edit boxes take a text; any other widget, or null, is skipped.
void ecrire(QWidget *control, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *box = qobject_cast<QLineEdit *>(control))
        box->setText(text);
}

// ---- Failures ------------------------------------------------------------------------------------

// Set while a failure of a computation has been told and the window's events have not run since.
const char *const kEchecSignale = "tvEchecCalculSignale";

// Tells a failure of a computation in an error box, once until the window's events run again.
void signalerEchec(FrmTavelin &frm, const QString &message)
{
    // The property is set at the first box and cleared by a zero-delay single-shot timer, which
    // runs only once control returns to the event loop. A handler that computes the same failing
    // payslip twice therefore shows one box: the second call returns here.
    if (frm.property(kEchecSignale).toBool())
        return;
    tv::platform::services().messages->error(message, &frm);
    frm.setProperty(kEchecSignale, true);
    QTimer::singleShot(0, &frm, [f = &frm] { f->setProperty(kEchecSignale, false); });
}

// Needs both Data1 and a current record in its recordset.
bool enregistrementCourant(const FrmTavelin &frm)
{
    return frm.Data1 && frm.Data1->recordset().hasCurrent();
}

// The payslip of Data1's current record with the texts the window shows; the per-payslip options are
// those the window shows (`optionsDeLaFenetre`) or the record's own.
tv::compute::PayslipInput lireBulletin(const FrmTavelin &frm, const TavelinState &state, bool optionsDeLaFenetre)
{
    // The fields read directly (factors, CSG-base integration, date, list of lines); the texts of the
    // bound controls are then taken from the window, where the user may have changed them.
    tv::compute::PayslipInput in = tv::compute::payslipFromRecord(champsDuBulletinCourant(frm));

    in.TxtHeure = texte(frm.TxtHeure);
    in.TxtPrix = texte(frm.TxtPrix);
    in.TxtHeureS = texte(frm.TxtHeureS);
    in.TxtAnciennete = texte(frm.TxtAnciennete);
    for (int i = 0; i < tv::compute::NombreLignes; ++i) {
        in.TxtP[std::size_t(i)] = texte(frm.TxtP[std::size_t(i)]);
        in.TxtS[std::size_t(i)] = texte(frm.TxtS[std::size_t(i)]);
    }
    in.TxtRDS = texte(frm.TxtRDS);
    in.TxtCSG = texte(frm.TxtCSG);
    in.TxtCSGD = texte(frm.TxtCSGD);
    in.TxtRetPatF = texte(frm.TxtRetPatF);
    in.TxtRetSalF = texte(frm.TxtRetSalF);
    in.LblIndDiv = texte(frm.LblIndDiv);
    in.LblInd = texte(frm.LblInd);
    in.ChkCPM = frm.ChkCPM && frm.ChkCPM->isChecked();

    in.mnuFrancsPrg = coche(frm.mnuFrancsPrg);
    // Without the window's options, mnuBF, mnuSR, mnuIntBaseCSG and IndemnitesImposables keep the
    // values payslipFromRecord took from the record. mnuFrancsPrg and the date variables come from
    // the window and the state in either case.
    if (optionsDeLaFenetre) {
        in.mnuBF = coche(frm.mnuBF);
        in.mnuSR = coche(frm.mnuSR);
        in.mnuIntBaseCSG = coche(frm.mnuIntBaseCSG);
        in.IndemnitesImposables = state.IndemnitesImposables;
    }
    in.AnneeBulletin = state.AnneeBulletin;
    in.MoisBulletin = state.MoisBulletin;
    return in;
}

// How a payslip is computed into the window.
struct Mode {
    bool signaler = true;          // a failure is told
    bool optionsDeLaFenetre = true; // false: the payslip's own options, as its record holds them
};

// The computation of Data1's current record.
std::optional<tv::Decimal> calculer(FrmTavelin &frm, bool francs, Mode mode)
{
    if (!enregistrementCourant(frm))
        return std::nullopt;
    TavelinState &state = frm.state();
    const tv::compute::PayslipInput in = lireBulletin(frm, state, mode.optionsDeLaFenetre);
    const tv::compute::PayslipResult result = francs ? tv::compute::Calcul_Bulletin_Francs(in, state.Calcul)
                                                     : tv::compute::Calcul_Bulletin(in, state.Calcul);
    // The controls are written before the check, so a computation that stops still leaves those
    // written before its failing step with their new text.
    ecrireControles(frm, tv::compute::writtenControls(result));
    if (!result.ok()) {
        if (mode.signaler)
            signalerEchec(frm, result.error);
        return std::nullopt;
    }
    // Returns the net taxable pay the computation left in state.Calcul, rounded to two decimals.
    return state.Calcul.NetImposable.rounded(2);
}

} // namespace

QVariant valeurPourCalcul(const FieldValue &value)
{
    switch (value.kind()) {
    case FieldValue::Kind::Null:
        return QVariant();
    case FieldValue::Kind::Number:
        // A number is passed as text so that numberField reads it through parseFrenchNumber rather
        // than through Decimal::fromDouble.
        return value.toText(); // exact: the short text reads back to the same decimal
    case FieldValue::Kind::Text:
    case FieldValue::Kind::Boolean:
    case FieldValue::Kind::Integer:
        // Text, Boolean and Integer values pass on as their own QVariant.
        break;
    }
    return value.toVariant();
}

QVariantList champsDuBulletinCourant(const FrmTavelin &frm)
{
    QVariantList fields;
    // With no current record, the empty list makes payslipFromRecord read every field as Null.
    if (!enregistrementCourant(frm))
        return fields;
    const QList<FieldValue> record = frm.Data1->recordset().currentRecord();
    fields.reserve(record.size());
    for (const FieldValue &value : record)
        fields.append(valeurPourCalcul(value));
    return fields;
}

tv::compute::PayslipInput lireBulletinAffiche(const FrmTavelin &frm, const TavelinState &state)
{
    return lireBulletin(frm, state, true);
}

QWidget *controleCalcule(const FrmTavelin &frm, const QString &name, int index)
{
    // Array names are matched first, with their index bounds-checked; a single control's name
    // given an index of 0 or more gets null at the test below.
    if (name == QLatin1String("LblP"))
        return element(frm.LblP, index);
    if (name == QLatin1String("LblS"))
        return element(frm.LblS, index);
    if (name == QLatin1String("LblFR"))
        return element(frm.LblFR, index);
    if (name == QLatin1String("TxtP"))
        return element(frm.TxtP, index);
    if (name == QLatin1String("TxtS"))
        return element(frm.TxtS, index);
    if (index >= 0)
        return nullptr;
    for (const LabelSimple &l : kLabels)
        if (name == QLatin1String(l.name))
            return frm.*(l.member);
    for (const BoiteSimple &b : kBoites)
        if (name == QLatin1String(b.name))
            return frm.*(b.member);
    return nullptr;
}

void ecrireControles(FrmTavelin &frm, const QList<tv::compute::WrittenControl> &controls)
{
    // An entry whose name or index has no control writes nothing.
    for (const tv::compute::WrittenControl &c : controls)
        ecrire(controleCalcule(frm, c.name, c.index), c.text);
}

std::optional<tv::Decimal> calculerBulletin(FrmTavelin &frm, bool francs)
{
    return calculer(frm, francs, Mode{});
}

std::optional<tv::Decimal> calculerBulletinAffiche(FrmTavelin &frm)
{
    // The year of the shown payslip, taken from the state, picks the variant.
    return calculerBulletin(frm, tv::compute::estBulletinEnFrancs(frm.state().AnneeBulletin));
}

std::optional<tv::Decimal> calculerRemise(FrmTavelin &frm)
{
    TavelinState &state = frm.state();
    // The reduction reads the shown payslip with the options the window shows.
    const tv::compute::PayslipInput in = lireBulletinAffiche(frm, state);
    const tv::compute::RemiseResult result = tv::compute::Calcul_Remise(in, state.Calcul);
    ecrireControles(frm, tv::compute::writtenControls(result));
    if (!result.ok()) {
        signalerEchec(frm, result.error);
        return std::nullopt;
    }
    // The message box comes after the labels are written; a result carrying a message has a Remise
    // of 0.
    if (!result.message.isEmpty())
        tv::platform::services().messages->error(result.message, &frm);
    // The mark changes only when the result sets it and the menu entry exists.
    if (result.mnuRBS && frm.mnuRBS)
        frm.mnuRBS->setChecked(*result.mnuRBS);
    return result.Remise;
}

bool inscrireRemise(FrmTavelin &frm)
{
    const std::optional<tv::Decimal> remise = calculerRemise(frm);
    if (!remise)
        return false;
    if (frm.LblRemise)
        frm.LblRemise->setText(tv::formatAmount(*remise));
    return true;
}

void mnuRBS_Click(FrmTavelin &frm)
{
    if (!frm.mnuRBS)
        return;
    // The mark stands as it was before the click: a checked entry is cleared, and LblRemise shows
    // the plain "0" rather than an amount with decimals.
    if (frm.mnuRBS->isChecked()) {
        frm.mnuRBS->setChecked(false);
        if (frm.LblRemise)
            frm.LblRemise->setText(QStringLiteral("0"));
        return;
    }
    // The mark is set before the reduction is computed, so that a nil gross pay can clear it again
    // through calculerRemise; after a failure it stays set.
    frm.mnuRBS->setChecked(true);
    inscrireRemise(frm);
}

void installerCalculBulletin(TavelinState &state)
{
    state.computeShownPayslip = [](FrmTavelin &frm, bool francs) -> std::optional<tv::Decimal> {
        // The other payslips of the year, totalled before the shown one, are computed quietly, each
        // with its own options; the shown payslip with the options the window shows for it.
        bool affiche = true;
        if (enregistrementCourant(frm) && frm.LstDate) {
            const qint64 selectionne = indexOfLine(frm, frm.LstDate->currentRow());
            const qint64 courant = frm.Data1->recordset().value(tv::bulletin::Index).toInteger();
            // No selection (a negative index), or no current record or list, counts the payslip as
            // the shown one.
            affiche = selectionne < 0 || courant == selectionne;
        }
        // The one flag governs both whether a failure is told and whose options are used.
        return calculer(frm, francs, Mode{affiche, affiche});
    };
}

} // namespace tv::tavelin
