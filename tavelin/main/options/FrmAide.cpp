#include "tavelin/main/options/FrmAide.h"

#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace tv::tavelin::options {

FrmAide::FrmAide(const QString &fichierAide, QWidget *owner) : QWidget(owner, Qt::Window), m_fichier(fichierAide) {
    setObjectName(QStringLiteral("FrmAide"));
    setWindowTitle(QStringLiteral("Aide de Tavelin"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(760, 620);

    TxtAide = new QTextBrowser(this);
    TxtAide->setObjectName(QStringLiteral("TxtAide"));
    TxtAide->setOpenLinks(false);
    connect(TxtAide, &QTextBrowser::anchorClicked, this, &FrmAide::ouvreLien);

    CmdSommaire = new QPushButton(QStringLiteral("&Sommaire"), this);
    CmdSommaire->setObjectName(QStringLiteral("CmdSommaire"));
    CmdRetour = new QPushButton(QStringLiteral("&Retour"), this);
    CmdRetour->setObjectName(QStringLiteral("CmdRetour"));
    CmdRetour->setEnabled(false);
    CmdFermer = new QPushButton(QStringLiteral("&Fermer"), this);
    CmdFermer->setObjectName(QStringLiteral("CmdFermer"));
    connect(CmdSommaire, &QPushButton::clicked, this, &FrmAide::afficheSommaire);
    connect(CmdRetour, &QPushButton::clicked, TxtAide, &QTextBrowser::backward);
    connect(TxtAide, &QTextBrowser::backwardAvailable, CmdRetour, &QWidget::setEnabled);
    connect(CmdFermer, &QPushButton::clicked, this, &QWidget::close);

    auto *boutons = new QHBoxLayout;
    boutons->addWidget(CmdSommaire);
    boutons->addWidget(CmdRetour);
    boutons->addStretch();
    boutons->addWidget(CmdFermer);
    auto *colonne = new QVBoxLayout(this);
    colonne->addLayout(boutons);
    colonne->addWidget(TxtAide);
}

void FrmAide::afficheSommaire() {
    if (QFileInfo(m_fichier).isFile()) {
        TxtAide->setSource(QUrl::fromLocalFile(m_fichier));
        TxtAide->scrollToAnchor(QStringLiteral("sommaire"));
    } else {
        TxtAide->setPlainText(QStringLiteral("Le fichier d'aide « %1 » est introuvable.\n\n"
                                             "Il est installé avec le programme, dans son dossier.")
                                  .arg(QDir::toNativeSeparators(m_fichier)));
    }
    montre();
}

void FrmAide::afficheDocument(const QString &chemin) {
    if (chemin.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
        QFile fichier(chemin);
        const QString texte = fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichier.readAll()) : QString();
        // In a fixed-pitch font: a text document lines its columns up with blanks.
        TxtAide->setHtml(QStringLiteral("<pre>") + texte.toHtmlEscaped() + QStringLiteral("</pre>"));
    } else {
        TxtAide->setSource(QUrl::fromLocalFile(chemin));
    }
    montre();
}

void FrmAide::montre() {
    if (!isVisible() && parentWidget()) // the first time, over the middle of the main window
    {
        const QPoint coin = parentWidget()->window()->geometry().center() - QPoint(width() / 2, height() / 2);
        move(std::max(0, coin.x()), std::max(0, coin.y()));
    }
    show();
    raise();
    activateWindow();
}

void FrmAide::ouvreLien(const QUrl &lien) {
    const QUrl cible = TxtAide->source().resolved(lien);
    const bool pageDeLAide = cible.isLocalFile() && cible.adjusted(QUrl::RemoveFragment) ==
                                                         QUrl::fromLocalFile(m_fichier).adjusted(QUrl::RemoveFragment);
    if (pageDeLAide || lien.toString().startsWith(QLatin1Char('#'))) {
        TxtAide->setSource(cible);
        return;
    }
    tv::platform::services().desktop->openDocument(cible.isLocalFile() ? cible.toLocalFile() : cible.toString());
}

} // namespace tv::tavelin::options
