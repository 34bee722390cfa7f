// The stamp of a base: what a work that replaces a base compares, at the replacement, with what it read.
// Every way of reading it (a connection's read, the one way's open, a hold) gives the same stamp; a
// commit, another file under the name and a removal change it, a read or a write rolled back do not.
#include "BaseFixture.h"

#include "platform/BaseFiles.h"
#include "platform/BaseHold.h"
#include "platform/BaseStamp.h"
#include "platform/KeptFiles.h"
#include "support/BaseHeldElsewhere.h"
#include "support/KilledCommit.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <sqlite3.h>

using namespace tv::platform;

namespace {

class BaseStampTest : public BaseFixture {
protected:
    void SetUp() override {
        BaseFixture::SetUp();
        for (int i = 0; i < 20; ++i)
            sql("INSERT INTO \"Bulletin\" (\"Nom\", \"Annee\", \"Mois\", \"Heure\", \"Commentaire\") VALUES ('NOM" +
                std::to_string(i) + "', '2024', 'MARS', 60.5, '" + std::string(1500, 'x') + "')");
    }

    // The stamp of the base as each reader gives it: the one way's open, a hold, and a connection's
    // own read transaction (which a removed file cannot give).
    static QList<std::optional<BaseStamp>> stampsNow(const QString &base) {
        QList<std::optional<BaseStamp>> stamps{readBaseStamp(base)};
        {
            HeldBase held(base);
            stamps.append(stampOfHeld(held));
        }
        if (QFile::exists(base)) {
            const OpenedBase opened = openBase(base);
            SQLite::Transaction reading(*opened.connection, SQLite::TransactionBehavior::DEFERRED);
            opened.connection->execAndGet("SELECT count(*) FROM sqlite_master");
            stamps.append(stampOfConnection(opened.connection->getHandle(), base));
        }
        return stamps;
    }

    static QByteArray bytesOf(const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The same bytes under the name, in another file.
    static void putSameBytesInPlace(const QString &base) {
        const QString other = base + QStringLiteral(".autre");
        ASSERT_TRUE(QFile::copy(base, other));
        ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(base).constData()), 0);
    }
};

} // namespace

