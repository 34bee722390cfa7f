#pragma once
// A file held open by another program for the time of a test, as a text editor or a viewer holds the
// file it shows: a child process that has the file open and neither reads nor writes it.

#include <QProcess>
#include <QString>

namespace tv::test {

class FileHeldOpen {
public:
    // Returns once the other program holds `path` open.
    explicit FileHeldOpen(const QString &path) {
        m_holder.setStandardInputFile(path);
        m_holder.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        m_holding = m_holder.waitForStarted();
    }
    // The other program ends.
    ~FileHeldOpen() { release(); }
    FileHeldOpen(const FileHeldOpen &) = delete;
    FileHeldOpen &operator=(const FileHeldOpen &) = delete;

    bool holding() const { return m_holding; }
    void release() {
        if (m_holder.state() != QProcess::NotRunning) {
            m_holder.kill();
            m_holder.waitForFinished();
        }
        m_holding = false;
    }

private:
    QProcess m_holder;
    bool m_holding = false;
};

} // namespace tv::test
