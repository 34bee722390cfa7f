// The main window: its controls as designed, and its load on fixture data folders.
#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/DesignShapes.h"
#include "tavelin/main/MainLoadSteps.h"
#include "tavelin/main/WindowUtilsDegrade.h"
#include "tavelin/main/WindowUtilsPicture.h"

#include "common/OptionFiles.h"

#include "common/FrenchText.h"
#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"
#include "support/MainWindowFixture.h"
#include "support/Utf8.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QPlainTextEdit>

#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <memory>

using namespace tv::tavelin;
using tv::test::Answer;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

using tv::test::u;

// Each test gets a fresh program folder and data folder from the fixture. The helpers below write
// rows straight into the data folder's base with SQLite before `window().load()` runs, so the
// window reads them as though an earlier run had saved them.
class MainWindowTest : public tv::test::MainWindowFixture {
protected:
    // The data base of the data folder, empty, of the current layout.
    void createBase(const QString &name = QStringLiteral("Tavelin.mdb")) {
        // Creates an empty base of the current layout. The name defaults to Tavelin.mdb; the
        // hand-over tests also pass "Copie de Tavelin.mdb" to make the second base that load looks
        // for.
        tv::platform::createEmptyBase(dataFile(name));
    }

    void addEmployee(const char *nom, const char *prenom) {
        // Opened with OPEN_READWRITE and without OPEN_CREATE, so the base must already exist: call
        // createBase first. The connection closes when the helper returns, which puts the row on
        // disk before the window opens the same file.
        SQLite::Database db(dataFile(QStringLiteral("Tavelin.mdb")).toStdString(), SQLite::OPEN_READWRITE);
        // Only Nom and Prenom are given; every other column of the employee row is left unset. A
        // name with an apostrophe, such as O'BRIEN, is safe here because it goes through a bound
        // parameter, not into the SQL text.
        SQLite::Statement insert(db, "INSERT INTO \"Salarié\" (\"Nom\", \"Prenom\") VALUES (?, ?)");
        // SQLite parameter indexes start at 1, not 0.
        insert.bind(1, nom);
        insert.bind(2, prenom);
        insert.exec();
    }

    void setEmployer(const char *nomAdresse, const char *siret) {
        SQLite::Database db(dataFile(QStringLiteral("Tavelin.mdb")).toStdString(), SQLite::OPEN_READWRITE);
        // The URSSAF and APE numbers are written as empty strings, so the employer legend built at
        // load shows only the SIRET number (see the EmployerLine cases further down).
        SQLite::Statement insert(db, "INSERT INTO \"Employeur\" (\"NomAdresse\", \"NumeroSiret\", \"NumeroUrssaf\", "
                                     "\"NumeroApe\") VALUES (?, ?, '', '')");
        insert.bind(1, nomAdresse);
        insert.bind(2, siret);
        insert.exec();
    }

