// The employee-choice and month dialogs on the screen: centred on it whatever the main window's
// place, the month dialog wide enough for its title and its month list showing whole rows.
#include "RoadFixture.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/LabelFitting.h"

#include "support/CaptionChecks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>

#include <initializer_list>

using namespace tv::tavelin;

namespace {

class RoadDialogs : public tv::test::RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        // The main window in a corner: a dialog centred over it would not be centred on the screen.
        frm->resize(300, 200);
        frm->move(0, 0);
        frm->show();
    }
    static int offCentre(const QWidget &w)
    {
        return (w.frameGeometry().center() - w.screen()->geometry().center()).manhattanLength();
    }
};

} // namespace

TEST_F(RoadDialogs, TheEmployeeChoiceIsCentredOnTheScreen)
{
    FrmChoix choix(*frm, state);
    choix.show();
    EXPECT_LE(offCentre(choix), 2);
}

TEST_F(RoadDialogs, TheMonthDialogIsCentredShowsItsWholeTitleAndWholeMonths)
{
    FrmNouveau nouveau(*frm, state);
    nouveau.show(); // the year is asked once the events run, which this test does not let happen
    EXPECT_LE(offCentre(nouveau), 2);

    tv::test::expectTitleWhole(&nouveau);
    // The controls keep the middle of the dialog.
    const QRect controls = nouveau.childrenRect();
    EXPECT_LE(std::abs(controls.left() - (nouveau.width() - controls.right())), 12);

    // The month list ends on a whole row, inside the dialog.
    QListWidget *list = nouveau.CboMoisList;
    const int rows = list->height() - 2 * list->frameWidth();
    EXPECT_EQ(rows % list->sizeHintForRow(0), 0) << rows << " / " << list->sizeHintForRow(0);
    EXPECT_LE(list->geometry().bottom(), nouveau.height());
}

// The employee's names of the longest length the employee form takes, in the option "le même
// salarié": whole, over no option button nor other row, chosen or not; a name that fits keeps the
// dialog as it is drawn.
TEST_F(RoadDialogs, TheEmployeeChoiceShowsTheLongestNamesWhole)
{
    if (frm->LstDate->count() == 0)
        frm->LstDate->addItem(QStringLiteral("MARS 2004")); // "le même salarié" is offered with a payslip shown
    QSize designed;
    QRect designedLabel;
    {
        FrmChoix choix(*frm, state);
        choix.show();
        QApplication::processEvents();
        designed = choix.size();
        designedLabel = choix.LblSal1->geometry();
    }
    struct Case {
        const char *nom, *prenom;
        bool fits;
    };
    const Case cases[] = {
        {"DUPONT", "Marie", true},
        {"DE LA ROCHEFOUCAULD-MONTMORENCY D'ARGENSON-VILLARS", "Marie-Bernadette Anne-Sophie Eleonore-Gabrielle Jo", false},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "Mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm", false},
    };
    for (const Case &c : cases) {
        state.NomSalarie = QString::fromUtf8(c.nom);
        state.PrenomSalarie = QString::fromUtf8(c.prenom);
        FrmChoix choix(*frm, state);
        choix.show();
        for (QRadioButton *chosen : {choix.Opt1, choix.Opt3}) {
            chosen->click();
            QApplication::processEvents();
            QLabel *l = choix.LblSal1;
            if (chosen == choix.Opt1) {
                const QString shown = l->text();
                EXPECT_EQ(QString(shown).remove(QRegularExpression("\\s")),
                          QString(state.NomSalarie + state.PrenomSalarie).remove(QRegularExpression("\\s")))
                    << c.nom;
                // Every line whole in the label's width, every line in its height.
                EXPECT_LE(design::widthForCaption(l, shown), l->width()) << c.nom;
                EXPECT_GE(l->contentsRect().height(),
                          int(shown.count('\n') + 1) * QFontMetrics(l->font()).lineSpacing()) << c.nom;
                if (c.fits) {
                    EXPECT_EQ(shown, state.NomSalarie + ' ' + state.PrenomSalarie);
                    EXPECT_EQ(choix.size(), designed);
                    EXPECT_EQ(l->geometry(), designedLabel);
                }
            }
            for (QWidget *other : std::initializer_list<QWidget *>{choix.Opt1, choix.Opt2, choix.Opt3, choix.LblSal2,
                                                                    choix.LblSal3, choix.cmdChoix, choix.CmdStop})
                EXPECT_FALSE(l->geometry().intersects(other->geometry()))
                    << c.nom << " over " << other->objectName().toStdString();
            for (QWidget *w : choix.findChildren<QWidget *>())
                EXPECT_TRUE(choix.rect().contains(w->geometry())) << c.nom << " " << w->objectName().toStdString();
            tv::test::expectCaptionsWhole(&choix);
        }
    }
}
