#pragma once
// The help window of the program: the program's help document (an HTML file of the program folder)
// in a browser of its own, opened at its contents page. Links inside the document move in it; links
// to the web, to mail or to other documents open with the desktop. It also shows the other documents
// of the help menu when the desktop has no program to open them.

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QPushButton;

namespace tv::tavelin::options {

class FrmAide : public QWidget {
    Q_OBJECT
public:
    // `fichierAide`: the help document. The window belongs to `owner` (closed with it), without
    // keeping it from being used.
    FrmAide(const QString &fichierAide, QWidget *owner);

    // Shows the contents page, the window in front.
    void afficheSommaire();
    // Shows another document of the program folder (HTML or plain text) in the same window, in front;
    // "Sommaire" leads back to the help.
    void afficheDocument(const QString &chemin);
    // Opens a document with the desktop. When the desktop cannot (no opener, or an opener that finds
    // no program for it), this window shows it instead (a PDF through its HTML version kept beside
    // it), or, when there is nothing it can show, says that nothing could open it.
    void ouvreAvecLeBureau(const QString &chemin);

    // ==== Controls ===============================================================================
    QTextBrowser *TxtAide = nullptr;
    QPushButton *CmdSommaire = nullptr;
    QPushButton *CmdRetour = nullptr;
    QPushButton *CmdFermer = nullptr;

private:
    void ouvreLien(const QUrl &lien);
    void montreAPlaceDuBureau(const QString &chemin);
    void montre();

    QString m_fichier;
};

} // namespace tv::tavelin::options
