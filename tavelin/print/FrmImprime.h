#pragma once
// The printing notice: "Impression sur", an empty line and the printer (or the PDF file) the
// document went to; it closes itself after three seconds. Shown modally after a print that
// succeeded, by the payslip and the annual summary.

#include <QDialog>

class QLabel;
class QTimer;

namespace tv::tavelin {

class FrmImprime : public QDialog {
    Q_OBJECT
public:
    // `device`: the printer's name, or the full path of the PDF file written.
    explicit FrmImprime(const QString &device, QWidget *parent = nullptr);

    QLabel *Img = nullptr;
    QLabel *LblImprime = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace tv::tavelin
