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
#include <QTest>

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

// A click on an option's words chooses it, as a click on its button does, and puts the focus on
// "OK ..."; the words of an option that cannot be chosen do nothing. Whatever option is chosen, the
// buttons stay under the pointer: the dialog keeps the room of the name, bold or not.
TEST_F(RoadDialogs, TheEmployeeChoiceAnswersOnTheWordsOfItsOptionsAndKeepsItsButtonsInPlace)
{
    if (frm->LstDate->count() == 0)
        frm->LstDate->addItem(QStringLiteral("MARS 2004"));
    employees = 1;
    const std::pair<const char *, const char *> names[] = {
        {"DUPONT", "Marie"}, {"DE LA ROCHEFOUCAULD-MONTMORENCY D'ARGENSON-VILLARS", "Marie-Bernadette Anne-Sophie"}};
    for (const auto &[nom, prenom] : names) {
        state.NomSalarie = QString::fromUtf8(nom);
        state.PrenomSalarie = QString::fromUtf8(prenom);
        FrmChoix choix(*frm, state);
        choix.show();
        QApplication::setActiveWindow(&choix);
        QApplication::processEvents();
        ASSERT_TRUE(choix.Opt1->isChecked()) << nom;
        const QSize size = choix.size();
        const QRect ok = choix.cmdChoix->geometry();
        const QRect stop = choix.CmdStop->geometry();
        // What is clicked (an option's words or its button), and the option chosen.
        const struct {
            QWidget *clicked;
            QRadioButton *option;
        } cases[] = {{choix.LblSal3, choix.Opt3}, {choix.Opt1, choix.Opt1}, {choix.LblSal2, choix.Opt2},
                     {choix.LblSal1, choix.Opt1}, {choix.Opt3, choix.Opt3}, {choix.LblSal1, choix.Opt1}};
        for (const auto &c : cases) {
            const std::string what = std::string(nom) + " " + c.clicked->objectName().toStdString();
            choix.CmdStop->setFocus();
            QTest::mouseClick(c.clicked, Qt::LeftButton, {}, c.clicked->rect().center());
            QApplication::processEvents();
            EXPECT_TRUE(c.option->isChecked()) << what;
            EXPECT_TRUE(choix.cmdChoix->hasFocus()) << what;
            EXPECT_EQ(choix.size(), size) << what;
            EXPECT_EQ(choix.cmdChoix->geometry(), ok) << what;
            EXPECT_EQ(choix.CmdStop->geometry(), stop) << what;
        }
    }

    // Without a registered employee, "un salarié enregistré" cannot be chosen, by its words either.
    employees = 0;
    FrmChoix choix(*frm, state);
    choix.show();
    QApplication::processEvents();
    ASSERT_TRUE(choix.Opt3->isChecked());
    QTest::mouseClick(choix.LblSal2, Qt::LeftButton, {}, choix.LblSal2->rect().center());
    EXPECT_FALSE(choix.Opt2->isChecked());
    EXPECT_TRUE(choix.Opt3->isChecked());
}
