#include "tavelin/print/FrmCopies.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/print/ImprimeIni.h"

#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace tv::tavelin {


namespace {
const QColor Fond(235, 225, 210);
const QColor FondOptions(212, 156, 123);
const QColor RougeFonce(128, 0, 0);
} // namespace

FrmCopies::FrmCopies(TavelinState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state) {
    setObjectName(QStringLiteral("FrmCopies"));
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(tv::platform::twipsToPixels(4500), tv::platform::twipsToPixels(1770));

    Label1 = design::label(this, QStringLiteral("Label1"), QString::fromUtf8("Nombre de bulletins à imprimer"), 240,
                           180, 2900, 300);
    QFont bold = tv::platform::designFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    Label1->setFont(bold);
    design::setForeColour(Label1, RougeFonce);

    CboNb = new QComboBox(this);
    CboNb->setObjectName(QStringLiteral("CboNb"));
    CboNb->setEditable(true);
    CboNb->setFont(bold);
    tv::platform::placeTwips(CboNb, 3240, 120, 900, 315);
    for (int i = 1; i <= 5; ++i)
        CboNb->addItem(QStringLiteral(" %1").arg(i));
    CboNb->setCurrentIndex(0);
    QPalette comboPalette = CboNb->palette();
    comboPalette.setColor(QPalette::Text, RougeFonce);
    CboNb->setPalette(comboPalette);

    Pct = design::panel(this, QStringLiteral("Pct"), 240, 600, 3960, 420, FondOptions);
    Opt1 = new QRadioButton(QStringLiteral("Vue avant impression"), Pct);
    Opt1->setObjectName(QStringLiteral("Opt1"));
    tv::platform::placeTwips(Opt1, 90, 60, 1950, 300);
    Opt2 = new QRadioButton(QStringLiteral("Impression directe"), Pct);
    Opt2->setObjectName(QStringLiteral("Opt2"));
    tv::platform::placeTwips(Opt2, 2160, 60, 1740, 300);
    for (QRadioButton *o : {Opt1, Opt2})
        design::setBackColour(o, FondOptions);

    CmdOK = design::button(this, QStringLiteral("CmdOK"), QStringLiteral("&Imprimer"), 600, 1200, 1455, 375, 1);
    CmdAnnule =
        design::button(this, QStringLiteral("CmdAnnule"), QStringLiteral("&Annuler"), 2445, 1200, 1455, 375, 1);
    CmdOK->setBackColor(Fond);
    CmdAnnule->setBackColor(Fond);
    design::setBackColour(this, Fond);

    // Load: the choice kept in Imprime.ini selects its option.
    m_state.ImpressionDirecte = readImprimeIni(m_state.ProgramFolder);
    (m_state.ImpressionDirecte != 0 ? Opt2 : Opt1)->setChecked(true);

    connect(Opt1, &QRadioButton::clicked, this, [this] { choisir(0); });
    connect(Opt2, &QRadioButton::clicked, this, [this] { choisir(1); });
    connect(CmdOK, &QAbstractButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdAnnule, &QAbstractButton::clicked, this, [this] { reject(); });
}

int FrmCopies::nombreDeCopies(const QString &text) {
    static const QRegularExpression whole(QStringLiteral("^\\s*(\\d{1,2})\\s*$"));
    const auto match = whole.match(text);
    if (!match.hasMatch())
        return 0;
    const int n = match.captured(1).toInt();
    return n >= 1 && n <= 99 ? n : 0;
}

void FrmCopies::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    CmdOK->setFocus();
}

void FrmCopies::choisir(quint8 impressionDirecte) {
    m_state.ImpressionDirecte = impressionDirecte;
    // A failing write is skipped: the choice on screen still decides this printing.
    writeImprimeIni(m_state.ProgramFolder, impressionDirecte);
    CmdOK->setFocus();
}

void FrmCopies::CmdOK_Click() {
    const int n = nombreDeCopies(CboNb->currentText());
    if (n == 0) {
        tv::platform::services().messages->warning(
            QString::fromUtf8("Le nombre de copies doit être un nombre entier de 1 à 99."), this);
        CboNb->setFocus();
        CboNb->lineEdit()->selectAll();
        return;
    }
    m_state.NbCopies = static_cast<qint16>(n);
    m_state.ChoixImpression = Opt1->isChecked() ? 1 : 2;
    accept();
}

void FrmCopies::reject() {
    m_state.ChoixImpression = 0;
    QDialog::reject();
}

} // namespace tv::tavelin
