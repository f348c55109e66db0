#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace ravonel::cli {

// What "ravonelctl update" tells of itself: the lines of standard output
// (KEY=VALUE), the messages of standard error, and under --json the one
// document that standard output then carries whatever the exit code, with
// the same fields; the history's entry is taken from it too.
class UpdateReport {
public:
    explicit UpdateReport(bool json) : json_(json) {}

    bool json() const { return json_; }
    // A field of the document (and of the history's entry).
    void set(const QString& key, const QJsonValue& value) { fields_.insert(key, value); }
    QJsonValue field(const QString& key) const { return fields_.value(key); }
    // One message on standard error, "ravonelctl: warning: TEXT", kept in "warnings".
    void warn(const QString& text);
    // The command ends here: "outcome" and "error" are set, the message goes
    // to standard error as "ravonelctl: TEXT"; gives exitCode back.
    int fail(int exitCode, const QString& outcome, const QString& text);
    // A KEY=VALUE line: on standard output, or on standard error under --json.
    void line(const QByteArray& text) const;
    // The descriptor the lines go to.
    int lineFd() const;

    // Writes the document under --json (with "format" and "exitCode");
    // gives exitCode back.
    int finish(int exitCode);

private:
    bool json_;
    QJsonObject fields_;
    QJsonArray warnings_;
};

} // namespace ravonel::cli
