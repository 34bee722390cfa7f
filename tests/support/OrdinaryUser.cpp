/*
 * There are two ways to put a test under the ordinary user. rerunCase execs this test program
 * again, filtered to the current case, in a child that moved to a private home and dropped
 * privileges, then checks its status and JSON report. asOrdinaryUser forks and runs a function
 * after dropping. Each turns the child's result into one gtest failure here.
 */
#include "support/OrdinaryUser.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tv::test {

bool dropToOrdinaryUser() {
    // The groups come first, then the group ids, and the user id last. Once the user id is no
    // longer the administrator's, the other two calls would be refused.
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kOrdinaryUserId, kOrdinaryUserId, kOrdinaryUserId) == 0 &&
           ::setresuid(kOrdinaryUserId, kOrdinaryUserId, kOrdinaryUserId) == 0;
}

namespace {

// A status the parent makes up for a run that exited 0 without a report showing one case run.
constexpr int kCaseNotRun = 125;

// The current case in a new process of this program, as the ordinary user; its exit status.
int rerunCase() {
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return -1;
    char exe[4096];
    // The running program's own file, so the very same binary is started. The size leaves room for
    // the terminator, which readlink does not write.
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0)
        return -1;
    exe[length] = '\0';
    // A home and a working folder of the user's own: nothing of the administrator's is written.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tavelin-user-XXXXXX"));
    const QByteArray homePath = QFile::encodeName(home.path());
    if (!home.isValid() || ::chown(homePath.constData(), kOrdinaryUserId, kOrdinaryUserId) != 0)
        return -1;
    const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    // Its report tells that the case did run there (a filter that matches nothing passes).
    const std::string report = "--gtest_output=json:" + homePath.toStdString() + "/report.json";
    std::vector<char *> argv = {exe, const_cast<char *>(filter.c_str()), const_cast<char *>(report.c_str()), nullptr};
    const QByteArray homeSetting = "HOME=" + homePath;
    const QByteArray runtimeSetting = "XDG_RUNTIME_DIR=" + homePath;
    std::vector<char *> env;
    for (char **e = environ; *e; ++e)
        if (qstrncmp(*e, "HOME=", 5) != 0 && qstrncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0)
            env.push_back(*e);
    env.push_back(const_cast<char *>(homeSetting.constData()));
    env.push_back(const_cast<char *>(runtimeSetting.constData()));
    env.push_back(nullptr);
    // Pending output is written first, so the run's output stays in order before the child's
    // starts.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Only what is safe between fork and exec.
        if (::chdir(homePath.constData()) != 0 || !dropToOrdinaryUser())
            ::_exit(126);
        ::execve(exe, argv.data(), env.data());
        ::_exit(127);
    }
    if (child < 0)
        return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    // A child ended by a signal is reported as 128 plus the signal number.
    if (!WIFEXITED(status))
        return 128 + WTERMSIG(status);
    QFile ran(home.filePath(QStringLiteral("report.json")));
    // `home` still exists here, so the report written into it can be read. An exit 0 counts only
    // when the report shows one test.
    if (WEXITSTATUS(status) == 0 && !(ran.open(QIODevice::ReadOnly) && ran.readAll().contains("\"tests\": 1,")))
        return kCaseNotRun;
    return WEXITSTATUS(status);
}

void runAsOrdinaryUser() {
    const int status = rerunCase();
    // Statuses 126 and 127 come from the child before exec (chdir or the drop failed, or execve
    // returned). Negative ones come from this side.
    EXPECT_EQ(status, 0) << "run as the ordinary user " << kOrdinaryUserId
                         << (status == kCaseNotRun ? ": the case was not run"
                             : status == 126 || status == 127 || status < 0
                                 ? ": the test program could not be started so"
                                 : ", the case failed (see its output above)");
}

} // namespace

bool runsAsOrdinaryUser() {
    return ::geteuid() != 0;
}

void alsoAsOrdinaryUser() {
    if (!runsAsOrdinaryUser())
        runAsOrdinaryUser();
}

bool giveToOrdinaryUser(const QString &folder) {
    if (runsAsOrdinaryUser())
        return true;
    const auto give = [](const QString &path) {
        return ::chown(QFile::encodeName(path).constData(), kOrdinaryUserId, kOrdinaryUserId) == 0;
    };
    bool given = give(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        given = give(it.next()) && given;
    // The folders that lead to it (a temporary folder of the administrator's is closed to others).
    const QString top = QDir(QDir::tempPath()).canonicalPath();
    // Walks up from the folder's canonical path and stops at the temporary folder itself, which is
    // not given away.
    for (QDir up(QFileInfo(folder).canonicalFilePath()); up.cdUp() && up.canonicalPath().startsWith(top + '/');)
        given = give(up.canonicalPath()) && given;
    return given;
}

void asOrdinaryUser(const std::function<void()> &body) {
    if (runsAsOrdinaryUser()) {
        body();
        return;
    }
    // Flushed first; otherwise the child's fflush below would print the parent's pending output a
    // second time.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (!dropToOrdinaryUser())
            ::_exit(126);
        body();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = -1;
    if (child > 0)
        ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "as the ordinary user " << kOrdinaryUserId
        << (WIFEXITED(status) && WEXITSTATUS(status) == 126 ? ": the process could not drop to that user"
                                                            : ": failed (see above)");
}

} // namespace tv::test
