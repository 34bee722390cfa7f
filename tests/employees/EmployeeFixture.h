#pragma once
// A main window loaded on a data base of its own, for the tests of the employee and employer
// windows, with a way to act in a modal window while it is shown.
//
// The base holds the employees and payslips a test adds before load(); every box is answered by the
// scripted services.

#include "support/MainWindowFixture.h"

#include "platform/DataControl.h"
#include "platform/Database.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tv::test {

// Runs `step` on the modal window named `name` once it is shown (the code under test is then inside
// its modal display). Fails the test when that window never comes.
inline void whenModal(const QString &name, std::function<void(QWidget *)> step) {
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [name, step, tries, poll]() {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->objectName() == name && w->isVisible()) {
            // Active, as under the user's hands: moving the focus then leaves the boxes.
            w->activateWindow();
            QTest::qWaitForWindowActive(w, 1000);
            step(w);
            *poll = nullptr; // breaks the cycle
            return;
        }
        if (++*tries > 2000) {
            ADD_FAILURE() << "the modal window " << name.toStdString() << " was never shown";
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(1, [poll] {
            if (*poll)
                (*poll)();
        });
    };
    QTimer::singleShot(0, [poll] {
        if (*poll)
            (*poll)();
    });
}

class EmployeeFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        tv::platform::createEmptyBase(base());
    }

    QString base() const { return dataFile(QStringLiteral("Tavelin.mdb")); }

    void exec(const std::string &sql) {
        SQLite::Database db(base().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }

    void addEmployee(const QString &nom, const QString &prenom, const QString &adresse = {},
                     const QString &matricule = {}, const QString &dateDebut = QStringLiteral("01/02/2003")) {
        SQLite::Database db(base().toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement insert(db, "INSERT INTO \"Salarié\" VALUES (?, ?, ?, ?, '120', 'Ménage', '', ?)");
        insert.bind(1, nom.toStdString());
        insert.bind(2, prenom.toStdString());
        insert.bind(3, adresse.toStdString());
        insert.bind(4, matricule.toStdString());
        insert.bind(5, dateDebut.toStdString());
        insert.exec();
    }

    void addPayslip(const QString &nom, const QString &prenom, const char *annee = "2004",
                    const char *mois = "MARS") {
        SQLite::Database db(base().toStdString(), SQLite::OPEN_READWRITE);
        // With a wage and the RDS and CSG rates, as the saves store a payslip.
        SQLite::Statement insert(db, "INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", "
                                     "\"Conges\", \"CongesMensuels\", \"PrixHeure\", \"TauxRDS\", \"TauxCSG\", "
                                     "\"TauxCSGd\") VALUES (?, ?, ?, ?, 10, 0, 0, 9, 0.5, 2.4, 5.1)");
        insert.bind(1, nom.toStdString());
        insert.bind(2, prenom.toStdString());
        insert.bind(3, annee);
        insert.bind(4, mois);
        insert.exec();
    }

    // Every Salarié record, fields joined by "|", in table order.
    QStringList employees() const {
        SQLite::Database db(base().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT * FROM \"Salarié\" ORDER BY rowid");
        QStringList rows;
        while (q.executeStep()) {
            QStringList fields;
            for (int i = 0; i < q.getColumnCount(); ++i)
                fields << QString::fromStdString(q.getColumn(i).getString());
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }

    int count(const char *sql) const {
        SQLite::Database db(base().toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet(sql).getInt();
    }

    // The main window, loaded (the boxes of an empty base scripted by the caller).
    tv::tavelin::FrmTavelin &load() {
        frm = std::make_unique<tv::tavelin::FrmTavelin>(state);
        EXPECT_EQ(frm->load(), tv::tavelin::FrmTavelin::LoadResult::Ready);
        return *frm;
    }
};

} // namespace tv::test
