#pragma once
// "&Calculatrice": the desktop's calculator when one is installed, else the program kept in Calc.ini
// (program folder), else one the user finds in a folder of his choice, kept in Calc.ini once it has
// started.

#include <QString>
#include <QStringList>

#include <optional>

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace options {

inline const QString kCalcIni = QStringLiteral("Calc.ini");

// The calculators of the desktops, in the order they are tried.
QStringList calculatricesDuBureau();

// The calculator's path kept in Calc.ini; nullopt when the file is missing, empty or unreadable.
std::optional<QString> litCalcIni(const QString &programFolder);

// The calculator of a folder the user chose: the first of "calc" and the desktops' calculators that
// the folder holds as a program; "calc" of that folder when it holds none.
QString calculatriceDuDossier(const QString &dossier);

void mnuCalcule_Click(FrmTavelin &frm, TavelinState &state);

} // namespace options
} // namespace tv::tavelin
