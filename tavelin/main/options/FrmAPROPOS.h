#pragma once
// The about box: the program's name and version on a gradient panel, with a link to the maker's web
// site and one to write to the maker, underlined while the mouse is over them.

#include <QDialog>

class QLabel;
class QPushButton;

namespace tv::platform {
class GradientPanel;
class XpButton;
} // namespace tv::platform

namespace tv::tavelin::options {

// The addresses of the two links.
inline const QString kSiteWeb = QStringLiteral("https://www.example.org/tavelin");
inline const QString kAdresseMail = QStringLiteral("tavelin@example.org");

// "[Version 1.11.2]" for the program's version.
QString texteVersion();

class FrmAPROPOS : public QDialog {
    Q_OBJECT
public:
    // `programFolder`: where the link cursor H.cur is.
    FrmAPROPOS(const QString &programFolder, QWidget *owner);

    // ==== Controls ===============================================================================
    tv::platform::GradientPanel *Panel = nullptr;
    QLabel *Lblversion = nullptr;
    QLabel *Label1 = nullptr; // the web site
    QLabel *Label2 = nullptr; // the mail address
    QLabel *Label3 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    tv::platform::XpButton *Bouton_XP1 = nullptr;
    QPushButton *cmdf = nullptr;

    static constexpr int DesignWidthTwips = 5865;
    static constexpr int DesignHeightTwips = 3195;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void survol(int lien); // 1 the web link, 2 the mail link, 0 the panel
    QString m_programFolder;
    bool m_survol1 = false;
    bool m_survol2 = false;
};

} // namespace tv::tavelin::options
