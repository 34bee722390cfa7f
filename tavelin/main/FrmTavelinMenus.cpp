// The menu bar of the main window: every entry with its design name, caption and state.
//
// Check marks belong to the program, not to the click: an entry that carries a mark keeps it when it
// is clicked, and the entry's handler sets or clears it, as the program's option commands expect.

#include "tavelin/main/FrmTavelin.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "platform/MenuAccessKeys.h"
#include "platform/Twips.h"

namespace tv::tavelin {

namespace {

// A checkable entry whose click leaves the mark as it was before the click: the handlers, connected
// after this, see the mark as it stood and set it themselves.
void keepMarkOnClick(QAction *action) {
    action->setCheckable(true);
    QObject::connect(action, &QAction::triggered, action, [action](bool checked) {
        const bool blocked = action->blockSignals(true);
        action->setChecked(!checked);
        action->blockSignals(blocked);
    });
}

// The menus' style: an entry that may carry a check mark shows one only when it is ticked; unticked
// it looks like a plain command, with no empty box, as in the desktop's other programs.
class MarkOnlyWhenTicked final : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
        if (element == CE_MenuItem) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
                item && item->checkType != QStyleOptionMenuItem::NotCheckable && !item->checked) {
                QStyleOptionMenuItem plain(*item);
                plain.checkType = QStyleOptionMenuItem::NotCheckable;
                QProxyStyle::drawControl(element, &plain, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

class MenuBuilder {
public:
    // A command entry of a menu (or of the bar when menu is null).
    QAction *command(QMenuBar *bar, QMenu *menu, const char *name, const char *caption, bool enabled = true,
                     bool checkable = false) {
        QAction *a = menu ? menu->addAction(QString::fromUtf8(caption)) : bar->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromUtf8(name));
        a->setEnabled(enabled);
        if (checkable)
            keepMarkOnClick(a);
        return a;
    }

    // An entry that opens a submenu; returns the submenu, its action in *entry.
    QMenu *submenu(QMenuBar *bar, QMenu *menu, const char *name, const char *caption, QAction **entry) {
        QMenu *m = menu ? menu->addMenu(QString::fromUtf8(caption)) : bar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromUtf8(name) + QStringLiteral("Menu"));
        m->menuAction()->setObjectName(QString::fromUtf8(name));
        *entry = m->menuAction();
        return m;
    }

    QAction *separator(QMenu *menu, const char *name) {
        // A line: the design's "-" caption is what made it a separator, not a text to show.
        QAction *a = menu->addSeparator();
        a->setObjectName(QString::fromUtf8(name));
        return a;
    }
};

} // namespace