TEST_F(BaseStampTest, OnlyACommitAnotherFileOrARemovalChangeIt) {
    const struct Case {
        const char *what;
        std::function<void(const QString &base)> change;
        bool same;
    } cases[] = {
        {"read by another program",
         [this](const QString &) { EXPECT_EQ(scalar("SELECT count(*) FROM \"Bulletin\""), "20"); }, true},
        {"a write rolled back",
         [this](const QString &) { sql("BEGIN; UPDATE \"Bulletin\" SET \"Heure\" = 61; ROLLBACK"); }, true},
        {"a write cut short, rolled back at the next open",
         [](const QString &base) {
             ASSERT_TRUE(tv::test::killedInCommit(base, [base] {
                 SQLite::Database db(base.toStdString(), SQLite::OPEN_READWRITE);
                 db.exec("UPDATE \"Bulletin\" SET \"Heure\" = 61");
             }));
             ASSERT_TRUE(tv::test::hasHotJournal(base));
         },
         true},
        {"a save of this program",
         [this](const QString &) { sql("UPDATE \"Bulletin\" SET \"Heure\" = 61 WHERE rowid = 3"); }, false},
        {"a save of another program",
         [](const QString &base) {
             ASSERT_TRUE(tv::test::savedElsewhere(base, "UPDATE \"Bulletin\" SET \"Heure\" = 61 WHERE rowid = 3"));
         },
         false},
        {"another file of the same bytes under its name", [this](const QString &base) { putSameBytesInPlace(base); },
         false},
        {"removed", [](const QString &base) { ASSERT_TRUE(QFile::remove(base)); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString base = dir.filePath(QStringLiteral("Cas.mdb"));
        QFile::remove(base);
        QFile::remove(base + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::copy(path, base));
        const QString kept = path;
        path = base; // the fixture's SQL on this case's base
        const QList<std::optional<BaseStamp>> before = stampsNow(base);
        ASSERT_EQ(before.size(), 3);
        EXPECT_TRUE(before.at(0)->present && before.at(0)->headerRead);
        EXPECT_EQ(before.at(1), before.at(0));
        EXPECT_EQ(before.at(2), before.at(0));

        ASSERT_NO_FATAL_FAILURE(c.change(base));

        const QList<std::optional<BaseStamp>> after = stampsNow(base);
        path = kept;
        for (const std::optional<BaseStamp> &stamp : after) {
            EXPECT_EQ(stamp, after.at(0));
            EXPECT_EQ(stamp == before.at(0), c.same);
        }
        EXPECT_EQ(after.at(0)->present, QFile::exists(base));
    }
}

TEST_F(BaseStampTest, NoFileUnderTheNameIsNoFileAndAFileThatIsNoBaseHasAStampToo) {
    EXPECT_EQ(readBaseStamp(dir.filePath(QStringLiteral("Absente.mdb"))), noFile());
    const QString text = dir.filePath(QStringLiteral("Notes.mdb"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("pas une base");
    file.close();
    const BaseStamp stamp = readBaseStamp(text);
    EXPECT_TRUE(stamp.present);
    EXPECT_EQ(stamp, readBaseStamp(text));
    EXPECT_NE(stamp, noFile());
}

// A replacement given the stamp of its target is made only while the target is still so, checked once
// the target is held; otherwise the target stays as it is, with what was saved in it, and so does the
// new file.
TEST_F(BaseStampTest, AReplacementLeavesATargetThatChangedSinceItWasStamped) {
    const QString source = dir.filePath(QStringLiteral("Nouvelle.mdb"));
    const QString kept = dir.filePath(QStringLiteral("Gardee.mdb"));
    const struct Case {
        const char *what;
        bool targetThere;
        std::function<void(const QString &target)> change;
        bool replaced;
    } cases[] = {
        {"unchanged", true, [](const QString &) {}, true},
        {"read and a write rolled back", true,
         [this](const QString &) { sql("BEGIN; DELETE FROM \"Bulletin\"; ROLLBACK"); }, true},
        {"saved into by another program", true,
         [](const QString &target) {
             ASSERT_TRUE(tv::test::savedElsewhere(target, "UPDATE \"Bulletin\" SET \"Heure\" = 61 WHERE rowid = 3"));
         },
         false},
        {"replaced by another file", true, [this](const QString &target) { putSameBytesInPlace(target); }, false},
        {"removed", true, [](const QString &target) { ASSERT_TRUE(QFile::remove(target)); }, false},
        {"none, and still none", false, [](const QString &) {}, true},
        {"none, then one put there", false,
         [this](const QString &target) { ASSERT_TRUE(QFile::copy(dir.filePath("Tavelin.mdb"), target)); }, false},
    };
    for (const Case &c : cases) {
        for (const bool keepFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (keepFirst ? ", kept first" : ""));
            const QString target = dir.filePath(QStringLiteral("Cible.mdb"));
            for (const QString &file : {target, source, kept})
                QFile::remove(file);
            if (c.targetThere)
                ASSERT_TRUE(QFile::copy(path, target));
            ASSERT_TRUE(QFile::copy(path, source));
            SQLite::Database(source.toStdString(), SQLite::OPEN_READWRITE).exec("DELETE FROM \"Bulletin\"");
            const QByteArray sourceBytes = bytesOf(source);
            const BaseStamp stamp = readBaseStamp(target);
            const QString fixtureBase = path;
            path = target;
            ASSERT_NO_FATAL_FAILURE(c.change(target));
            path = fixtureBase;
            const QByteArray targetBytes = bytesOf(target);

            std::optional<DataFault> refused;
            try {
                // The uncompacted base kept first, as the maintenance keeps it.
                if (keepFirst && c.targetThere)
                    keepCopyAs(target, kept, stamp);
                replaceByRename(source, target, stamp);
            } catch (const DataError &e) {
                refused = e.fault();
                EXPECT_TRUE(e.message().contains(QStringLiteral("laissé"))) << e.message().toStdString();
            }
            if (c.replaced) {
                EXPECT_EQ(refused, std::nullopt);
                EXPECT_EQ(bytesOf(target), sourceBytes);
                EXPECT_FALSE(QFile::exists(source));
                continue;
            }
            EXPECT_EQ(refused, DataFault::ChangedMeanwhile);
            EXPECT_EQ(bytesOf(target), targetBytes);
            EXPECT_EQ(QFile::exists(target), !targetBytes.isEmpty());
            EXPECT_FALSE(QFile::exists(target + QStringLiteral("-journal")));
            EXPECT_EQ(bytesOf(source), sourceBytes);
            EXPECT_FALSE(QFile::exists(kept)); // nothing kept of a base that changed
        }
    }
}
