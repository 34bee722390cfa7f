#pragma once
// The print preview: the page picture PctPic(1) in a window onto its top, a vertical scroll bar,
// and a "?" button opening a zoom view of the whole page.
//
// Callers (the payslip and the annual summary) follow one sequence:
//
//     FrmVueAI vue(state.ProgramFolder, owner);
//     vue.PctPic1->draw(job);                         // clears the picture and draws the job's pages
//     vue.setWindowTitle("   Voir le bulletin ...");  // optional; the design caption otherwise
//     vue.exec();                                     // the user closes it with its close box
//
// When it is shown the window saves its picture as Img.bmp in the program folder, converts it to
// Img.jpg at quality 100 (create_jpg) and shows that JPEG, stretched, in the zoom view. Img.bmp is
// removed at once, Img.jpg when the window closes.

#include <QDialog>
#include <QImage>
#include <QList>

#include "platform/PageSurface.h"

#include <QMargins>

class QLabel;
class QPushButton;
class QScrollBar;

namespace tv::platform {
class XpButton;
}

namespace tv::tavelin {

// The page picture: the pages of a job drawn at screen resolution on the preview's paper colour,
// one under the other, exactly the A4 page each.
class PagePicture : public QWidget {
    Q_OBJECT
public:
    explicit PagePicture(QWidget *parent = nullptr);

    // Clears the picture and draws one copy of the job on it.
    void draw(const tv::platform::PrintJob &job);
    void clear();
    const QList<QImage> &pages() const { return m_pages; }
    // The whole picture as one image (what is saved as Img.bmp).
    QImage image() const;
    // Height of the picture in twips.
    int heightTwips() const;

    static QColor paperColour(); // RGB(255, 255, 235)

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QImage> m_pages;
};

class FrmVueAI : public QDialog {
    Q_OBJECT
public:
    explicit FrmVueAI(const QString &programFolder, QWidget *parent = nullptr);
    ~FrmVueAI() override;

    static QString designCaption(); // "         Vue avant impression    (fermez pour imprimer)"

    QWidget *PctCont = nullptr;
    PagePicture *PctPic1 = nullptr; // PctPic(1)
    QScrollBar *VScroll1 = nullptr;
    QPushButton *CmdZ = nullptr;
    QPushButton *cmdf = nullptr;
    QWidget *Frame = nullptr;
    tv::platform::XpButton *cmdFerme = nullptr;
    QLabel *ImgZoom = nullptr;

    // Converts FichierBmp into FichierJpg at quality 100; sets erreur to 1 and tells why when it
    // fails, leaves it as it is otherwise.
    void create_jpg(qint16 &erreur);

    QString FichierBmp; // program folder / Img.bmp
    QString FichierJpg; // program folder / Img.jpg

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    // The wheel scrolls the page as the scroll bar does.
    void wheelEvent(QWheelEvent *event) override;
    // The window manager's frame becoming known (or changing): the inside fitted to it again.
    void moveEvent(QMoveEvent *event) override;

private:
    // The design size is the window's outer size, title bar and borders included: the inside is
    // what the window manager's frame leaves of it (the frame of the program's main window until
    // this window's own is known), and the page view, its scroll bar and "?" fill that inside.
    void fitOuterSize();
    // The page view fills the inside (at most its design size); the scroll bar and "?" at its right.
    void placeInside();
    // Fits the inside again when the window's own frame is known and is not the one it was fitted to.
    void followFrame();
    void activation();
    void CmdZ_Click();
    void cmdFerme_Click();

    QString m_programFolder;
    bool m_activated = false;
    QMargins m_cadre; // the frame the inside was last fitted to
};

} // namespace tv::tavelin