    // A bare payslip row with only the hours filled in; Conges and CongesMensuels are fixed to 0.
    // The month is its name in capitals, such as "MARS", which the date list later shows as
    // "03/2004".
    void addPayslip(const char *nom, const char *prenom, const char *annee, const char *mois, int heures) {
        SQLite::Database db(dataFile(QStringLiteral("Tavelin.mdb")).toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement insert(db, "INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", "
                                     "\"Conges\", \"CongesMensuels\") VALUES (?, ?, ?, ?, ?, 0, 0)");
        insert.bind(1, nom);
        insert.bind(2, prenom);
        insert.bind(3, annee);
        insert.bind(4, mois);
        insert.bind(5, heures);
        insert.exec();
    }

    // A 2004 payslip of DUPONT Marie as the program saves it: every rate, factor and option filled, so
    // that the computation writes every amount of the window.
    void addComputedPayslip(const char *mois) {
        namespace b = tv::bulletin;
        using tv::platform::FieldValue;
        // Each number becomes a decimal FieldValue built from its text, so a rate such as 6.55
        // keeps exactly the digits written here.
        auto n = [](const char *number) { return FieldValue(tv::Decimal::of(number)); };
        // Unlike the SQL helpers, this row goes through the platform DataControl on the Bulletin
        // record source. Its columns are filled by field ordinal from tv::bulletin rather than by
        // column name.
        tv::platform::DataControl data;
        data.setDatabaseName(dataFile(QStringLiteral("Tavelin.mdb")));
        data.setRecordSource(QString::fromUtf8(tv::tables::Bulletin));
        // The record source is set and refreshed before the recordset is taken and a new row begun
        // with addNew.
        data.refresh();
        auto &rs = data.recordset();
        rs.addNew();
        // Pairs of field ordinal and value. Some amounts are given as text rather than through
        // n(), such as Indemnites "12,5" with a French comma, HeuresCP "16" and ListeBaseCSG
        // "0*7*14". They are stored as the text written here. DateEdite is the same for every
        // month this helper writes.
        const std::pair<int, FieldValue> fields[] = {
            {b::Nom, "DUPONT"}, {b::Prenom, "Marie"}, {b::Annee, "2004"}, {b::Mois, mois},
            {b::Heure, n("151.67")}, {b::PrixHeure, n("12.5")}, {b::Anciennete, n("3")}, {b::HeureS, n("4")},
            {b::Conges, FieldValue::boolean(true)}, {b::CongesMensuels, FieldValue::boolean(true)},
            {b::HeuresCP, "16"}, {b::TauxRDS, n("0.5")}, {b::TauxCSG, n("2.4")}, {b::TauxCSGd, n("5.1")},
            {b::tauxP(0), n("12.8")}, {b::tauxS(0), n("0.75")}, {b::tauxP(1), n("8.3")}, {b::tauxS(1), n("6.55")},
            {b::tauxP(7), n("1.5")}, {b::tauxS(7), n("0.125")}, {b::PourcentHS, n("25")}, {b::BaseCSG, n("97")},
            {b::PrelBase, n("100")}, {b::Smic, n("7.19")}, {b::Indemnites, "12,5"}, {b::IndemnitesDiv, "30"},
            {b::TxtIndDiv, "Transport"}, {b::IndImposables, FieldValue::boolean(false)}, {b::TxFixeP, n("2")},
            {b::TxFixeS, n("1")}, {b::IntegreBaseCSG, FieldValue::boolean(true)}, {b::ListeBaseCSG, "0*7*14"},
            {b::SalaireReel, FieldValue::boolean(true)}, {b::AvecRemiseBS, FieldValue::boolean(true)},
            {b::RemiseBS, n("35.12")}, {b::DateEdite, "31/03/2004"}, {b::Commentaire, "#Prime$de fin de mois"},
            {b::libelle(11), "Mutuelle"},
        };
        for (const auto &[ordinal, value] : fields)
            rs.setValue(ordinal, value);
        // update saves the row begun by addNew. Without it nothing reaches the base, and
        // loadComputedPayslips would show no payslip.
        rs.update();
    }

    // Defined after the tests below. It builds a base of two payslips with identical figures and
    // loads the window with the computation installed.
    void loadComputedPayslips();

    // Finds a child of type T by its objectName; findChild searches the whole tree and gives
    // nullptr when no child of that type has that name. Names keep their array form, such as
    // "TxtP(0)".
    template <class T> T *control(const char *name) { return window().findChild<T *>(QString::fromUtf8(name)); }
    // Menu entries are QActions looked up by objectName in the same way, whatever submenu they sit
    // in.
    QAction *menu(const char *name) { return control<QAction>(name); }
};

// ---- Design ----------------------------------------------------------------------------------------

TEST_F(MainWindowTest, EveryControlOfTheDesignIsThereWithItsCaption) {
    // Pairs an objectName with its expected caption, written in UTF-8 and converted with u()
    // before comparing.
    struct Caption {
        const char *name;
        const char *caption;
    };
    // Captions keep their "&" mnemonic markers, because the comparison is on the caption text
    // itself. Img is a button whose caption is empty. Names such as CMdD are used exactly as they
    // stand.
    const Caption buttons[] = {
        {"CmdNouveau", "&Nouveau bulletin"},
        {"CmdModifie", "&Modifier bulletin"},
        {"CmdEnrBul", "En&registrer"},
        {"CmdEnrMod", "&Enregistrer"},
        {"CmdSupprime", "&Supprimer"},
        {"CmdVoir", "Voir bulletin"},
        {"CmdImprime", "&Imprimer"},
        {"CmdFrame", "&Voir et modifier les taux"},
        {"CmdDebut", "<<"},
        {"CmdAvant", "<"},
        {"CmdApres", ">"},
        {"CmdFin", ">>"},
        {"CMdD", "<<"},
        {"CmdAv", "<"},
        {"CmdAp", ">"},
        {"CmdF", ">>"},
        {"CmdIndDiv", "Inscrire"},
        {"CmdInd", "Inscrire"},
        {"CmdComment", "Notes"},
        {"TauxCSG", "Base CSG / RDS"},
        {"TauxHS", "Majoration heures sup"},
        {"CmdP", "SMIC horaire"},
        {"BasePrel", "Base des prélèvements"},
        {"Img", ""},
    };
    // ASSERT_NE ends the test at the first missing button, so the caption check never dereferences
    // a null pointer.
    for (const Caption &c : buttons) {
        auto *b = control<tv::platform::XpButton>(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->caption(), u(c.caption)) << c.name;
    }
    // CmdFocus is a plain QPushButton, not an XpButton, so its text is read with text() rather
    // than caption().
    ASSERT_NE(control<QPushButton>("CmdFocus"), nullptr);
    EXPECT_EQ(control<QPushButton>("CmdFocus")->text(), QStringLiteral("Command1"));

    // Texts are compared exactly, leading, trailing and doubled spaces included. For example,
    // LblDevise is two spaces and LblDate is one space until load fills them.
    const Caption labels[] = {
        {"Label14", "Remise cotisations patronales sur bas salaires"},
        {"Label1", "Base des cotisations :"},
        {"Label7", "CSG/RDS ="},
        {"Label8", "Charges ="},
        {"Label47", " COTISATIONS PATRONALES (hors remise bas salaires)"},
        {"Label52", "RETENUES SALARIE"},
        {"Label10", "DEVISE"},
        {"LblDevise", "  "},
        {"LblVersion", "Version 1.11.1"},
        {"FrameDate", "Mois"},
        {"LblCP", "Congés payés"},
        {"LblHJ", "Heure(s)"},
        {"Label37", "Salaire de base pour"},
        {"Label38", "heures à "},
        {"LblPrix", "Euros"},
        {"Label41", "Montant"},
        {"Label12", "Heures supplémentaires"},
        {"Label15", "à"},
        {"Label18", "Montant"},
        {"Label42", "Ancienneté : %"},
        {"Label17", "Congés payés règlés mensuellement  (+ 10%)"},
        {"Label19", "Montant"},
        {"Label24", "Indemnités diverses"},
        {"Label29", "Montant"},
        {"Label45", "SALAIRE BRUT"},
        {"Label23", "Indemnités exonérées de charges"},
        {"Label26", "+"},
        {"Label9", " Bilan du mois "},
        {"Label22", "Salaire net :"},
        {"Label25", "Indemnités exonérées de charges : "},
        {"Label53", "NET IMPOSABLE"},
        {"Label54", "SALAIRE  NET à  PAYER"},
        {"LblImpotAnnee", "Montant total imposable pour "},
        {"LblLire", "A lire ..."},
        {"LblDate", " "},
        {"LblD", "devise"},
        {"Label20", "%"},
        {"Label13", "+"},
        {"Label21", "%"},
        {"Label27", "%"},
        {"Label3", "TAUX"},
        {"Label5", "Retenues Salarié"},
        {"Label28", "Intégrer base CSG"},
        {"Label4", "Cotisations Patronales"},
        {"Label2", "TAUX"},
        {"Lbl(0)", "Malad. Matern. Invalid. Décès"},
        {"Lbl(10)", "AGFF"},
        {"Lbl(11)", "Votre choix"},
        {"Lbl(13)", "Votre choix"},
        {"Lbl(14)", "Prélèvement fixe (à nommer)"},
        {"Lbl(40)", "R.D.S."},
        {"Lbl(41)", "C.S.G."},
        {"Lbl(42)", "C.S.G. déductible"},
        {"lblpp(0)", "%"},
        {"lblpp(30)", "%"},
    };
    for (const Caption &c : labels) {
        auto *l = control<QLabel>(c.name);
        ASSERT_NE(l, nullptr) << c.name;
        EXPECT_EQ(l->text(), u(c.caption)) << c.name;
    }

    // These controls are only checked to exist, because load fills their text.
    const char *other[] = {
        "LblNom",     "LblPrenom",        "LblSecu",      "LblRemise",   "LblBaseCSG", "LblBaseRet",   "LblRetP",
        "LblRetS",    "LblEdite",         "LblEmployeur", "LblPrixConv", "LblMontant", "LblHS",        "LblMontantHS",
        "LblMontAnc", "LblMontantConges", "LblDiv",       "LblIndDiv",   "LblSalBrut", "LblIndImp",    "LblInd",
        "LblSalNet",  "LblIndAP",         "LblImpF",      "LblSalNetF",  "LblImpot",   "LblDateImpot", "LblImpotFr",
        "LblTauxCSG", "LblTauxHS",        "LBlSmicH",     "LblBasePrel", "LblRDS",     "LblCSG",       "LblCSGD",
        "Image1",     "LblFR(0)",         "LblFR(3)",     "LblP(13)",    "LblS(0)"};
    // EXPECT rather than ASSERT here, since nothing is dereferenced after the check.
    for (const char *name : other)
        EXPECT_NE(control<QLabel>(name), nullptr) << name;
    const char *boxes[] = {"TxtHCP",        "TxtHeure", "TxtPrix",  "TxtHeureS", "TxtPrixS",
                           "TxtAnciennete", "TxtRDS",   "TxtCSG",   "TxtCSGD",   "TxtRetPatF",
                           "TxtRetSalF",    "TxtP(0)",  "TxtP(13)", "TxtS(0)",   "TxtS(13)"};
    for (const char *name : boxes)
        EXPECT_NE(control<QLineEdit>(name), nullptr) << name;
    for (const char *name : {"ChkCP", "ChkCPM", "ChkBaseCSG(0)", "ChkBaseCSG(14)"})
        EXPECT_NE(control<QCheckBox>(name), nullptr) << name;
    for (const char *name : {"LstDate", "Lst", "LstS"})
        EXPECT_NE(control<QListWidget>(name), nullptr) << name;
    // Frames, the notes panel, shapes and lines are only checked to exist, as QWidgets.
    for (const char *name : {"FrameDateFF", "Frame1", "PctCom", "FrameTaux", "Frame3", "Shape1", "Shape2", "Shape3",
                             "Shape4", "Shape5", "Line1", "Line3"})
        EXPECT_NE(control<QWidget>(name), nullptr) << name;
    EXPECT_NE(control<QPlainTextEdit>("TxtComment"), nullptr);
    // Data1 and Data2 are checked only as QObjects: their type does not matter to this test.
    EXPECT_NE(window().findChild<QObject *>(QStringLiteral("Data1")), nullptr);
    EXPECT_NE(window().findChild<QObject *>(QStringLiteral("Data2")), nullptr);

    // The arrays, element by element, are the members the program uses.
    FrmTavelin &w = window();
    // Element i of each array is the control named with that index; for example, TxtP[3] must be
    // named "TxtP(3)". Indexes 0 to 13 are checked.
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(w.TxtP[i]->objectName(), QStringLiteral("TxtP(%1)").arg(i));
        EXPECT_EQ(w.LblS[i]->objectName(), QStringLiteral("LblS(%1)").arg(i));
    }
    // Only some slots of the Lbl array hold a label (0, 10, 11, 13, 14 and 40 to 42 appear above).
    // Slots 15 to 39 must stay null, so code looping over the array has to skip nulls.
    for (int i = 15; i < 40; ++i)
        EXPECT_EQ(w.Lbl[i], nullptr);
    // The user types at most 6 characters of hours (once the box is open to typing).
    w.TxtHeure->setReadOnly(false);
    // The seventh character is refused, which shows a six-character limit on the hours box.
    w.TxtHeure->insert(QStringLiteral("123456"));
    w.TxtHeure->insert(QStringLiteral("7"));
    EXPECT_EQ(w.TxtHeure->text(), QStringLiteral("123456"));
    // Read-only is put back after the check.
    w.TxtHeure->setReadOnly(true);
    // The title is compared exactly, including its twelve leading spaces.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("            TAVELIN"));
}

