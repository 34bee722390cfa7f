#pragma once
// The printing notice: "Impression sur", an empty line and the printer (or the PDF file) the
// document went to. Shown modally after a print that succeeded, by the payslip and the annual
// summary. On a printer it closes itself after three seconds; a PDF file is named with its folder,
// and the notice waits for a click or a key, so that the user learns where the document went.
// A long name or path is shown in lines broken at blanks, after hyphens and after the path's
// separators (within a word only where the word is wider than the notice); the label's accessible
// name is the notice as said, without those line breaks, for a screen reader.

#include <QDialog>

class QLabel;
class QTimer;

namespace tv::tavelin {

class FrmImprime : public QDialog {
    Q_OBJECT
public:
    // `device`: the printer's name, or, with `toFile`, the full path of the PDF file written.
    explicit FrmImprime(const QString &device, bool toFile = false, QWidget *parent = nullptr);

    QLabel *Img = nullptr;
    QLabel *LblImprime = nullptr;
    QLabel *LblSuite = nullptr; // a file: how to go on; hidden for a printer
    QTimer *Timer1 = nullptr;   // a printer: the three seconds

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_waits = false;
};

} // namespace tv::tavelin
