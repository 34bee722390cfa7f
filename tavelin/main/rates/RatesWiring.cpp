#include "tavelin/main/rates/RatesWiring.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/rates/EntryBoxes.h"
#include "tavelin/main/rates/PayslipOptions.h"
#include "tavelin/main/rates/RatesSheet.h"

#include "common/Tables.h"
#include "platform/FocusTranslation.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <optional>

namespace tv::tavelin::rates {

namespace {

// The line names of the sheet: a click renames the line; the pointer over a name that can be
// renamed becomes the program's own cursor H.cur while a payslip is edited. Over the rest of the
// sheet (its panel, the amounts) the pointer is the default one again.
class PointeurFeuille : public QObject {
public:
    PointeurFeuille(FrmTavelin &frm, const QString &programFolder)
        : QObject(&frm), m_frm(frm), m_fichierCurseur(QDir(programFolder).filePath(QStringLiteral("H.cur")))
    {
        for (int i = 0; i < int(frm.Lbl.size()); ++i)
            if (QLabel *l = frm.Lbl[std::size_t(i)])
                suivre(l, i);
        suivre(frm.Frame3, -1);
        for (QLabel *l : frm.LblP)
            suivre(l, -1);
        for (QLabel *l : frm.LblS)
            suivre(l, -1);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto it = m_index.constFind(watched);
        if (it == m_index.constEnd())
            return false;
        const int index = *it;
        const bool renommable = index >= 0 && index <= tv::FixedLine;
        if (event->type() == QEvent::MouseMove) {
            if (renommable && enEditionSelonBoutons(m_frm))
                m_frm.setCursor(curseur());
            else
                m_frm.unsetCursor();
            // A label does not take the move: it would reach the panel below, which sets the default
            // pointer again.
            return index >= 0;
        } else if (event->type() == QEvent::MouseButtonRelease && index >= 0) {
            const auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton && static_cast<QWidget *>(watched)->rect().contains(e->position().toPoint()))
                Lbl_Click(m_frm, index);
        }
        return false;
    }

private:
    void suivre(QWidget *w, int index)
    {
        if (!w)
            return;
        w->setMouseTracking(true);
        w->installEventFilter(this);
        m_index.insert(w, index);
    }

    // H.cur of the program folder, read once; a hand when it cannot be read.
    QCursor curseur()
    {
        if (!m_curseur) {
            const QPixmap image(m_fichierCurseur);
            m_curseur = image.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(image, 0, 0);
        }
        return *m_curseur;
    }

    FrmTavelin &m_frm;
    QString m_fichierCurseur;
    std::optional<QCursor> m_curseur;
    QHash<QObject *, int> m_index; // line number of a name, -1 for the rest of the sheet
};

// The picture button's own tip: the same words as the balloon that its hovering shows, given by the
// button itself when it is clicked (its hovering keeps the balloon alone).
class BulleImg : public QObject {
public:
    explicit BulleImg(tv::platform::XpButton *img) : QObject(img)
    {
        img->setToolTip(QStringLiteral("Taux au 23/03/2004"));
        img->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::ToolTip; }
};

template <class Handler>
void surClic(FrmTavelin &frm, tv::platform::XpButton *button, Handler handler)
{
    if (button)
        QObject::connect(button, &QPushButton::clicked, &frm, handler);
}

template <class Handler>
void surMenu(FrmTavelin &frm, QAction *entry, Handler handler)
{
    if (entry)
        QObject::connect(entry, &QAction::triggered, &frm, handler);
}

} // namespace

void wireRatesSheet(FrmTavelin &frm, TavelinState &state)
{
    FrmTavelin *f = &frm;
    TavelinState *s = &state;
    surClic(frm, frm.CmdFrame, [f, s] { CmdFrame_Click(*f, *s); });
    surClic(frm, frm.Img, [f] { Img_Click(*f); });
    if (frm.Img)
        new BulleImg(frm.Img);
    surClic(frm, frm.TauxCSG, [f, s] { dialogueFacteur(*f, *s, Facteur::BaseCSG); });
    surClic(frm, frm.TauxHS, [f, s] { dialogueFacteur(*f, *s, Facteur::MajorationHS); });
    surClic(frm, frm.BasePrel, [f, s] { dialogueFacteur(*f, *s, Facteur::BasePrel); });
    surClic(frm, frm.CmdP, [f, s] { dialogueFacteur(*f, *s, Facteur::SmicHoraire); });
    new PointeurFeuille(frm, state.ProgramFolder);

    surMenu(frm, frm.mnuIntBaseCSG, [f] { mnuIntBaseCSG_Click(*f); });
    surMenu(frm, frm.mnuMess, [f, s] { mnuMess_Click(*f, *s); });
    surMenu(frm, frm.mnuCPnepas, [f] { mnuCPnepas_Click(*f); });
    surMenu(frm, frm.mnuBF, [f, s] { mnuBF_Click(*f, *s); });
    surMenu(frm, frm.mnuSR, [f, s] { mnuSR_Click(*f, *s); });
    surMenu(frm, frm.mnuFrancsPrg, [f, s] { mnuFrancsPrg_Click(*f, *s); });
    surMenu(frm, frm.mnuIndExo, [f, s] { mnuIndExo_Click(*f, *s); });

    installerBoitesSaisie(frm, state);
    // The controls the open sheet covers never hold the focus: it passes over them, to the focus button
    // when no shown control takes it.
    tv::platform::WindowFocus::of(frm).passOver([f](const QWidget *w) { return couverteParLaFeuille(*f, w); },
                                                frm.CmdFocus);
}

} // namespace tv::tavelin::rates
