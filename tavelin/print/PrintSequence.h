#pragma once
// The print sequence shared by the payslip and the annual summary, around a page renderer given as
// a PrintJob (platform/PageSurface.h):
//
//   1. the copies dialog FrmCopies (NbCopies, ChoixImpression; Label1 may be given its caption);
//   2. cancelled: nothing more; preview chosen: the page in FrmVueAI, then "Imprimer, maintenant ?";
//   3. the document printed NbCopies times on the default printer (with no printer: a PDF file in
//      the data folder named after the document), then the printing notice FrmImprime naming the
//      printer or the file; a print that failed is told in French and no notice is shown. Files of
//      the document under an earlier name that could not be removed are told after the notice.
//
// `makeJob` is called before each drawing (the preview, then the printing) and gives the document
// as it stands then; its `copies` is replaced by NbCopies for the printing.
//
//     lancerImpression(*this, state, [&] { return jobBilan(); },
//                      QString::fromUtf8("Nombre de bilans à imprimer :"));

#include "platform/PageSurface.h"

#include <QString>

#include <functional>

class QWidget;

namespace tv::tavelin {

struct TavelinState;

void lancerImpression(QWidget *owner, TavelinState &state, const std::function<tv::platform::PrintJob()> &makeJob,
                      const QString &label1Caption = QString());

// The preview alone: the page in FrmVueAI, under `caption` when it is not empty.
void montrerApercu(QWidget *owner, TavelinState &state, const tv::platform::PrintJob &job,
                   const QString &caption = QString());

// Prints the job (NbCopies already in job.copies) and shows the notice, or tells why nothing was
// printed. true when printed.
bool imprimerEtAvertir(QWidget *owner, TavelinState &state, const tv::platform::PrintJob &job);

} // namespace tv::tavelin
