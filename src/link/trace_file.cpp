#include "link/trace_file.h"
#include <QCoreApplication>

namespace ravonel::link {

bool TraceFile::open(const QString& path, QByteArrayView program, QString* error)
{
    recorder_.reset();
    file_.close();
    file_.setFileName(path);
    // Unbuffered: each line is one write to the file, made as the event happens.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        if (error)
            *error = QStringLiteral("the trace file %1 cannot be opened: %2").arg(path, file_.errorString());
        return false;
    }
    recorder_ = std::make_unique<TraceRecorder>([this](QByteArrayView line) { file_.write(line.data(), line.size()); });
    QByteArray note("trace started by ");
    note += program;
    note += " pid " + QByteArray::number(QCoreApplication::applicationPid());
    recorder_->note(note);
    return true;
}

bool takeTraceOption(QStringList& args, QString& path, QString* error)
{
    path = qEnvironmentVariable("RAVONEL_TRACE");
    for (qsizetype i = 0; i < args.size();) {
        if (args[i] == QLatin1String("--trace")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                if (error)
                    *error = QStringLiteral("--trace needs a file");
                return false;
            }
            path = args[i + 1];
            args.remove(i, 2);
        } else if (args[i].startsWith(QLatin1String("--trace="))) {
            path = args[i].mid(8);
            args.remove(i);
            if (path.isEmpty()) {
                if (error)
                    *error = QStringLiteral("--trace needs a file");
                return false;
            }
        } else {
            ++i;
        }
    }
    return true;
}

} // namespace ravonel::link
