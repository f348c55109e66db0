#include "update/transfer_process.h"
#include "link/state_folder.h"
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
// Limits how much of an unfinished line is kept between two calls of follow.
constexpr qsizetype longestProgressLine = 4096;

// "key=value" out of a line of words; empty when it is not there.
QByteArray field(const QByteArray& line, QByteArrayView key)
{
    // The first match wins, and "=" must follow the key directly: in "block sent=400 total=1000"
    // the key "sent" gives 400, while a word "sentinel=5" would not match it.
    for (const QByteArray& word : line.split(' '))
        if (word.startsWith(key) && word.size() > key.size() && word[key.size()] == '=')
            return word.mid(key.size() + 1);
    return {};
}

// The transfer's log, private, opened here so that a log that cannot be
// written never keeps the transfer from starting: its output then goes to
// /dev/null and problem says why.
int openTransferLog(const QString& device, QString& problem)
{
    const QString path = link::updateLogPath(device);
    QString reason;
    int fd = -1;
    if (link::prepareStateFolder(&reason) && link::makePrivateFolder(QFileInfo(path).path(), &reason)) {
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                    0600);
        if (fd < 0)
            reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (fd < 0) {
        problem = reason;
        fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    }
    return fd;
}

bool spawnDetached(const QStringList& arguments, int progressWriteFd, int logFd, pid_t& pid, QString* error)
{
    QList<QByteArray> native;
    for (const QString& argument : arguments)
        native << QFile::encodeName(argument);
    std::vector<char*> argv;
    for (QByteArray& argument : native)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (logFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, logFd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, logFd, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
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
    // Port 3 on /dev/ttyUSB0 becomes "--com 3=/dev/ttyUSB0 --port 3". The "--" before the image
    // path follows the convention that ends the options, for paths that begin with a dash.
    QStringList arguments{command.program,
                          QStringLiteral("--com"),
                          QStringLiteral("%1=%2").arg(command.port).arg(command.device),
                          QStringLiteral("--port"),
                          QString::number(command.port)};
    if (!command.tracePath.isEmpty())
        arguments << QStringLiteral("--trace") << command.tracePath;
    // The window has written the automatic backup from its copy already;
    // the process still reads the settings before the transfer to write
    // back those the update changes, and names them on the channel.
    arguments << QStringLiteral("--progress-fd") << QString::number(progressFd) << QStringLiteral("--yes")
              << QStringLiteral("--no-backup") << QStringLiteral("update") << QStringLiteral("--") << command.imagePath;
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
    logProblem_.clear();
    const int logFd = openTransferLog(command.device, logProblem_);
    const bool started = spawnDetached(transferArguments(command, ends[1]), ends[1], logFd, pid_, error);
    if (logFd >= 0)
        ::close(logFd);
    ::close(ends[1]);
    if (!started) {
        ::close(ends[0]);
        pid_ = -1;
        return false;
    }
    device_ = command.device;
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
    const pid_t ended = pid_;
    reap();
    if (!reported_) {
        outcome_.result = stageSeen_ ? TransferResult::NoSuccessReply : TransferResult::NothingToSend;
        recordCut(ended);
    }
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
    } else if (line.startsWith("kept ") && line.size() < 256) {
        outcome_.settingsKept << QString::fromLatin1(line.mid(5));
    } else if (line.startsWith("unkept ")) {
        if (const std::optional<SettingsNotKept::Step> step = stepNamed(field(line, "step")))
            outcome_.settingsNotKept = SettingsNotKept{*step, QString::fromUtf8(QByteArray::fromPercentEncoding(field(line, "setting"))),
                                                       QFile::decodeName(QByteArray::fromPercentEncoding(field(line, "finish")))};
    } else if (line.startsWith("result=")) {
        if (const std::optional<TransferResult> result = resultNamed(line.mid(7, line.indexOf(' ') - 7))) {
            reported_ = true;
            outcome_.result = *result;
            outcome_.blocksSent = field(line, "blocks").toInt();
            outcome_.bytesSent = field(line, "bytes").toLongLong();
        }
    }
}

// The process ended (killed, crashed) without its result: once it had
// begun the transfer, the device's result says that the firmware may be
// incomplete; its note goes, since nothing holds the port any more.
void TransferProcess::recordCut(pid_t ended)
{
    if (ended <= 0 || device_.isEmpty())
        return;
    link::runningUpdateOn(device_); // removes the ended process's note
    if (stageSeen_)
        cutRecord_ = link::writeUpdateResult(device_, link::cutTransferRecord(device_, ended));
}

// The read end is closed before the wait, since a child stuck writing to a full pipe would
// otherwise never exit. Both members return to -1, so the destructor can call this again after
// follow has.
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
