// The window utilities: the gradient, the rescaling of a window, opacity and tint, tooltips.
#include "support/ScriptedServices.h"

#include "tavelin/main/TavelinState.h"
#include "tavelin/main/WindowUtilsDegrade.h"
#include "tavelin/main/WindowUtilsInfoBulle.h"
#include "tavelin/main/WindowUtilsPicture.h"
#include "tavelin/main/WindowUtilsRedimensionne.h"
#include "tavelin/main/WindowUtilsTransparence.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using tv::tavelin::TavelinState;
using tv::test::ScriptedServices;

TEST(WindowUtils, GradientRunsFromBrownAtTheBottomToBeigeAtTheTop) {
    // A height of 300 gives 301 colours, one for each row from 300 down to 0.
    const QList<QRgb> colours = tv::tavelin::Couleurs_Degrade(300);
    ASSERT_EQ(colours.size(), 301); // rows 300 down to 0
    // One step already added to the first row; 75.5 rounds to the even 76.
    EXPECT_EQ(QColor(colours.first()), QColor(190, 76, 41));
    EXPECT_EQ(QColor(colours.last()), QColor(235, 226, 211));
    // A height of zero gives no colours at all.
    EXPECT_TRUE(tv::tavelin::Couleurs_Degrade(0).isEmpty());

    QWidget flat;
    // A window of zero height gets no background picture.
    flat.resize(200, 0);
    tv::tavelin::Fond_Degrade(&flat);
    EXPECT_TRUE(tv::tavelin::persistentPicture(&flat).isNull());

    QWidget window;
    window.resize(120, 300);
    tv::tavelin::Fond_Degrade(&window);
    const QImage picture = tv::tavelin::persistentPicture(&window).toImage();
    ASSERT_EQ(picture.size(), QSize(120, 300));
    // Row 0 at the top takes the last colour and row 299 takes colours[1]; colours[0], the colour
    // for row 300, falls just below the window.
    EXPECT_EQ(QColor(picture.pixel(60, 0)), QColor(colours.last()));
    EXPECT_EQ(QColor(picture.pixel(60, 299)), QColor(colours.at(1)));
}

namespace {

// One rescaling case: the screen width and the label's font going in, and the label's geometry,
// font size and ratios expected after the call.
struct ScaleCase {
    int screenWidthPixels;
    double fontPoints;
    qint16 hauteurCible; // over a design height of 1000; widths keep the same ratio
    QRect expectedGeometry;
    double expectedPoints;
    float expectedRatio;
};

} // namespace

TEST(WindowUtils, RedimensionneScalesControlsAndCapsFontsAtNinePoints) {
    // Worked example: at 1920 pixels a target of 1200 over a design of 1000 gives ratio 1.2, so
    // (20, 40, 100, 40) becomes (24, 48, 120, 48) and 8.25 points becomes 9.9, capped at 9; with
    // 1050 the ratio is 1.05 and 8.6625 points stays under the cap.
    const ScaleCase cases[] = {
        // 800 pixels = 12000 twips: nothing moves, the ratios keep their earlier value.
        {800, 12, 1500, QRect(20, 40, 100, 40), 12, 0.5f},
        {1920, 12, 1000, QRect(20, 40, 100, 40), 9, 1.0f},   // ratio 1: only the ceiling
        {1920, 8.25, 1200, QRect(24, 48, 120, 48), 9, 1.2f}, // 9.9 points capped
        {1920, 8.25, 1050, QRect(21, 42, 105, 42), 8.6625, 1.05f},
        {1920, 8, 1500, QRect(30, 60, 150, 60), 9, 1.5f},
    };
    for (const ScaleCase &c : cases) {
        ScriptedServices sv;
        // Only the width changes from case to case; the screen height is always 1000.
        sv.setScreenSize(QSize(c.screenWidthPixels, 1000));
        TavelinState state;
        // Preset to 0.5 so the 800-pixel case can show the ratios are left untouched when nothing
        // is rescaled.
        state.RapportX = state.RapportY = 0.5f; // an earlier rescaling
        // A design size of 1000 makes each expected ratio equal to hauteurCible / 1000.
        state.LargeurOrigine = state.HauteurOrigine = 1000;
        state.LargeurCible = state.HauteurCible = c.hauteurCible;

        QWidget window;
        window.setObjectName(QStringLiteral("FrmEssai"));
        auto *frame = new QWidget(&window);
        frame->setObjectName(QStringLiteral("Frame1"));
        frame->setGeometry(0, 0, 300, 300);
        auto *label = new QLabel(QStringLiteral("Essai"), frame);
        label->setObjectName(QStringLiteral("Label1"));
        label->setGeometry(20, 40, 100, 40);
        QFont font = label->font();
        font.setPointSizeF(c.fontPoints);
        label->setFont(font);
        auto *inner = new QWidget(label); // not a control: no name
        inner->setGeometry(1, 1, 10, 10);

        tv::tavelin::Redimensionne(&window, state);
        // The target height is printed to show which case failed.
        EXPECT_EQ(label->geometry(), c.expectedGeometry) << c.hauteurCible;
        EXPECT_NEAR(label->font().pointSizeF(), c.expectedPoints, 0.001) << c.hauteurCible;
        EXPECT_FLOAT_EQ(state.RapportY, c.expectedRatio);
        EXPECT_FLOAT_EQ(state.RapportX, c.expectedRatio);
        // The unnamed child keeps its geometry whatever the ratio, while the named label is
        // rescaled.
        EXPECT_EQ(inner->geometry(), QRect(1, 1, 10, 10));
    }
}

