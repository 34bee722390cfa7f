/*
 * Holds the rules behind the two payslip saves and the French texts they show, with no widget
 * involved. Each check returns the first refusal it meets, as a message plus the object name of
 * the control to focus. checkNewPayslip and checkModifiedPayslip share the wage check and the
 * check of the boxes the amounts need, while checkNumbers runs separately over any list of numeric
 * entries. When a store fails, obstacleOf turns the data fault into a StoreObstacle, and
 * storeFailedQuestion words either that obstacle or the engine's error and fault, always ending
 * with the give-up question of giveUpQuestion.
 */
#include "tavelin/main/road/SaveRules.h"
#include "tavelin/main/archives/ArchiveFiles.h"

#include "common/FrenchText.h"
#include "common/Tables.h"

#include <QDir>

namespace tv::tavelin::road {

namespace {

// Shared by the new-payslip and modification leave checks, which both put the focus on TxtHCP.
const QString LeaveMessage =
    QString::fromUtf8("Vous devez indiquer le nombre d'heures (ou de jours) de congés payés !");

// Check 3: an hourly wage of exactly "0", or none.
std::optional<SaveRefusal> checkWage(const QString &txtPrix)
{
    // Only the exact text "0" counts as a zero wage, so "0,00" or " 0 " pass here; a text made
    // only of blanks is refused like an empty one.
    if (txtPrix == QLatin1String("0") || txtPrix.trimmed().isEmpty())
        return SaveRefusal{QStringLiteral("Vous devez indiquer le tarif horaire !"), QStringLiteral("TxtPrix")};
    return std::nullopt;
}

// The boxes whose emptiness would leave the payslip without its amounts: the hours and the RDS and
// CSG rates (the wage has check 3).
std::optional<SaveRefusal> checkComputable(const PayslipEntries &e)
{
    // The entries are held by reference into `e` and live only for this call; the array order
    // decides which box is reported when several are blank: hours first, then RDS, CSG and
    // deductible CSG.
    const struct {
        const QString &text;
        const char *control;
        const char *what;
    } required[] = {
        {e.txtHeure, "TxtHeure", "le nombre d'heures travaillées"},
        {e.txtRDS, "TxtRDS", "le taux de la R.D.S."},
        {e.txtCSG, "TxtCSG", "le taux de la C.S.G."},
        {e.txtCSGD, "TxtCSGD", "le taux de la C.S.G. déductible"},
    };
    for (const auto &r : required)
        if (r.text.trimmed().isEmpty())
            return SaveRefusal{QString::fromUtf8("Vous devez indiquer %1 !").arg(QString::fromUtf8(r.what)),
                               QString::fromLatin1(r.control)};
    return std::nullopt;
}

} // namespace

std::optional<SaveRefusal> checkNewPayslip(const PayslipEntries &e)
{
    // This check runs before all others and tests the raw text, so hours made only of blanks pass
    // it; its refusal names no control, so the focus does not move.
    if (e.ratesSheetOpen && e.txtHeure.isEmpty())
        return SaveRefusal{QString::fromUtf8("Les modifications de taux seront enregistrées avec le bulletin !"), {}};
    if (e.chkCP && e.txtHCP.trimmed().isEmpty())
        return SaveRefusal{LeaveMessage, QStringLiteral("TxtHCP")};
    if (auto refusal = checkWage(e.txtPrix))
        return refusal;
    return checkComputable(e);
}

std::optional<SaveRefusal> checkModifiedPayslip(const PayslipEntries &e)
{
    // Same message and focus as on a new payslip, but with no rates-sheet check before it; the
    // wage and computable checks then run exactly as for a new payslip.
    if (e.chkCP && e.txtHCP.isEmpty())
        return SaveRefusal{LeaveMessage, QStringLiteral("TxtHCP")};
    if (auto refusal = checkWage(e.txtPrix))
        return refusal;
    return checkComputable(e);
}

std::optional<SaveRefusal> checkNumbers(const QList<NumericEntry> &entries)
{
    for (const NumericEntry &e : entries) {
        // Blank texts are skipped rather than refused, and the loop stops at the first failure, so
        // the order of `entries` decides which control gets the focus and later entries are not
        // looked at.
        if (e.text.trimmed().isEmpty() || tv::isFrenchNumeric(e.text))
            continue;
        // The typed text is quoted untrimmed, so any blanks around it show in the message.
        return SaveRefusal{QString::fromUtf8("Vous avez entré une valeur non numérique !\n\n%1 : « %2 »")
                               .arg(e.what, e.text),
                           e.control};
    }
    return std::nullopt;
}

namespace {

// The payslip of the month that exists, why a second one cannot be, then `wayOn`.
QString duplicateWithWayOn(const QString &nom, const QString &prenom, const QString &mois, const QString &annee,
                           bool conges, const QString &wayOn)
{
    // The multi-argument arg fills %1 to %6 in one pass, so a name or month that contains a
    // percent sign is not substituted a second time.
    const QString kind = conges ? QString::fromUtf8("Un bulletin de congés payés") : QStringLiteral("Un bulletin");
    return QString::fromUtf8("%1 de %2 %3 existe déjà pour %4 %5.\n\n"
                             "Un second bulletin du même mois serait compté deux fois dans le cumul imposable "
                             "et dans les déclarations : %6")
        .arg(kind, mois, annee, nom, prenom, wayOn);
}

} // namespace

QString duplicatePayslipMessage(const QString &nom, const QString &prenom, const QString &mois,
                                const QString &annee, bool conges)
{
    return duplicateWithWayOn(nom, prenom, mois, annee, conges,
                              QString::fromUtf8("modifiez plutôt le bulletin enregistré."));
}

QString duplicateInModificationMessage(const QString &nom, const QString &prenom, const QString &mois,
                                       const QString &annee, bool conges)
{
    // `conges` tells which payslip of the month already exists: if it is a leave payslip, this one
    // must become ordinary again by unticking the box; if it is an ordinary one, the box must be
    // ticked again.
    const QString wayOn =
        conges ? QString::fromUtf8("décochez «\u00a0Congés payés\u00a0» pour garder ce bulletin ordinaire, puis "
                                   "enregistrez.")
               : QString::fromUtf8("cochez à nouveau «\u00a0Congés payés\u00a0» pour garder ce bulletin de congés "
                                   "payés (ses congés reviennent), puis enregistrez.");
    return duplicateWithWayOn(nom, prenom, mois, annee, conges, wayOn);
}

QString duplicateGiveUpQuestion(const QString &nom, const QString &prenom, const QString &mois,
                                const QString &annee, bool conges)
{
    // The trailing arg applies only to the appended question, because the member call binds before
    // +, so the message already filled in is not scanned for placeholders again.
    return duplicatePayslipMessage(nom, prenom, mois, annee, conges) +
           QString::fromUtf8("\n\nAbandonner ce nouveau bulletin ?\n(Oui : rien n'est ajouté, et le bulletin de %1 %2 "
                             "déjà enregistré est affiché ;\nNon : la saisie reste à l'écran.)")
               .arg(mois, annee);
}

// Moved gives BaseReplaced with workUnderWay left empty for the caller to fill. Gone gives
// PayslipArchived, with the year and the name from archives::archiveFileName, when the year's
// archive is in the data folder, and PayslipGone otherwise. Any other fault gives Kind::None, and
// storeFailedQuestion then words the engine's message instead.
StoreObstacle obstacleOf(tv::platform::DataFault fault, const QString &year, bool archiveOfTheYear)
{
    using tv::platform::DataFault;
    using Kind = StoreObstacle::Kind;
    switch (fault) {
    case DataFault::Moved:
        return {Kind::BaseReplaced, {}, {}};
    case DataFault::Gone:
        if (archiveOfTheYear)
            return {Kind::PayslipArchived, year, archives::archiveFileName(year)};
        return {Kind::PayslipGone, {}, {}};
    default:
        return {};
    }
}

namespace {

// The question that ends every refused store, with what "Non" keeps.
QString giveUpQuestion(bool newPayslip, const QString &yes, const QString &kept)
{
    // A new payslip has no stored version to go back to, so `yes` is ignored and only what "Non"
    // keeps is spelled out.
    if (newPayslip)
        return QString::fromUtf8("Voulez-vous abandonner ce nouveau bulletin ?\n(Non : ") + kept + QStringLiteral(")");
    return QString::fromUtf8("Voulez-vous abandonner la modification ?\n(Oui : ") + yes +
           QString::fromUtf8(" ;\nNon : ") + kept + QStringLiteral(")");
}

// The "Oui" outcome of a modification given up after a replaced base or a plain engine failure.
const char *const kShownAsStored = "le bulletin est affiché tel qu'il est enregistré";

// A store that another Tavelin running on the same data folder stopped: the cause and the way out.
QString obstacleQuestion(const StoreObstacle &o, bool newPayslip)
{
    using Kind = StoreObstacle::Kind;
    const QString head = QString::fromUtf8("Le bulletin n'a pas pu être enregistré :\n");
    const QString relever = QString::fromUtf8("la saisie reste à l'écran pour que vous puissiez la relever ; "
                                              "«\u00a0Enregistrer\u00a0» reposera cette question.");
    switch (o.kind) {
    // With no work under way, a generic list of programs that may have replaced the base is given
    // and %1 is filled with nothing; otherwise the work is quoted and the restart is asked for
    // once it ends.
    case Kind::BaseReplaced: {
        // The work under way now, when there is one, is the one that replaced it.
        const QString by =
            o.workUnderWay.isEmpty()
                ? QString::fromUtf8(", par un autre programme ouvert en même temps sur ces données (un autre Tavelin "
                                    "qui y a restauré une copie, le programme de maintenance ou de mise à jour).")
                : QString::fromUtf8(" : ") + o.workUnderWay + QLatin1Char('.');
        const QString when = o.workUnderWay.isEmpty() ? QString() : QString::fromUtf8(" une fois ce travail terminé");
        return head + QString::fromUtf8("La base de données a été remplacée depuis que ce Tavelin l'a ouverte") + by +
               QString::fromUtf8(" Ce qui est à l'écran ne peut plus y être enregistré.\n\nAbandonnez la saisie, "
                                 "puis quittez Tavelin et relancez-le%1 : il ouvrira la base de données en place, où "
                                 "vous pourrez la refaire.\n\n")
                   .arg(when) +
               giveUpQuestion(newPayslip, QString::fromUtf8(kShownAsStored), relever);
    }
    case Kind::PayslipArchived:
    case Kind::PayslipGone: {
        // Both kinds end the same way: the text says the modification cannot be stored, and giving
        // it up rereads the payslip list instead of showing the stored payslip.
        const QString cause =
            o.kind == Kind::PayslipArchived
                ? QString::fromUtf8("Ce bulletin n'est plus dans la base de données : l'année %1 a été archivée "
                                    "entre-temps par un autre Tavelin ouvert en même temps, et le bulletin se trouve "
                                    "maintenant dans l'archive %2, qui peut être consultée mais plus modifiée.")
                      .arg(o.year, o.archive)
                : QString::fromUtf8("Ce bulletin n'est plus dans la base de données : il a été supprimé, ou son "
                                    "année archivée, entre-temps par un autre Tavelin ouvert en même temps.");
        return head + cause +
               QString::fromUtf8("\n\nLa modification ne peut donc pas être enregistrée : abandonnez-la.\n\n") +
               giveUpQuestion(newPayslip, QString::fromUtf8("la liste des bulletins est relue"), relever);
    }
    case Kind::None:
        break;
    }
    // Kind::None yields an empty text; storeFailedQuestion only calls this when the kind is not
    // None.
    return {};
}

} // namespace

QString folderGoneGiveUpQuestion(bool newPayslip)
{
    const QString what = newPayslip ? QString::fromUtf8("ce nouveau bulletin") : QString::fromUtf8("la modification");
    return QString::fromUtf8("Voulez-vous abandonner %1 et quitter Tavelin ?\n(Oui : rien n'est enregistré et Tavelin "
                             "se ferme ; relancez-le une fois le répertoire des données remis à sa place ;\nNon : la "
                             "saisie reste à l'écran, pour être enregistrée une fois le répertoire des données remis "
                             "à sa place.)")
        .arg(what);
}

QString storeFailedQuestion(const QString &engineMessage, tv::platform::DataFault fault, const QString &dataFolder,
                            bool newPayslip, const StoreObstacle &obstacle)
{
    using tv::platform::DataFault;
    // An obstacle takes precedence, so the engine message and the fault are then not shown at all.
    if (obstacle.kind != StoreObstacle::Kind::None)
        return obstacleQuestion(obstacle, newPayslip);
    QString text = QString::fromUtf8("Le bulletin n'a pas pu être enregistré :\n") + engineMessage + QStringLiteral("\n\n");
    // Only a full disk adds a paragraph, naming the data folder with the platform's own
    // separators.
    if (fault == DataFault::DiskFull)
        text += QString::fromUtf8("Le disque qui contient le répertoire des données (%1) est plein : libérez-y de la "
                                  "place (videz la corbeille, supprimez ou déplacez sur un autre support des fichiers "
                                  "dont vous n'avez plus besoin), puis enregistrez à nouveau. Rien n'a été écrit dans "
                                  "la base de données.\n\n")
                    .arg(QDir::toNativeSeparators(dataFolder));
    // What "No" keeps: an entry to correct, or the entry as it is, for once the cause is dealt with.
    const QString kept = fault == DataFault::Values
                             ? QString::fromUtf8("corrigez la saisie, puis enregistrez à nouveau.")
                         : fault == DataFault::DiskFull
                             ? QString::fromUtf8("la saisie reste à l'écran, pour être enregistrée une fois la place "
                                                 "libérée.")
                             : QString::fromUtf8("la saisie reste à l'écran, pour être enregistrée une fois la cause "
                                                 "réglée.");
    return text + giveUpQuestion(newPayslip, QString::fromUtf8(kShownAsStored), kept);
}

QString namelessPayslipMessage()
{
    return QString::fromUtf8("Ce bulletin n'a pas de salarié : le nom et le prénom sont vides.\n\n"
                             "Il ne peut pas être enregistré et il est abandonné. Recommencez avec "
                             "« Nouveau bulletin » en choisissant un salarié.");
}

QString newPayslipSavedNotice() { return QString::fromUtf8("Bulletin enregistré"); }
QString modificationSavedNotice() { return QString::fromUtf8("Modifications enregistrées"); }

bool isLineNotInUse(int line, const QString &caption)
{
    // The fixed line counts as unused only under its default name, and every other line only under
    // the shared unused name; the comparisons are exact, so a different case or extra blanks make
    // a line count as in use.
    if (line == tv::FixedLine)
        return caption == QString::fromUtf8(tv::FixedLineDefaultName);
    return caption == QLatin1String(tv::UnusedLineName);
}

} // namespace tv::tavelin::road
