#pragma once
// The start-up of the payslip program: finds the data folder through CheminData.cfg or, when there
// is none yet, makes the user pick the folder that receives it, creates DataCorbane/DataTavelin
// there, moves the data base and the archives left in the program folder into it, records it, and
// offers a further installation DataTavelin(<n>) when a data base already exists. A set-up ends with
// an empty data base for the data folder it chose, as a first installation has: the shipped "Copie
// de Tavelin.mdb", or one of the current layout made by the program when the shipped copy went with
// an earlier installation. At every start it then moves a shipped "Copie de Tavelin.mdb" from the
// program folder into the data folder.
//
// No window of its own: every box goes through the services handed in. Every folder creation, move
// and write is checked; when one fails the user is told why, every file is put back where it was,
// and the program ends.

#include "platform/Services.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace tv::tavelin {

// The folder rule: the folder that receives the data must be the user's own. Accepted: the home
// folder or any folder below it, and any path holding "Documents and Settings", "Utilisateurs" or
// "Users" (any case); refused in every case: a path holding "Public" or "Default" (any case).
bool Repertoire_Accepte(const QString &repertoire, const QString &homeFolder);

// The boxes of the folder set-up, worded for Linux: the data folder goes in the user's home folder
// (named when known) or below it.
QString setupIntroduction();
QString setupFolderExplanation(const QString &homeFolder);
// The Yes/No question asked before the set-up when the recorded data folder is gone: which folder,
// how to get it back (No ends the program), or Yes for a new data folder.
QString recordedFolderGoneQuestion(const QString &recordedFolder);
// The error box of a set-up from a program folder the user cannot write (the program keeps its
// settings there, CheminData.cfg first): what to do. `oldBase`: it holds the data base of an older
// version, which the set-up must move into the data folder.
QString programFolderReadOnlyMessage(const QString &programFolder, bool oldBase);
// The text above the folder picker.
QString setupFolderInvite(const QString &homeFolder);
// The Yes/No question after a refused folder: it says which folder is expected.
QString setupWrongFolderQuestion(const QString &homeFolder);

class DataFolderSetup {
public:
    enum class Outcome {
        Ready, // the data folder is known (CheminData()); the start goes on
        Ended  // the program end was requested; nothing else may run
    };

    DataFolderSetup(const QString &programFolder, const QString &homeFolder, tv::platform::Services &services,
                    QWidget *owner = nullptr);

    // The whole start-up, in order; see the class comment.
    Outcome run();

    // The data folder, without trailing separator, once run() returned Ready.
    const QString &CheminData() const { return m_cheminData; }

private:
    class Journal;

    bool chooseFolder(QString &chosen);
    Outcome runSetup();
    Outcome failSetup(Journal &journal, const QString &message);
    void moveShippedCopy();
    int countInstallations(const QString &root) const;

    QString m_programFolder;
    QString m_homeFolder;
    tv::platform::Services &m_services;
    QWidget *m_owner;
    QString m_cheminData;
};

} // namespace tv::tavelin
