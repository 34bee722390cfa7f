// The annual summary's printout: the page of what the window shows, printed through the print
// sequence the payslip shares (copies dialog, preview, printer or PDF file, notice).

#include "tavelin/reports/BilanPage.h"
#include "tavelin/reports/FrmBilan.h"
#include "tavelin/reports/ReportRecords.h"

#include "tavelin/main/BaseGone.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/print/PrintSequence.h"
#include "tavelin/print/PrintedNames.h"

#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/PageSurface.h"
#include "platform/Selections.h"
#include "platform/TwipsPainter.h"

#include <QLabel>

namespace tv::reports {

BilanPage FrmBilan::pageBilan() const {
    BilanPage page;
    page.AnneeBilan = AnneeBilan;
    page.nom = salarie.value(0);
    page.prenom = salarie.value(1);
    // The summary's own employee, read from the employee records: never another employee's sector.
    try {
        const QList<Record> fiche = readRecords(m_main.Data2->databaseName(),
                                                tv::platform::selections::employeeByName(page.nom, page.prenom));
        if (!fiche.isEmpty()) {
            page.matricule = fiche.first()[tv::salarie::Matricule].toText();
            page.secteur = fiche.first()[tv::salarie::Secteur].toText();
            page.coefficient = fiche.first()[tv::salarie::Coefficient].toText();
        }
    } catch (const tv::platform::DataError &) {
        // Without the employee record the page names the employee alone.
    }
    for (auto it = labels.begin(); it != labels.end(); ++it)
        page.texts.insert(it.key(), it.value()->text());
    page.TexteDevise = m_state.TexteDevise;
    page.NomEmployeur = m_state.NomEmployeur;
    page.Siret = m_state.Siret;
    return page;
}

tv::platform::PrintJob FrmBilan::jobBilan() const {
    tv::platform::PrintJob job;
    const BilanPage page = pageBilan();
    tv::tavelin::nameAnnualSummaryJob(job, page.AnneeBilan, page.nom, page.prenom);
    job.render = [page](tv::platform::PageSurface &surface) {
        tv::platform::TwipsPainter p(surface);
        ImprimeBilan(p, page);
    };
    return job;
}

void FrmBilan::CmdPrint_Click() {
    // The employee's record and the PDF file's folder are the data folder's: gone, it is told first.
    if (tv::tavelin::baseIntrouvable(m_main, this))
        return;
    tv::tavelin::lancerImpression(this, m_state, [this] { return jobBilan(); },
                                  QStringLiteral("Nombre de bilans à imprimer :"));
}

} // namespace tv::reports
