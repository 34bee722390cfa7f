#pragma once
// The employee list of the payslip program (FrmListe) answered as a user answers it: a line picked in
// its combo, then "&OK / Quitter".

#include "support/ModalDriver.h"

#include "tavelin/main/employees/FrmListe.h"

#include "platform/XpButton.h"

#include <QComboBox>
#include <QTest>

namespace tv::test {

// Once the employee list shows, picks the line `line` ("NOM  Prénom", as the list writes it) and
// presses "&OK / Quitter".
inline void pickInEmployeeList(ModalDriver &driver, const QString &line) {
    driver.on(QStringLiteral("FrmListe"), [line](QWidget *w) {
        auto *liste = static_cast<tv::tavelin::FrmListe *>(w);
        const int row = liste->CboSalarie->findText(line);
        liste->CboSalarie->setCurrentIndex(row);
        emit liste->CboSalarie->activated(row);
        QTest::mouseClick(liste->CmdFerme, Qt::LeftButton);
    });
}

} // namespace tv::test
