#pragma once
// A piece of a test run as an ordinary user, as a user's desktop runs the program: permissions bind
// such a user (the administrator, whom CI runs the tests as, reads and writes any file whatever its
// permissions). When the tests run as the administrator, the piece runs in a child process that
// becomes the user "nobody" (65534), `folder` and everything below it handed to that user first
// (the files keep their permissions); otherwise it runs in a child process as the user itself.
// The piece returns a text (a message, a verdict) that the test then checks.

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {

inline constexpr uid_t kNobody = 65534;

// What `piece` returned, run as an ordinary user; nullopt when the child could not become that user
// or ended without an answer.
inline std::optional<QString> asOrdinaryUser(const QString &folder, const std::function<QString()> &piece) {
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0) {
            namespace fs = std::filesystem;
            std::error_code ignored;
            const fs::path top(folder.toStdString());
            // The folders above it must let the user through (a temporary folder is its owner's only).
            for (fs::path up = top.parent_path(); up.has_relative_path(); up = up.parent_path())
                if (fs::status(up, ignored).permissions() != fs::perms::unknown &&
                    (fs::status(up, ignored).permissions() & fs::perms::others_exec) == fs::perms::none)
                    fs::permissions(up, fs::perms::others_exec, fs::perm_options::add, ignored);
            ::lchown(top.c_str(), kNobody, kNobody);
            for (const auto &entry : fs::recursive_directory_iterator(top, ignored))
                ::lchown(entry.path().c_str(), kNobody, kNobody);
            if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                ::setresuid(kNobody, kNobody, kNobody) != 0)
                ::_exit(2);
        }
        const QByteArray answer = piece().toUtf8();
        qsizetype written = 0;
        while (written < answer.size()) {
            const ssize_t n = ::write(channel[1], answer.constData() + written, size_t(answer.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        ::close(channel[1]);
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(answer);
}

} // namespace tv::test
