#pragma once
// A program folder and a data folder of their own, with the state of a run pointing at them, for
// the tests that open the main window. The window is made on first use; every box is answered by
// the scripted services.
//
//     class MyTest : public tv::test::MainWindowFixture {
//     protected:
//         void SetUp() override {
//             ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
//             makeBackupFolder(); // when the test needs one
//         }
//     };

#include "support/ScriptedServices.h"
#include "support/TempProgramFolder.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace tv::test {

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        state.ProgramFolder = tmp.programFolder();
        state.CheminData = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin"));
    }

    // A file of the data folder.
    QString dataFile(const QString &name) const { return QDir(state.CheminData).filePath(name); }

    // The user's backup folder, for the tests of the dated copy; backupFile() is today's copy there
    // (the scripted services' today).
    void makeBackupFolder() { backup = tmp.makeFolder(QStringLiteral("Utilisateur/Sauvegardes")); }
    QString backupFile() const { return QDir(backup).filePath(QStringLiteral("Tavelin_20240315.mdb")); }

    // The main window, made on first use (not loaded).
    tv::tavelin::FrmTavelin &window() {
        if (!frm)
            frm = std::make_unique<tv::tavelin::FrmTavelin>(state);
        return *frm;
    }

    // The employer command's questions answered in full (texts in UTF-8): the offer accepted, then
    // the name, the address, the SIRET, URSSAF and APE numbers typed.
    void expectEmployerEntry(const char *nom, const char *adresse, const char *siret, const char *urssaf,
                             const char *ape) {
        const auto u = [](const char *utf8) { return QString::fromUtf8(utf8); };
        sv.expectMessage(u("Enregistrer vos nom et adresse pour l'impression du bulletin ?"), Answer::Yes);
        sv.expectInput(u("Votre nom :"), u(nom));
        sv.expectInput(u("Votre adresse :"), u(adresse));
        sv.expectInput(u("Votre numéro SIRET :"), u(siret));
        sv.expectInput(u("Votre numéro URSSAF :"), u(urssaf));
        sv.expectInput(u("Votre code APE :"), u(ape));
    }

    TempProgramFolder tmp;
    ScriptedServices sv;
    tv::tavelin::TavelinState state;
    QString backup;
    std::unique_ptr<tv::tavelin::FrmTavelin> frm;
};

} // namespace tv::test
