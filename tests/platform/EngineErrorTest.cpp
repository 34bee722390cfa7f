// The reasons of the failures of the engine and of the file system, as the messages show them: in
// French whatever the failure, and, for a file that cannot be opened or written, by what its folder
// shows (read-only, gone).
#include "platform/EngineError.h"
#include "platform/DataError.h"
#include "support/EngineTexts.h"
#include "support/OrdinaryUser.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempProgramFolder.h"

#include <QDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

using namespace tv::platform;
using tv::test::holdsEngineText;

TEST(EngineErrorText, EveryFailureOfTheEngineIsToldInFrench) {
    // Primary result codes plus a few extended ones; each is wrapped in an SQLite::Exception that
    // carries the engine's own English text from sqlite3_errstr.
    const int codes[] = {SQLITE_ERROR,
                         SQLITE_INTERNAL,
                         SQLITE_PERM,
                         SQLITE_ABORT,
                         SQLITE_BUSY,
                         SQLITE_LOCKED,
                         SQLITE_NOMEM,
                         SQLITE_READONLY,
                         SQLITE_INTERRUPT,
                         SQLITE_IOERR,
                         SQLITE_CORRUPT,
                         SQLITE_NOTFOUND,
                         SQLITE_FULL,
                         SQLITE_CANTOPEN,
                         SQLITE_PROTOCOL,
                         SQLITE_EMPTY,
                         SQLITE_SCHEMA,
                         SQLITE_TOOBIG,
                         SQLITE_CONSTRAINT,
                         SQLITE_MISMATCH,
                         SQLITE_MISUSE,
                         SQLITE_NOLFS,
                         SQLITE_AUTH,
                         SQLITE_FORMAT,
                         SQLITE_RANGE,
                         SQLITE_NOTADB,
                         SQLITE_IOERR_WRITE,
                         SQLITE_CANTOPEN_ISDIR,
                         SQLITE_READONLY_DIRECTORY,
                         SQLITE_CONSTRAINT_TRIGGER};
    for (int code : codes) {
        const QString text = engineErrorText(SQLite::Exception(sqlite3_errstr(code), code));
        EXPECT_FALSE(text.isEmpty()) << code;
        // Each text must be non-empty and must not contain the engine's own words, as detected by
        // holdsEngineText.
        EXPECT_FALSE(holdsEngineText(text)) << code << " " << text.toStdString();
    }
    // As a failing statement reports it, message and codes taken from the connection.
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
    try {
        db.exec("SELECT * FROM \"Bulletin\"");
        ADD_FAILURE() << "no failure";
    } catch (const SQLite::Exception &e) {
        EXPECT_FALSE(holdsEngineText(engineErrorText(e))) << engineErrorText(e).toStdString();
        // failureText must not let the engine's "no such table" text through either.
        EXPECT_FALSE(failureText(e).contains(QStringLiteral("no such table"))) << failureText(e).toStdString();
    }
}

TEST(EngineErrorText, AFileThatCannotBeWrittenIsToldByWhatItsFolderShows) {
    tv::test::alsoAsOrdinaryUser();
    tv::test::TempProgramFolder tmp;
    const QString folder = tmp.makeFolder(QStringLiteral("Données"));
    const QString base = QDir(folder).filePath(QStringLiteral("Tavelin.mdb"));
    // The base file must exist, so that the folder's state decides the reason given.
    ASSERT_TRUE(tv::test::TempProgramFolder::writeFile(base, "base"));
    {
        const tv::test::ReadOnlyFolder readOnly(folder);
        // Where the folder cannot be made read-only, the checks below could not hold, so the test
        // is skipped rather than failed.
        if (!readOnly.done())
            GTEST_SKIP() << "the folder cannot be made read-only here";
        // Each code that a failed open or write can give is told as the read-only reason, naming
        // the folder with native separators.
        for (int code : {SQLITE_CANTOPEN, SQLITE_READONLY, SQLITE_PERM, SQLITE_IOERR_WRITE}) {
            const QString text = engineErrorText(code, base);
            EXPECT_TRUE(text.contains(QStringLiteral("est en lecture seule"))) << code << " " << text.toStdString();
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder))) << text.toStdString();
        }
        // A file-system error code goes through fileErrorText and is given the same read-only
        // reason.
        const QString renaming = fileErrorText(std::make_error_code(std::errc::read_only_file_system), base);
        EXPECT_TRUE(renaming.contains(QStringLiteral("est en lecture seule"))) << renaming.toStdString();
    }
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // With the folder removed, the same CANTOPEN code is told as a file that no longer exists.
    const QString gone = engineErrorText(SQLITE_CANTOPEN, base);
    EXPECT_TRUE(gone.contains(QStringLiteral("n'existe plus"))) << gone.toStdString();
    // Nothing to see in the folder: the reason by the failure alone, in French all the same.
    EXPECT_EQ(engineErrorText(SQLITE_FULL, base), QStringLiteral("le disque est plein"));
}

TEST(EngineErrorText, AnyFailureCaughtIsToldInFrench) {
    const struct {
        const char *name;
        std::function<void()> fail;
        const char *told; // "" : any French text without the engine's or the system's own words
    } cases[] = {
        {"data layer", [] { throw DataError(QStringLiteral("La table « Bulletin » est introuvable.")); },
         "La table « Bulletin » est introuvable."},
        {"program's own", [] { throw std::overflow_error("Dépassement de capacité"); }, "Dépassement de capacité"},
        {"engine", [] { throw SQLite::Exception("unable to open database file", SQLITE_CANTOPEN); }, ""},
        {"file system",
         [] { throw std::filesystem::filesystem_error("rename", std::make_error_code(std::errc::no_space_on_device)); },
         "le disque est plein"},
        {"memory", [] { throw std::bad_alloc(); }, "la mémoire de l'ordinateur est insuffisante"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.fail();
        } catch (const std::exception &e) {
            const QString text = failureText(e);
            // An empty told accepts any text that passes the two checks below.
            if (*c.told)
                EXPECT_EQ(text, QString::fromUtf8(c.told));
            EXPECT_FALSE(holdsEngineText(text)) << text.toStdString();
            // Only for cases with no expected text: the result must not contain the exception's
            // what(), case-insensitively; where a text is expected, the equality above already
            // decides.
            EXPECT_FALSE(text.contains(QString::fromUtf8(e.what()), Qt::CaseInsensitive) && !*c.told)
                << text.toStdString();
        }
    }
}
