#pragma once
// The printed annual summary (ImprimeBilan): one A4 page that repeats the summary window's captions
// with its first column of amounts, names the employee and the year in a boxed title, boxes the
// taxable pay, lists the quarterly contributions and ends with the employer. It prints what the
// window shows and recomputes nothing.

#include <QMap>
#include <QString>

namespace tv::platform {
class TwipsPainter;
}

namespace tv::reports {

// What the page takes from the summary window and the program.
struct BilanPage {
    QString AnneeBilan;
    QString nom, prenom;           // the summary's employee
    QString matricule;             // their social-security number, sector and coefficient
    QString secteur;
    QString coefficient;
    QMap<QString, QString> texts;  // captions (Label1 .. Label17) and amounts (LblNH .. LblCSA) as shown
    QString TexteDevise;           // currency word from 2002
    QString NomEmployeur;
    QString Siret;
};

// The currency word of the page: "Francs" before 2002 (a year that is no number counts as before),
// TexteDevise otherwise.
QString deviseBilan(const BilanPage &page);

// Draws the page from the top of the surface.
void ImprimeBilan(tv::platform::TwipsPainter &p, const BilanPage &page);

} // namespace tv::reports
