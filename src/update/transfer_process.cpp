#include "update/transfer_process.h"
#include "link/update_record.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ravonel::update {

namespace {
constexpr qsizetype longestProgressLine = 4096;

// "key=value" out of a line of words; empty when it is not there.
QByteArray field(const QByteArray& line, QByteArrayView key)
{
    for (const QByteArray& word : line.split(' '))
        if (word.startsWith(key) && word.size() > key.size() && word[key.size()] == '=')
            return word.mid(key.size() + 1);
    return {};
}

bool spawnDetached(const QStringList& arguments, int progressWriteFd, pid_t& pid, QString* error)
{
    QList<QByteArray> native;
    for (const QString& argument : arguments)
        native << QFile::encodeName(argument);
    std::vector<char*> argv;
    for (QByteArray& argument : native)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray log = QFile::encodeName(link::updateLogPath());
    QDir().mkpath(link::updateStateDirectory());

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The same number again: the descriptor loses close-on-exec in the child only.
    posix_spawn_file_actions_adddup2(&actions, progressWriteFd, progressWriteFd);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    const int failed = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0 && error)
        *error = QString::fromLocal8Bit(std::strerror(failed));
    return failed == 0;
}
} // namespace

QString findTransferProgram()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/ravonelctl");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStandardPaths::findExecutable(QStringLiteral("ravonelctl"));
}

QStringList transferArguments(const TransferCommand& command, int progressFd)
{
    QStringList arguments{command.program,
                          QStringLiteral("--com"),
                          QStringLiteral("%1=%2").arg(command.port).arg(command.device),
                          QStringLiteral("--port"),
                          QString::number(command.port)};
    if (!command.tracePath.isEmpty())
        arguments << QStringLiteral("--trace") << command.tracePath;
    // The window has written the automatic backup from its copy already,
    // and writes the settings back itself once it has told the outcome.
    arguments << QStringLiteral("--progress-fd") << QString::number(progressFd) << QStringLiteral("--yes")
              << QStringLiteral("--no-backup") << QStringLiteral("--no-keep-settings") << QStringLiteral("update") << QStringLiteral("--") << command.imagePath;
    return arguments;
}

TransferProcess::~TransferProcess()
{
    reap();
}

bool TransferProcess::start(const TransferCommand& command, QString* error)
{
    if (command.program.isEmpty()) {
        if (error)
            *error = QStringLiteral("ravonelctl was not found");
        return false;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const bool started = spawnDetached(transferArguments(command, ends[1]), ends[1], pid_, error);
    ::close(ends[1]);
    if (!started) {
        ::close(ends[0]);
        pid_ = -1;
        return false;
    }
    progressFd_ = ends[0];
    ::fcntl(progressFd_, F_SETFL, O_NONBLOCK);
    return true;
}

// Reads what has come, then sleeps: the process's progress lines never wake
// this program, so that on a loaded machine it cannot take the processor
// from the transfer between its pause and its block.
bool TransferProcess::follow(int waitMs, TransferObserver& observer)
{
    if (progressFd_ < 0)
        return false;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(progressFd_, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0)
            pending_.append(buffer, got);
    }
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        takeLine(pending_.left(end), observer);
        pending_.remove(0, end + 1);
    }
    if (pending_.size() > longestProgressLine)
        pending_.clear();
    if (got < 0 && errno == EAGAIN) {
        QThread::msleep(static_cast<unsigned long>(waitMs));
        return true;
    }
    ::close(progressFd_);
    progressFd_ = -1;
    reap();
    if (!reported_)
        outcome_.result = stageSeen_ ? TransferResult::NoSuccessReply : TransferResult::NothingToSend;
    return false;
}

void TransferProcess::takeLine(const QByteArray& line, TransferObserver& observer)
{
    if (line.startsWith("stage=")) {
        if (const std::optional<TransferStage> stage = stageNamed(line.mid(6))) {
            stageSeen_ = true;
            observer.stageReached(*stage);
        }
    } else if (line.startsWith("block ")) {
        const qint64 sent = field(line, "sent").toLongLong();
        const qint64 total = field(line, "total").toLongLong();
        observer.blockStarting(field(line, "percent").toInt(), sent, total);
    } else if (line.startsWith("result=")) {
        if (const std::optional<TransferResult> result = resultNamed(line.mid(7, line.indexOf(' ') - 7))) {
            reported_ = true;
            outcome_.result = *result;
            outcome_.blocksSent = field(line, "blocks").toInt();
            outcome_.bytesSent = field(line, "bytes").toLongLong();
        }
    }
}

void TransferProcess::reap()
{
    if (progressFd_ >= 0) {
        ::close(progressFd_);
        progressFd_ = -1;
    }
    if (pid_ > 0) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
}

} // namespace ravonel::update
