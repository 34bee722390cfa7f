#include "tavelin/print/FrmVueAI.h"

#include "tavelin/main/DesignHelpers.h"

#include "platform/PrintOutput.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace tv::tavelin {

using tv::platform::placeTwips;
using tv::platform::twipsToPixels;

namespace {

constexpr int kOuterWidthTwips = 12270;
constexpr int kOuterHeightTwips = 8370;
constexpr int kViewWidthTwips = 12255;    // PctCont
constexpr int kVisibleHeightTwips = 8355; // PctCont
constexpr int kBarWidthTwips = 255;       // VScroll1 and CmdZ
constexpr int kBarHeightTwips = 8110;     // VScroll1
constexpr int kZoomButtonTopTwips = 8100; // CmdZ


void montrer(const QString &text, QWidget *owner) {
    tv::platform::MessageRequest request;
    request.text = text;
    request.icon = tv::platform::Icon::None;
    request.buttons = tv::platform::Buttons::Ok;
    tv::platform::services().messages->show(owner, request);
}

// True when the bitmap file holds every row of pixels its header announces. An uncompressed bitmap
// cut short would otherwise load with its missing rows left blank.
bool pixelsComplete(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(54);
    if (header.size() < 54)
        return false;
    const auto number = [&header](int at, int bytes) {
        qint64 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | quint8(header[at + i]);
        return value;
    };
    const qint64 offset = number(10, 4);
    const qint64 width = qint32(number(18, 4));
    const qint64 height = qAbs(qint32(number(22, 4)));
    const qint64 bits = number(28, 2);
    const qint64 compression = number(30, 4);
    if (compression != 0 && compression != 3) // run-length coded: its length isn't known beforehand
        return true;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return file.size() >= offset + rowBytes * height;
}

} // namespace

// ---- The page picture ------------------------------------------------------------------------------

PagePicture::PagePicture(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PctPic(1)"));
    clear();
}

QColor PagePicture::paperColour() {
    return QColor(255, 255, 235);
}

void PagePicture::clear() {
    m_pages.clear();
    resize(twipsToPixels(tv::platform::kA4WidthTwips), twipsToPixels(tv::platform::kA4HeightTwips));
    update();
}

void PagePicture::draw(const tv::platform::PrintJob &job) {
    m_pages = tv::platform::renderImagePages(job, 96, paperColour());
    const QImage whole = image();
    resize(whole.size());
    update();
}

QImage PagePicture::image() const {
    if (m_pages.isEmpty()) {
        QImage blank(width(), height(), QImage::Format_RGB32);
        blank.fill(paperColour());
        return blank;
    }
    if (m_pages.size() == 1)
        return m_pages.first();
    int h = 0;
    for (const QImage &page : m_pages)
        h += page.height();
    QImage whole(m_pages.first().width(), h, QImage::Format_RGB32);
    whole.fill(Qt::white);
    QPainter p(&whole);
    int y = 0;
    for (const QImage &page : m_pages) {
        p.drawImage(0, y, page);
        y += page.height();
        // A thin grey rule where one page ends and the next begins.
        if (y < h)
            p.fillRect(0, y - 1, whole.width(), 1, QColor(160, 160, 160));
    }
    return whole;
}

int PagePicture::heightTwips() const {
    return tv::platform::pixelsToTwips(height());
}

void PagePicture::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(0, 0, image());
}

// ---- The window ------------------------------------------------------------------------------------

QString FrmVueAI::designCaption() {
    return QStringLiteral("         Vue avant impression    (fermez pour imprimer)");
}

FrmVueAI::FrmVueAI(const QString &programFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_programFolder(programFolder) {
    setObjectName(QStringLiteral("FrmVueAI"));
    setWindowTitle(designCaption());
    setModal(true);
    setFixedSize(twipsToPixels(kOuterWidthTwips), twipsToPixels(kOuterHeightTwips));
    setFont(tv::platform::designFont(QStringLiteral("Arial"), 8.25));
    design::setBackColour(this, Qt::white);

    PctCont = new QWidget(this);
    PctCont->setObjectName(QStringLiteral("PctCont"));
    placeTwips(PctCont, 0, 0, kViewWidthTwips, kVisibleHeightTwips);

    PctPic1 = new PagePicture(PctCont);
    PctPic1->move(0, 0);

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    placeTwips(VScroll1, kViewWidthTwips - kBarWidthTwips, 0, kBarWidthTwips, kBarHeightTwips);
    VScroll1->setSingleStep(200);
    VScroll1->setPageStep(1000);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) { PctPic1->move(0, -twipsToPixels(value)); });

    CmdZ = new QPushButton(QStringLiteral("?"), this);
    CmdZ->setObjectName(QStringLiteral("CmdZ"));
    CmdZ->setFont(tv::platform::designFont(QStringLiteral("Arial"), 8.25, true));
    placeTwips(CmdZ, kViewWidthTwips - kBarWidthTwips, kZoomButtonTopTwips, kBarWidthTwips, kBarWidthTwips);
    connect(CmdZ, &QPushButton::clicked, this, [this] { CmdZ_Click(); });

    // Load: the focus target off screen.
    cmdf = new QPushButton(PctPic1);
    cmdf->setObjectName(QStringLiteral("cmdf"));
    placeTwips(cmdf, 100000, 0, 255, 255);

    Frame = new QWidget(PctPic1);
    Frame->setObjectName(QStringLiteral("Frame"));
    placeTwips(Frame, 0, 0, 12015, 8310);
    design::setBackColour(Frame, Qt::black);
    Frame->hide();

    ImgZoom = new QLabel(Frame);
    ImgZoom->setObjectName(QStringLiteral("ImgZoom"));
    placeTwips(ImgZoom, 3480, 360, 5535, 7335);
    ImgZoom->setScaledContents(true);

    cmdFerme = design::button(Frame, QStringLiteral("cmdFerme"), QStringLiteral("Fermer"), 0, 0, 855, 300, 1);
    cmdFerme->lower();
    connect(cmdFerme, &QAbstractButton::clicked, this, [this] { cmdFerme_Click(); });

    FichierBmp = QDir(m_programFolder).filePath(QStringLiteral("Img.bmp"));
    FichierJpg = QDir(m_programFolder).filePath(QStringLiteral("Img.jpg"));
    placeInside();
}

