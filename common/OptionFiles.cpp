#include "common/OptionFiles.h"

#include <QDir>
#include <QFile>

namespace tv {

namespace {

QString pathIn(const QString &folder, const QString &name) { return QDir(folder).filePath(name); }

// The items of a file in the file's order. `io` is a SettingsLineReader (each item read in turn,
// the reads after a failed one leaving their variables untouched) or a SettingsLineWriter.
const auto optionsItems = [](auto &io, auto &o) {
    io.items(o.JoursCongesAnnuels, o.CongesEnJours, o.TailleFenetre, o.ImprimeDateEdition, o.PositionDateEdition,
             o.FrancsBulletins, o.FrancsProgramme, o.MemoIndemDiv, o.MemoIndemExo, o.NomDevise, o.SymboleDevise,
             o.DeviseEnSymbole, o.ImprimeCotisPatronales);
};

const auto posItems = [](auto &io, auto &pos) {
    io.items(pos.PosGauche, pos.PosHaut, pos.MemorisePosition, pos.QuitterRapide, pos.VitesseEffacement);
};

// Reads a file's items into `record`; false, leaving `record` as it was, when the file is missing.
template <class Record, class Items>
bool readItems(const QString &path, Record &record, const Items &items)
{
    if (!settingsFileExists(path))
        return false;
    auto reader = SettingsLineReader::fromFile(path);
    items(reader, record);
    return true;
}

// Writes all the items of `record`, replacing the file whole.
template <class Record, class Items>
SettingsResult writeItems(const QString &path, const Record &record, const Items &items)
{
    SettingsLineWriter writer;
    items(writer, record);
    return writer.writeTo(path);
}

// Reads the items of one older file over the options.
using OlderReader = void (*)(SettingsLineReader &, OptionsCfg &);

void readDateCfg(SettingsLineReader &r, OptionsCfg &o)
{
    r.items(o.ImprimeDateEdition, o.PositionDateEdition, o.FrancsBulletins, o.MemoIndemDiv, o.MemoIndemExo,
            o.FrancsProgramme);
}

void readTailleAppliCfg(SettingsLineReader &r, OptionsCfg &o)
{
    r.items(o.TailleFenetre);
}

void readHeuresJoursCfg(SettingsLineReader &r, OptionsCfg &o)
{
    r.items(o.CongesEnJours, o.JoursCongesAnnuels);
}

} // namespace

bool readOptionsCfg(const QString &programFolder, OptionsCfg &o)
{
    return readItems(pathIn(programFolder, kOptionsFile), o, optionsItems);
}

SettingsResult writeOptionsCfg(const QString &programFolder, const OptionsCfg &o)
{
    return writeItems(pathIn(programFolder, kOptionsFile), o, optionsItems);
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
        if (!readItems(path, options, older.read))
            continue;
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
    // A size below the smallest the size dialog offers (the design size) would give a window too
    // small to be seen or quit (a size of 2 to 16 gives a window of a pixel or none): the design
    // size is used instead.
    if (options.TailleFenetre < kTailleFenetreDesign)
        options.TailleFenetre = kTailleFenetreDesign;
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
    return readItems(pathIn(programFolder, kPosFile), pos, posItems);
}

SettingsResult writePosIni(const QString &programFolder, const PosIni &pos)
{
    return writeItems(pathIn(programFolder, kPosFile), pos, posItems);
}

QString readSauvegardeCfg(const QString &programFolder)
{
    QString dossier;
    readItems(pathIn(programFolder, kSauvegardeFile), dossier, [](auto &io, QString &d) { io.items(d); });
    return dossier;
}

SettingsResult writeSauvegardeCfg(const QString &programFolder, const QString &dossierSauvegarde)
{
    return SettingsLineWriter().addText(dossierSauvegarde).writeTo(pathIn(programFolder, kSauvegardeFile));
}

} // namespace tv
