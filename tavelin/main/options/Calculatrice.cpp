/*
 * Starts a calculator from the menu. The desktop calculators found by name are tried first, then
 * the path kept in Calc.ini in the program folder, and last the user chooses a folder from which
 * calculatriceDuDossier picks a program. A path found that way is written to Calc.ini only after
 * it has started, so the next run skips the question.
 */
#include "tavelin/main/options/Calculatrice.h"

#include "common/SettingsLine.h"
#include "platform/Services.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/SelRepertoire.h"

#include <QDir>
#include <QFileInfo>

namespace tv::tavelin::options {

using tv::platform::services;

namespace {

void impossible(FrmTavelin &frm) {
    services().messages->information(QStringLiteral("La calculatrice ne peut être lancée !"), &frm);
}

} // namespace

QStringList calculatricesDuBureau() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),   QStringLiteral("galculator"),
            QStringLiteral("mate-calc"),        QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

std::optional<QString> litCalcIni(const QString &programFolder) {
    const QString fichier = QDir(programFolder).filePath(kCalcIni);
    if (!tv::settingsFileExists(fichier))
        return std::nullopt;
    auto lecteur = tv::SettingsLineReader::fromFile(fichier);
    QString chemin;
    // Only the first text entry counts. A blank value counts as absent, but a value that is not
    // blank is returned untrimmed.
    if (!lecteur.readText(chemin) || chemin.trimmed().isEmpty())
        return std::nullopt;
    return chemin;
}

QString calculatriceDuDossier(const QString &dossier) {
    const QDir dir(dossier);
    // "calc" is tried first, then the desktop names in their usual order. The first regular file
    // that can be run wins.
    for (const QString &nom : QStringList{QStringLiteral("calc")} + calculatricesDuBureau()) {
        const QFileInfo programme(dir.filePath(nom));
        if (programme.isFile() && programme.isExecutable())
            return programme.filePath();
    }
    // When nothing matches, the path of "calc" is still returned. startProgram then fails and the
    // user gets the "cannot start" message.
    return dir.filePath(QStringLiteral("calc"));
}

void mnuCalcule_Click(FrmTavelin &frm, TavelinState &state) {
    tv::platform::Services &sv = services();
    for (const QString &nom : calculatricesDuBureau()) {
        const QString programme = sv.desktop->findProgram(nom);
        // An empty result means the program was not found. A program that is found but fails to
        // start moves the search on to the next name.
        if (!programme.isEmpty() && sv.process->startProgram(programme))
            return;
    }
    if (const auto chemin = litCalcIni(state.ProgramFolder)) {
        // Calc.ini keeps its path when it fails.
        if (!sv.process->startProgram(*chemin))
            impossible(frm);
        return;
    }
    sv.messages->information(
        QStringLiteral("Sélectionnez le répertoire contenant le fichier lançant la calculatrice (calc)."), &frm);
    const QString dossier = Choisir_Repertoire(QStringLiteral("Sélectionnez le répertoire et validez en cliquant sur OK"), &frm);
    // An empty folder means the choice was cancelled.
    if (dossier.isEmpty())
        return impossible(frm);
    const QString chemin = calculatriceDuDossier(dossier);
    if (!sv.process->startProgram(chemin))
        return impossible(frm);
    // Kept only once it has started: the next time it starts without asking.
    const tv::SettingsResult ecrit =
        tv::SettingsLineWriter().addText(chemin).writeTo(QDir(state.ProgramFolder).filePath(kCalcIni));
    // A failed write leaves the started calculator running and only warns that the choice will be
    // asked again.
    if (!ecrit.ok)
        sv.messages->warning(ecrit.message + QStringLiteral("\n\nLa calculatrice devra être choisie à nouveau la "
                                                            "prochaine fois."),
                             &frm);
}

} // namespace tv::tavelin::options
