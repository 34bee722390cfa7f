#pragma once
// The help menu "?" of the main window: the program's help, the read-me and the two information
// documents of the program folder, and the about box.

#include <QString>

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace options {

// The documents of the program folder opened by the menu.
inline const QString kLisezMoi = QStringLiteral("Lisez-moi.txt");
inline const QString kCongesPayes = QStringLiteral("CongesPayes.htm");
inline const QString kInfosCSG = QStringLiteral("CSG.pdf");

// "&Aide": the help window at the contents page of the program's help document (FichierAide).
void mnuAide_Click(FrmTavelin &frm, TavelinState &state);
// "Lisez moi", "Infos Congés Payés", "Infos base de calcul CSG": the document opened with the
// desktop; when the desktop cannot open it (no opener, or one that ends with an error), the help
// window shows it (a PDF through its HTML version kept beside it); a document missing from the
// program folder, or that nothing could show, is told.
void ouvreDocument(FrmTavelin &frm, const TavelinState &state, const QString &nom);
// "A &propos ...": the about box.
void mnuAPropos_Click(FrmTavelin &frm, TavelinState &state);

} // namespace options
} // namespace tv::tavelin
