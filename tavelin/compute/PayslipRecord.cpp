/*
 * Turns the fields of a Bulletin record, held as QVariants by ordinal, into a PayslipInput.
 * numberField gives a field's exact Decimal, boundText the text its bound box would show and
 * booleanField its check state; payslipFromRecord applies one of them to each field it reads. The
 * per-payslip options come from the record itself, and the variables of the shown payslip mirror
 * the record's own year and month.
 */
#include "tavelin/compute/PayslipRecord.h"

#include "common/FrenchText.h"
#include "common/Tables.h"

namespace tv::compute {

namespace {

// An invalid QVariant, as for an ordinal past the end of the field list, and a null one both count
// as Null.
bool isNull(const QVariant &value) {
    return !value.isValid() || value.isNull();
}

bool isNumber(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<Decimal> numberField(const QVariant &value) {
    if (isNull(value))
        return std::nullopt;
    // Bool is not among isNumber's types, so it is caught here and reads as 1 or 0 instead of
    // reaching the text parse with "true" or "false".
    if (value.typeId() == QMetaType::Bool)
        return Decimal(value.toBool() ? 1 : 0);
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return Decimal::fromDouble(value.toDouble());
    if (isNumber(value))
        return Decimal(value.toLongLong());
    return parseFrenchNumber(value.toString());
}

QString boundText(const QVariant &value) {
    if (isNull(value))
        return QString();
    // numberField cannot give nullopt for a non-null number type, so the dereference holds; 151.67
    // shows as "151,67".
    if (isNumber(value))
        return shortText(*numberField(value));
    return value.toString();
}

bool booleanField(const QVariant &value) {
    if (isNull(value))
        return false;
    // A text counts as True when it is "true" in any letter case or reads as a non-zero integer:
    // "TRUE" and "1" are True, while "0", "" and "oui" are False.
    if (value.typeId() == QMetaType::QString)
        return value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
               || value.toString().toInt() != 0;
    return value.toBool();
}

PayslipInput payslipFromRecord(const QVariantList &fields, bool mnuFrancsPrg) {
    namespace b = tv::bulletin;
    // An ordinal at or past the list's size gives an invalid QVariant, read as Null. An empty
    // list, as champsDuBulletinCourant gives without a current record, therefore yields nullopt
    // numbers, "" texts and false options.
    auto field = [&](int ordinal) { return ordinal < fields.size() ? fields[ordinal] : QVariant(); };
    PayslipInput in;
    in.PourcentHS = numberField(field(b::PourcentHS));
    in.BaseCSG = numberField(field(b::BaseCSG));
    in.PrelBase = numberField(field(b::PrelBase));
    in.Smic = numberField(field(b::Smic));
    in.Abattement = numberField(field(b::Abattement));
    in.IntegreBaseCSG = booleanField(field(b::IntegreBaseCSG));
    in.Annee = boundText(field(b::Annee));
    in.Mois = boundText(field(b::Mois));
    in.ListeBaseCSG = boundText(field(b::ListeBaseCSG));

    in.TxtHeure = boundText(field(b::Heure));
    in.TxtPrix = boundText(field(b::PrixHeure));
    in.TxtHeureS = boundText(field(b::HeureS));
    in.TxtAnciennete = boundText(field(b::Anciennete));
    // The 14 employer and 14 employee rates are read at consecutive ordinals starting at TauxP0
    // and TauxS0.
    for (int i = 0; i < NombreLignes; ++i) {
        in.TxtP[i] = boundText(field(b::TauxP0 + i));
        in.TxtS[i] = boundText(field(b::TauxS0 + i));
    }
    in.TxtRDS = boundText(field(b::TauxRDS));
    in.TxtCSG = boundText(field(b::TauxCSG));
    in.TxtCSGD = boundText(field(b::TauxCSGd));
    in.TxtRetPatF = boundText(field(b::TxFixeP));
    in.TxtRetSalF = boundText(field(b::TxFixeS));
    in.LblIndDiv = boundText(field(b::IndemnitesDiv));
    in.LblInd = boundText(field(b::Indemnites));
    in.ChkCPM = booleanField(field(b::CongesMensuels));

    in.mnuBF = booleanField(field(b::BaseForfaitaire));
    in.mnuSR = booleanField(field(b::SalaireReel));
    in.mnuFrancsPrg = mnuFrancsPrg;
    // The CSG-base integration option follows the record's own flag, and the date variables below
    // follow its Annee and Mois.
    in.mnuIntBaseCSG = in.IntegreBaseCSG;

    in.IndemnitesImposables = booleanField(field(b::IndImposables)) ? 1 : 0;
    in.AnneeBulletin = in.Annee;
    in.MoisBulletin = in.Mois;
    return in;
}

} // namespace tv::compute