TEST_F(MainWindowTest, MenuTreeAsDesigned) {
    // The state each entry has at design time, before load applies any settings.
    struct Entry {
        const char *name;
        const char *caption;
        bool enabled;
        bool checked;
    };
    // At design time, the heures entry mnuHJ(0) is the only checked entry. Captions are compared
    // exactly, including doubled spaces and spellings such as "Inscire", so a caption edit here
    // must match the window.
    const Entry entries[] = {
        {"mnuCalcule", "&Calculatrice", true, false},
        {"mnuEmployeur", "&Employeur", true, false},
        {"mnuURSSAF", "&URSSAF", true, false},
        {"mnuOPT", "&Options de bulletins", true, false},
        {"mnuIntBaseCSG", "Intégrations DIVERSES à la base de  calcul de la CSG", false, false},
        {"mnuRBS", "Remise sur les COTISATIONS PATRONALES  pour les bas salaires", false, false},
        {"mnuMess", "Enregistrer un bref commentaire  au bas du bulletin", false, false},
        {"mnuSR", "Emploi familial : salaire réel", false, false},
        {"mnuBF", "Emploi familial : base forfaitaire", false, false},
        {"mnuFrancsPrg", "Inscire les résultats en francs dans le programme", true, false},
        {"mnuFrancs", "Inscire les résultats en francs dans les bulletins", true, false},
        {"mnuDevise", "Choix de la devise", true, false},
        {"mnuInsDevise", "Inscrire la devise ...", true, false},
        {"mnuInsDeviseTexte", "En texte", true, false},
        {"mnuInsDeviseSymbole", "En symbole", true, false},
        {"mnuICP", "Imprimer les cotisations patronales", true, false},
        {"mnuIndDiv", "Mémoriser indemnités diverses pour le bulletin suivant", true, false},
        {"mnuIndExo", "Mémoriser indemnités exonérées de charges pour le bulletin suivant", true, false},
        {"mnuCPnepas", "Rattrapage de congés payés", false, false},
        {"mnuConsulter", "&Consulter bulletins", true, false},
        {"mnuanneeTT", "&Par année", true, false},
        {"mnuannee", "&Par salarié", true, false},
        {"mnuanneeT", "&Tous", true, false},
        {"mnuCongesTT", "Congés &payés (non mensualisés)", true, false},
        {"mnuConges", "&Par salarié", true, false},
        {"mnuCongesT", "&Tous", true, false},
        {"mnuTousTT", "&Tous", true, false},
        {"mnuTous", "&Par salarié", true, false},
        {"mnuTousT", "&Tous", true, false},
        {"mnuListeSalaries", "&Salariés", true, false},
        {"mnuNouveau", "&Nouveau ...", true, false},
        {"mnuModifDonnees", "&Modifier les données d'un salarié", true, false},
        {"mnuIdentité", "&Voir les données du salarié affiché", true, false},
        {"mnuListe", "&Liste des salariés", true, false},
        {"mnuCongesPayes", "Congés &Payés", true, false},
        {"mnuBilan", "&Bilan Annuel", true, false},
        {"mnuOption", "&Options", true, false},
        {"mnuArchive", "Archiver une année", true, false},
        {"mnuConsulte", "Consulter une archive", true, false},
        {"mnuRevenir", "Revenir à l'année en cours", false, false},
        {"mnuDate", "Imprimer la date d'édition du bulletin", true, false},
        {"mnuHB(0)", "En haut du bulletin", true, false},
        {"mnuHB(1)", "En bas du bulletin", true, false},
        {"mnuHJ(0)", "Inscrire les congés payés en heures", true, true},
        {"mnuHJ(1)", "Inscrire les congés payés en jours", true, false},
        {"mnuRepare", "Réparer et compacter les bases de données", true, false},
        {"mnuMemorise", "Mémoriser la position en quittant", true, false},
        {"mnuRapide", "Quitter rapidement (sans fantaisie)", true, false},
        {"mnuVitesse", "Vitesse d'effacement", true, false},
        {"mnuTaille", "Taille du programme à l'écran", true, false},
        {"mnuSauve", "&Sauvegarde", true, false},
        {"mnuDisquette", "Copie des données", true, false},
        {"mnuFermeture", "Copie des données à la fermeture du programme", true, false},
        {"mnuRestaure", "Restauration des données", true, false},
        {"mnuap", "?", true, false},
        {"mnuLire", "Lisez moi", true, false},
        {"mnuAide", "&Aide", true, false},
        {"mnuCP", "Infos Congés Payés", true, false},
        {"mnuInfosCSG", "Infos base de calcul CSG", true, false},
        {"mnuAPropos", "A &propos ...", true, false},
        {"mnuQuitter", "&Quitter", true, false},
    };
    // ASSERT_NE stops the test on a missing entry before its text and state are read.
    for (const Entry &e : entries) {
        QAction *a = menu(e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), u(e.caption)) << e.name;
        EXPECT_EQ(a->isEnabled(), e.enabled) << e.name;
        EXPECT_EQ(a->isChecked(), e.checked) << e.name;
    }
    // Separators must be real separators with empty text; a separator caption such as "-" would
    // fail the empty-text check.
    for (const char *sep : {"mnusep7", "mnusep8", "mnusep9", "mnusep12", "mnusep11", "mnusep10", "mnusep5", "mnuSep2",
                            "mnusep4", "mnusep6", "mnusep1", "mnuSep3", "mnusep0"}) {
        ASSERT_NE(menu(sep), nullptr) << sep;
        EXPECT_TRUE(menu(sep)->isSeparator()) << sep;
        EXPECT_TRUE(menu(sep)->text().isEmpty()) << sep; // a line, no stray "-"
    }

    // An entry that may carry a mark shows it only when ticked: unticked it is drawn as a plain
    // command, without an empty box.
    {
        // The submenu that mnuOPT opens, used only for its style and palette in the drawing below.
        QMenu *options = menu("mnuOPT")->menu();
        ASSERT_NE(options, nullptr);
        // Draws one menu item into a white 320 x 24 image with the submenu's own style and returns
        // the image. Two drawings can then be compared pixel for pixel.
        auto draw = [options](QStyleOptionMenuItem::CheckType type, bool checked) {
            QStyleOptionMenuItem item;
            item.initFrom(options);
            item.state |= QStyle::State_Enabled;
            item.menuItemType = QStyleOptionMenuItem::Normal;
            item.text = QStringLiteral("Imprimer les cotisations patronales");
            item.rect = QRect(0, 0, 320, 24);
            item.maxIconWidth = 16;
            item.checkType = type;
            item.checked = checked;
            QImage image(320, 24, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            options->style()->drawControl(QStyle::CE_MenuItem, &item, &painter, options);
            return image;
        };
        // The baseline is a plain, non-checkable command. An unticked checkable entry must draw
        // the same pixels, so no empty box shows; a ticked one must differ.
        const QImage plain = draw(QStyleOptionMenuItem::NotCheckable, false);
        EXPECT_EQ(draw(QStyleOptionMenuItem::NonExclusive, false), plain);
        EXPECT_NE(draw(QStyleOptionMenuItem::NonExclusive, true), plain);
    }

    // The bar in its order: the four commands on the bar itself, the others opening their menus.
    QStringList bar;
    // The top-level actions of the bar, by objectName, in the order they appear.
    for (QAction *a : window().menuBar()->actions())
        bar << a->objectName();
    EXPECT_EQ(bar, (QStringList{"mnuCalcule", "mnuEmployeur", "mnuURSSAF", "mnuOPT", "mnuConsulter", "mnuListeSalaries",
                                "mnuOption", "mnuSauve", "mnuap", "mnuQuitter"}));
    // Quitter acts straight from the bar, with no submenu. Inscrire la devise opens one (Texte and
    // Symbole).
    EXPECT_EQ(menu("mnuQuitter")->menu(), nullptr);
    ASSERT_NE(menu("mnuInsDevise")->menu(), nullptr);

    // A click leaves the check mark to the entry's handler: the position memory's sets it from its
    // variable, once each way.
    QAction *memorise = menu("mnuMemorise");
    // Starting from whatever state design left, two triggers must flip the mark and then flip it
    // back. This shows the handler sets the mark from its variable each time.
    const bool avant = memorise->isChecked();
    memorise->trigger();
    EXPECT_EQ(memorise->isChecked(), !avant);
    memorise->trigger();
    EXPECT_EQ(memorise->isChecked(), avant);
}

