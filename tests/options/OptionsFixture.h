#pragma once
// A loaded main window on a base of its own in a temporary program folder, for the tests of the
// option, exit, size, help, calculator, about and repair commands.

#include "support/ScriptedServices.h"
#include "support/TempProgramFolder.h"

#include "common/OptionFiles.h"
#include "platform/Database.h"
#include "tavelin/main/FrmTavelin.h"

#include <QAction>
#include <QDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <memory>

class OptionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        state.ProgramFolder = tmp.programFolder();
        state.CheminData = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin"));
        const QString base = QDir(state.CheminData).filePath(QStringLiteral("Tavelin.mdb"));
        tv::platform::createEmptyBase(base);
        {
            SQLite::Database db(base.toStdString(), SQLite::OPEN_READWRITE);
            db.exec("INSERT INTO \"Salarié\" (\"Nom\", \"Prenom\") VALUES ('MARTIN', 'Anne')");
            db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", \"Conges\", "
                    "\"CongesMensuels\") VALUES ('MARTIN', 'Anne', '2004', 'MARS', 30, 0, 0)");
        }
        frm = std::make_unique<tv::tavelin::FrmTavelin>(state);
        ASSERT_EQ(frm->load(), tv::tavelin::FrmTavelin::LoadResult::Ready);
        frm->show();
        sv.clearRecords();
    }

    // The options as Options.cfg holds them now.
    tv::OptionsCfg optionsFile() const {
        tv::OptionsCfg o;
        o.NomDevise = QStringLiteral("(absent)");
        tv::readOptionsCfg(tmp.programFolder(), o);
        return o;
    }
    tv::PosIni posFile() const {
        tv::PosIni p;
        p.VitesseEffacement = -1;
        tv::readPosIni(tmp.programFolder(), p);
        return p;
    }

    tv::test::TempProgramFolder tmp;
    tv::test::ScriptedServices sv;
    tv::tavelin::TavelinState state;
    std::unique_ptr<tv::tavelin::FrmTavelin> frm;
};
