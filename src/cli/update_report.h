#pragma once
#include <QJsonValue>
#include <QString>

namespace ravonel::cli {

// What "ravonelctl update" tells of itself: the KEY=VALUE lines of standard
// output, the messages of standard error, and under --json the fields of
// the command document (json_output.h) that standard output then carries
// whatever the exit code; the history's entry is taken from the same
// fields. No message ever waits for a reader of standard error that stalled.
class UpdateReport {
public:
    explicit UpdateReport(bool json) : json_(json) {}

    bool json() const { return json_; }
    // A field of the document (and of the history's entry).
    void set(const QString& key, const QJsonValue& value);
    QJsonValue field(const QString& key) const;
    // "ravonelctl: warning: TEXT" on standard error, one of the document's "messages".
    void warn(const QString& text);
    // The command ends here: "outcome" is set, "ravonelctl: TEXT" goes to
    // standard error and becomes the document's "error"; gives exitCode back.
    int fail(int exitCode, const QString& outcome, const QString& text);
    // "ravonelctl: TEXT" on standard error: the document's "error" when it is
    // the first, else one of its "messages"; note() is never the error.
    void error(const QString& text);
    void note(const QString& text);
    // A usage error: the message and the hint on standard error, the "error".
    int usageError(const QString& text);
    // A KEY=VALUE line: on standard output, or on standard error under --json.
    void line(const QByteArray& text) const;
    // The descriptor the lines go to.
    int lineFd() const;

private:
    bool json_;
};

} // namespace ravonel::cli