// ---- Load --------------------------------------------------------------------------------------------

TEST_F(MainWindowTest, LoadWithoutSettingsFilesTakesTheDefaultsOnAnEmptyBase) {
    // Without Options.cfg, Pos.ini or Sauvegarde.cfg, load takes every default.
    createBase();
    // The empty-base message is registered before load, which shows it.
    sv.expectMessage(messageBaseVide());
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);

    struct Mark {
        const char *name;
        bool checked;
        bool enabled;
    };
    // Marks and enabled states after load on defaults. Entries that need a payslip or an employee
    // are disabled on the empty base.
    const Mark marks[] = {
        {"mnuInsDeviseTexte", true, true},
        {"mnuInsDeviseSymbole", false, true},
        {"mnuICP", true, true},
        {"mnuFrancs", false, true},
        {"mnuFrancsPrg", false, true},
        {"mnuIndDiv", false, true},
        {"mnuIndExo", false, true},
        {"mnuDate", true, true},
        {"mnuHB(0)", false, true},
        {"mnuHB(1)", true, true},
        {"mnuHJ(0)", true, true},
        {"mnuHJ(1)", false, true},
        {"mnuMemorise", false, true},
        {"mnuRapide", false, true},
        {"mnuVitesse", false, true},
        {"mnuFermeture", false, true},
        // The empty base: no payslip to consult, no employee.
        {"mnuURSSAF", false, false},
        {"mnuConsulter", false, false},
        {"mnuListeSalaries", false, false},
    };
    for (const Mark &m : marks) {
        EXPECT_EQ(menu(m.name)->isChecked(), m.checked) << m.name;
        EXPECT_EQ(menu(m.name)->isEnabled(), m.enabled) << m.name;
    }
    // The labels show the singular "Euro" while TexteDevise holds "Euros". The Dollars case below
    // shows the same pattern, with "Dollar" in the label.
    EXPECT_EQ(w.LblDevise->text(), QStringLiteral("Euro"));
    EXPECT_EQ(w.LblD->text(), QStringLiteral("Euro"));
    EXPECT_EQ(w.LblHJ->text(), QStringLiteral("Heure(s)"));
    EXPECT_EQ(state.TexteDevise, QStringLiteral("Euros"));
    // Options equal a default-constructed OptionsCfg: no option file was read.
    EXPECT_EQ(state.Options, tv::OptionsCfg{});
    EXPECT_EQ(state.DossierSauvegarde, QString());
    EXPECT_EQ(state.MiseAJourInstallee, 0);
    // With no other setting, the help file is Tavelin.htm in the program folder.
    EXPECT_EQ(state.FichierAide, tmp.programFile(QStringLiteral("Tavelin.htm")));
    // LibellesOrigine keeps the design captions of the Lbl row labels; the first and the last of
    // the fifteen are checked.
    EXPECT_EQ(state.LibellesOrigine[0], u("Malad. Matern. Invalid. Décès"));
    EXPECT_EQ(state.LibellesOrigine[14], u("Prélèvement fixe (à nommer)"));

    // Viewing state, empty base: saving, navigation, rates sheet and payslip commands disabled.
    for (QWidget *c :
         {static_cast<QWidget *>(w.CmdEnrBul), static_cast<QWidget *>(w.CmdEnrMod), static_cast<QWidget *>(w.CmdInd),
          static_cast<QWidget *>(w.CmdP), static_cast<QWidget *>(w.CmdFrame), static_cast<QWidget *>(w.CmdModifie),
          static_cast<QWidget *>(w.CmdSupprime), static_cast<QWidget *>(w.CmdImprime),
          static_cast<QWidget *>(w.CmdDebut), static_cast<QWidget *>(w.CmdFin)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // New payslip is the only payslip command left enabled on the empty base.
    EXPECT_TRUE(w.CmdNouveau->isEnabled());
    EXPECT_EQ(w.FrameDate->text(), QStringLiteral("Mois"));

    // Design size, centred on the 1920 x 1080 screen; focus button out of sight; rates sheet in place.
    EXPECT_EQ(w.width(), 742);
    EXPECT_EQ(w.x(), 960 - w.width() / 2);
    EXPECT_EQ(w.y(), 540 - w.height() / 2);
    // 1333 is beyond the 742-pixel width, so the focus button sits outside the visible area.
    EXPECT_GE(w.CmdFocus->x(), 1333);
    // isVisibleTo(&w) checks visibility against the window itself, which works even though the
    // window is never shown here.
    EXPECT_EQ(w.FrameTaux->pos(), QPoint(0, 55));
    EXPECT_FALSE(w.FrameTaux->isVisibleTo(&w));

    // Nothing was written into the program folder.
    EXPECT_FALSE(TempProgramFolder::exists(tmp.programFile(QStringLiteral("Options.cfg"))));
    EXPECT_FALSE(TempProgramFolder::exists(tmp.programFile(QStringLiteral("Pos.ini"))));
    EXPECT_TRUE(sv.startedPrograms().isEmpty());
}

// A currency whose singular itself ends in "s" is stored with the "%" marker: the labels show the
// name without the marker (not one letter less), and the marker stays for the next Options.cfg.
TEST_F(MainWindowTest, ACurrencyStoredWithItsMarkerShowsWholeAndKeepsIt) {
    // The Options.cfg line stores "Lats%" as the currency name and "Ls" as the symbol.
    createBase();
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Options.cfg")),
                                 u("0,0,9000,255,1,0,0,0,0,\"Lats%\",\"Ls\",0,1\r\n"));
    sv.expectMessage(messageBaseVide());
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    // The "%" marker is dropped from the labels instead of a final letter, so "Lats" shows whole.
    EXPECT_EQ(w.LblDevise->text(), QStringLiteral("Lats"));
    EXPECT_EQ(w.LblD->text(), QStringLiteral("Lats"));
    EXPECT_EQ(state.TexteDevise, QStringLiteral("Lats"));
    EXPECT_EQ(state.Options.NomDevise, QStringLiteral("Lats%"));
    // Rewriting Options.cfg from state.Options writes the name back with its marker, in quotes.
    ASSERT_TRUE(tv::writeOptionsCfg(state.ProgramFolder, state.Options));
    EXPECT_TRUE(TempProgramFolder::readText(tmp.programFile(QStringLiteral("Options.cfg"))).contains(u("\"Lats%\"")));

    // The gradient covers the client area below the menu bar, from its top to its bottom.
    QWidget *client = w.centralWidget();
    EXPECT_EQ(client->width(), w.width());
    EXPECT_EQ(client->y() + client->height(), w.height());
    EXPECT_GT(client->y(), 0); // below the menu bar
    // The gradient picture is kept on the central widget and matches its size.
    const QImage gradient = tv::tavelin::persistentPicture(client).toImage();
    ASSERT_EQ(gradient.size(), client->size());
    // The last colour of the list computed for the client's height is the one painted on the top
    // row, at pixel (10, 0). The window itself holds no picture.
    const QList<QRgb> colours = tv::tavelin::Couleurs_Degrade(client->height());
    EXPECT_EQ(QColor(gradient.pixel(10, 0)), QColor(colours.last()));
    EXPECT_TRUE(tv::tavelin::persistentPicture(&w).isNull());
}

