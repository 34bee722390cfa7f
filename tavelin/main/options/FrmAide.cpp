#include "tavelin/main/options/FrmAide.h"

#include "platform/FocusTranslation.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace tv::tavelin::options {

namespace {

// What the help window can show in place of a document the desktop could not open: the document
// itself when it is text or HTML, else its HTML version of the same name ("CSG.pdf": "CSG.htm");
// "" when there is none.
QString versionLisible(const QString &chemin) {
    const QFileInfo info(chemin);
    const QString suffixe = info.suffix().toLower();
    if (suffixe == QLatin1String("txt") || suffixe == QLatin1String("htm") || suffixe == QLatin1String("html"))
        return chemin;
    const QString html = info.dir().filePath(info.completeBaseName() + QStringLiteral(".htm"));
    return QFileInfo(html).isFile() ? html : QString();
}

} // namespace

FrmAide::FrmAide(const QString &fichierAide, QWidget *owner) : QWidget(owner, Qt::Window), m_fichier(fichierAide) {
    setObjectName(QStringLiteral("FrmAide"));
    setWindowTitle(QStringLiteral("Aide de Tavelin"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // It shows the help and the documents as the system's viewers would: going to it and coming back
    // from it is going to another program and back (the main window's box stays as it was).
    tv::platform::markAsOtherApplication(this);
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

void FrmAide::ouvreAvecLeBureau(const QString &chemin) {
    tv::platform::services().desktop->openDocument(chemin, [fenetre = QPointer<FrmAide>(this), chemin] {
        if (fenetre)
            fenetre->montreAPlaceDuBureau(chemin);
    });
}

void FrmAide::montreAPlaceDuBureau(const QString &chemin) {
    if (const QString lisible = versionLisible(chemin); !lisible.isEmpty()) {
        afficheDocument(lisible);
        return;
    }
    QWidget *proprietaire = isVisible() ? this : parentWidget();
    tv::platform::services().messages->warning(
        QStringLiteral("Aucun programme de l'ordinateur n'a pu ouvrir le document « %1 ».")
            .arg(QFileInfo(chemin).fileName()),
        proprietaire);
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
    if (cible.isLocalFile())
        ouvreAvecLeBureau(cible.toLocalFile());
    else
        tv::platform::services().desktop->openDocument(cible.toString());
}

} // namespace tv::tavelin::options
