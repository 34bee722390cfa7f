// Captions kept whole: every label of the main window shows its whole text with the widest real
// values (francs, 35-character names, amounts of seven digits), at the design size and rescaled;
// and the fitting itself on a small window (anchors, the container's edge, a new caption, a
// rescaling).
#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/DesignShapes.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/LabelFitting.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/WindowUtilsRedimensionne.h"

#include "common/OptionFiles.h"
#include "common/Tables.h"
#include "platform/Database.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"
#include "support/BaseRecords.h"
#include "support/CaptionChecks.h"
#include "support/ScriptedServices.h"
#include "support/TempProgramFolder.h"
#include "support/Utf8.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

#include <memory>

using namespace tv::tavelin;
using tv::platform::FieldValue;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;
using tv::test::coveredNeighbours;
using tv::test::cutTexts;

namespace {

using tv::test::u;

const QString kLongSurname = u("DE LA TOUR D'AUVERGNE DE MONTMORINS");  // 35 characters
const QString kLongFirstName = u("Marie-Christine Alexandra Geneviève"); // 35 characters

// Counts the requests for a new layout a widget receives.
class LayoutRequests : public QObject {
public:
    explicit LayoutRequests(QWidget *watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

// Once fitted, a window asks for no new layout by itself (the fitting never feeds itself).
bool settles(QWidget *window) {
    QApplication::processEvents();
    QList<std::shared_ptr<LayoutRequests>> counters;
    for (QWidget *w : window->findChildren<QWidget *>())
        counters << std::make_shared<LayoutRequests>(w);
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
    for (const auto &c : counters)
        if (c->count > 0)
            return false;
    return true;
}

// A program folder whose base holds the widest real payslips of an employee with a 35-character
// surname and first name: one of 2001 in francs and one of 2004, both with amounts of seven
// digits, with the franc equivalents shown.
class WidestValues : public ::testing::TestWithParam<qint32> {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        state.ProgramFolder = tmp.programFolder();
        state.CheminData = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin"));
        const QString base = state.CheminData + QStringLiteral("/Tavelin.mdb");
        tv::platform::createEmptyBase(base);

        tv::OptionsCfg options;
        options.TailleFenetre = GetParam();
        options.FrancsProgramme = 1;
        ASSERT_TRUE(tv::writeOptionsCfg(state.ProgramFolder, options).ok);

        namespace e = tv::employeur;
        namespace s = tv::salarie;
        tv::test::addRecord(base, QString::fromUtf8(tv::tables::Employeur),
                            {{e::NomAdresse, u("Famille Martin  -  3 rue des Lilas 75000 Paris")},
                             {e::NumeroSiret, u("12345678900011")},
                             {e::NumeroUrssaf, u("750123456789")},
                             {e::NumeroApe, u("97")}});
        tv::test::addRecord(base, QString::fromUtf8(tv::tables::Salarie),
                            {{s::Nom, kLongSurname}, {s::Prenom, kLongFirstName},
                             {s::Matricule, u("2 75 03 75 001 002 45")}});
        addPayslip(base, "2001", "300");
        addPayslip(base, "2004", "75.5");

        installerCalculBulletin(state);
        frm = std::make_unique<FrmTavelin>(state);
        ASSERT_EQ(frm->load(), FrmTavelin::LoadResult::Ready);
        ASSERT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
        frm->show();
        QApplication::processEvents();
    }

    void addPayslip(const QString &base, const char *annee, const char *prixHeure) {
        namespace b = tv::bulletin;
        auto n = [](const char *number) { return FieldValue(tv::Decimal::of(number)); };
        QMap<int, FieldValue> fields = {
            {b::Nom, kLongSurname}, {b::Prenom, kLongFirstName}, {b::Annee, u(annee)}, {b::Mois, u("DECEMBRE")},
            {b::Heure, n("169")}, {b::PrixHeure, n(prixHeure)}, {b::Anciennete, n("15")}, {b::HeureS, n("20")},
            {b::PourcentHS, n("25")}, {b::Conges, FieldValue::boolean(true)},
            {b::CongesMensuels, FieldValue::boolean(true)}, {b::HeuresCP, u("16")}, {b::TauxRDS, n("0.5")},
            {b::TauxCSG, n("2.4")}, {b::TauxCSGd, n("5.1")}, {b::BaseCSG, n("97")}, {b::PrelBase, n("100")},
            {b::Smic, n("7.19")}, {b::Indemnites, u("1234,56")}, {b::IndemnitesDiv, u("2345,67")},
            {b::TxtIndDiv, u("Transport et repas")}, {b::IndImposables, FieldValue::boolean(false)},
            {b::TxFixeP, n("1234.56")}, {b::TxFixeS, n("1234.56")}, {b::IntegreBaseCSG, FieldValue::boolean(true)},
            {b::ListeBaseCSG, u("0*7*14")}, {b::SalaireReel, FieldValue::boolean(true)},
            {b::AvecRemiseBS, FieldValue::boolean(true)}, {b::RemiseBS, n("1234.56")},
            {b::DateEdite, u("31/12/2004")}, {b::libelle(11), u("Mutuelle")},
        };
        for (int line : {0, 1, 7}) {
            fields.insert(b::tauxP(line), n("12.8"));
            fields.insert(b::tauxS(line), n("6.55"));
        }
        tv::test::addRecord(base, QString::fromUtf8(tv::tables::Bulletin), fields);
    }

    TempProgramFolder tmp;
    ScriptedServices sv;
    TavelinState state;
    std::unique_ptr<FrmTavelin> frm;
};

// Every caption and amount of the main window is whole, for each of the payslips, with the rates
// sheet and the notes shown too.
TEST_P(WidestValues, EveryTextOfTheMainWindowFitsItsPlace) {
    ASSERT_EQ(frm->LstDate->count(), 2);
    for (int row = 0; row < frm->LstDate->count(); ++row) {
        frm->LstDate->setCurrentRow(row);
        QApplication::processEvents();
        // Seven digits before the franc equivalent, if any.
        ASSERT_GE(frm->LblSalNetF->text().section(QLatin1Char(' '), 0, 0).size(), 8)
            << frm->LblSalNetF->text().toStdString();
        EXPECT_EQ(frm->LblNom->text(), kLongSurname);
        const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR"); // for a look
        if (!folder.isEmpty())
            tv::test::saveScreenshot(frm.get(), QStringLiteral("%1/widest-%2-%3.png").arg(folder).arg(GetParam()).arg(row));
        const QStringList cut = cutTexts(frm.get());
        EXPECT_TRUE(cut.isEmpty()) << frm->LstDate->item(row)->text().toStdString() << ":\n"
                                   << cut.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(settles(frm.get()));
        const QStringList covered = coveredNeighbours(frm.get());
        EXPECT_TRUE(covered.isEmpty()) << frm->LstDate->item(row)->text().toStdString() << ":\n"
                                       << covered.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(DesignAndScaled, WidestValues, ::testing::Values(9000, 10800, 13500));

} // namespace

namespace {

// A small window of captions on one row, shown, as a window built from its design.
class SmallWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window.setObjectName(QStringLiteral("FrmEssai"));
        window.resize(400, 100);
        using design::label;
        left = label(&window, QStringLiteral("Gauche"), QStringLiteral("abc"), 300, 150, 900, 255);
        centre = label(&window, QStringLiteral("Centre"), QStringLiteral("abc"), 2400, 150, 900, 255);
        design::alignCentre(centre);
        right = label(&window, QStringLiteral("Droite"), QStringLiteral("abc"), 4500, 150, 900, 255);
        design::alignRight(right);
        framed = label(&window, QStringLiteral("Cadre"), QStringLiteral("abc"), 3000, 900, 1500, 255);
        design::setBordered(framed);
        design::alignCentre(framed);
        edge = label(&window, QStringLiteral("Bord"), QStringLiteral("abc"), 5100, 900, 750, 255);
        window.show();
        QApplication::processEvents();
        for (QLabel *l : {left, centre, right, framed, edge})
            designed[l] = l->geometry();
    }

    // A caption `pixels` wide in the label's font, give or take a character.
    static QString captionOf(const QLabel *l, int pixels) {
        QString text;
        while (l->fontMetrics().horizontalAdvance(text) < pixels)
            text += QLatin1Char('8');
        return text;
    }

    QWidget window;
    QLabel *left = nullptr, *centre = nullptr, *right = nullptr, *framed = nullptr, *edge = nullptr;
    QMap<QLabel *, QRect> designed;
};

} // namespace

// A wider caption grows the label around its anchor as soon as the window's events run, aside from
// a neighbour it would cover and within the window; a caption that fits again gives the box back.
TEST_F(SmallWindow, AWiderCaptionGrowsTheLabelAroundItsAnchor) {
    struct Case {
        QLabel *label;
        int pixels;
        // Expected: which edge stays (L, R) or the centre (C); or the window's edge (E).
        char anchor;
    };
    const Case cases[] = {
        {left, 90, 'L'}, {right, 90, 'R'}, {centre, 90, 'C'}, {framed, 140, 'C'}, {edge, 150, 'E'},
    };
    for (const Case &c : cases) {
        QLabel *l = c.label;
        const QRect box = designed.value(l);
        const QString caption = captionOf(l, c.pixels);
        l->setText(caption);
        QApplication::processEvents();
        const QString name = l->objectName();
        EXPECT_LE(design::widthForCaption(l, caption), l->width()) << name.toStdString();
        EXPECT_EQ(l->text(), caption);
        EXPECT_EQ(l->y(), box.y());
        EXPECT_EQ(l->height(), box.height());
        switch (c.anchor) {
        case 'L':
            EXPECT_EQ(l->x(), box.x()) << name.toStdString();
            break;
        case 'R':
            EXPECT_EQ(l->geometry().right(), box.right()) << name.toStdString();
            break;
        case 'C':
            EXPECT_LE(std::abs(l->geometry().center().x() - box.center().x()), 1) << name.toStdString();
            break;
        case 'E':
            EXPECT_LT(l->geometry().right(), window.width()) << name.toStdString(); // at the edge
            EXPECT_GE(l->geometry().right(), window.width() - 3) << name.toStdString();
            break;
        }
        EXPECT_EQ(design::givenBox(l), box) << name.toStdString();
        const QFontMetrics metrics(l->font());
        if (l->frameWidth() > 0) // the caption does not touch the border
            EXPECT_GE(l->contentsRect().width() - metrics.horizontalAdvance(caption), 4) << name.toStdString();

        l->setText(QStringLiteral("abc"));
        QApplication::processEvents();
        EXPECT_EQ(l->geometry(), box) << name.toStdString();
    }

    // A label between two neighbours moves aside from the one it would cover when the row has room.
    left->setText(captionOf(left, 150)); // 20 + 150 would reach the centred label at 160
    QApplication::processEvents();
    EXPECT_LT(left->geometry().right(), design::occupiedBox(centre).left());
    EXPECT_LE(design::widthForCaption(left, left->text()), left->width());
}

// A row too narrow for a caption even with the label moved aside: the caption takes a smaller size
// of its face, whole, over no neighbour; a caption that fits again gives the size back.
TEST_F(SmallWindow, ARowTooNarrowGivesTheCaptionASmallerSize) {
    const QFont font = left->font();
    const QString caption = captionOf(left, 200); // the row from the window's edge to "Centre": ~175
    left->setText(caption);
    QApplication::processEvents();
    EXPECT_EQ(left->text(), caption);
    EXPECT_LT(left->font().pointSizeF(), font.pointSizeF());
    EXPECT_GE(left->font().pointSizeF(), 7.0);
    EXPECT_EQ(left->font().family(), font.family());
    EXPECT_LE(design::widthForCaption(left, caption), left->width());
    EXPECT_LT(left->geometry().right(), design::occupiedBox(centre).left());
    EXPECT_TRUE(cutTexts(&window).isEmpty()) << cutTexts(&window).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(coveredNeighbours(&window).isEmpty()) << coveredNeighbours(&window).join(QLatin1Char('\n')).toStdString();

    left->setText(QStringLiteral("abc"));
    QApplication::processEvents();
    EXPECT_EQ(left->font(), font);
    EXPECT_EQ(left->geometry(), designed.value(left));
}

// A rescaled window places its labels from their given boxes, and fits the captions again.
TEST_F(SmallWindow, ARescaledWindowKeepsTheCaptionsWhole) {
    ScriptedServices sv;
    TavelinState state;
    state.LargeurOrigine = state.HauteurOrigine = 1000;
    state.LargeurCible = state.HauteurCible = 1500;
    const QString caption = captionOf(centre, 110);
    centre->setText(caption);
    QApplication::processEvents();
    ASSERT_NE(centre->geometry(), designed.value(centre));
    window.resize(600, 150);
    Redimensionne(&window, state);
    const QRect box = designed.value(centre);
    const QRect given = design::givenBox(centre);
    EXPECT_EQ(given.left(), box.left() * 3 / 2);
    EXPECT_EQ(given.width(), box.width() * 3 / 2);
    EXPECT_LE(design::widthForCaption(centre, caption), centre->width());
    EXPECT_LE(std::abs(centre->geometry().center().x() - given.center().x()), 1);
}

// The employee box: names that fit leave it as designed; 35-character names widen it, wrap, move
// the lines below down, and nothing overlaps its neighbours or another line; a word wider than the box
// breaks over lines as on the printed payslip; short names again give the design back.
TEST(EmployeeBoxTest, LongNamesWidenAndWrapWithoutOverlapping) {
    ScriptedServices sv;
    TavelinState state;
    FrmTavelin frm(state);
    frm.show();
    QApplication::processEvents();
    QWidget *const box = frm.findChild<QWidget *>(QStringLiteral("Shape2"));
    ASSERT_NE(box, nullptr);
    const QList<QWidget *> lines = {frm.LblNom, frm.LblPrenom, frm.LblSecu, box};
    QList<QRect> designed;
    QList<QFont> fonts;
    for (QWidget *w : lines) {
        designed << w->geometry();
        fonts << w->font();
    }
    auto show = [&](const QString &nom, const QString &prenom) {
        frm.LblNom->setText(nom);
        frm.LblPrenom->setText(prenom);
        frm.LblSecu->setText(u("2 75 03 75 001 002 45"));
        QApplication::processEvents();
    };

    // The lines one under the other, inside the frame, the frame clear of its neighbours.
    auto staysInItsRoom = [&](const std::string &what) {
        EXPECT_LE(frm.LblNom->geometry().bottom(), frm.LblPrenom->geometry().top() - 1) << what;
        EXPECT_LE(frm.LblPrenom->geometry().bottom(), frm.LblSecu->geometry().top() - 1) << what;
        for (QLabel *l : {frm.LblNom, frm.LblPrenom, frm.LblSecu})
            EXPECT_TRUE(box->geometry().contains(l->geometry())) << what << l->objectName().toStdString();
        for (QWidget *neighbour : {static_cast<QWidget *>(frm.Label14), static_cast<QWidget *>(frm.Label47),
                                   static_cast<QWidget *>(frm.Label7), static_cast<QWidget *>(frm.Label10),
                                   static_cast<QWidget *>(frm.LstDate), static_cast<QWidget *>(frm.CmdNouveau)})
            EXPECT_FALSE(box->geometry().intersects(design::occupiedBox(neighbour)))
                << what << " " << neighbour->objectName().toStdString();
    };

    show(u("DUPONT"), u("Marie"));
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines.at(i)->geometry(), designed.at(i)) << i;
        EXPECT_EQ(lines.at(i)->font(), fonts.at(i)) << i;
    }

    for (const auto &[nom, prenom] : {std::pair{kLongSurname, u("Jean")}, std::pair{kLongSurname, kLongFirstName},
                                      std::pair{u("MARTIN"), kLongFirstName}}) {
        show(nom, prenom);
        const std::string what = (nom + QLatin1Char('/') + prenom).toStdString();
        EXPECT_TRUE(cutTexts(&frm).filter(QRegularExpression(QStringLiteral("^Lbl(Nom|Prenom|Secu) "))).isEmpty())
            << what << ": " << cutTexts(&frm).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(frm.LblNom->text(), nom);
        staysInItsRoom(what);
        EXPECT_TRUE(settles(&frm)) << what;
        EXPECT_GE(frm.LblNom->font().pointSizeF(), 7.0);
        EXPECT_GE(frm.LblPrenom->font().pointSizeF(), 7.0);
        // Broken between their words (at blanks, after hyphens) only: no word of theirs is wider.
        for (QLabel *l : {frm.LblNom, frm.LblPrenom})
            EXPECT_EQ(design::shownLines(l).join(QLatin1Char(' ')).replace(u("- "), u("-")), l->text()) << what;
    }

    // A word wider than the widest line, as the printed payslip and the notice show it: broken within
    // the word over lines that each hold in the box, the whole name shown, its caption (what the data
    // base and a screen reader get) unchanged; a word as wide as the box at a smaller size is kept whole
    // at that size. The box stays within its room all the same.
    const QString fortyLetters = u("WOLFESCHLEGELSTEINHAUSENBERGERDORFFSCHMI");
    for (const auto &[nom, prenom] : {std::pair{u("WOLFESCHLEGELSTEINHAUSENBERGERDORFF"), u("Hubert")},
                                      std::pair{fortyLetters, u("Hubert")}, std::pair{fortyLetters, kLongFirstName},
                                      std::pair{u("MARTIN"), u("Maximilien") + QString(u("MW")).repeated(12)}}) {
        show(nom, prenom);
        const std::string what = (nom + QLatin1Char('/') + prenom).toStdString();
        EXPECT_EQ(frm.LblNom->text(), nom);
        EXPECT_EQ(frm.LblPrenom->text(), prenom);
        staysInItsRoom(what);
        EXPECT_TRUE(settles(&frm)) << what;
        for (QLabel *l : {frm.LblNom, frm.LblPrenom}) {
            const QStringList lines = design::shownLines(l);
            EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')), l->text().remove(QLatin1Char(' '))) << what;
            const QFontMetrics metrics(l->font());
            for (const QString &line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line), l->contentsRect().width())
                    << what << " " << line.toStdString();
            EXPECT_LE(int(lines.size()) * metrics.lineSpacing() - metrics.leading(), l->height()) << what;
            EXPECT_TRUE(l->toolTip().isEmpty()) << what;
        }
        EXPECT_TRUE(cutTexts(&frm).filter(QRegularExpression(QStringLiteral("^Lbl(Nom|Prenom|Secu) "))).isEmpty())
            << what << ": " << cutTexts(&frm).join(QLatin1Char('\n')).toStdString();
    }
    // The word broken only because no size of the box holds it whole; one that a smaller size holds is
    // kept whole at that size.
    show(fortyLetters, u("Hubert"));
    EXPECT_GT(design::shownLines(frm.LblNom).size(), 1);
    const QString thirtyLetters = u("WOLFESCHLEGELSTEINHAUSENBERGER");
    show(thirtyLetters, u("Hubert"));
    EXPECT_EQ(design::shownLines(frm.LblNom), QStringList{thirtyLetters});
    EXPECT_LT(frm.LblNom->font().pointSizeF(), fonts.at(0).pointSizeF());
    EXPECT_TRUE(frm.LblNom->toolTip().isEmpty());

    // Names the box cannot hold even broken at 7 points (the longest ones the employee form takes): a
    // word wider than the line is cut at the frame, the whole name under the mouse; the box stays within
    // its room all the same.
    const QString longestWord = QString(u("MW")).repeated(25);
    const QString longestFirst = u("Maximilien-Wolfgang-") + QString(30, QLatin1Char('w'));
    show(longestWord, longestFirst);
    EXPECT_EQ(frm.LblNom->text(), longestWord);
    staysInItsRoom("longest");
    EXPECT_EQ(frm.LblNom->toolTip(), longestWord + QLatin1Char(' ') + longestFirst);

    show(u("DUPONT"), u("Marie"));
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines.at(i)->geometry(), designed.at(i)) << i;
        EXPECT_EQ(lines.at(i)->font(), fonts.at(i)) << i;
    }
    EXPECT_TRUE(frm.LblNom->toolTip().isEmpty());
}

