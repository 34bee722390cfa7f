/*
 * Works out the steps of the main window's load from plain inputs. File checks in the data and
 * program folders pick the update case; record fields give the employer and employee lines; the
 * option gives the scaled window size in 16-bit twips and its place on the screen; and the load's
 * French messages are built here. The functions keep no shared state. verifieMiseAJour rests on
 * fichierPresent, and tailleCible derives the width from the height it has already rounded.
 */
#include "tavelin/main/MainLoadSteps.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv::tavelin {

bool fichierPresent(const QString &folder, const QString &name) {
    // An empty folder or name is answered false before any path is built, so QDir never resolves a
    // bare name against the current folder.
    if (folder.isEmpty() || name.isEmpty())
        return false;
    const QFileInfo info(QDir(folder).filePath(name));
    // QFileInfo answers "no" for anything it cannot reach: a missing folder, a drive not ready.
    return info.exists() && info.isFile() && !info.isHidden() && info.fileName() == name;
}

MiseAJour verifieMiseAJour(const QString &cheminData, const QString &programFolder) {
    const bool base = fichierPresent(cheminData, QStringLiteral("Tavelin.mdb"));
    const bool copie = fichierPresent(cheminData, QStringLiteral("Copie de Tavelin.mdb"));
    // Both bases must be tested before the copy alone. Otherwise a data folder holding both would
    // be taken for a first installation.
    if (base && copie)
        return MiseAJour::PasseAMivrane;
    if (copie)
        return MiseAJour::PremiereInstallation;
    // A shipped copy the start could not move into the data folder: the update is still to come, and
    // its program with it.
    if (fichierPresent(programFolder, QStringLiteral("Copie de Tavelin.mdb")))
        return MiseAJour::Rien;
    // Reached only when the data folder holds no copy and the program folder holds no shipped copy
    // either.
    if (fichierPresent(programFolder, QStringLiteral("Mivrane")))
        return MiseAJour::ApresMiseAJour;
    return MiseAJour::Rien;
}

std::optional<QString> legendeEmployeur(const QString &nomEmployeur, const QString &siret, const QString &numUrssaf,
                                        const QString &codeApe) {
    const QString separateur = QStringLiteral("  -  ");
    const QStringList morceaux = nomEmployeur.split(separateur);
    // Without the separator there is no name and address pair. Example: "Dupont  -  3 rue Haute  -
    // Lyon" splits in three, and the fallback keeps only "Dupont  -  3 rue Haute".
    if (morceaux.size() < 2)
        return std::nullopt;
    QString legende = morceaux.at(0);
    // Any one number is enough for the bracket form. With only the SIRET 123 this gives "Dupont
    // (  SIRET : 123  )".
    if (!siret.isEmpty() || !numUrssaf.isEmpty() || !codeApe.isEmpty()) {
        legende += QStringLiteral("  (");
        if (!siret.isEmpty())
            legende += QStringLiteral("  SIRET : ") + siret;
        if (!numUrssaf.isEmpty())
            legende += QStringLiteral("  URSSAF : ") + numUrssaf;
        if (!codeApe.isEmpty())
            legende += QStringLiteral("  APE : ") + codeApe;
        legende += QStringLiteral("  )");
    } else {
        legende += separateur + morceaux.at(1);
    }
    return legende;
}

QString ligneSalarie(const QString &nom, const QString &prenom) {
    return nom + QStringLiteral("  ") + prenom;
}

std::optional<TailleFenetreCible> tailleCible(int largeurOrigine, int hauteurOrigine, qint32 tailleFenetre) {
    if (largeurOrigine <= 0 || hauteurOrigine <= 0)
        return std::nullopt;
    // Rounds, then gives nullopt for a value that is not finite or lies outside qint16. This keeps
    // the cast below from wrapping.
    auto vers16bits = [](double valeur) -> std::optional<qint16> {
        const double arrondi = std::nearbyint(valeur); // to nearest, a half to the even neighbour
        if (!std::isfinite(arrondi) || arrondi > std::numeric_limits<qint16>::max() ||
            arrondi < std::numeric_limits<qint16>::min())
            return std::nullopt;
        return qint16(arrondi);
    };
    // Example: a design height of 6000 with tailleFenetre 12000 gives 6000 × 12000 / 9000 = 8000.
    const auto hauteur = vers16bits(double(hauteurOrigine) * double(tailleFenetre) / 9000.0);
    if (!hauteur || *hauteur <= 0)
        return std::nullopt;
    // The width follows the rounded height, so the proportions hold for the size actually used.
    // Example: a design width of 9000 gives 9000 / 6000 × 8000 = 12000.
    const auto largeur = vers16bits(double(largeurOrigine) / double(hauteurOrigine) * double(*hauteur));
    if (!largeur || *largeur <= 0)
        return std::nullopt;
    return TailleFenetreCible{*largeur, *hauteur};
}

QPoint placeSurEcran(const QPoint &voulue, const QSize &exterieur, const QSize &ecran) {
    // min moves the far edge inside the screen, then max(0) wins for a window larger than the
    // screen. Example: value 900, size 300, screen 1000 gives min(900, 700) = 700.
    const auto dans = [](int valeur, int taille, int borne) { return std::max(0, std::min(valeur, borne - taille)); };
    return QPoint(dans(voulue.x(), exterieur.width(), ecran.width()), dans(voulue.y(), exterieur.height(), ecran.height()));
}

QString messageBaseVide() {
    return QString::fromUtf8(
        "L'enregistrement du premier bulletin vous permettra d'enregistrer votre premier employé.\n"
        "\n"
        "Vous devrez aussi, à ce moment : \n"
        "\n"
        "- vérifier et modifier les taux retenus pour le calcul des cotisations sociales (patronales et salariales),\n"
        "- renseigner le taux du salaire brut retenu pour le calcul  CSG / RDS,\n"
        "- renseigner le taux de majoration des heures supplémentaires.\n"
        "- renseigner le taux du SMIC horaire.");
}

QString messageMivraneImpossible(const QString &cheminMivrane) {
    return QString::fromUtf8("Le programme de mise à jour de la base de données n'a pas pu être lancé :\n") +
           QDir::toNativeSeparators(cheminMivrane) +
           QString::fromUtf8("\n\nTavelin va se fermer. Vérifiez que ce programme se trouve dans le répertoire "
                             "de Tavelin, puis relancez Tavelin.");
}

QString messageBaseIllisible(const QString &cheminBase, const QString &raison, bool conseilRestaurer) {
    const QString debut = QString::fromUtf8("La base de données ne peut pas être ouverte :\n") +
                          QDir::toNativeSeparators(cheminBase) + QStringLiteral("\n\n") + raison +
                          QString::fromUtf8("\n\nAucun bulletin ne peut être affiché.");
    if (!conseilRestaurer)
        return debut;
    return debut + QString::fromUtf8(" Vous pouvez restaurer une copie des données (menu Sauvegarde), ou réparer la "
                                     "base (menu Options).");
}

} // namespace tv::tavelin
