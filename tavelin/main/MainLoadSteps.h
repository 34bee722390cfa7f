#pragma once
// What the main window's load decides without the window: the update check on the data folder, the
// employer line, the employee lines, the scaled window size and the load's messages.

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace tv::tavelin {

// A file of that exact name in that folder, among the normal files (a folder or a hidden file of
// that name does not count). A folder that cannot be read, or a drive that is not ready, counts as
// holding no such file.
bool fichierPresent(const QString &folder, const QString &name);

// The update check of the load, on the data folder's Tavelin.mdb and Copie de Tavelin.mdb and the
// program folder's Mivrane.
enum class MiseAJour {
    PasseAMivrane,        // both data bases: the update program migrates them, this run ends
    PremiereInstallation, // only the empty data base: it becomes Tavelin.mdb
    ApresMiseAJour,       // Mivrane still in the program folder: the run after an update
    Rien,                 // nothing to do (an update whose copy is still in the program folder included)
};
MiseAJour verifieMiseAJour(const QString &cheminData, const QString &programFolder);

// The employer line shown at the foot of the window: the name (the text before the first "  -  " of
// NomEmployeur), then the numbers in brackets ("  (", "  SIRET : " ..., "  URSSAF : " ...,
// "  APE : " ..., "  )") when at least one is given, else "  -  " and the address. nullopt when
// NomEmployeur does not hold a name and an address (the label then keeps its caption).
std::optional<QString> legendeEmployeur(const QString &nomEmployeur, const QString &siret, const QString &numUrssaf,
                                        const QString &codeApe);

// The line of an employee in the employee list: surname, two blanks, first name.
QString ligneSalarie(const QString &nom, const QString &prenom);

// The window size for the size option: height = design height x tailleFenetre / 9000, width keeping
// the design proportions; each rounded to whole twips, a half to the even neighbour. nullopt when a
// size would not fit the 16-bit twips of a window (or the design size is empty): the window then
// keeps its design size.
struct TailleFenetreCible {
    qint16 largeur = 0;
    qint16 hauteur = 0;
};
std::optional<TailleFenetreCible> tailleCible(int largeurOrigine, int hauteurOrigine, qint32 tailleFenetre);

// The place (pixels) of a window of outer size `exterieur` that stands wholly on a screen of size
// `ecran`, as near as can be to the place `voulue`: moved in from an edge it would cross; a window
// larger than the screen in one direction is put at that direction's origin.
QPoint placeSurEcran(const QPoint &voulue, const QSize &exterieur, const QSize &ecran);

// The explanation shown when the data base holds no payslip yet.
QString messageBaseVide();

// The message shown when the update program cannot be started.
QString messageMivraneImpossible(const QString &cheminMivrane);

// The message shown when the data base cannot be opened or read: the reason first, then, for a base
// a copy or a repair brings back (`conseilRestaurer`), the advice to restore a copy or repair it; for
// any other (an older or newer version of the program, a base in use, another program's file) only
// what the reason says.
QString messageBaseIllisible(const QString &cheminBase, const QString &raison, bool conseilRestaurer = true);

} // namespace tv::tavelin