// Each settings file is written before load so the test can check that load applies it.
TEST_F(MainWindowTest, LoadAppliesTheSettingsFiles) {
    createBase();
    addEmployee("DUPONT", "Jean");
    addEmployee("O'BRIEN", "");
    setEmployer("Famille Martin  -  3 rue des Lilas", "12345678900011");
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Options.cfg")),
                                 u("30,1,9000,255,0,1,1,0,1,\"Dollars\",\"$\",1,0\r\n"));
    // Pos.ini holds the position in twips: 1500 and 1200 divided by 15 give the point (100, 80)
    // checked below. Its last field, 20, becomes VitesseEffacement.
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Pos.ini")), u("1500,1200,1,1,20\r\n"));
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Sauvegarde.cfg")), u("\"/sauve/Tavelin\"\r\n"));
    sv.expectMessage(messageBaseVide());
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);

    // Currency as symbol; not the euro, so no franc equivalents (in memory only).
    EXPECT_TRUE(w.mnuInsDeviseSymbole->isChecked());
    EXPECT_FALSE(w.mnuInsDeviseTexte->isChecked());
    EXPECT_EQ(state.TexteDevise, QStringLiteral("$"));
    EXPECT_EQ(w.LblDevise->text(), QStringLiteral("Dollar"));
    EXPECT_FALSE(w.mnuFrancs->isEnabled());
    EXPECT_FALSE(w.mnuFrancs->isChecked());
    EXPECT_FALSE(w.mnuFrancsPrg->isEnabled());
    EXPECT_EQ(state.Options.FrancsBulletins, 0);
    EXPECT_FALSE(w.mnuICP->isChecked());
    EXPECT_TRUE(w.mnuIndExo->isChecked());
    EXPECT_TRUE(w.mnuHB[0]->isChecked());
    EXPECT_FALSE(w.mnuHB[1]->isChecked());
    // Days mode.
    EXPECT_TRUE(w.mnuHJ[1]->isChecked());
    EXPECT_FALSE(w.mnuHJ[0]->isChecked());
    EXPECT_EQ(w.LblHJ->text(), QStringLiteral("Jour(s)"));
    // Stored position, quick exit, backup folder.
    EXPECT_EQ(w.pos(), QPoint(100, 80));
    EXPECT_TRUE(w.mnuMemorise->isChecked());
    EXPECT_TRUE(w.mnuRapide->isChecked());
    // With quick exit ticked, the erase-speed entry is expected to be disabled.
    EXPECT_FALSE(w.mnuVitesse->isEnabled());
    EXPECT_EQ(state.Pos.VitesseEffacement, 20);
    EXPECT_TRUE(w.mnuFermeture->isChecked());
    EXPECT_EQ(state.DossierSauvegarde, QStringLiteral("/sauve/Tavelin"));

    // Employer line with its number; the employees in table order; the menu of employees enabled.
    EXPECT_EQ(state.NomEmployeur, QStringLiteral("Famille Martin  -  3 rue des Lilas"));
    // The legend keeps the part before "  -  " and appends the SIRET number in brackets, following
    // the EmployerLine rules below.
    EXPECT_EQ(w.LblEmployeur->text(), QStringLiteral("Famille Martin  (  SIRET : 12345678900011  )"));
    // Each employee line is the surname, two spaces, then the first name. An empty first name
    // leaves the two trailing spaces.
    EXPECT_EQ(state.LignesSalaries, (QStringList{"DUPONT  Jean", "O'BRIEN  "}));
    EXPECT_TRUE(w.mnuListeSalaries->isEnabled());
    // No payslip exists yet, so there is nothing to consult.
    EXPECT_FALSE(w.mnuConsulter->isEnabled());
}

