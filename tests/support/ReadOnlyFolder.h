#pragma once
// A folder made read-only for the time of a test: its permissions for a user, a read-only mount of it
// for the administrator (whom permissions do not stop). Files already open stay writable through
// what the program holds, as with a folder turned read-only while the program runs.

#include <QFile>
#include <QProcess>
#include <QString>

#include <unistd.h>

namespace tv::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder) : m_folder(folder) {
        if (::geteuid() != 0) {
            m_done = QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else {
            m_mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), QStringLiteral("-o"),
                                                                    QStringLiteral("ro"), folder, folder}) == 0;
            m_done = m_mounted;
        }
    }
    ~ReadOnlyFolder() {
        if (m_mounted) // at once, even while the program under test still holds files there
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("--lazy"), m_folder});
        else if (m_done)
            QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    bool done() const { return m_done; }

private:
    QString m_folder;
    bool m_done = false;
    bool m_mounted = false;
};

} // namespace tv::test
