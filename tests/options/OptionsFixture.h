#pragma once
// A loaded main window on a base of its own in a temporary program folder, for the tests of the
// option, exit, size, help, calculator, about and repair commands.

#include "support/MainWindowFixture.h"

#include "common/OptionFiles.h"
#include "platform/Database.h"
#include "tavelin/main/FrmTavelin.h"

#include <QAction>
#include <QDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <memory>

class OptionsFixture : public tv::test::MainWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        const QString base = dataFile(QStringLiteral("Tavelin.mdb"));
        tv::platform::createEmptyBase(base);
        {
            SQLite::Database db(base.toStdString(), SQLite::OPEN_READWRITE);
            db.exec("INSERT INTO \"Salarié\" (\"Nom\", \"Prenom\") VALUES ('MARTIN', 'Anne')");
            db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", \"Conges\", "
                    "\"CongesMensuels\") VALUES ('MARTIN', 'Anne', '2004', 'MARS', 30, 0, 0)");
        }
        ASSERT_EQ(window().load(), tv::tavelin::FrmTavelin::LoadResult::Ready);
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
};
