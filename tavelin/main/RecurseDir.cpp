#include "tavelin/main/RecurseDir.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace tv::tavelin {

QString Enleve_Antislash(const QString &Chemin) {
    if (Chemin.size() > 1 && Chemin.endsWith(QLatin1Char('/')))
        return Chemin.left(Chemin.size() - 1);
    return Chemin;
}

QString Coupe_AuNul(const QString &Texte) {
    const qsizetype nul = Texte.indexOf(QChar(u'\0'));
    return nul < 0 ? Texte : Texte.left(nul);
}

namespace {

// The identity of a folder on disk, so that a folder reached again through a link is recognised.
QString realFolder(const QString &path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

void Liste_Repertoires(const QString &Racine, QStringList &Liste) {
    Liste.clear();
    Liste.append(Enleve_Antislash(Racine));

    QSet<QString> walked;
    for (qsizetype k = 0; k < Liste.size(); ++k) {
        const QString folder = Liste.at(k);
        if (walked.contains(realFolder(folder)))
            continue; // already walked under another name: its content is listed once only
        walked.insert(realFolder(folder));

        const QDir dir(folder);
        if (!dir.exists())
            continue;
        const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
        const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
        for (const QString &name : names) {
            if (name.startsWith(QLatin1Char('.')))
                continue;
            const QString child = prefix + Coupe_AuNul(name);
            // A link to a folder already walked (or on the way to being walked) is not listed:
            // it would only repeat folders listed under their own names.
            if (QFileInfo(child).isSymLink() && walked.contains(realFolder(child)))
                continue;
            Liste.append(child);
        }
    }
}

} // namespace tv::tavelin
