#pragma once
// A temporary folder of its own for one test, removed with everything in it when the test ends.
//
//     tv::test::TempProgramFolder tmp;
//     tmp.writeFile(tmp.programFile("CheminData.cfg"), "\"/x/DataCorbane/DataTavelin\"\r\n");
//     tmp.useAsHome(); // the home folder is tmp.homeFolder() until tmp is destroyed
//
// Layout under root(): "Programme" (a program folder) and "Utilisateur" (a home-like folder), both
// created at construction.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

class QWidget;

namespace tv::test {

class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder &) = delete;
    TempProgramFolder &operator=(const TempProgramFolder &) = delete;

    bool isValid() const;
    QString root() const;                            // the temporary folder itself, no trailing separator
    QString programFolder() const;                   // root()/Programme
    QString homeFolder() const;                      // root()/Utilisateur
    QString programFile(const QString &name) const;  // a file of the program folder
    QString homeFile(const QString &relative) const; // a file or folder below the home-like folder
    QString path(const QString &relative) const;     // root()/relative

    // Creates a folder (and its parents) below root(); returns its full path.
    QString makeFolder(const QString &relative) const;

    // Makes homeFolder() the user's home folder (HOME) until this object is destroyed.
    void useAsHome();

    // Small file helpers on full paths. writeFile creates missing parent folders and replaces an
    // existing file; readFile gives an empty array for a missing file.
    static bool writeFile(const QString &fullPath, const QByteArray &bytes);
    static bool writeText(const QString &fullPath, const QString &text); // UTF-8
    static QByteArray readFile(const QString &fullPath);
    static QString readText(const QString &fullPath); // UTF-8
    static bool exists(const QString &fullPath);
    // Copies a file, replacing the target; creates missing parent folders.
    static bool copyFile(const QString &from, const QString &to);

private:
    QTemporaryDir m_dir;
    std::optional<QByteArray> m_previousHome;
    bool m_homeChanged = false;
};

// Grabs a widget (shown or not) into a PNG file, for looking at it. false when it can't be written.
bool saveScreenshot(QWidget *widget, const QString &path);

} // namespace tv::test
