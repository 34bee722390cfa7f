// The employee-choice and month dialogs on the screen: centred on it whatever the main window's
// place, the month dialog wide enough for its title and its month list showing whole rows.
#include "RoadFixture.h"

#include "tavelin/main/DesignHelpers.h"

#include "support/CaptionChecks.h"

#include <QFontMetrics>
#include <QScreen>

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
