/*
 * Draws one payslip page on a twips painter. A private drawing class walks the payslip's fields in
 * a fixed order, and each step prints at the painter's current position, leaving it where the next
 * step goes on. Amounts come from captions, read as French numbers where possible, and are shown
 * in francs with their euros for payslips before 2002, or in the payslip's currency from 2002. The
 * employee box is measured first and may move to a new page; its position then fixes where the
 * framed net amount is drawn. payslipJob wraps the drawing in a print job whose render function
 * holds its own copy of the payslip.
 */
#include "tavelin/print/PayslipPage.h"

#include "tavelin/compute/Bulletin.h"
#include "tavelin/main/LabelFitting.h"

#include "common/FrenchText.h"
#include "platform/TwipsPainter.h"

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace tv::tavelin {

using tv::platform::TwipsPainter;

namespace {

// The drawing's three colours: black for lines, dark grey for rules and the employee frame, light
// grey for the wide bars.
const QColor Noir(0, 0, 0);
const QColor GrisFonce(100, 100, 100);
const QColor GrisClair(200, 200, 200);

// Room kept between the employee box's frame and the net lines beside it, in twips.
constexpr double kAirBeforeNet = 100;

// Every amount drawn from a number goes through here, with two decimals.
QString F(const tv::Decimal &value) {
    return tv::formatAmount(value, 2);
}

// Empty when the caption can't be read as a number; callers then keep the caption as it stands.
std::optional<tv::Decimal> nombre(const QString &caption) {
    return tv::parseFrenchNumber(caption);
}

// A caption formatted "0.00": its number with two decimals, or the caption as it stands.
QString en0_00(const QString &caption) {
    const auto value = nombre(caption);
    // A caption that is no number is printed unchanged rather than dropped.
    return value ? F(*value) : caption;
}

// The francs of a two-amount caption before 2002 ("5000,00  /  762,25" gives 5000,00).
std::optional<tv::Decimal> francsDe(const QString &caption) {
    // Only the part before the first '/' is read; a caption with no '/' is read whole.
    return nombre(caption.section(QLatin1Char('/'), 0, 0));
}

// An amount in francs with its euros, as the payslips before 2002 show every amount.
QString francsEtEuros(const tv::Decimal &francs) {
    // The euros are always recomputed from the francs with the fixed rate, not taken from any
    // caption.
    return F(francs) + QStringLiteral("  /  ") + F(francs / tv::compute::FrancsParEuro());
}

// One run over one payslip. enFrancs is fixed at construction from the payslip's year. m_ligneNet
// is set by boiteSalarie and read by netAPayerEncadre.
class Dessin {
public:
    Dessin(TwipsPainter &page, const PayslipPage &b)
        : p(page), b(b), enFrancs(tv::compute::estBulletinEnFrancs(b.AnneeBulletin)) {}

    // The order matters: each step starts from the current Y the previous one left. encadreSalarie
    // must come before netAPayerEncadre, which places the framed net from the height the employee
    // box recorded.
    void run() {
        miseEnPlace();
        titre();
        dateEnHaut();
        filetEntete();
        employeur();
        lignesDePaie();
        congesEtBrut();
        enteteTableau();
        lignesTableau();
        totaux();
        salaireReel();
        remiseBasSalaires();
        indemnitesEtNet();
        netImposable();
        netAPayer();
        encadreSalarie();
        netAPayerEncadre();
        cumulImposable();
        commentaire();
        dateEnBas();
    }

private:
    // ---- Shapes and placing ------------------------------------------------------------------------
    void centre(const QString &text) {
        // This centres the text between x = 0 and scaleWidth - 800, the span the bars and rules
        // cover.
        p.currentX = (p.scaleWidth() - p.textWidth(text)) / 2 - 400;
        p.print(text);
    }
    void aDroite(const QString &text) {
        // The text's right edge is put 800 twips inside the scale width, the right end of the
        // bars.
        p.currentX = p.scaleWidth() - p.textWidth(text) - 800;
        p.print(text);
    }
    // A filled box across the rule span, from the current Y down by h twips; the current Y does
    // not move.
    void barre(double h, const QColor &c) { p.box(0, p.currentY, p.scaleWidth() - 800, p.currentY + h, c); }
    void filet() {
        // 20 twips of air above and below the rule, so each rule moves the current Y down 40
        // twips.
        p.currentY += 20;
        p.line(p.scaleWidth() - 800, p.currentY, 0, p.currentY, Noir);
        p.currentY += 20;
    }
    void gras(bool on) { p.setFontBold(on); }
    void souligne(bool on) { p.setFontUnderline(on); }
    void italique(bool on) { p.setFontItalic(on); }
    void taille(double points) { p.setFontSize(points); }
    void vide() { p.endLine(); }
    void colonne(int n, const QString &text) {
        p.column(n);
        p.print(text);
    }

    // ---- 3.101 --------------------------------------------------------------------------------------
    void miseEnPlace() {
        // With the scale's left at -400, x = 0 is 400 twips in from the paper's edge; page breaks
        // keep 400 twips of margin.
        p.setScaleLeft(-400);
        p.setPageBreakMargin(400);
        p.setDrawWidth(1);
        p.setFontName(QStringLiteral("Arial"));
        taille(14);
        gras(true);
        souligne(false);
        vide();
    }

    void titre() {
        const QString titre = QStringLiteral("TAVELIN");
        centre(titre);
        // R is the current X after the title is printed, plus 400; L lies the title's width plus
        // 800 twips to the left of R, so the frame stands off the title on both sides.
        const double R = p.currentX + 400;
        const double L = R - p.textWidth(titre) - 800;
        vide();
        taille(10);
        souligne(true);
        p.currentY += 150;
        centre(QStringLiteral("MOIS de ") + b.MoisBulletin + QStringLiteral("  ") + b.AnneeBulletin);
        const double T = p.currentY;
        // Thicker frame lines on a printer only; the screen keeps width 1.
        if (p.isPrinter())
            p.setDrawWidth(4);
        // The frame runs from 600 twips above to 450 below the month line's Y, so it holds both
        // the title and the month line.
        p.line(R, T + 450, L, T + 450, Noir);
        p.line(R, T - 600, L, T - 600, Noir);
        p.line(R, T - 600, R, T + 450, Noir);
        p.line(L, T - 600, L, T + 450, Noir);
        vide();
    }

    void dateEnHaut() {
        // Either way one line is ended, so the header rule follows the date line or an empty line.
        if (!b.dateEnHaut || b.DateEdition.isEmpty()) {
            vide();
            return;
        }
        gras(false);
        souligne(false);
        taille(8);
        aDroite(QString::fromUtf8("Edité pour Paiement le ") + b.DateEdition);
        vide();
    }

    void filetEntete() {
        p.setDrawWidth(1);
        barre(20, GrisFonce);
        vide();
        p.currentY -= 150;
    }

    void employeur() {
        souligne(false);
        taille(9);
        p.print(QStringLiteral("EMPLOYEUR "));
        gras(true);
        souligne(false);
        taille(8);
        p.printLine(QStringLiteral(" :    ") + b.NomEmployeur);
        // SIRET and URSSAF are printed without ending the line. Each number after another gets 25
        // blanks before it, and the code APE's printLine ends the line.
        const QString blancs(25, QLatin1Char(' '));
        if (!b.Siret.isEmpty()) {
            taille(9);
            p.print(QString::fromUtf8("Numéro SIRET :  ") + b.Siret);
        }
        if (!b.NumUrssaf.isEmpty()) {
            taille(9);
            p.print((b.Siret.isEmpty() ? QString() : blancs) + QString::fromUtf8("Numéro URSSAF :  ") + b.NumUrssaf);
        }
        if (!b.CodeApe.isEmpty()) {
            taille(9);
            const bool apres = !b.NumUrssaf.isEmpty() || !b.Siret.isEmpty();
            p.printLine((apres ? blancs : QString()) + QStringLiteral("Code APE :  ") + b.CodeApe);
        }
        const bool numeros = !b.Siret.isEmpty() || !b.NumUrssaf.isEmpty() || !b.CodeApe.isEmpty();
        // 250 twips below the numbers' line, or only 50 when there are none, before the dark rule.
        p.currentY += numeros ? 250 : 50;
        barre(25, GrisFonce);
        gras(true);
        italique(true);
        vide();
        vide();
        taille(10);
        gras(false);
        italique(false);
    }

    // The price of the pay lines 1 and 2: the box as typed and "Francs" before 2002, the value with
    // two decimals and the currency from 2002.
    QString prix(const QString &box) const {
        // Before 2002 the price is the box as typed, with no reformatting.
        if (enFrancs)
            return box + QStringLiteral("  Francs ");
        const auto value = nombre(box);
        return (value ? F(*value) : box) + QStringLiteral("  ") + b.TexteDevise;
    }

    void montant(const QString &amount) {
        // Every amount of the pay lines is printed 3700 twips left of the width and ends its line.
        p.currentX = p.width() - 3700;
        p.printLine(amount);
    }

    void lignesDePaie() {
        const QString heures = QString::fromUtf8("   heures   à    ");
        // The overtime rate as a fraction times 100, shown as the percentage in the overtime
        // label.
        const QString r = tv::shortText(b.TauxMajorationHS * tv::Decimal(100));

        colonne(15, QStringLiteral("Salaire de base pour   "));
        gras(true);
        p.print(b.TxtHeure);
        gras(false);
        p.print(heures);
        gras(true);
        p.print(prix(b.TxtPrix));
        souligne(false);
        gras(false);
        taille(10);
        montant(b.LblMontant);

        colonne(15, QString::fromUtf8("Heures supplémentaires (+") + r + QStringLiteral("%) :   "));
        gras(true);
        p.print(b.TxtHeureS);
        gras(false);
        p.print(heures);
        gras(true);
        p.print(prix(b.TxtPrixS));
        souligne(false);
        gras(false);
        taille(10);
        montant(b.LblMontantHS);

        colonne(15, QString::fromUtf8("Ancienneté :   "));
        gras(true);
        p.print(b.TxtAnciennete + QStringLiteral(" %"));
        gras(false);
        montant(b.LblMontAnc);

        colonne(15, QString::fromUtf8("Congés payés règlés mensuellement (+ 10%) "));
        souligne(false);
        gras(false);
        taille(10);
        montant(b.LblMontantConges);

        // A named miscellaneous item shows its name in brackets; otherwise the generic label is
        // used.
        colonne(15, b.LblDiv.isEmpty() ? QString::fromUtf8("Autres indemnités diverses ")
                                       : QStringLiteral("Divers : (") + b.LblDiv + QStringLiteral(")"));
        souligne(false);
        gras(false);
        taille(10);
        montant(b.LblIndDiv);
        vide();
    }

    void morceau(const QString &text, double points, bool bold, bool underline) {
        taille(points);
        gras(bold);
        souligne(underline);
        p.print(text);
    }

    void congesPayes() {
        // Nothing is printed for leave unless the leave box is checked; congesEtBrut then goes on
        // to the gross pay on the same line.
        if (!b.ChkCP)
            return;
        // "M" in the leave box stands for leave paid monthly, printed as a fixed phrase.
        if (b.TxtHCP == QStringLiteral("M")) {
            morceau(QString::fromUtf8("Congés payés mensualisés"), 8, true, false);
            return;
        }
        // The unit label decides the agreement: "utilisées" for hours, "utilisés" for days.
        const bool enHeures = b.LblHJ == QStringLiteral("Heure(s)");
        const QString quantite = QStringLiteral("  ") + b.TxtHCP + QStringLiteral(" ");
        const QString unite = QStringLiteral(" ") + b.LblHJ + QStringLiteral(" de ");
        if (b.ChkCPM) {
            morceau(quantite, 10, true, false);
            morceau(unite, 8, false, true);
            morceau(QString::fromUtf8("CONGES PAYES utilisé") + (enHeures ? QStringLiteral("e") : QString()) +
                        QStringLiteral("s"),
                    8, true, true);
            return;
        }
        // The paid total is stated beside the leave when they differ. The hours paid are compared
        // with leave counted in hours only: leave counted in days is not compared with hours.
        const auto conges = nombre(b.TxtHCP);
        // Base hours plus overtime hours; a box holding no number adds the default Decimal. With
        // 10 hours of leave and 150 + 5 hours paid, "155 heure(s) rémunérée(s), dont" comes before
        // the 10 hours.
        const tv::Decimal paye = nombre(b.TxtHeure).value_or(tv::Decimal()) + nombre(b.TxtHeureS).value_or(tv::Decimal());
        if (enHeures && conges && *conges != paye) {
            morceau(tv::shortText(paye) + QStringLiteral(" "), 10, true, false);
            morceau(QString::fromUtf8("heure(s) rémunérée(s), dont"), 8, false, true);
        }
        morceau(quantite, 10, true, false);
        morceau(unite, 8, false, true);
        morceau(QStringLiteral("CONGES PAYES"), 8, true, true);
    }

    void congesEtBrut() {
        taille(8);
        italique(true);
        congesPayes();
        italique(false);
        // The gross label sits 6000 twips left of the width and its amount in the same column as
        // the pay line amounts.
        p.currentX = p.width() - 6000;
        taille(10);
        souligne(true);
        gras(true);
        p.print(QStringLiteral("SALAIRE BRUT : "));
        p.currentX = p.width() - 3700;
        souligne(false);
        p.print(b.LblSalBrut);
        gras(false);
        p.printLine(QStringLiteral("  ") + b.TexteDevise);
        vide();
        barre(150, GrisClair);
        vide();
        souligne(false);
    }

    void enteteTableau() {
        taille(10);
        gras(false);
        souligne(false);
        italique(false);
        p.print(QStringLiteral("BASE"));
        // Two layouts with their own columns: with the employer's contributions, the rate and
        // amount columns come before the name; without them, only the employee's rate and
        // deduction are shown.
        if (b.ImprimeCotisPatronales) {
            colonne(15, QStringLiteral("Taux"));
            colonne(25, QStringLiteral("Cotisations Patronales"));
            colonne(91, QStringLiteral("Taux"));
            colonne(104, QString::fromUtf8("Retenues Salarié"));
        } else {
            colonne(57, QStringLiteral("Taux"));
            colonne(88, QString::fromUtf8("Retenues Salarié"));
        }
        vide();
        barre(50, Noir);
        vide();
        gras(false);
        taille(8);
        // Table rules are thicker on a printer until lignesTableau sets the width back to 1.
        if (p.isPrinter())
            p.setDrawWidth(4);
    }

    static QString taux(const QString &box) { return box + QStringLiteral(" %"); }

    // A row of the table; `base` is printed on the first kinds of rows only; an empty employer rate
    // (line 14) leaves the employer cells out.
    void rangee(const QString *base, const QString *tauxP, const QString *montantP, const QString &nom,
                const QString *tauxS, const QString &montantS) {
        // The column numbers below match the headings that enteteTableau chose for the same
        // layout.
        if (base)
            p.print(*base);
        if (b.ImprimeCotisPatronales) {
            if (tauxP)
                colonne(18, taux(*tauxP));
            if (montantP)
                colonne(42, *montantP);
            colonne(62, nom);
            if (tauxS)
                colonne(112, taux(*tauxS));
            colonne(137, montantS);
        } else {
            colonne(22, nom);
            if (tauxS)
                colonne(70, taux(*tauxS));
            colonne(113, montantS);
        }
        vide();
    }

    void rangeeCsg(const QString &nom, const QString &tauxBox, const QString &montantLbl) {
        // The CSG and RDS rows share the CSG base and have no employer cells, in either layout.
        if (b.ImprimeCotisPatronales) {
            p.print(b.LblBaseCSG);
            colonne(62, nom);
            colonne(112, taux(tauxBox));
            colonne(137, montantLbl);
        } else {
            p.print(b.LblBaseCSG);
            colonne(22, nom);
            colonne(70, taux(tauxBox));
            colonne(113, montantLbl);
        }
        vide();
    }

    void lignesTableau() {
        rangeeCsg(QStringLiteral("R.D.S."), b.TxtRDS, b.LblRDS);
        filet();
        rangeeCsg(QStringLiteral("C.S.G."), b.TxtCSG, b.LblCSG);
        filet();
        rangeeCsg(QString::fromUtf8("C.S.G. déductible"), b.TxtCSGD, b.LblCSGD);
        filet();
        vide();
        // Only the first contribution row carries the deductions' base.
        rangee(&b.LblBaseRet, &b.TxtP[0], &b.LblP[0], b.Lbl[0], &b.TxtS[0], b.LblS[0]);
        // Rows 1 to 13; a row still labelled "Votre choix" is left out together with its rule.
        for (std::size_t i = 1; i < 14; ++i) {
            if (b.Lbl[i] == QStringLiteral("Votre choix"))
                continue;
            filet();
            rangee(nullptr, &b.TxtP[i], &b.LblP[i], b.Lbl[i], &b.TxtS[i], b.LblS[i]);
        }
        // Row 14 is the fixed deduction, printed only once it has been named. Its employer amount
        // is an empty string, its rates are left out and its amount comes from TxtRetSalF.
        if (b.Lbl[14] != QString::fromUtf8("Prélèvement fixe (à nommer)")) {
            filet();
            const QString rien;
            rangee(nullptr, nullptr, &rien, b.Lbl[14], nullptr, b.TxtRetSalF);
        }
        vide();
        p.setDrawWidth(1);
        barre(50, Noir);
        vide();
    }

    // ---- 3.102 --------------------------------------------------------------------------------------
    // A total: before 2002 the francs of the computed total and their euros; from 2002 the amount
    // with two decimals (a caption that is no number as it stands).
    QString total(const QString &caption, const tv::Decimal &ajout = tv::Decimal()) const {
        if (enFrancs) {
            const auto francs = francsDe(caption);
            const auto euros = nombre(caption.section(QLatin1Char('/'), 1, 1));
            // With both amounts in the caption and nothing added, the computation's euros are
            // kept. For example "5000,00  /  762,25" prints as 5000,00 / 762,25, while an addition
            // of 100 recomputes from 5100 francs.
            if (francs && euros && ajout.isZero())
                return F(*francs) + QStringLiteral("  /  ") + F(*euros); // the computation's own euros
            return francs ? francsEtEuros(*francs + ajout) : caption;
        }
        const auto value = nombre(caption);
        return value ? F(*value + ajout) : caption;
    }

    void totaux() {
        gras(false);
        taille(8);
        souligne(true);
        p.currentX = 400;
        p.print(QStringLiteral("TOTAL COTISATIONS PATRONALES : "));
        gras(true);
        souligne(false);
        // The employer total has the salaire réel reduction added back.
        p.print(QStringLiteral("     ") + total(b.LblRetP, b.MontantAbattement));
        p.column(101);
        gras(false);
        souligne(true);
        p.print(QStringLiteral("TOTAL RETENUES SALARIE : "));
        gras(true);
        souligne(false);
        // From 2002 the employee total is only reformatted; the employer total can have an
        // addition.
        p.printLine(QStringLiteral("     ") + (enFrancs ? total(b.LblRetS) : en0_00(b.LblRetS)));
        // The employer layout gets an extra empty line here.
        if (b.ImprimeCotisPatronales)
            vide();
    }

    // Two empty lines, then "soit TOTAL =" with the value in bold, ending the line.
    void ligneSoit(const QString &valeur) {
        vide();
        vide();
        p.print(QStringLiteral("     soit  "));
        souligne(true);
        p.print(QStringLiteral("TOTAL"));
        souligne(false);
        p.print(QStringLiteral(" =  "));
        gras(true);
        p.printLine(valeur);
    }

    void salaireReel() {
        if (!b.mnuSR)
            return;
        gras(true);
        p.print(QStringLiteral("- "));
        gras(false);
        p.print(QStringLiteral("Remise de "));
        gras(true);
        p.print(QStringLiteral(" ") + tv::shortText(b.PointsAbattement) + QStringLiteral(" "));
        gras(false);
        p.print(QString::fromUtf8(" points (Emploi familial : option salaire réel) : "));
        gras(true);
        p.print(QStringLiteral(" ") + F(b.MontantAbattement));
        gras(false);
        if (!b.mnuRBS)
            ligneSoit(enFrancs ? total(b.LblRetP) : b.LblRetP);
        else
            vide();
    }

    void remiseBasSalaires() {
        if (!b.mnuRBS)
            return;
        gras(true);
        p.print(QStringLiteral("- "));
        gras(false);
        p.print(QStringLiteral("Remise sur bas salaires : "));
        gras(true);
        p.print(QStringLiteral(" ") + en0_00(b.LblRemise));
        gras(false);
        const auto remise = nombre(b.LblRemise);
        // Before 2002 only the francs of the employer total are used; the euros are recomputed
        // from the difference.
        const auto retP = enFrancs ? francsDe(b.LblRetP) : nombre(b.LblRetP);
        // No total without both amounts: the reduction's line is ended by what follows.
        if (remise && retP)
            ligneSoit(enFrancs ? francsEtEuros(*retP - *remise) : F(*retP - *remise));
    }

    void indemnitesEtNet() {
        vide();
        vide();
        taille(9);
        p.print(QStringLiteral("     "));
        souligne(true);
        gras(true);
        p.print(QString::fromUtf8("Indemnités exonérées de charges :"));
        souligne(false);
        p.print(QStringLiteral("     ") + b.LblInd);
        gras(false);
        p.print(QStringLiteral("     ") + b.LblIndImp);
        // The net salary goes on the same line at column 102.
        p.column(102);
        souligne(true);
        gras(true);
        p.print(QStringLiteral("Salaire net :"));
        souligne(false);
        p.printLine(QStringLiteral("     ") + b.LblSalNet);
        vide();
        barre(150, GrisClair);
        vide();
    }

    // The amount forms A (before 2002), B (franc equivalents) and C, from right after column 93.
    void formeMontant(const tv::Decimal &v, double pos, const QString &s) {
        gras(true);
        p.print(F(v));
        gras(false);
        // Before 2002 the francs come first, then the euros on the next line at column 80. From
        // 2002 with mnuFrancs, the franc equivalent follows in brackets at column 93.
        if (enFrancs) {
            p.printLine(QStringLiteral("  Francs"));
            p.currentX = p.width() - pos;
            gras(true);
            p.column(80);
            p.print(F(v / tv::compute::FrancsParEuro()));
            gras(false);
            p.printLine(s + b.TexteDevise);
        } else if (b.mnuFrancs) {
            p.printLine(QStringLiteral("  ") + b.TexteDevise);
            p.currentX = p.width() - 6500;
            p.column(93);
            p.print(QStringLiteral("(") + F(v * tv::compute::FrancsParEuro()));
            p.printLine(QStringLiteral("  Francs)"));
        } else {
            p.printLine(QStringLiteral("  ") + b.TexteDevise);
        }
    }

    void etiquetteNet(const QString &label) {
        souligne(true);
        gras(true);
        p.print(label);
        p.column(93);
        souligne(false);
        italique(false);
    }

    tv::Decimal netAPayerMontant() const {
        // The net to pay is the taxable net less RDS and non-deductible CSG, plus, from 2002, the
        // exempt allowances unless IndemnitesImposables is 1. For example 1500 - 7.50 - 36 + 20
        // gives 1476.50.
        tv::Decimal n = b.NetImposable - b.MontantRDS - b.MontantCSGNonDed;
        if (!enFrancs && b.IndemnitesImposables != 1)
            n += b.IndemnitesExo;
        return n;
    }

    void netImposable() {
        // The net lines start 6700 twips left of the width, the same room boiteSalarie keeps free
        // for them.
        p.currentX = p.width() - 6700;
        taille(10);
        italique(true);
        etiquetteNet(QStringLiteral("NET IMPOSABLE : "));
        formeMontant(b.NetImposable, 700, QStringLiteral(" "));
        vide();
    }

    void netAPayer() {
        p.currentX = p.width() - 6700;
        italique(true);
        etiquetteNet(QStringLiteral("SALAIRE NET A PAYER : "));
        formeMontant(netAPayerMontant(), 7000, QStringLiteral("  "));
        vide();
        // A light grey bar under the net to pay, from the net column to the rule span's end.
        p.box(p.width() - 6700, p.currentY, p.scaleWidth() - 800, p.currentY + 150, GrisClair);
        vide();
    }

    // The employee box is kept whole on one page: measured first without drawing, it starts at the
    // top of a new page when its frame would pass the bottom margin (and fits on a page).
    void encadreSalarie() {
        struct Reprise {
            double x, y, taille;
            bool gras, italique, souligne;
        };
        // The measuring pass moves the position and changes the font, so both are saved here and
        // restored after it.
        const Reprise avant{p.currentX, p.currentY, p.fontSize(), p.fontBold(), p.fontItalic(), p.fontUnderline()};
        p.setMeasuring(true);
        const Etendue etendue = boiteSalarie();
        p.setMeasuring(false);
        p.currentX = avant.x;
        p.currentY = avant.y;
        taille(avant.taille);
        gras(avant.gras);
        italique(avant.italique);
        souligne(avant.souligne);
        // A new page is taken only if the box passes the bottom, its height fits in a page's room
        // and the page break succeeds. Then boiteSalarie takes off the sector offset and 100,
        // which puts haut at the margin + 50 and the frame's top, haut - 50, exactly on the
        // margin.
        if (!p.fitsOnPage(etendue.bas) && etendue.bas - etendue.haut <= p.pageRoom() && p.newPage())
            p.currentY = p.pageBreakMargin() + 150 + decalageSecteur(); // the frame's top on the margin
        boiteSalarie();
    }

    // With a sector of activity the box starts higher, beside the net lines.
    double decalageSecteur() const { return b.SecteurActivite.isEmpty() ? 0 : 1200; }

    // Top and bottom of a drawn part, in twips.
    struct Etendue {
        double haut, bas;
    };

    Etendue boiteSalarie() {
        const bool secteur = !b.SecteurActivite.isEmpty();
        // With a sector the box starts 1200 twips up, beside the net lines already printed.
        p.currentY -= decalageSecteur();
        // The page count before drawing shows whether the box crossed a page break.
        const int page = p.pageCount();
        double haut = p.currentY - 100;
        taille(10);
        souligne(false);
        gras(true);
        // The name whole, and the box's frame, left of the net lines: a name too wide for that room
        // takes a smaller size, or more lines.
        const QString nom = b.NomSalarie + QStringLiteral("  ") + b.PrenomSalarie;
        // (The frame stands 400 twips right of the widest text, 200 more with a sector.)
        const double place = p.width() - 6700 - 400 - (secteur ? 200 : 0) - kAirBeforeNet;
        // The measure sets the font size it is tried at, so the chosen size is set again after the
        // fitting.
        const design::FittedText ajuste = design::fitText(nom, 10, place, [this](const QString &ligne, double points) {
            taille(points);
            return p.textWidth(QStringLiteral("   ") + ligne);
        });
        taille(ajuste.points);
        double largeur = 0;
        // largeur keeps the widest name line, its three leading blanks included; only the name
        // itself is underlined.
        for (const QString &ligne : ajuste.lines) {
            largeur = std::max(largeur, p.textWidth(QStringLiteral("   ") + ligne));
            souligne(false);
            p.print(QStringLiteral("   "));
            souligne(true);
            p.printLine(ligne);
        }
        taille(10);
        vide();
        // The framed net's reference height: just below the name, or 1000 twips lower with a
        // sector.
        m_ligneNet = secteur ? p.currentY + 1000 : p.currentY;
        souligne(false);
        gras(false);
        if (p.textWidth(QStringLiteral("   ") + b.AdresseSalarie) > largeur)
            largeur = p.textWidth(b.AdresseSalarie);
        if (!b.AdresseSalarie.isEmpty()) {
            // Each line of the address on a line of its own, with or without its carriage return.
            for (QString morceauAdresse : b.AdresseSalarie.split(QLatin1Char('\n'))) {
                if (morceauAdresse.endsWith(QLatin1Char('\r')))
                    morceauAdresse.chop(1);
                p.printLine(QStringLiteral("   ") + morceauAdresse);
            }
        }
        vide();
        gras(true);
        italique(true);
        taille(8);
        if (p.textWidth(QStringLiteral("   ") + b.NumSecu) > largeur)
            largeur = p.textWidth(QStringLiteral("  ") + b.NumSecu);
        p.printLine(QStringLiteral("   ") + b.NumSecu);
        vide();
        if (secteur) {
            p.currentY += 250;
            // tag is the Y of the "Activité" line; its small frame runs from 50 above to 250 below
            // it, between x = 150 and the label's width plus 150.
            const double tag = p.currentY;
            italique(false);
            gras(true);
            taille(8);
            const QString activite = QString::fromUtf8("   Activité ");
            if (p.textWidth(QStringLiteral("   ") + activite) > largeur)
                largeur = p.textWidth(QString::fromUtf8("Activité"));
            p.printLine(QStringLiteral("   ") + activite);
            const double droite = p.textWidth(QString::fromUtf8("   Activité  ")) + 150;
            p.line(150, tag + 250, droite, tag + 250, Noir);
            p.line(150, tag - 50, droite, tag - 50, Noir);
            p.line(150, tag - 50, 150, tag + 250, Noir);
            p.line(droite, tag - 50, droite, tag + 250, Noir);
            p.currentX = 0;
            p.currentY += 50;
            taille(10);
            gras(false);
            if (p.textWidth(b.SecteurActivite) > largeur)
                largeur = p.textWidth(b.SecteurActivite);
            // 200 more twips of frame width with a sector.
            largeur += 200;
            p.printLine(QStringLiteral("   ") + b.SecteurActivite);
            if (!b.CoefSalarie.isEmpty())
                p.printLine(QStringLiteral("   Coefficient : ") + b.CoefSalarie);
            vide();
        }
        // A box longer than a page: its frame encloses what the last page holds of it.
        if (p.pageCount() != page)
            haut = p.pageBreakMargin() - 100;
        const double droite = largeur + 400;
        // Without a sector the frame reaches 200 twips below the last line.
        const double hauteur = p.currentY - haut + (secteur ? 0 : 200);
        if (p.isPrinter())
            p.setDrawWidth(4);
        // The frame is four 20-twip boxes in dark grey: bottom, top, left and right.
        p.box(0, haut + hauteur, droite, haut + hauteur - 20, GrisFonce);
        p.box(0, haut - 50, droite, haut - 30, GrisFonce);
        p.box(0, haut - 50, 20, haut + hauteur, GrisFonce);
        p.box(droite, haut - 50, droite - 20, haut + hauteur, GrisFonce);
        p.setDrawWidth(1);
        // The frame's top and bottom, which encadreSalarie compares with the page in the measuring
        // pass.
        return {haut - 50, haut + hauteur};
    }

    void netAPayerEncadre() {
        p.currentX = p.width() - 5700;
        // The net starts 100 twips lower when a franc equivalent line follows.
        p.currentY = m_ligneNet + (b.mnuFrancs ? 100 : 0);
        taille(10);
        etiquetteNet(QStringLiteral("NET A PAYER : "));
        formeMontant(netAPayerMontant(), 7000, QStringLiteral("  "));
        const double gauche = p.width() - 6700;
        const double droite = p.scaleWidth() - 800;
        // The frame stands 85 twips above and 360 below the reference height, or 110 and 660 when
        // it holds the francs line.
        const double haut = b.mnuFrancs ? 110 : 85;
        const double bas = b.mnuFrancs ? 660 : 360;
        p.setDrawWidth(1);
        p.line(gauche, m_ligneNet + bas, droite, m_ligneNet + bas, Noir);
        p.line(gauche, m_ligneNet - haut, droite, m_ligneNet - haut, Noir);
        p.line(gauche, m_ligneNet - haut, gauche, m_ligneNet + bas, Noir);
        p.line(droite, m_ligneNet - haut, droite, m_ligneNet + bas, Noir);
    }

    void cumulImposable() {
        // Without a comment, an extra empty line comes before the taxable cumulative total.
        if (b.TexteCommentaire.isEmpty())
            vide();
        vide();
        p.currentX = p.width() - 6700;
        taille(10);
        souligne(true);
        gras(true);
        p.printLine(QStringLiteral("Montant Total imposable pour"));
        p.currentX = p.width() - 6300;
        p.print(b.AnneeBulletin + QStringLiteral(" :"));
        p.column(93);
        souligne(false);
        italique(false);
        formeMontant(b.CumulImposable, 7000, QStringLiteral("  "));
    }

    void commentaire() {
        if (!b.TexteCommentaire.isEmpty()) {
            vide();
            vide();
            taille(8);
            // '$' separates the comment's lines; a line starting with '#' is bold with the '#'
            // removed, and each line is indented by 12 blanks.
            for (QString ligne : b.TexteCommentaire.split(QLatin1Char('$'))) {
                const bool enGras = ligne.startsWith(QLatin1Char('#'));
                if (enGras)
                    ligne.remove(0, 1);
                gras(enGras);
                p.printLine(QString(12, QLatin1Char(' ')) + ligne);
            }
        }
        vide();
        vide();
    }

    void dateEnBas() {
        // The bottom date is printed only when asked for and when there is one.
        if (!b.dateEnBas || b.DateEdition.isEmpty())
            return;
        taille(8);
        p.printLine(QString::fromUtf8("Edité pour Paiement le ") + b.DateEdition);
    }

    TwipsPainter &p;
    const PayslipPage &b;
    const bool enFrancs;
    // Written by boiteSalarie on both passes; the drawing pass comes last, so its value is the one
    // used.
    double m_ligneNet = 0;
};

} // namespace

void drawPayslipPage(TwipsPainter &page, const PayslipPage &payslip) {
    // A fresh drawing object per page, so no state carries over from another payslip.
    Dessin(page, payslip).run();
}

tv::platform::PrintJob payslipJob(const PayslipPage &payslip, int copies) {
    tv::platform::PrintJob job;
    job.copies = copies;
    // The payslip is captured by value, so the job keeps its own copy for whenever it renders.
    job.render = [payslip](tv::platform::PageSurface &surface) {
        TwipsPainter painter(surface);
        drawPayslipPage(painter, payslip);
    };
    return job;
}

} // namespace tv::tavelin
