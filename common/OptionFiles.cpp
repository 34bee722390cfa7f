#include "common/OptionFiles.h"

#include <QDir>
#include <QFile>

namespace tv {

namespace {

QString pathIn(const QString &folder, const QString &name) { return QDir(folder).filePath(name); }

// Reads the items of one older file over the options.
using OlderReader = void (*)(SettingsLineReader &, OptionsCfg &);

void readDateCfg(SettingsLineReader &r, OptionsCfg &o)
{
    r.readByte(o.ImprimeDateEdition);
    r.readByte(o.PositionDateEdition);
    r.readByte(o.FrancsBulletins);
    r.readByte(o.MemoIndemDiv);
    r.readByte(o.MemoIndemExo);
    r.readByte(o.FrancsProgramme);
}

void readTailleAppliCfg(SettingsLineReader &r, OptionsCfg &o)
{
    r.readLong(o.TailleFenetre);
}

void readHeuresJoursCfg(SettingsLineReader &r, OptionsCfg &o)
{
    r.readByte(o.CongesEnJours);
    r.readInteger(o.JoursCongesAnnuels);
}

} // namespace

bool readOptionsCfg(const QString &programFolder, OptionsCfg &o)
{
    const QString path = pathIn(programFolder, kOptionsFile);
    if (!settingsFileExists(path))
        return false;
    auto r = SettingsLineReader::fromFile(path);
    // Each read after a failed one leaves its variable untouched.
    r.readInteger(o.JoursCongesAnnuels);
    r.readByte(o.CongesEnJours);
    r.readLong(o.TailleFenetre);
    r.readByte(o.ImprimeDateEdition);
    r.readByte(o.PositionDateEdition);
    r.readByte(o.FrancsBulletins);
    r.readByte(o.FrancsProgramme);
    r.readByte(o.MemoIndemDiv);
    r.readByte(o.MemoIndemExo);
    r.readText(o.NomDevise);
    r.readText(o.SymboleDevise);
    r.readByte(o.DeviseEnSymbole);
    r.readByte(o.ImprimeCotisPatronales);
    return true;
}

SettingsResult writeOptionsCfg(const QString &programFolder, const OptionsCfg &o)
{
    return SettingsLineWriter()
        .addInteger(o.JoursCongesAnnuels)
        .addByte(o.CongesEnJours)
        .addLong(o.TailleFenetre)
        .addByte(o.ImprimeDateEdition)
        .addByte(o.PositionDateEdition)
        .addByte(o.FrancsBulletins)
        .addByte(o.FrancsProgramme)
        .addByte(o.MemoIndemDiv)
        .addByte(o.MemoIndemExo)
        .addText(o.NomDevise)
        .addText(o.SymboleDevise)
        .addByte(o.DeviseEnSymbole)
        .addByte(o.ImprimeCotisPatronales)
        .writeTo(pathIn(programFolder, kOptionsFile));
}

QStringList migrateOlderOptionFiles(const QString &programFolder, OptionsCfg &options)
{
    struct Older {
        const QString &name;
        OlderReader read;
    };
    const Older olderFiles[] = {
        {kDateFile, readDateCfg},
        {kTailleAppliFile, readTailleAppliCfg},
        {kHeuresJoursFile, readHeuresJoursCfg},
    };
    QStringList problems;
    for (const Older &older : olderFiles) {
        const QString path = pathIn(programFolder, older.name);
        if (!settingsFileExists(path))
            continue;
        auto reader = SettingsLineReader::fromFile(path);
        older.read(reader, options);
        const SettingsResult written = writeOptionsCfg(programFolder, options);
        if (!written) {
            // The older file stays: its values are not lost and the next start tries again.
            problems << written.message;
            continue;
        }
        if (!QFile::remove(path))
            problems << QStringLiteral("Le fichier %1 n'a pas pu être supprimé.").arg(QDir::toNativeSeparators(path));
    }
    return problems;
}

OptionsCfg loadOptions(const QString &programFolder, QStringList *problems)
{
    OptionsCfg options;
    // The options already kept are the base on which the older files' values are laid.
    readOptionsCfg(programFolder, options);
    const QStringList migrationProblems = migrateOlderOptionFiles(programFolder, options);
    if (problems)
        *problems << migrationProblems;
    if (options.TailleFenetre == 0 || options.TailleFenetre == 1)
        options.TailleFenetre = 9000;
    return options;
}

QString currencyPluralText(const QString &nomDevise)
{
    return nomDevise.endsWith(QLatin1Char('%')) ? nomDevise.chopped(1) : nomDevise;
}

std::optional<QString> currencySingularName(const QString &nomDevise)
{
    if (nomDevise.isEmpty())
        return std::nullopt;
    return nomDevise.chopped(1);
}

QString texteDevise(const OptionsCfg &options)
{
    return options.DeviseEnSymbole != 0 ? options.SymboleDevise : currencyPluralText(options.NomDevise);
}

bool isEuroCurrency(const QString &nomDevise)
{
    return nomDevise.toUpper().contains(QStringLiteral("EURO"));
}

bool applyEuroRule(OptionsCfg &options)
{
    if (isEuroCurrency(options.NomDevise))
        return true;
    options.FrancsBulletins = 0;
    options.FrancsProgramme = 0;
    return false;
}

bool readPosIni(const QString &programFolder, PosIni &pos)
{
    const QString path = pathIn(programFolder, kPosFile);
    if (!settingsFileExists(path))
        return false;
    auto r = SettingsLineReader::fromFile(path);
    r.readSingle(pos.PosGauche);
    r.readSingle(pos.PosHaut);
    r.readByte(pos.MemorisePosition);
    r.readByte(pos.QuitterRapide);
    r.readInteger(pos.VitesseEffacement);
    return true;
}

SettingsResult writePosIni(const QString &programFolder, const PosIni &pos)
{
    return SettingsLineWriter()
        .addSingle(pos.PosGauche)
        .addSingle(pos.PosHaut)
        .addByte(pos.MemorisePosition)
        .addByte(pos.QuitterRapide)
        .addInteger(pos.VitesseEffacement)
        .writeTo(pathIn(programFolder, kPosFile));
}

QString readSauvegardeCfg(const QString &programFolder)
{
    QString dossier;
    const QString path = pathIn(programFolder, kSauvegardeFile);
    if (settingsFileExists(path)) {
        auto r = SettingsLineReader::fromFile(path);
        r.readText(dossier);
    }
    return dossier;
}

SettingsResult writeSauvegardeCfg(const QString &programFolder, const QString &dossierSauvegarde)
{
    return SettingsLineWriter().addText(dossierSauvegarde).writeTo(pathIn(programFolder, kSauvegardeFile));
}

} // namespace tv
