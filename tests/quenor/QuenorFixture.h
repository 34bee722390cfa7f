#pragma once
// A program folder with CheminData.cfg and a data folder of Tavelin holding generated bases, for the
// tests of the maintenance program. Records are written and read with plain SQL, past the code under
// test.

#include "common/CheminData.h"
#include "common/Tables.h"
#include "platform/BaseOpening.h"
#include "platform/Database.h"
#include "support/KilledCommit.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

class QuenorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dataFolder = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin"));
        ASSERT_TRUE(tv::writeCheminData(tmp.programFolder(), dataFolder).ok);
    }

    QString data(const QString &name) const { return QDir(dataFolder).filePath(name); }
    static std::string native(const QString &path) { return QFile::encodeName(path).toStdString(); }

    // A base of the current layout with an employer, two employees and `payslips` payslips of
    // `year` (each with a comment long enough to fill pages); `wasted` more payslips are written
    // then deleted, leaving free pages.
    void makeBase(const QString &name, int payslips, const QString &year = QStringLiteral("2024"), int wasted = 0) {
        const QString path = data(name);
        tv::platform::createEmptyBase(path);
        SQLite::Database db(native(path), SQLite::OPEN_READWRITE);
        SQLite::Transaction transaction(db);
        db.exec("INSERT INTO \"Employeur\" VALUES ('M. DUPONT  -  1 rue des Lilas', '123', '456', '95.1Z')");
        db.exec("INSERT INTO \"Salarié\" (\"Nom\", \"Prenom\") VALUES ('MARTIN', 'Anne'), ('O''BRIEN', 'Seán')");
        SQLite::Statement add(db, "INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", "
                                  "\"PrixHeure\", \"Commentaire\") VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < payslips + wasted; ++i) {
            add.reset();
            add.bind(1, i % 2 ? "MARTIN" : "O'BRIEN");
            add.bind(2, i % 2 ? "Anne" : "Seán");
            add.bind(3, year.toStdString());
            add.bind(4, "JANVIER");
            add.bind(5, 10.5 + i);
            add.bind(6, 12.25);
            add.bind(7, std::string(200, char('a' + i % 26)) + std::to_string(i));
            add.exec();
        }
        if (wasted > 0) {
            SQLite::Statement drop(db, "DELETE FROM \"Bulletin\" WHERE \"Index\" > ?");
            drop.bind(1, payslips);
            drop.exec();
        }
        transaction.commit();
    }

    // Tavelin killed while it changes every payslip of the base: part of the write in the file, the
    // rest in its journal.
    void writeCutShort(const QString &name) {
        ASSERT_TRUE(tv::test::killedInCommit(data(name), [path = data(name)] {
            SQLite::Database db(native(path), SQLite::OPEN_READWRITE);
            db.exec("UPDATE \"Bulletin\" SET \"Commentaire\" = 'moitié', \"Heure\" = 0");
        }));
        ASSERT_TRUE(tv::test::hasHotJournal(data(name)));
    }

    // Each payslip of a file as one line of text ("Index|Nom|Annee|Heure|Commentaire"); throws
    // when the file cannot be read.
    static QStringList payslips(const QString &path) {
        tv::platform::checkDatabaseFile(path);
        SQLite::Database db(native(path), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT \"Index\", \"Nom\", \"Annee\", \"Heure\", \"Commentaire\" FROM \"Bulletin\" "
                                "ORDER BY \"Index\"");
        QStringList lines;
        while (q.executeStep())
            lines.append(QStringLiteral("%1|%2|%3|%4|%5")
                             .arg(q.getColumn(0).getInt64())
                             .arg(QString::fromStdString(q.getColumn(1).getString()),
                                  QString::fromStdString(q.getColumn(2).getString()))
                             .arg(q.getColumn(3).getDouble())
                             .arg(QString::fromStdString(q.getColumn(4).getString())));
        return lines;
    }
    QStringList payslipsOf(const QString &name) const { return payslips(data(name)); }

    // The payslips of Index 1 to `last` that can be read one by one from a file, damaged or not.
    static QStringList readablePayslips(const QString &path, int last) {
        QStringList lines;
        try {
            tv::platform::checkDatabaseFile(path);
            SQLite::Database db(native(path), SQLite::OPEN_READONLY);
            for (int index = 1; index <= last; ++index) {
                try {
                    SQLite::Statement q(db, "SELECT \"Index\", \"Nom\", \"Annee\", \"Heure\", \"Commentaire\" "
                                            "FROM \"Bulletin\" WHERE \"Index\" = ?");
                    q.bind(1, index);
                    if (q.executeStep())
                        lines.append(QStringLiteral("%1|%2|%3|%4|%5")
                                         .arg(q.getColumn(0).getInt64())
                                         .arg(QString::fromStdString(q.getColumn(1).getString()),
                                              QString::fromStdString(q.getColumn(2).getString()))
                                         .arg(q.getColumn(3).getDouble())
                                         .arg(QString::fromStdString(q.getColumn(4).getString())));
                } catch (const std::exception &) {
                }
            }
        } catch (const std::exception &) {
        }
        return lines;
    }

    static std::string scalar(const QString &path, const std::string &sql) {
        SQLite::Database db(native(path), SQLite::OPEN_READONLY);
        return db.execAndGet(sql).getString();
    }
    static QString integrity(const QString &path) { return QString::fromStdString(scalar(path, "PRAGMA integrity_check")); }

    static qint64 sizeOf(const QString &path) { return QFileInfo(path).size(); }
    // The number of names of a file (1: no other name of the folder shares its content).
    static long linkCount(const QString &path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? long(st.st_nlink) : 0;
    }
    static QByteArray bytesOf(const QString &path) { return tv::test::TempProgramFolder::readFile(path); }

    // The files of the data folder, hidden ones included, by name.
    QStringList files() const {
        return QDir(dataFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    struct LeafPage {
        qint64 page = 0;
        int cells = 0;
    };
    // The leaf pages of a table, in page order.
    static QList<LeafPage> leafPagesOf(const QString &path, const char *table) {
        SQLite::Database db(native(path), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT pageno, ncell FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY pageno");
        q.bind(1, table);
        QList<LeafPage> pages;
        while (q.executeStep())
            pages.append({q.getColumn(0).getInt64(), q.getColumn(1).getInt()});
        return pages;
    }
    // Overwrites `length` bytes of a page (4096 bytes) from `offset` on.
    static void overwriteBytes(const QString &path, qint64 page, int offset, int length, char byte) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek((page - 1) * 4096 + offset));
        ASSERT_EQ(file.write(QByteArray(length, byte)), length);
    }

    tv::test::TempProgramFolder tmp;
    QString dataFolder;
};
