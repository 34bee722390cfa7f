#pragma once
// The two dialogs of the new-payslip road answered as a user does, on a ModalDriver: whom the
// payslip concerns (FrmChoix), then its year and month (FrmNouveau). For the tests that take the
// road through the real main window.

#include "support/ModalDriver.h"
#include "support/ScriptedServices.h"

#include "tavelin/main/road/FrmChoix.h"
#include "tavelin/main/road/FrmNouveau.h"

#include "platform/XpButton.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

namespace tv::test {

// FrmChoix: the option named `option` ("Opt1" the same employee, "Opt2" one of the list, "Opt3" a
// new one), then "OK ...".
inline void answerEmployeeChoice(ModalDriver &driver, const char *option) {
    driver.on(QStringLiteral("FrmChoix"), [option](QWidget *w) {
        auto *choix = static_cast<tv::tavelin::FrmChoix *>(w);
        choix->findChild<QRadioButton *>(QString::fromLatin1(option))->click();
        // Pressed once this step is over: the dialog it opens is served like any other.
        QTimer::singleShot(0, choix->cmdChoix, &QPushButton::click);
    });
}

// FrmNouveau: `year` typed in its year prompt, then the month at `row` of its list, "OK".
inline void answerMonthDialog(ModalDriver &driver, ScriptedServices &sv, const char *year, int row) {
    sv.expectInput(QString::fromUtf8("Tavelin de l'année :"), QString::fromLatin1(year));
    driver.on(
        QStringLiteral("FrmNouveau"),
        [row](QWidget *w) {
            auto *nouveau = static_cast<tv::tavelin::FrmNouveau *>(w);
            nouveau->CboMoisList->setCurrentRow(row);
            nouveau->CmdExit->click();
        },
        [](QWidget *w) { return static_cast<tv::tavelin::FrmNouveau *>(w)->LblAnnee->isVisible(); });
}

} // namespace tv::test