void FrmVueAI::fitOuterSize() {
    const QMargins frame = design::likelyFrameOf(this);
    m_cadre = frame;
    setFixedSize(twipsToPixels(kOuterWidthTwips) - frame.left() - frame.right(),
                 twipsToPixels(kOuterHeightTwips) - frame.top() - frame.bottom());
    placeInside();
}

void FrmVueAI::placeInside() {
    const int w = std::min(width(), twipsToPixels(kViewWidthTwips));
    const int h = std::min(height(), twipsToPixels(kVisibleHeightTwips));
    const int lost = twipsToPixels(kVisibleHeightTwips) - h; // what a frame takes off the design height
    const int bar = twipsToPixels(kBarWidthTwips);
    PctCont->setGeometry(0, 0, w, h);
    VScroll1->setGeometry(w - bar, 0, bar, twipsToPixels(kBarHeightTwips) - lost);
    CmdZ->setGeometry(w - bar, twipsToPixels(kZoomButtonTopTwips) - lost, bar, bar);
    // The largest value shows the page's last visible height.
    VScroll1->setRange(0, std::max(0, PctPic1->heightTwips() - tv::platform::pixelsToTwips(h)));
}

void FrmVueAI::moveEvent(QMoveEvent *event) {
    QDialog::moveEvent(event);
    followFrame();
}

void FrmVueAI::followFrame() {
    const QMargins frame = design::frameOf(this);
    if (isVisible() && !frame.isNull() && frame != m_cadre) {
        fitOuterSize();
        design::centreOnScreen(this);
    }
}

void FrmVueAI::wheelEvent(QWheelEvent *event) {
    if (VScroll1->isEnabled())
        QCoreApplication::sendEvent(VScroll1, event);
    else
        event->ignore();
}

FrmVueAI::~FrmVueAI() = default;

void FrmVueAI::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The picture was drawn before the showing: the scroll bar reaches its bottom.
    fitOuterSize();
    design::centreOnScreen(this);
    // The window manager tells the frame it gives the window a little after the showing.
    for (int ms : {50, 200, 500})
        QTimer::singleShot(ms, this, [this] { followFrame(); });
    // The activation runs once the window is on screen, as its first activation.
    if (!m_activated) {
        m_activated = true;
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                activation();
        });
    }
}

void FrmVueAI::activation() {
    QApplication::processEvents();
    if (QFile::exists(FichierJpg))
        QFile::remove(FichierJpg);
    // A program folder that can't be written to: the window goes on without the zoom image.
    if (!PctPic1->image().save(FichierBmp, "BMP"))
        return;
    qint16 erreur = 0;
    create_jpg(erreur);
    if (erreur == 0 && QFile::exists(FichierJpg))
        ImgZoom->setPixmap(QPixmap::fromImage(QImage(FichierJpg)));
    QFile::remove(FichierBmp);
}

void FrmVueAI::create_jpg(qint16 &erreur) {
    const int QualiteJpeg = 100;
    QImageReader reader(FichierBmp, "bmp");
    if (!reader.canRead()) {
        montrer(QStringLiteral("Impossible de trouver le fichier : ") + FichierBmp, this);
        erreur = 1;
        return;
    }
    // The page image is made at the size the file's header gives: a size that can't be held (the
    // reader's allocation limit, in megabytes) is refused before anything is read.
    const QSize size = reader.size();
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    QImage ImageSource;
    if (size.isValid() && (limit == 0 || qint64(size.width()) * size.height() * 4 <= limit))
        ImageSource = QImage(size, QImage::Format_RGB32);
    if (ImageSource.isNull()) {
        montrer(QString::fromUtf8("Pas assez de mémoire pour effectuer l'opération !!"), this);
        erreur = 1;
        return;
    }
    if (!pixelsComplete(FichierBmp) || !reader.read(&ImageSource)) {
        montrer(QStringLiteral("Impossible de charger le fichier : ") + FichierBmp, this);
        erreur = 1;
        return;
    }
    // Fewer than 16 bits per pixel stay as they are, a one-bit image becoming eight-bit; deeper
    // images are written from 24 bits per pixel.
    if (ImageSource.depth() == 1)
        ImageSource = ImageSource.convertToFormat(QImage::Format_Grayscale8);
    else if (ImageSource.depth() >= 16)
        ImageSource = ImageSource.convertToFormat(QImage::Format_RGB888);
    ImageSource.save(FichierJpg, "JPG", QualiteJpeg);
}

void FrmVueAI::CmdZ_Click() {
    VScroll1->setValue(0);
    VScroll1->setEnabled(false);
    cmdf->setFocus();
    Frame->show();
    Frame->raise();
}

void FrmVueAI::cmdFerme_Click() {
    VScroll1->setEnabled(true);
    Frame->hide();
}

void FrmVueAI::done(int result) {
    // The page images go with the window.
    QFile::remove(FichierBmp);
    QFile::remove(FichierJpg);
    QDialog::done(result);
}

} // namespace tv::tavelin
