#include "tavelin/main/FileMove.h"

#include "common/WholeFile.h"
#include "platform/BaseHold.h"
#include "platform/EngineError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace tv::tavelin {

namespace {

const QString kInUse = QStringLiteral("Le fichier est peut-être ouvert par un autre programme, ou le répertoire "
                                      "n'est pas accessible en écriture.");

// A reason as a sentence of its own.
QString sentence(const QString &why) {
    return why.left(1).toUpper() + why.mid(1) + QLatin1Char('.');
}

// The copy across file systems: complete and on disk under the target's name, or nothing there.
std::optional<QString> copyAcross(QFile &in, const QString &target) {
    if (!in.isOpen() || !in.seek(0))
        return kInUse;
    QSaveFile out(target);
    if (!tv::openWholeFile(out))
        return sentence(tv::platform::fileErrorText(out));
    const auto failed = [&out] {
        out.cancelWriting();
        return QStringLiteral("La copie vers l'autre disque n'a pas pu être écrite en entier (disque plein ?) ; "
                              "la copie partielle a été supprimée.");
    };
    constexpr qint64 chunk = 1 << 20;
    qint64 copied = 0;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return QStringLiteral("Le fichier n'a pas pu être lu en entier.");
        }
        if (out.write(bytes) != bytes.size())
            return failed();
        copied += bytes.size();
    }
    if (copied != in.size())
        return failed();
    if (!tv::commitWholeFile(out)) // flushed to disk, then renamed into place; the temporary file goes on failure
        return QStringLiteral("La copie vers l'autre disque n'a pas pu être écrite en entier (disque plein ?) ; "
                              "la copie partielle a été supprimée.");
    if (QFileInfo(target).size() != copied) {
        QFile::remove(target);
        return QStringLiteral("La copie vers l'autre disque est incomplète ; elle a été supprimée.");
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> moveFileTo(const QString &source, const QString &target) {
    if (QFileInfo::exists(target))
        return QStringLiteral("Un fichier de ce nom existe déjà dans le répertoire de destination.");
    // A data base moves whole, held until its bytes are moved (and read through its hold for a copy
    // across file systems): a write interrupted in it is rolled back where it lies, and no journal
    // waits under the new name for the file that takes it.
    tv::platform::HeldBase moved(source);
    tv::platform::ReplacedBase replaced(target);
    if (const auto journalLeft = moved.journalLeft() ? moved.journalLeft() : replaced.refusal())
        return sentence(*journalLeft);
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0) {
        if (const auto why = replaced.replaced())
            return sentence(*why);
        return std::nullopt;
    }
    if (errno != EXDEV) {
        // What the folders show (one read-only, gone, a full disk), the source's first when it cannot
        // be written.
        const std::error_code error(errno, std::system_category());
        const bool sourceFolderWritable = QFileInfo(QFileInfo(source).absolutePath()).isWritable();
        return sentence(tv::platform::fileErrorText(error, sourceFolderWritable ? target : source));
    }

    if (auto why = copyAcross(moved.bytes(), target))
        return why;
    moved.release();
    if (const auto why = replaced.replaced())
        return sentence(*why);
    if (!QFile::remove(source)) {
        // The file would be in both places: the copy goes, the source stays the one file.
        QFile::remove(target);
        return kInUse;
    }
    return std::nullopt;
}

} // namespace tv::tavelin
