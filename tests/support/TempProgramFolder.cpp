/*
 * Gives each test a throwaway folder tree: a QTemporaryDir under the system temp folder with a
 * program folder and a home-like folder made at construction, path helpers that join names onto
 * its root, and static file helpers that create missing parent folders. useAsHome points HOME at
 * the home-like folder; the destructor body restores or unsets HOME before the member
 * QTemporaryDir removes the tree.
 */
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace tv::test {

namespace {
const QString kProgram = QStringLiteral("Programme");
const QString kHome = QStringLiteral("Utilisateur");

// QDir::mkpath also returns true when the folder already exists.
bool makeParent(const QString &fullPath) {
    return QDir().mkpath(QFileInfo(fullPath).absolutePath());
}
} // namespace

// QTemporaryDir replaces the Xs with random characters; when creation fails no subfolders are made
// and isValid reports false.
TempProgramFolder::TempProgramFolder() : m_dir(QDir::tempPath() + QStringLiteral("/tavelin-test-XXXXXX")) {
    if (m_dir.isValid()) {
        QDir(m_dir.path()).mkpath(kProgram);
        QDir(m_dir.path()).mkpath(kHome);
    }
}

TempProgramFolder::~TempProgramFolder() {
    if (m_homeChanged) {
        if (m_previousHome)
            qputenv("HOME", *m_previousHome);
        else
            qunsetenv("HOME");
    }
}

bool TempProgramFolder::isValid() const {
    return m_dir.isValid();
}
QString TempProgramFolder::root() const {
    return QDir::cleanPath(m_dir.path());
}
QString TempProgramFolder::programFolder() const {
    return path(kProgram);
}
QString TempProgramFolder::homeFolder() const {
    return path(kHome);
}
QString TempProgramFolder::programFile(const QString &name) const {
    return programFolder() + QLatin1Char('/') + name;
}
QString TempProgramFolder::homeFile(const QString &relative) const {
    return homeFolder() + QLatin1Char('/') + relative;
}
// A plain join: the relative part is not cleaned.
QString TempProgramFolder::path(const QString &relative) const {
    return root() + QLatin1Char('/') + relative;
}

// The mkpath result is ignored; the cleaned path is returned either way.
QString TempProgramFolder::makeFolder(const QString &relative) const {
    const QString full = path(relative);
    QDir().mkpath(full);
    return QDir::cleanPath(full);
}

// HOME is captured on the first call only, so repeated calls still restore the value from before
// the first; an unset HOME is remembered as unset.
void TempProgramFolder::useAsHome() {
    if (!m_homeChanged) {
        if (qEnvironmentVariableIsSet("HOME"))
            m_previousHome = qgetenv("HOME");
        m_homeChanged = true;
    }
    qputenv("HOME", QFile::encodeName(homeFolder()));
}

// Truncate so a shorter content leaves no tail of the old file; true only when every byte was
// written.
bool TempProgramFolder::writeFile(const QString &fullPath, const QByteArray &bytes) {
    if (!makeParent(fullPath))
        return false;
    QFile f(fullPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

bool TempProgramFolder::writeText(const QString &fullPath, const QString &text) {
    return writeFile(fullPath, text.toUtf8());
}

QByteArray TempProgramFolder::readFile(const QString &fullPath) {
    QFile f(fullPath);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QString TempProgramFolder::readText(const QString &fullPath) {
    return QString::fromUtf8(readFile(fullPath));
}

bool TempProgramFolder::exists(const QString &fullPath) {
    return QFileInfo::exists(fullPath);
}

// QFile::copy does not overwrite an existing file, hence the removal first.
bool TempProgramFolder::copyFile(const QString &from, const QString &to) {
    if (!makeParent(to))
        return false;
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return false;
    return QFile::copy(from, to);
}

bool saveScreenshot(QWidget *widget, const QString &path) {
    if (!widget)
        return false;
    // Its result is ignored; a folder that can't be made shows up as save failing.
    makeParent(path);
    return widget->grab().save(path, "PNG");
}

} // namespace tv::test
