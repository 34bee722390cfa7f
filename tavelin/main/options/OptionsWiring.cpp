/*
 * Connects each option, help and tool menu entry of the main window to its command. Every handler
 * is a lambda holding pointers to the main window and the state, and each connection uses the main
 * window as its context, so the connections end when the window is destroyed. The state must stay
 * valid for as long as they live.
 */
#include "tavelin/main/options/OptionsWiring.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/options/Calculatrice.h"
#include "tavelin/main/options/ExitPreferences.h"
#include "tavelin/main/options/FrmTaille.h"
#include "tavelin/main/options/HelpCommands.h"
#include "tavelin/main/options/OptionMenus.h"
#include "tavelin/main/options/RepairCommand.h"

#include <QAction>

namespace tv::tavelin::options {

void wireOptionCommands(FrmTavelin &frm, TavelinState &state) {
    FrmTavelin *f = &frm;
    TavelinState *s = &state;
    // The lambdas take no arguments, so the checked flag that triggered passes is dropped.
    auto on = [f](QAction *entree, auto handler) { QObject::connect(entree, &QAction::triggered, f, handler); };

    on(frm.mnuDate, [f, s] { mnuDate_Click(*f, *s); });
    // The index i is captured by value, so each of the two entries passes its own index, 0 or 1.
    for (int i = 0; i < 2; ++i) {
        on(frm.mnuHB[std::size_t(i)], [f, s, i] { mnuHB_Click(*f, *s, i); });
        on(frm.mnuHJ[std::size_t(i)], [f, s, i] { mnuHJ_Click(*f, *s, i); });
    }
    on(frm.mnuFrancs, [f, s] { mnuFrancs_Click(*f, *s); });
    on(frm.mnuICP, [f, s] { mnuICP_Click(*f, *s); });
    on(frm.mnuIndDiv, [f, s] { mnuIndDiv_Click(*f, *s); });
    on(frm.mnuDevise, [f, s] { mnuDevise_Click(*f, *s); });
    on(frm.mnuInsDeviseTexte, [f, s] { mnuInsDeviseTexte_Click(*f, *s); });
    on(frm.mnuInsDeviseSymbole, [f, s] { mnuInsDeviseSymbole_Click(*f, *s); });

    on(frm.mnuMemorise, [f, s] { mnuMemorise_Click(*f, *s); });
    on(frm.mnuRapide, [f, s] { mnuRapide_Click(*f, *s); });
    on(frm.mnuVitesse, [f, s] { mnuVitesse_Click(*f, *s); });
    on(frm.mnuTaille, [f, s] { mnuTaille_Click(*f, *s); });

    on(frm.mnuAide, [f, s] { mnuAide_Click(*f, *s); });
    // The three document entries share ouvreDocument and differ only in the file name they pass.
    on(frm.mnuLire, [f, s] { ouvreDocument(*f, *s, kLisezMoi); });
    on(frm.mnuCP, [f, s] { ouvreDocument(*f, *s, kCongesPayes); });
    on(frm.mnuInfosCSG, [f, s] { ouvreDocument(*f, *s, kInfosCSG); });
    on(frm.mnuAPropos, [f, s] { mnuAPropos_Click(*f, *s); });
    on(frm.mnuCalcule, [f, s] { mnuCalcule_Click(*f, *s); });
    on(frm.mnuRepare, [f, s] { mnuRepare_Click(*f, *s); });
}

} // namespace tv::tavelin::options