// A text kept whole within a room, measured here as one unit per character and point: its size
// when it fits; a smaller size, not under 7 points, when one line holds at it; else lines at the
// given size, broken at blanks and after hyphens, anywhere in a word wider than the room.
TEST(FitText, SmallerSizeOrMoreLines) {
    const auto width = [](const QString &text, double points) { return text.size() * points; };
    struct Case {
        const char *text;
        double room;
        double points;
        QStringList lines;
    };
    const Case cases[] = {
        {"DUPONT  Marie", 130, 10, {"DUPONT  Marie"}},
        {"DUPONT  Marie", 117, 9, {"DUPONT  Marie"}},
        {"DUPONT  Marie", 91, 7, {"DUPONT  Marie"}},
        {"DUPONT  Marie", 80, 10, {"DUPONT", "Marie"}},
        {"MARTIN-DURAND  Anne-Sophie", 150, 10, {"MARTIN-DURAND", "Anne-Sophie"}},
        {"MARTIN-DURAND  Anne-Sophie", 100, 10, {"MARTIN-", "DURAND", "Anne-", "Sophie"}},
        {"ABCDEFGHIJKL  Jo", 50, 10, {"ABCDE", "FGHIJ", "KL", "Jo"}},
        {"AB CD", 40, 8, {"AB CD"}},
    };
    for (const Case &c : cases) {
        const auto fitted = tv::tavelin::design::fitText(QString::fromUtf8(c.text), 10, c.room, width);
        EXPECT_DOUBLE_EQ(fitted.points, c.points) << c.text << " in " << c.room;
        EXPECT_EQ(fitted.lines, c.lines) << c.text << " in " << c.room << ": " << fitted.lines.join('|').toStdString();
        for (const QString &line : fitted.lines)
            EXPECT_LE(width(line, fitted.points), c.room) << c.text;
    }
}
