/*
 * Builds, for each test, a base file in a temporary folder holding one employee and the 2005
 * fixture payslips, then shows the main window over it with its list filled from the Bulletin
 * source. The employee picker in the shared state counts its calls in `picks` and answers from
 * `picked`, so a test sets `picked` before triggering a menu. `topLevel` and `label` then find the
 * report window shown and read its figures by object name.
 */
#pragma once
// The main window over a real base holding DURAND Anne and the fixture year 2005 (ReportsFixture.h),
// for the tests that run the yearly reports from the main window's menus: the employee picker
// answers `picked`, and every box is answered by the scripted services.

#include "ReportsFixture.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"

#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "support/BaseRecords.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tv::test::reports {

class ReportWindowsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Tavelin.mdb"));
        tv::platform::createEmptyBase(path);
        addRecord(tv::tables::Salarie, {{tv::salarie::Nom, FieldValue(QStringLiteral("DURAND"))},
                                        {tv::salarie::Prenom, FieldValue(QStringLiteral("Anne"))}});
        for (const Record &r : fixtureYear2005()) {
            QMap<int, FieldValue> fields;
            // Only fields 0 to b::Index - 1 are copied; the Index field itself is not passed.
            for (int i = 0; i < b::Index; ++i)
                fields.insert(i, r[i]);
            addRecord(tv::tables::Bulletin, fields);
        }
        frm = std::make_unique<tv::tavelin::FrmTavelin>(state);
        state.CheminData = dir.path();
        frm->Data1->setDatabaseName(path);
        frm->Data2->setDatabaseName(path);
        // An empty `picked` makes the pick fail, and every call, refused or not, adds one to
        // `picks`.
        state.pickEmployee = [this](tv::tavelin::FrmTavelin &) {
            ++picks;
            if (picked.isEmpty())
                return false;
            state.SalarieChoisi = picked;
            return true;
        };
        state.SourceListe = QStringLiteral("Bulletin");
        tv::tavelin::Remplit_Liste(*frm, state);
        frm->show();
    }

    void addRecord(const char *table, const QMap<int, FieldValue> &fields) {
        tv::test::addRecord(path, QString::fromUtf8(table), fields);
    }

    // Hidden windows are skipped, so a report window already closed or hidden is not found;
    // nullptr when none matches.
    template <typename W> W *topLevel() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<W *>(w); found && w->isVisible())
                return found;
        return nullptr;
    }

    QString label(QWidget *w, const QByteArray &name) { return label(w, name.constData()); }
    QString label(QWidget *w, const char *name) {
        auto *l = w->findChild<QLabel *>(QString::fromLatin1(name));
        // A missing label gives "<absent>", so a comparison fails with a readable value.
        return l ? l->text() : QStringLiteral("<absent>");
    }

    ScriptedServices sv;
    QTemporaryDir dir;
    QString path;
    tv::tavelin::TavelinState state;
    std::unique_ptr<tv::tavelin::FrmTavelin> frm;
    // Defaults to the employee added in SetUp; clearing it makes every pick fail.
    QStringList picked{QStringLiteral("DURAND"), QStringLiteral("Anne")};
    int picks = 0;
};

} // namespace tv::test::reports