void FrmTavelin::buildMenus() {
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("FrmTavelinMenuBar"));
    // Arial's metrics keep the ten entries of the bar on the window's width.
    bar->setFont(tv::platform::designFont(QStringLiteral("Arial"), 9));
    MenuBuilder b;
    constexpr bool disabled = false;
    constexpr bool marked = true;

    mnuCalcule = b.command(bar, nullptr, "mnuCalcule", "&Calculatrice");
    mnuEmployeur = b.command(bar, nullptr, "mnuEmployeur", "&Employeur");
    mnuURSSAF = b.command(bar, nullptr, "mnuURSSAF", "&URSSAF");

    QMenu *opt = b.submenu(bar, nullptr, "mnuOPT", "&Options de bulletins", &mnuOPT);
    mnuIntBaseCSG =
        b.command(bar, opt, "mnuIntBaseCSG", "Intégrations DIVERSES à la base de  calcul de la CSG", disabled, marked);
    mnuRBS =
        b.command(bar, opt, "mnuRBS", "Remise sur les COTISATIONS PATRONALES  pour les bas salaires", disabled, marked);
    mnuMess = b.command(bar, opt, "mnuMess", "Enregistrer un bref commentaire  au bas du bulletin", disabled, marked);
    mnusep7 = b.separator(opt, "mnusep7");
    mnuSR = b.command(bar, opt, "mnuSR", "Emploi familial : salaire réel", disabled, marked);
    mnuBF = b.command(bar, opt, "mnuBF", "Emploi familial : base forfaitaire", disabled, marked);
    mnusep8 = b.separator(opt, "mnusep8");
    mnuFrancsPrg =
        b.command(bar, opt, "mnuFrancsPrg", "Inscire les résultats en francs dans le programme", true, marked);
    mnuFrancs = b.command(bar, opt, "mnuFrancs", "Inscire les résultats en francs dans les bulletins", true, marked);
    mnusep9 = b.separator(opt, "mnusep9");
    mnuDevise = b.command(bar, opt, "mnuDevise", "Choix de la devise");
    QMenu *insDevise = b.submenu(bar, opt, "mnuInsDevise", "Inscrire la devise ...", &mnuInsDevise);
    mnuInsDeviseTexte = b.command(bar, insDevise, "mnuInsDeviseTexte", "En texte", true, marked);
    mnuInsDeviseSymbole = b.command(bar, insDevise, "mnuInsDeviseSymbole", "En symbole", true, marked);
    mnusep12 = b.separator(opt, "mnusep12");
    mnuICP = b.command(bar, opt, "mnuICP", "Imprimer les cotisations patronales", true, marked);
    mnusep11 = b.separator(opt, "mnusep11");
    mnuIndDiv =
        b.command(bar, opt, "mnuIndDiv", "Mémoriser indemnités diverses pour le bulletin suivant", true, marked);
    mnuIndExo = b.command(bar, opt, "mnuIndExo", "Mémoriser indemnités exonérées de charges pour le bulletin suivant",
                          true, marked);
    mnusep10 = b.separator(opt, "mnusep10");
    mnuCPnepas = b.command(bar, opt, "mnuCPnepas", "Rattrapage de congés payés", disabled, marked);

    QMenu *consulter = b.submenu(bar, nullptr, "mnuConsulter", "&Consulter bulletins", &mnuConsulter);
    QMenu *parAnnee = b.submenu(bar, consulter, "mnuanneeTT", "&Par année", &mnuanneeTT);
    mnuannee = b.command(bar, parAnnee, "mnuannee", "&Par salarié");
    mnuanneeT = b.command(bar, parAnnee, "mnuanneeT", "&Tous");
    QMenu *conges = b.submenu(bar, consulter, "mnuCongesTT", "Congés &payés (non mensualisés)", &mnuCongesTT);
    mnuConges = b.command(bar, conges, "mnuConges", "&Par salarié");
    mnuCongesT = b.command(bar, conges, "mnuCongesT", "&Tous");
    QMenu *tous = b.submenu(bar, consulter, "mnuTousTT", "&Tous", &mnuTousTT);
    mnuTous = b.command(bar, tous, "mnuTous", "&Par salarié");
    mnuTousT = b.command(bar, tous, "mnuTousT", "&Tous");

    QMenu *salaries = b.submenu(bar, nullptr, "mnuListeSalaries", "&Salariés", &mnuListeSalaries);
    mnuNouveau = b.command(bar, salaries, "mnuNouveau", "&Nouveau ...");
    mnuModifDonnees = b.command(bar, salaries, "mnuModifDonnees", "&Modifier les données d'un salarié");
    mnuIdentité = b.command(bar, salaries, "mnuIdentité", "&Voir les données du salarié affiché");
    mnuListe = b.command(bar, salaries, "mnuListe", "&Liste des salariés");
    mnuCongesPayes = b.command(bar, salaries, "mnuCongesPayes", "Congés &Payés");
    mnuBilan = b.command(bar, salaries, "mnuBilan", "&Bilan Annuel");

    QMenu *option = b.submenu(bar, nullptr, "mnuOption", "&Options", &mnuOption);
    mnuArchive = b.command(bar, option, "mnuArchive", "Archiver une année");
    mnuConsulte = b.command(bar, option, "mnuConsulte", "Consulter une archive");
    mnuRevenir = b.command(bar, option, "mnuRevenir", "Revenir à l'année en cours", disabled);
    mnusep5 = b.separator(option, "mnusep5");
    mnuDate = b.command(bar, option, "mnuDate", "Imprimer la date d'édition du bulletin", true, marked);
    mnuHB[0] = b.command(bar, option, "mnuHB(0)", "En haut du bulletin", true, marked);
    mnuHB[1] = b.command(bar, option, "mnuHB(1)", "En bas du bulletin", true, marked);
    mnuSep2 = b.separator(option, "mnuSep2");
    mnuHJ[0] = b.command(bar, option, "mnuHJ(0)", "Inscrire les congés payés en heures", true, marked);
    mnuHJ[0]->setChecked(true);
    mnuHJ[1] = b.command(bar, option, "mnuHJ(1)", "Inscrire les congés payés en jours", true, marked);
    mnusep4 = b.separator(option, "mnusep4");
    mnuRepare = b.command(bar, option, "mnuRepare", "Réparer et compacter les bases de données");
    mnusep6 = b.separator(option, "mnusep6");
    mnuMemorise = b.command(bar, option, "mnuMemorise", "Mémoriser la position en quittant", true, marked);
    mnusep1 = b.separator(option, "mnusep1");
    mnuRapide = b.command(bar, option, "mnuRapide", "Quitter rapidement (sans fantaisie)", true, marked);
    mnuVitesse = b.command(bar, option, "mnuVitesse", "Vitesse d'effacement");
    mnuSep3 = b.separator(option, "mnuSep3");
    mnuTaille = b.command(bar, option, "mnuTaille", "Taille du programme à l'écran");

    QMenu *sauve = b.submenu(bar, nullptr, "mnuSauve", "&Sauvegarde", &mnuSauve);
    mnuDisquette = b.command(bar, sauve, "mnuDisquette", "Copie des données");
    mnuFermeture = b.command(bar, sauve, "mnuFermeture", "Copie des données à la fermeture du programme", true, marked);
    mnusep0 = b.separator(sauve, "mnusep0");
    mnuRestaure = b.command(bar, sauve, "mnuRestaure", "Restauration des données");

    QMenu *ap = b.submenu(bar, nullptr, "mnuap", "?", &mnuap);
    mnuLire = b.command(bar, ap, "mnuLire", "Lisez moi");
    mnuAide = b.command(bar, ap, "mnuAide", "&Aide");
    mnuCP = b.command(bar, ap, "mnuCP", "Infos Congés Payés");
    mnuInfosCSG = b.command(bar, ap, "mnuInfosCSG", "Infos base de calcul CSG");
    mnuAPropos = b.command(bar, ap, "mnuAPropos", "A &propos ...");

    mnuQuitter = b.command(bar, nullptr, "mnuQuitter", "&Quitter");

    // The record menus are disabled while a payslip is made or modified: their letters then belong to
    // the buttons and menus still enabled ("&Enregistrer", "&Calculatrice").
    tv::platform::ignoreDisabledMenuAccessKeys(*bar);

    auto *style = new MarkOnlyWhenTicked;
    style->setParent(bar);
    for (QMenu *m : bar->findChildren<QMenu *>())
        m->setStyle(style);
}

} // namespace tv::tavelin
