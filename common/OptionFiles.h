#pragma once
// The option files of the program folder: Options.cfg (with the older files it replaces), Pos.ini
// and Sauvegarde.cfg.

#include "common/Decimal.h"
#include "common/SettingsLine.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tv {

inline const QString kOptionsFile = QStringLiteral("Options.cfg");
inline const QString kDateFile = QStringLiteral("Date.cfg");
inline const QString kTailleAppliFile = QStringLiteral("TailleAppli.cfg");
inline const QString kHeuresJoursFile = QStringLiteral("Heures_Jours.cfg");
inline const QString kPosFile = QStringLiteral("Pos.ini");
inline const QString kSauvegardeFile = QStringLiteral("Sauvegarde.cfg");

// The thirteen options of Options.cfg, in the file's order, with the values the program starts with.
struct OptionsCfg {
    qint16 JoursCongesAnnuels = 0;      // annual paid-leave days (days mode)
    quint8 CongesEnJours = 0;           // paid leave in hours (0) or days (1)
    qint32 TailleFenetre = 9000;        // window height reference in twips; 9000 = design size
    quint8 ImprimeDateEdition = 255;    // print the edit date: 255 yes, 0 no
    quint8 PositionDateEdition = 1;     // edit date at the top (0) or the bottom (1)
    quint8 FrancsBulletins = 0;         // franc equivalents on printed payslips
    quint8 FrancsProgramme = 0;         // franc equivalents in the main window
    quint8 MemoIndemDiv = 0;            // carry miscellaneous allowances over
    quint8 MemoIndemExo = 0;            // carry exempt allowances over
    QString NomDevise = QStringLiteral("Euros");  // plural; a final "%" marks a singular ending in "s"
    QString SymboleDevise = QStringLiteral("€");
    quint8 DeviseEnSymbole = 0;         // currency after amounts as symbol (1) or name (0)
    quint8 ImprimeCotisPatronales = 1;  // print the employer-contribution columns

    bool operator==(const OptionsCfg &) const = default;
};

// Reads Options.cfg into `options` item by item (see SettingsLineReader); returns false, leaving
// `options` as it was, when the file is missing.
bool readOptionsCfg(const QString &programFolder, OptionsCfg &options);

// Writes all thirteen options, replacing the file whole.
SettingsResult writeOptionsCfg(const QString &programFolder, const OptionsCfg &options);

// Moves the values of the older files Date.cfg, TailleAppli.cfg and Heures_Jours.cfg, in that order,
// into `options` and Options.cfg: each file found is read over `options`, Options.cfg is rewritten,
// and the older file is deleted only once Options.cfg was written. A failure leaves the older file in
// place and adds its message to the result (empty when everything went well).
QStringList migrateOlderOptionFiles(const QString &programFolder, OptionsCfg &options);

// The options of a start: the defaults, Options.cfg read over them, the older files migrated over
// that, then a TailleFenetre below the design size (9000; 0 and 1 included) taken as 9000.
// `problems` receives the messages of writes that failed during the migration.
inline constexpr qint32 kTailleFenetreDesign = 9000;
OptionsCfg loadOptions(const QString &programFolder, QStringList *problems = nullptr);

// The currency name without the final "%" marker (the plural written after amounts).
QString currencyPluralText(const QString &nomDevise);
// The singular name shown beside the currency: the stored name less its last character ("Euros"
// gives "Euro", "Lats%" gives "Lats"); nullopt for an empty name.
std::optional<QString> currencySingularName(const QString &nomDevise);
// The currency text written after amounts: the symbol when DeviseEnSymbole is not 0, else the plural.
QString texteDevise(const OptionsCfg &options);

// True when the upper-cased currency name contains "EURO" (Euros, euro, Eurodollars...).
bool isEuroCurrency(const QString &nomDevise);
// Franc equivalents only make sense beside the euro: for another currency FrancsBulletins and
// FrancsProgramme become 0 (in memory only). Returns whether the currency is the euro, that is
// whether the franc options stay available.
bool applyEuroRule(OptionsCfg &options);

// Pos.ini: window position and exit preferences.
struct PosIni {
    Decimal PosGauche;              // window Left in twips
    Decimal PosHaut;                // window Top in twips
    quint8 MemorisePosition = 0;    // 1 = put the window back there at the next start
    quint8 QuitterRapide = 0;       // 1 = quit without the closing effect
    qint16 VitesseEffacement = 10;  // step of the closing fade

    bool operator==(const PosIni &) const = default;
};

// Reads Pos.ini into `pos` item by item; returns false, leaving `pos` as it was, when it is missing.
bool readPosIni(const QString &programFolder, PosIni &pos);
SettingsResult writePosIni(const QString &programFolder, const PosIni &pos);

// Sauvegarde.cfg: the folder the data base is copied into at close; "" (also when the file is
// missing) means no copy.
QString readSauvegardeCfg(const QString &programFolder);
SettingsResult writeSauvegardeCfg(const QString &programFolder, const QString &dossierSauvegarde);

} // namespace tv
