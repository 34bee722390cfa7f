#include "tavelin/main/MainActivation.h"

#include "common/Decimal.h"
#include "common/FrenchText.h"
#include "platform/FocusTranslation.h"
#include "platform/OpenerActivation.h"
#include "platform/Services.h"
#include "platform/XpButton.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplayText.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/options/HelpCommands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <optional>

namespace tv::tavelin {

namespace {

void reformat(QLineEdit *box, QString (*format)(const QString &)) {
    if (!box)
        return;
    const QString text = format(box->text());
    if (text != box->text())
        box->setText(text);
}

// Opens the read-me once after an installation or update, as "Lisez moi" of the help menu does (in
// the help window when the desktop has no program for it), then removes the update program left in
// the program folder.
void openReadMeAfterUpdate(FrmTavelin &frm, TavelinState &state) {
    const QDir program(state.ProgramFolder);
    if (QFileInfo(program.filePath(options::kLisezMoi)).isFile())
        options::ouvreDocument(frm, state, options::kLisezMoi);
    state.MiseAJourInstallee = 0;
    const QString updater = program.filePath(QStringLiteral("Mivrane"));
    if (QFileInfo(updater).isFile())
        QFile::remove(updater); // when it cannot go, the next start tries again
}

// The focus step: the focus goes to the focus button, and the box that held it is left (its check
// runs), though the window does not give it the focus back before its activation has run.
void moveFocusToFocusButton(FrmTavelin &frm) {
    tv::platform::WindowFocus::of(frm).moveFocus(frm.CmdFocus);
}

} // namespace

bool isAnotherProgramWindow(const QWidget *window, const QWidget *main) {
    if (!window || window == main || tv::platform::isServiceBox(window) || tv::platform::isOtherApplication(window))
        return false;
    return tv::platform::isProgramWindow(window);
}

ActivationWatch::ActivationWatch(QWidget &main) : QObject(&main), m_main(main) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActivationWatch::noteActive);
}

void ActivationWatch::noteActive(QWindow *window) {
    if (!window)
        return; // another program is active
    if (isAnotherProgramWindow(tv::platform::widgetOf(window), &m_main))
        m_otherWindowActive = true;
}

bool ActivationWatch::backFromAnotherWindow() {
    const bool back = m_otherWindowActive;
    m_otherWindowActive = false;
    return back;
}

QString csgWarningText() {
    return QStringLiteral("ATTENTION\n__________\n\n"
                          " Les bulletins enregistrés depuis et après mars 2009, avec une version antérieure à la "
                          "1.9.3,\n"
                          "et intégrant la cotisation patronale PREVOYANCE au calcul de la base de la CSG, devront "
                          "être recalculés (modifiés),\n"
                          "en raison dela modification de procédure pour cette intégration.");
}

void activateMainWindow(FrmTavelin &frm, TavelinState &state) {
    if (state.FermetureEnCours || state.ActivationEnCours)
        return;
    state.ActivationEnCours = true;
    struct Done {
        TavelinState &s;
        ~Done() { s.ActivationEnCours = false; }
    } done{state};

    QCoreApplication::processEvents();

    for (QLineEdit *box : {frm.TxtPrix, frm.TxtPrixS, frm.TxtRDS, frm.TxtCSG, frm.TxtCSGD})
        reformat(box, formatTwoDecimals);
    for (std::size_t i = 0; i < frm.TxtP.size(); ++i) {
        reformat(frm.TxtP[i], tv::formatRateText);
        reformat(frm.TxtS[i], tv::formatRateText);
    }
    reformat(frm.TxtRetPatF, formatTwoDecimals);
    reformat(frm.TxtRetSalF, formatTwoDecimals);

    // The CSG warning comes before the read-me: closing the warning gives the activation back to the
    // main window, which would then stand in front of the read-me opened before it.
    if (state.Calcul.AvertissementCSG == 1) {
        tv::platform::services().messages->information(csgWarningText(), &frm);
        state.Calcul.AvertissementCSG = 2;
    }

    if (state.MiseAJourInstallee == 1)
        openReadMeAfterUpdate(frm, state);

    if (frm.Img)
        frm.Img->setBackColor(QColor(230, 190, 160));
    if (frm.CmdFocus && frm.CmdFocus->isVisible() && frm.CmdFocus->isEnabled())
        moveFocusToFocusButton(frm);
}

} // namespace tv::tavelin
