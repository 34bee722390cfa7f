#pragma once
// A data folder holding a live base of three years (2001, 2002, 2003: three, four and two payslips),
// two employees and the employer, for the tests of the archives, the copy and the restore; the main
// window loaded on it (ArchiveWindowFixture), and a user's pick in the file chooser.

#include "support/ScriptedServices.h"
#include "support/TempProgramFolder.h"

#include "common/Archives.h"
#include "mivrane/FrmMivrane.h"
#include "mivrane/UpdateMessages.h"
#include "platform/BaseFiles.h"
#include "platform/ConsultationCopy.h"
#include "platform/Database.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/archives/ArchiveFiles.h"
#include "tavelin/main/archives/ConsultedArchive.h"
#include "tavelin/main/archives/FrmPutFile.h"
#include "platform/XpButton.h"
#include "quenor/FrmQuenor.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {

// Runs `operation` in a child process killed (SIGKILL) when it reaches `step`; true when it was.
template <class Operation>
bool killedAt(tv::tavelin::archives::Step step, Operation operation) {
    const pid_t child = fork();
    if (child == 0) {
        operation([step](tv::tavelin::archives::Step reached) {
            if (reached == step)
                raise(SIGKILL);
        });
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// An observer that fails at `step`, as a write that fails there would.
inline tv::tavelin::archives::StepObserver failingAt(tv::tavelin::archives::Step step) {
    return [step](tv::tavelin::archives::Step reached) {
        if (reached == step)
            throw std::runtime_error("échec simulé");
    };
}

// Picks `name` in the file chooser once it is shown, and clicks "Ouvrir".
inline void pickInChooser(const QString &folder, const QString &name) {
    auto *timer = new QTimer;
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, [timer, folder, name] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *chooser = qobject_cast<tv::tavelin::FrmPutFile *>(w);
            if (!chooser || !chooser->isVisible())
                continue;
            timer->stop();
            timer->deleteLater();
            chooser->setFolder(folder);
            if (chooser->CboFileType->currentIndex() != 1) {
                chooser->CboFileType->setCurrentIndex(1);
                emit chooser->CboFileType->activated(1);
            }
            const auto found = chooser->FilFiles->findItems(name, Qt::MatchExactly);
            if (found.isEmpty()) {
                ADD_FAILURE() << "not in the chooser: " << name.toStdString();
                chooser->CmdCancel->click();
                return;
            }
            chooser->FilFiles->setCurrentItem(found.first());
            chooser->CmdOK->click();
            return;
        }
    });
    timer->start();
}

class ArchiveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dataFolder = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin"));
        elsewhere = tmp.makeFolder(QStringLiteral("Utilisateur/Clef USB"));
        makeThreeYearBase(live());
    }

    QString data(const QString &name) const { return QDir(dataFolder).filePath(name); }
    QString live() const { return data(QStringLiteral("Tavelin.mdb")); }
    QString setAside() const { return data(QStringLiteral("Tavelin_tmp.mdb")); }
    // The copy this process reads while it consults an archive.
    QString consultationCopy() const { return tv::platform::consultationCopyPath(dataFolder); }

    // The data folder as an earlier version left it when it ended while it showed `archive`: the live
    // base set aside as Tavelin_tmp.mdb, the archive's copy under the live base's name.
    void leaveAsAnEarlierVersionConsulting(const QString &archive) {
        ASSERT_TRUE(QFile::rename(live(), setAside()));
        ASSERT_EQ(tv::platform::copyBaseConsistently(archive, live()), std::nullopt);
    }

    static void makeThreeYearBase(const QString &path, const QString &employer = QStringLiteral("M. EMPLOYEUR  -  Paris")) {
        tv::platform::createEmptyBase(path);
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO \"Salarié\" (\"Nom\", \"Prenom\") VALUES ('DUPONT', 'Marie'), ('O''BRIEN', 'Sean')");
        SQLite::Statement boss(db, "INSERT INTO \"Employeur\" VALUES (?, '123 456 789 00012', '750 1234567', '9700Z')");
        boss.bind(1, employer.toStdString());
        boss.exec();
        const struct {
            const char *nom, *annee, *mois;
            int heure;
        } payslips[] = {
            {"DUPONT", "2001", "JANVIER", 1},  {"DUPONT", "2001", "FEVRIER", 2}, {"O'BRIEN", "2001", "MARS", 3},
            {"DUPONT", "2002", "JANVIER", 4},  {"DUPONT", "2002", "FEVRIER", 5}, {"O'BRIEN", "2002", "MARS", 6},
            {"O'BRIEN", "2002", "AVRIL", 7},   {"DUPONT", "2003", "MAI", 8},     {"O'BRIEN", "2003", "JUIN", 9},
        };
        for (const auto &p : payslips) {
            // With a wage and the RDS and CSG rates, as the saves store a payslip.
            SQLite::Statement insert(db, "INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", "
                                         "\"Heure\", \"Conges\", \"CongesMensuels\", \"PrixHeure\", \"TauxRDS\", "
                                         "\"TauxCSG\", \"TauxCSGd\") VALUES (?, 'Marie', ?, ?, ?, 0, 0, 9, 0.5, 2.4, 5.1)");
            insert.bind(1, p.nom);
            insert.bind(2, p.annee);
            insert.bind(3, p.mois);
            insert.bind(4, p.heure);
            insert.exec();
        }
    }

    // The base as the next start will read it, the base itself left as it lies: a copy of it and of
    // its journal, opened read-write in a folder of its own, so that a write cut short by a killed
    // process is rolled back there (the next start does the same in the data folder).
    class AsNextStartReadsIt {
    public:
        explicit AsNextStartReadsIt(const QString &path) : copy(scratch.filePath(QStringLiteral("base"))) {
            QFile::copy(path, copy);
            QFile::copy(path + QStringLiteral("-journal"), copy + QStringLiteral("-journal"));
            db = std::make_unique<SQLite::Database>(copy.toStdString(), SQLite::OPEN_READWRITE);
        }
        SQLite::Database &operator*() { return *db; }

    private:
        QTemporaryDir scratch;
        QString copy;
        std::unique_ptr<SQLite::Database> db;
    };

    // The Index of every payslip of a base, and of those of one year.
    static QSet<qint64> indexesIn(const QString &path, const QString &year = {}) {
        QSet<qint64> result;
        if (!QFile::exists(path))
            return result;
        AsNextStartReadsIt db(path);
        SQLite::Statement q(*db, year.isEmpty() ? "SELECT \"Index\" FROM \"Bulletin\""
                                                : "SELECT \"Index\" FROM \"Bulletin\" WHERE \"Annee\" = ?");
        if (!year.isEmpty())
            q.bind(1, year.toStdString());
        while (q.executeStep())
            result.insert(q.getColumn(0).getInt64());
        return result;
    }
    static int countIn(const QString &path, const char *table) {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet(std::string("SELECT COUNT(*) FROM \"") + table + "\"").getInt();
    }
    static QStringList yearsIn(const QString &path) {
        QStringList years;
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT DISTINCT \"Annee\" FROM \"Bulletin\" ORDER BY 1");
        while (q.executeStep())
            years.append(QString::fromStdString(q.getColumn(0).getString()));
        return years;
    }

    // Every row of every table of a base as the next start will read it (see AsNextStartReadsIt), as
    // text, table by table in their order ({} when the file does not exist).
    static QStringList everyRow(const QString &path) {
        QStringList rows;
        if (!QFile::exists(path))
            return rows;
        AsNextStartReadsIt db(path);
        for (const char *table : {"Employeur", "Salarié", "Bulletin"}) {
            SQLite::Statement q(*db, std::string("SELECT * FROM \"") + table + "\" ORDER BY rowid");
            while (q.executeStep()) {
                QStringList values;
                for (int i = 0; i < q.getColumnCount(); ++i)
                    values.append(q.getColumn(i).isNull() ? QStringLiteral("NULL")
                                                          : QString::fromStdString(q.getColumn(i).getString()));
                rows.append(QString::fromUtf8(table) + QLatin1Char('|') + values.join(QLatin1Char('|')));
            }
        }
        return rows;
    }

    // Every payslip of the live base and of every archive of the data folder.
    QSet<qint64> payslipsInSomeBase() const {
        QSet<qint64> all = indexesIn(live());
        for (const QString &archive : QDir(dataFolder).entryList({QStringLiteral("Archive_*.bds")}, QDir::Files))
            all.unite(indexesIn(data(archive)));
        return all;
    }
    // What the next start of the program shows: the whole load of the main window on the data folder
    // (its start check, the live base put back, the settling of an archiving cut short, the list of
    // payslips). The boxes it shows must contain the parts `told`, in that order.
    struct Start {
        QStringList lines; // the payslip list
        QList<ShownMessage> boxes;
        QString title;             // the main window's
        bool archiveShown = false; // the window in the state of consulting an archive
    };
    Start nextStart(const QStringList &told = {}) {
        ScriptedServices sv;
        for (const QString &part : told)
            sv.expectMessageContaining(part);
        tv::tavelin::TavelinState state;
        state.ProgramFolder = tmp.programFolder();
        state.CheminData = dataFolder;
        Start start;
        {
            tv::tavelin::FrmTavelin w(state);
            EXPECT_EQ(w.load(), tv::tavelin::FrmTavelin::LoadResult::Ready);
            for (int i = 0; i < w.LstDate->count(); ++i)
                start.lines << w.LstDate->item(i)->text();
            start.title = w.windowTitle();
            start.archiveShown = tv::tavelin::archiveAffichee(w);
        }
        start.boxes = sv.messages();
        return start;
    }

    // The update program's whole run, an upgrade having brought the empty base of the current layout
    // (put beside the live base unless it is there already): its two boxes only, then Tavelin started.
    void runUpdate() {
        if (!QFile::exists(data(QStringLiteral("Copie de Tavelin.mdb"))))
            tv::platform::createEmptyBase(data(QStringLiteral("Copie de Tavelin.mdb")));
        const int archives = int(tv::listArchives(dataFolder).size());
        ScriptedServices sv(QStringLiteral("Mivrane"));
        sv.expectMessage(tv::mivrane::noticeMessage(archives));
        sv.expectMessage(tv::mivrane::endMessage(archives, {}));
        tv::mivrane::FrmMivrane w(tmp.programFolder());
        ASSERT_TRUE(w.load());
        w.show();
        ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }));
        sv.verifyAllShown();
        EXPECT_EQ(sv.messages().size(), 2);
        EXPECT_EQ(sv.startedPrograms(), QStringList{tmp.programFile(QStringLiteral("Tavelin"))});
    }

    // The maintenance program's start and "Réparer et compacter", answered Yes; the boxes that follow
    // contain the parts `told`, in order (all of them kept in maintenanceBoxes). What its window says
    // at the end.
    QString maintain(const QStringList &told = {}) {
        ScriptedServices sv(QStringLiteral("Quenor"));
        sv.expectMessage(QStringLiteral("Réparer la base de données de Tavelin, ainsi que les archives ?"), Answer::Yes);
        for (const QString &part : told)
            sv.expectMessageContaining(part);
        tv::quenor::FrmQuenor w(tmp.programFolder());
        w.load();
        w.show();
        QTest::mouseClick(w.CmdRepare, Qt::LeftButton);
        sv.verifyAllShown();
        maintenanceBoxes = sv.messages();
        return w.LblInfo->text();
    }

    // Tavelin's start with an update pending: it hands over to the update program, telling nothing.
    void startHandingOverToTheUpdate() {
        ScriptedServices sv; // an unexpected box fails the test
        tv::tavelin::TavelinState state;
        state.ProgramFolder = tmp.programFolder();
        state.CheminData = dataFolder;
        tv::tavelin::FrmTavelin w(state);
        EXPECT_EQ(w.load(), tv::tavelin::FrmTavelin::LoadResult::HandedOver);
        EXPECT_TRUE(sv.messages().isEmpty()) << sv.messages().value(0).text.toStdString();
        EXPECT_EQ(sv.startedPrograms(), QStringList{tmp.programFile(QStringLiteral("Mivrane"))});
    }

    // Every file of the data folder, hidden ones included.
    QStringList dataFiles() const {
        return QDir(dataFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    TempProgramFolder tmp;
    QString dataFolder;
    QString elsewhere;
    QList<ShownMessage> maintenanceBoxes; // the boxes of the last maintain()
};

// The same data folder with the main window of a run on it, loaded as at a start: every box is
// answered by the scripted services (today is 10 May 2006).
class ArchiveWindowFixture : public ArchiveFixture {
protected:
    void SetUp() override {
        ArchiveFixture::SetUp();
        state.ProgramFolder = tmp.programFolder();
        state.CheminData = dataFolder;
        sv.setToday(QDate(2006, 5, 10));
    }

    tv::tavelin::FrmTavelin &loaded() {
        frm = std::make_unique<tv::tavelin::FrmTavelin>(state);
        EXPECT_EQ(frm->load(), tv::tavelin::FrmTavelin::LoadResult::Ready);
        return *frm;
    }

    // The payslip of a line whose text holds `part` shown, then modified: its hours typed.
    void modify(tv::tavelin::FrmTavelin &w, const QString &part, const QString &hours) {
        const auto found = w.LstDate->findItems(part, Qt::MatchContains);
        ASSERT_FALSE(found.isEmpty()) << part.toStdString();
        w.LstDate->setCurrentItem(found.last());
        w.CmdModifie->click();
        ASSERT_TRUE(state.ModifEnCours);
        w.TxtHeure->setText(hours);
    }
    // The hours of the payslip of month `mois` in a base (-1: none).
    static double hoursOf(const QString &base, const char *mois) {
        SQLite::Database db(base.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT \"Heure\" FROM \"Bulletin\" WHERE \"Mois\" = ?");
        q.bind(1, mois);
        return q.executeStep() ? q.getColumn(0).getDouble() : -1;
    }

    // The boxes of "Restauration des données" up to the replacement confirmed, `name` of `folder` picked
    // in the file chooser; the caller scripts what follows, then runs the command.
    void expectRestoreConfirmed(const QString &folder, const QString &name) {
        sv.expectMessageContaining(QStringLiteral("Ce menu vous permet de restaurer"), Answer::Yes);
        sv.expectMessageContaining(QStringLiteral("Sélectionnez le ficher de saugarde"));
        sv.expectMessageContaining(QStringLiteral("Voulez-vous poursuivre ?"), Answer::Yes);
        pickInChooser(folder, name);
    }

    // The boxes of "Archiver une année" up to its confirmation: `year` typed, the archiving confirmed.
    void expectArchivingConfirmed(const QString &year) {
        sv.expectMessageContaining(QStringLiteral("L'archivage permettra de visualiser"));
        sv.expectInput(QStringLiteral("Indiquez l'année à archiver (format AAAA)"), year);
        sv.expectMessageContaining(QStringLiteral("Attention, action irréversible"), Answer::Yes);
    }

    ScriptedServices sv;
    tv::tavelin::TavelinState state;
    std::unique_ptr<tv::tavelin::FrmTavelin> frm;
};

} // namespace tv::test