// MARS is inserted before JANVIER, yet MARS ends up in row 1 and is selected. The date list is
// therefore ordered by month, not by insert order, and load selects its last row.
TEST_F(MainWindowTest, LoadShowsTheLastPayslipOfTheList) {
    createBase();
    addEmployee("DUPONT", "Marie");
    addPayslip("DUPONT", "Marie", "2004", "MARS", 30);
    addPayslip("DUPONT", "Marie", "2004", "JANVIER", 10);
    FrmTavelin &w = window();
    // No message is registered here: a base that already holds a payslip shows none at load.
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();

    ASSERT_EQ(w.LstDate->count(), 2);
    EXPECT_EQ(w.LstDate->currentRow(), 1);
    EXPECT_TRUE(w.LstDate->item(1)->text().startsWith(QStringLiteral("03/2004")));
    EXPECT_EQ(w.TxtHeure->text(), QStringLiteral("30"));
    EXPECT_EQ(w.LblNom->text(), QStringLiteral("DUPONT"));
    for (QWidget *c : {static_cast<QWidget *>(w.CmdModifie), static_cast<QWidget *>(w.CmdFrame),
                       static_cast<QWidget *>(w.CmdDebut), static_cast<QWidget *>(w.CmdNouveau)})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(w.CmdEnrBul->isEnabled());
    EXPECT_TRUE(w.mnuConsulter->isEnabled());
    EXPECT_TRUE(w.mnuURSSAF->isEnabled());
    EXPECT_TRUE(w.mnuListeSalaries->isEnabled());
}

// With both Tavelin.mdb and Copie de Tavelin.mdb in the data folder, load starts Mivrane and ends
// the run, with nothing else loaded.
TEST_F(MainWindowTest, BothBasesInTheDataFolderHandOverToTheUpdateProgram) {
    createBase();
    createBase(QStringLiteral("Copie de Tavelin.mdb"));
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Date.cfg")), u("0,0,0,0,0,0\r\n"));
    FrmTavelin &w = window();
    EXPECT_EQ(w.load(), FrmTavelin::LoadResult::HandedOver);

    EXPECT_EQ(sv.startedPrograms(), QStringList{tmp.programFile(QStringLiteral("Mivrane"))});
    EXPECT_TRUE(sv.programEnded());
    EXPECT_TRUE(sv.messages().isEmpty());
    // Nothing else was loaded: no option file read or migrated, no data base opened.
    EXPECT_TRUE(TempProgramFolder::exists(tmp.programFile(QStringLiteral("Date.cfg"))));
    EXPECT_FALSE(TempProgramFolder::exists(tmp.programFile(QStringLiteral("Options.cfg"))));
    EXPECT_FALSE(w.Data1->isDatabaseOpen());
    EXPECT_FALSE(w.Data2->isDatabaseOpen());
    EXPECT_FALSE(w.mnuICP->isChecked()); // the options were not applied
    EXPECT_TRUE(TempProgramFolder::exists(dataFile(QStringLiteral("Copie de Tavelin.mdb"))));
}

// When Mivrane cannot start, load tells the user with a critical message titled Tavelin. The
// result is still HandedOver and the run still ends.
TEST_F(MainWindowTest, AnUpdateProgramThatCannotStartIsToldAndTheRunEnds) {
    createBase();
    createBase(QStringLiteral("Copie de Tavelin.mdb"));
    sv.setProgramStartResult(false);
    sv.expectMessage(messageMivraneImpossible(tmp.programFile(QStringLiteral("Mivrane"))));
    EXPECT_EQ(window().load(), FrmTavelin::LoadResult::HandedOver);
    EXPECT_TRUE(sv.programEnded());
    ASSERT_EQ(sv.messages().size(), 1);
    EXPECT_EQ(sv.messages().at(0).icon, tv::test::Icon::Critical);
    EXPECT_EQ(sv.messages().at(0).title, QStringLiteral("Tavelin"));
}

// A copy alone, without Tavelin.mdb, is a first installation: the copy is renamed, Mivrane is
// deleted, and MiseAJourInstallee is set to 1. Nothing is started.
TEST_F(MainWindowTest, FirstInstallationRenamesTheEmptyBaseAndDeletesTheUpdateProgram) {
    createBase(QStringLiteral("Copie de Tavelin.mdb"));
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Mivrane")), u("programme"));
    sv.expectMessage(messageBaseVide());
    ASSERT_EQ(window().load(), FrmTavelin::LoadResult::Ready);
    EXPECT_TRUE(TempProgramFolder::exists(dataFile(QStringLiteral("Tavelin.mdb"))));
    EXPECT_FALSE(TempProgramFolder::exists(dataFile(QStringLiteral("Copie de Tavelin.mdb"))));
    EXPECT_FALSE(TempProgramFolder::exists(tmp.programFile(QStringLiteral("Mivrane"))));
    EXPECT_EQ(state.MiseAJourInstallee, 1);
    EXPECT_TRUE(sv.startedPrograms().isEmpty());
}

TEST_F(MainWindowTest, AnUnreachableDataFolderIsNeitherAnUpdateNorAnEmptyBase) {
    // A data folder that is gone (a removed drive): no file can be found there, so no hand-over;
    // the data base that cannot be opened is told as such, once, and the load ends.
    state.CheminData = tmp.path(QStringLiteral("Disparu/DataCorbane/DataTavelin"));
    sv.expectMessageContaining(u("La base de données ne peut pas être ouverte"));
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    EXPECT_TRUE(sv.startedPrograms().isEmpty());
    EXPECT_FALSE(sv.programEnded());
    ASSERT_EQ(sv.messages().size(), 1);
    EXPECT_EQ(sv.messages().at(0).icon, tv::test::Icon::Critical);
    // The data commands stay disabled, but Restaure stays enabled, so the data can still be
    // restored.
    EXPECT_FALSE(w.mnuListeSalaries->isEnabled());
    EXPECT_FALSE(w.CmdModifie->isEnabled());
    EXPECT_FALSE(w.CmdNouveau->isEnabled());
    EXPECT_FALSE(w.CmdVoir->isEnabled());
    EXPECT_TRUE(w.mnuRestaure->isEnabled());
}

TEST_F(MainWindowTest, AFileThatIsNotADataBaseIsToldAsSuch) {
    // A text file under the base's name is refused with the same message as an unreachable base,
    // and its content is left unchanged.
    TempProgramFolder::writeText(dataFile(QStringLiteral("Tavelin.mdb")), u("Standard Jet DB"));
    sv.expectMessageContaining(u("La base de données ne peut pas être ouverte"));
    ASSERT_EQ(window().load(), FrmTavelin::LoadResult::Ready);
    EXPECT_EQ(TempProgramFolder::readText(dataFile(QStringLiteral("Tavelin.mdb"))), u("Standard Jet DB"));
}