TEST(WindowUtils, OpacityAndTint) {
    QWidget window;
    window.resize(40, 30);
    // Levels above 255 or below 0 return 1, and the opacity is still 1.0 after both; level 0
    // returns 0 and makes the window fully transparent; a null window returns 2.
    EXPECT_EQ(tv::tavelin::Fixe_Transparence(&window, 256), 1);
    EXPECT_EQ(tv::tavelin::Fixe_Transparence(&window, -1), 1);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
    EXPECT_EQ(tv::tavelin::Fixe_Transparence(&window, 0), 0);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 0.0);
    EXPECT_EQ(tv::tavelin::Fixe_Transparence(nullptr, 10), 2);

    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgb(255, 0, 255));
    const QImage tinted = tv::tavelin::Teinte_Masque(image, QColor(180, 120, 60));
    // Both pixels match each channel ANDed with the tint: white gives the tint itself, and magenta
    // gives 255&180 = 180, 0&120 = 0 and 255&60 = 60.
    EXPECT_EQ(QColor(tinted.pixel(0, 0)), QColor(180, 120, 60));
    EXPECT_EQ(QColor(tinted.pixel(1, 0)), QColor(180, 0, 60));

    // Whatever the screen shows behind it, every pixel of the new background keeps only the bits of
    // the tint; black stands for the default RGB(0, 0, 200).
    for (const QColor &tint : {QColor(180, 120, 60), QColor(Qt::black)}) {
        QWidget frm;
        frm.resize(50, 40);
        frm.show();
        tv::tavelin::Fond_Transparent(&frm, tint);
        EXPECT_TRUE(frm.isVisible());
        const QImage picture = tv::tavelin::persistentPicture(&frm).toImage();
        ASSERT_EQ(picture.size(), QSize(50, 40));
        const QRgb mask = tint == QColor(Qt::black) ? qRgb(0, 0, 200) : tint.rgb();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ASSERT_EQ(picture.pixel(x, y) & ~mask & 0xFFFFFFu, 0u);
    }
}

TEST(WindowUtils, TooltipShowsOverItsControlAndIsDestroyedWithTheOthers) {
    TavelinState state;
    QWidget owner;
    owner.resize(200, 100);
    auto *img = new QPushButton(QStringLiteral("Img"), &owner);
    img->setObjectName(QStringLiteral("Img"));
    owner.show();

    // Without a tooltip window nothing happens.
    tv::tavelin::Ajoute_InfoBulle(state, img, QStringLiteral("rien"), Qt::white, Qt::black, 80, 0, 5000, true);
    // Destroying is also called when no tooltip window exists.
    tv::tavelin::Detruit_InfoBulles(state);

    // Each call adds one handle, so two calls give two handles.
    tv::tavelin::Cree_InfoBulle(state, &owner, true);
    tv::tavelin::Cree_InfoBulle(state, &owner, false);
    ASSERT_EQ(state.HandlesInfoBulles.size(), 2);
    tv::tavelin::Ajoute_InfoBulle(state, img, QStringLiteral("Taux au 23/03/2004"), QColor(255, 255, 175),
                                  QColor(0, 100, 200), 80, 0, 5000, true);
    // An Enter event sent straight to the button starts the tooltip; it is then looked for among
    // the visible top-level labels by its text.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(img, &enter);
    auto shownTip = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<QLabel *>(w);
                l && l->isVisible() && l->text() == QStringLiteral("Taux au 23/03/2004"))
                return true;
        return false;
    };
    // The tip may appear only after a delay, so this polls in 10 ms steps for up to about 2000 ms.
    for (int waited = 0; waited < 2000 && !shownTip(); waited += 10)
        QTest::qWait(10);
    EXPECT_TRUE(shownTip());

    tv::tavelin::Detruit_InfoBulles(state);
    // After destruction no label with that text is visible, and each stored handle reads null.
    EXPECT_FALSE(shownTip());
    for (const auto &handle : state.HandlesInfoBulles)
        EXPECT_TRUE(handle.isNull());
}