TEST_F(MainWindowTest, SizeOptionScalesTheWindowItsControlsAndItsLines) {
    createBase();
    // A size of 13500 against the 9000 of design size scales by 1.5. Worked example: the CmdFrame
    // x of 584 becomes 876, and the Line1 X1 of 3375 twips becomes 5062.5, rounded to 5063.
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Options.cfg")), u("0,0,13500\r\n"));
    sv.expectMessage(messageBaseVide());
    FrmTavelin &w = window();
    const QSize design = w.size();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);

    // The design size is stored in twips at 15 twips per pixel, before scaling.
    EXPECT_EQ(state.LargeurOrigine, design.width() * 15);
    EXPECT_EQ(state.HauteurOrigine, design.height() * 15);
    EXPECT_NEAR(w.height(), design.height() * 1.5, 1);
    EXPECT_NEAR(w.width(), design.width() * 1.5, 1);
    EXPECT_NEAR(w.CmdFrame->x(), 584 * 1.5, 1);
    EXPECT_EQ(w.Line1->X1(), 5063);
    EXPECT_EQ(w.Line1->Y2(), tv::platform::scaleTwips(5880, state.RapportY));
    EXPECT_EQ(w.Line3->X2(), tv::platform::scaleTwips(10215, state.RapportX));
}

TEST_F(MainWindowTest, OnASmallScreenOnlyTheWindowTakesTheSize) {
    createBase();
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Options.cfg")), u("0,0,13500\r\n"));
    // 800 pixels are 12000 twips, too narrow for the scaled width. The window height still grows
    // by 1.5, but controls and lines keep their design positions: 584, 3375 and 10215.
    sv.setScreenSize(QSize(800, 600)); // 12000 twips wide
    sv.expectMessage(messageBaseVide());
    FrmTavelin &w = window();
    const QSize design = w.size();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    EXPECT_NEAR(w.height(), design.height() * 1.5, 1);
    EXPECT_EQ(w.CmdFrame->x(), 584);
    EXPECT_EQ(w.Line1->X1(), 3375);
    EXPECT_EQ(w.Line3->X2(), 10215);
}

TEST_F(MainWindowTest, AStoredPlaceOpensTheWindowWhollyOnTheScreen) {
    createBase();
    // Stored at the bottom right by a smaller window, then enlarged by the size option.
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Options.cfg")), u("0,0,16200\r\n"));
    // The position 16500, 6000 in twips is (1100, 400) in pixels. With the size option at 16200
    // (1.8 times design), the window would cross the right edge of a 1920-wide screen.
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Pos.ini")), u("16500,6000,1,1,20\r\n"));
    sv.setScreenSize(QSize(1920, 1080));
    sv.expectMessage(messageBaseVide());
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    // The final placement depends on the frame, which is known only once the window is shown;
    // qWaitFor polls until the frame fits the screen.
    w.show();
    // Placed again once its frame is known.
    EXPECT_TRUE(QTest::qWaitFor([&w] { return QRect(0, 0, 1920, 1080).contains(w.frameGeometry()); }, 3000))
        << w.frameGeometry().x() << "," << w.frameGeometry().y();
    // The short wait lets any later move happen before x is checked, so the check sees the settled
    // position.
    QTest::qWait(100);
    EXPECT_EQ(w.x(), 1920 - w.frameGeometry().width()); // moved in from the edge it crossed, no further
}

TEST(MainLoadSteps, AWindowIsKeptWhollyOnTheScreen) {
    // placeSurEcran clamps the wanted point so the outer size stays on the screen. Worked example:
    // at (900, 700) with 800 x 600 on 1280 x 1024, x becomes 1280 - 800 = 480 and y becomes 1024 -
    // 600 = 424. A window larger than the screen goes to (0, 0). A far-off point is clamped like
    // the second case.
    const QSize screen(1280, 1024);
    const struct {
        QPoint wanted;
        QSize outer;
        QPoint placed;
    } cases[] = {
        {{100, 80}, {800, 600}, {100, 80}},      // already on the screen
        {{900, 700}, {800, 600}, {480, 424}},    // crossing the right and bottom edges
        {{-50, -20}, {800, 600}, {0, 0}},        // crossing the left and top edges
        {{300, 200}, {1400, 1100}, {0, 0}},      // larger than the screen
        {{1 << 30, 1 << 30}, {800, 600}, {480, 424}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(placeSurEcran(c.wanted, c.outer, screen), c.placed) << c.wanted.x() << "," << c.wanted.y();
}

// ---- Activation and close -----------------------------------------------------------------------------

TEST_F(MainWindowTest, FirstActivationAfterAnUpdateOpensTheReadMe) {
    createBase();
    addPayslip("DUPONT", "Marie", "2004", "MARS", 30);
    // Mivrane in the program folder marks an update as installed, so load sets MiseAJourInstallee
    // to 1 and removes the window's close button.
    TempProgramFolder::writeText(tmp.programFile(QStringLiteral("Mivrane")), u("programme"));
    const QString readMe = tmp.programFile(QStringLiteral("Lisez-moi.txt"));
    TempProgramFolder::writeText(readMe, u("Lisez-moi"));
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    EXPECT_EQ(state.MiseAJourInstallee, 1);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);

    // QTest's own checks would not reach GoogleTest: wait, then check here.
    w.show();
    w.activateWindow();
    // The first activation opens the read-me, deletes Mivrane and clears MiseAJourInstallee to 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.MiseAJourInstallee == 0; }, 5000));
    EXPECT_EQ(sv.openedDocuments(), QStringList{readMe});
    EXPECT_FALSE(TempProgramFolder::exists(tmp.programFile(QStringLiteral("Mivrane"))));

    // A later activation opens nothing more.
    QEvent again(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &again);
    EXPECT_EQ(sv.openedDocuments(), QStringList{readMe});
}

TEST_F(MainWindowTest, QuitClosesTheProgramThroughItsClose) {
    createBase();
    addPayslip("DUPONT", "Marie", "2004", "MARS", 30);
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    // Quitter goes through the window's close: FermetureEnCours is set, Pos.ini is written, Data1
    // is closed and the window is hidden.
    w.mnuQuitter->trigger();
    EXPECT_TRUE(state.FermetureEnCours);
    EXPECT_TRUE(TempProgramFolder::exists(tmp.programFile(QStringLiteral("Pos.ini"))));
    EXPECT_FALSE(w.Data1->isDatabaseOpen());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindowTest, TheWindowManagersCloseIsRefusedWhileAPayslipIsEdited) {
    createBase();
    sv.expectMessage(messageBaseVide());
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    // Enabling CmdEnrBul stands for a payslip that is being created and not yet saved.
    w.CmdEnrBul->setEnabled(true); // a payslip is being created

    sv.expectMessage(u("Vous devez enregistrer votre travail.\n\nS'il s'agit d'un nouveau bulletin indésiré, vous "
                       "pourrez ensuite le supprimer."));
    // A QCloseEvent starts out accepted, so isAccepted being false shows the close handler refused
    // it.
    QCloseEvent close;
    QCoreApplication::sendEvent(&w, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_FALSE(state.FermetureEnCours);

    // Quitter meets the same refusal and never sets FermetureEnCours.
    sv.expectMessageContaining(u("Vous devez enregistrer votre travail."));
    w.mnuQuitter->trigger();
    EXPECT_FALSE(state.FermetureEnCours);
}

// ---- Steps without the window ---------------------------------------------------------------------------

TEST(MainLoadSteps, EmployerLine) {
    // Rules for the employer legend. The name is the part before "  -  ". Each non-empty number is
    // added, in the order SIRET, URSSAF, APE, each followed by two spaces. With no number, the
    // line stays unchanged. A name without the separator, or an empty name, gives no legend, even
    // when a number is present.
    struct Case {
        const char *nom, *siret, *urssaf, *ape;
        std::optional<QString> legende;
    };
    const Case cases[] = {
        {"Martin  -  3 rue des Lilas", "123", "", "", u("Martin  (  SIRET : 123  )")},
        {"Martin  -  3 rue des Lilas", "", "", "", u("Martin  -  3 rue des Lilas")},
        {"Martin  -  Lilas", "1", "2", "3", u("Martin  (  SIRET : 1  URSSAF : 2  APE : 3  )")},
        {"Martin  -  Lilas", "", "", "97", u("Martin  (  APE : 97  )")},
        {"Martin", "123", "", "", std::nullopt},
        {"", "", "", "", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(legendeEmployeur(u(c.nom), u(c.siret), u(c.urssaf), u(c.ape)), c.legende) << c.nom;
}

// Sizes in twips from the size option; 9000 keeps the design size. Heights that come out halfway
// are rounded to the even neighbour. 40000 would give a width of about 49466 twips, past a 16-bit
// twips value, so no target size is returned. A zero design size also gives none.
TEST(MainLoadSteps, WindowSizeFromTheSizeOption) {
    struct Case {
        int largeur, hauteur;
        qint32 taille;
        std::optional<std::pair<int, int>> cible;
    };
    const Case cases[] = {
        {11130, 7845, 9000, std::pair{11130, 7845}},
        {11130, 7845, 13500, std::pair{16696, 11768}}, // 11767,5 to the even neighbour
        {11130, 7845, 4500, std::pair{5564, 3922}},    // 3922,5 to the even neighbour
        {11130, 7845, 40000, std::nullopt},            // beyond a window's 16-bit twips
        {0, 0, 9000, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto t = tailleCible(c.largeur, c.hauteur, c.taille);
        // Presence is asserted first, so an unexpected nullopt never reaches the dereference
        // below.
        ASSERT_EQ(t.has_value(), c.cible.has_value()) << c.taille;
        if (t) {
            EXPECT_EQ(t->largeur, c.cible->first) << c.taille;
            EXPECT_EQ(t->hauteur, c.cible->second) << c.taille;
        }
    }
}

// A base of two fully filled payslips of one employee, loaded with the computation plugged in.
void MainWindowTest::loadComputedPayslips() {
    createBase();
    setEmployer("Famille Martin  -  3 rue des Lilas", "12345678900011");
    addEmployee("DUPONT", "Marie");
    {
        SQLite::Database db(dataFile(QStringLiteral("Tavelin.mdb")).toStdString(), SQLite::OPEN_READWRITE);
        // The UPDATE has no WHERE clause, so every employee gets this Matricule; there is only one
        // here.
        db.exec("UPDATE \"Salarié\" SET \"Matricule\" = '2 75 03 75 001 002'");
    }
    addComputedPayslip("FEVRIER");
    addComputedPayslip("MARS");
    // The computation is installed before load, so showing a payslip at load fills every amount.
    installerCalculBulletin(state);
    ASSERT_EQ(window().load(), FrmTavelin::LoadResult::Ready);
    // The base holds payslips, so no message is expected at load.
    ASSERT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
}

// Every amount the computation writes is whole in its label or box at the design size.
TEST_F(MainWindowTest, ComputedAmountsFitTheirPlaces) {
    loadComputedPayslips();
    FrmTavelin &w = window();
    QList<QLabel *> labels = {w.LblMontant, w.LblMontantHS, w.LblMontAnc, w.LblMontantConges, w.LblIndDiv,
                              w.LblSalBrut, w.LblInd,       w.LblRemise, w.LblBaseCSG,       w.LblBaseRet,
                              w.LblRetP,    w.LblRetS,      w.LblSalNet, w.LblIndAP,         w.LblImpF,
                              w.LblSalNetF, w.LblImpot,     w.LblRDS,    w.LblCSG,           w.LblCSGD,
                              w.LblHS,      w.LblDateImpot, w.LblImpotAnnee};
    for (QLabel *l : w.LblP)
        labels << l;
    for (QLabel *l : w.LblS)
        labels << l;
    int written = 0;
    // Labels left empty are skipped. Each written text must fit inside the label's contents
    // rectangle, as measured with the label's own font.
    for (QLabel *l : labels) {
        if (l->text().isEmpty())
            continue;
        ++written;
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
            << l->objectName().toStdString() << " " << l->text().toStdString();
    }
    // At least 20 labels must be written, so a computation that fills almost nothing cannot pass
    // by skipping.
    EXPECT_GE(written, 20);
    // The two payslips have the same figures, so LblImpot is expected to be twice the amount
    // parsed back from LblImpF.
    EXPECT_EQ(w.LblImpot->text(), tv::formatAmount(tv::parseFrenchNumber(w.LblImpF->text()).value() * 2));
    for (QLineEdit *box : {w.TxtHeure, w.TxtPrix, w.TxtHeureS, w.TxtPrixS, w.TxtHCP, w.TxtAnciennete}) {
        EXPECT_FALSE(box->text().isEmpty()) << box->objectName().toStdString();
        // Two pixels are kept off the box width as a margin for its frame.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 2)
            << box->objectName().toStdString() << " " << box->text().toStdString();
    }
}

// Grabs the window at its design size for a look, when TV_SCREENSHOT_DIR names a folder: a payslip
// with its computed amounts, then the rates sheet and the comment panel.
TEST_F(MainWindowTest, Screenshot) {
    // Skipped unless TV_SCREENSHOT_DIR names a folder; it saves pictures and checks nothing about
    // the layout.
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TV_SCREENSHOT_DIR not set";
    loadComputedPayslips();
    FrmTavelin &w = window();
    // grab renders the window without it being shown on screen.
    EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/frmtavelin.png")));
    // The rates sheet is shown in place of Frame1. Frame1 is then shown again with the PctCom
    // notes panel for the third picture.
    w.FrameTaux->show();
    w.Frame1->hide();
    EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/frmtavelin-taux.png")));
    w.FrameTaux->hide();
    w.Frame1->show();
    w.PctCom->show();
    EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/frmtavelin-notes.png")));
}

} // namespace
