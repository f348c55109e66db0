/*
 * Turns the simulator's argument list into a Config, with one option table serving both the parser
 * and the help text. The standard parser settles help and usage errors first, and only an outcome
 * of Run goes on to ConfigBuilder. The builder copies the given options into the Config, leaves
 * the defaults of absent valued options alone and keeps the first problem it meets. A Config that
 * comes with a usage error may be partly filled, so the outcome has to be checked before it is
 * used.
 */
#include "emulator/sim_options.h"

#include "emulator/escape.h"
#include "command_line/standard_options.h"

#include <QCommandLineParser>
#include <type_traits>

namespace ravonel::emulator {

namespace {

using command_line::Outcome;

// The backslashes are doubled so that the help shows the escapes as they are typed. The list has
// to agree with unescapeBytes, which reads BYTES in pairs().
const QString kDescription = QStringLiteral(
    "Emulated Ravonel adapter on a pseudo-terminal. Prints the path of the "
    "terminal to open as the serial port on the first line of its output and "
    "serves until it receives SIGTERM or SIGINT, or hangs up.\n"
    "LINE is a command line as the program sends it, without the CR. BYTES may "
    "hold the escapes \\r \\n \\t \\0 \\\\ and \\xHH. Options marked [many] may be "
    "given more than once.");

struct OptionSpec {
    const char* name;
    const char* valueName; // nullptr: a switch
    const char* description;
};

// A new option needs a row here and a matching name in ConfigBuilder::build(); for a name the
// parser does not know, isSet() is false and the option would have no effect. The defaults named
// in the descriptions are text only: the working ones are those of Config, so both have to be
// changed together.
const OptionSpec optionSpecs[] = {
    {"echo", "on|off", "Echo every byte of a command line as it arrives (default on)."},
    {"codes", "word|digit", "Final result codes as words (CR LF OK CR LF) or digits (0 CR) (default word)."},
    {"factory-echo", "on|off|keep", "Echo mode after AT&F (default keep)."},
    {"factory-codes", "word|digit|keep", "Result code mode after AT&F (default keep)."},
    {"baud", "N|any", "Listen only at line speed N, ignoring what arrives at other speeds (default any)."},
    {"rom", "TEXT", "ROM version text answered to ATI3 (default \"ROM Version V1.60\")."},
    {"product", "TEXT", "Product name answered to ATI4 (default \"Ravonel\")."},
    {"state", "FILE", "Non-volatile memory as JSON: loaded at start when it exists, written by AT$S and "
                      "after a firmware download."},
    {"set", "REG=VALUE", "[many] Start with register REG at VALUE, as a query answers it (e.g. '$A1=2', "
                         "'&Z105=123/45', '$D11=')."},
    {"last-charge", "PORT=AMOUNT", "[many] Charge of the last call on port 0 (data), 1 (TEL1) or 2 (TEL2)."},
    {"accumulated-charge", "PORT=AMOUNT", "[many] Accumulated charge of a port."},
    {"log", "FILE", "Communication log answered to AT\\H0, raw bytes (default: a short sample log)."},
    {"download-answer", "ok|none|error", "Answer to AT&#Q6; error keeps command mode (default ok)."},
    {"download-gap", "MS", "Silence after the first image byte that ends the image (default 2000)."},
    {"download-wait", "MS", "Longest wait for the first image byte; 0 waits for ever (default 60000)."},
    {"download-result", "ok|error|none", "Final result after the image (default ok)."},
    {"save-image", "FILE", "Save the received firmware image to FILE."},
    {"new-rom", "TEXT", "ROM version text after a successful download (default unchanged)."},
    {"factory-after-download", nullptr, "A successful download leaves every register, in use and stored, at its "
                                        "factory value (as new firmware that does not keep the settings)."},
    {"silent-after-download", nullptr, "After a successful download nothing is echoed or answered any more (as an "
                                       "adapter that does not come back from the update)."},
    {"incomplete-firmware", nullptr, "Start as after a failed download: ATI3 reports \"ROM Version V0.00\" and only "
                                     "AT, ATI3, ATI4 and AT&#Q6 are answered until a download succeeds."},
    {"interrupt-after", "N", "Send one byte to the program after N image bytes; the download then fails."},
    {"error-on", "LINE", "[many] Answer LINE with ERROR without carrying it out."},
    {"silent-on", "LINE", "[many] Leave LINE unanswered and not carried out."},
    {"keep-on", "LINE", "[many] Answer LINE with OK without carrying it out, as a unit that keeps another value."},
    {"raw-body", "LINE=BYTES", "[many] Answer the query LINE with BYTES and the success code."},
    {"raw-reply", "LINE=BYTES", "[many] Answer LINE with exactly BYTES."},
    {"error-at", "N", "Answer the N-th command line with ERROR."},
    {"hangup-after", "N", "Hang up (close the pseudo-terminal) when the N-th command line arrives, leaving it unanswered."},
    {"pace", nullptr, "Send replies at the line speed set on the port, 10 bit times per byte."},
    {"pace-reading", nullptr, "Read what the program sends no faster than the line speed set on the port, 10 bit "
                              "times per byte, so that its output waits as on a serial line."},
    {"trace", "FILE", "Write the trace (command lines, bytes sent, line speeds, download events) to FILE."},
};

// Turns the parsed options into the configuration; the first problem found
// is put into error.
class ConfigBuilder {
public:
    explicit ConfigBuilder(const QCommandLineParser& parser) : parser_(parser) {}

    // Goes through every option even after a failure. As fail() keeps the first problem, the one
    // reported follows the order of these lines, not that of the command line: "--error-at 0
    // --echo maybe" complains about --echo.
    bool build(Config& config)
    {
        choice("echo", {{"on", true}, {"off", false}}, config.echo);
        choice("codes", {{"word", CodeMode::Word}, {"digit", CodeMode::Digit}}, config.codes);
        optionalChoice("factory-echo", {{"on", true}, {"off", false}}, config.factoryEcho);
        optionalChoice("factory-codes", {{"word", CodeMode::Word}, {"digit", CodeMode::Digit}}, config.factoryCodes);
        // "any" leaves the default in place. The least value is 1 because the serving loop takes a
        // requiredBaud of 0 as no restriction.
        if (parser_.isSet("baud") && parser_.value("baud") != QLatin1String("any"))
            config.requiredBaud = count("baud", 1);
        bytes("rom", config.romText);
        bytes("product", config.productName);
        text("state", config.stateFile);
        // The register name is put in upper case, so "$a1=2" sets $A1; the value stays as typed.
        for (const auto& [key, value] : pairs("set"))
            config.registerValues.insert(key.toUpper(), value);
        charges("last-charge", config.lastCharges);
        charges("accumulated-charge", config.accumulatedCharges);
        text("log", config.logFile);
        const QList<std::pair<QString, FinalResult>> results = {
            {"ok", FinalResult::Ok}, {"none", FinalResult::None}, {"error", FinalResult::Error}};
        choice("download-answer", results, config.downloadAnswer);
        choice("download-result", results, config.downloadResult);
        if (parser_.isSet("download-gap"))
            config.downloadGapMs = count("download-gap", 1);
        // Unlike the gap, the wait may be 0, which stands for no limit.
        if (parser_.isSet("download-wait"))
            config.downloadWaitMs = count("download-wait", 0);
        text("save-image", config.downloadImageFile);
        bytes("new-rom", config.newRomText);
        // Switches are assigned whether given or not, so an absent one sets false whatever the
        // default in Config is.
        config.firmwareIncomplete = parser_.isSet("incomplete-firmware");
        config.downloadRestoresFactory = parser_.isSet("factory-after-download");
        config.silentAfterDownload = parser_.isSet("silent-after-download");
        if (parser_.isSet("interrupt-after"))
            config.interruptAfter = count("interrupt-after", 1);
        // Command lines are held as bytes; Latin-1 maps each character up to U+00FF to the one
        // byte of the same value.
        for (const QString& line : parser_.values("error-on"))
            config.errorOn.insert(line.toLatin1());
        for (const QString& line : parser_.values("silent-on"))
            config.silentOn.insert(line.toLatin1());
        for (const QString& line : parser_.values("keep-on"))
            config.keepOn.insert(line.toLatin1());
        // Only the part after the "=" is unescaped: "ATI3=X\r" gives the line "ATI3" and the two
        // bytes X and CR.
        for (const auto& [line, body] : pairs("raw-body", true))
            config.rawBody.insert(line, body);
        for (const auto& [line, reply] : pairs("raw-reply", true))
            config.rawReply.insert(line, reply);
        if (parser_.isSet("error-at"))
            config.errorAt = count("error-at", 1);
        // The serving loop takes 0 as never hanging up, so the option itself has to be at least 1.
        if (parser_.isSet("hangup-after"))
            config.hangupAfter = count("hangup-after", 1);
        config.pace = parser_.isSet("pace");
        config.paceReading = parser_.isSet("pace-reading");
        text("trace", config.traceFile);
        return error.isEmpty();
    }

    // Empty as long as nothing has failed, which is what build() returns; meant to be read after
    // build() gave false.
    QString error;

private:
    void fail(const QString& name, const QString& what)
    {
        if (error.isEmpty())
            error = QStringLiteral("--%1: %2").arg(name, what);
    }

    // type_identity_t keeps the list out of template deduction, so T comes from target alone and a
    // braced list can be passed: for config.echo T is bool. Words are compared exactly, so "ON" is
    // refused. The target stays as it was when the option is absent or its word unknown.
    template <typename T>
    void choice(const QString& name, const std::type_identity_t<QList<std::pair<QString, T>>>& choices, T& target)
    {
        if (!parser_.isSet(name))
            return;
        const QString value = parser_.value(name);
        for (const auto& [word, meaning] : choices) {
            if (value == word) {
                target = meaning;
                return;
            }
        }
        fail(name, QStringLiteral("unknown value \"%1\"").arg(value));
    }

    // Leaves the optional as it is for "keep" or an absent option, which is how no change on AT&F
    // is told apart from a chosen mode. After an unknown word the target still gets an empty T,
    // but the error recorded by choice() makes build() return false.
    template <typename T>
    void optionalChoice(const QString& name, const std::type_identity_t<QList<std::pair<QString, T>>>& choices,
                        std::optional<T>& target)
    {
        if (!parser_.isSet(name) || parser_.value(name) == QLatin1String("keep"))
            return;
        T value{};
        choice(name, choices, value);
        target = value;
    }

    // Text that is no number, such as "2s", and numbers too large for int clear ok; a number below
    // least fails the comparison. The value is returned even then, and the caller stores it, but
    // build() reports the failure.
    int count(const QString& name, int least)
    {
        bool ok = false;
        const int value = parser_.value(name).toInt(&ok);
        if (!ok || value < least)
            fail(name, QStringLiteral("expected a whole number of at least %1").arg(least));
        return value;
    }

    void text(const QString& name, QString& target)
    {
        // An option given with an empty value does replace the default; only an absent one keeps
        // it.
        if (parser_.isSet(name))
            target = parser_.value(name);
    }

    void bytes(const QString& name, QByteArray& target)
    {
        if (parser_.isSet(name))
            target = parser_.value(name).toLatin1();
    }

    // KEY=VALUE values; the value unescaped when asked.
    QList<std::pair<QByteArray, QByteArray>> pairs(const QString& name, bool escaped = false)
    {
        QList<std::pair<QByteArray, QByteArray>> result;
        for (const QString& item : parser_.values(name)) {
            const qsizetype equals = item.indexOf(QLatin1Char('='));
            // Refuses a missing "=" (-1) and an empty key (0) alike. The first "=" separates, so a
            // value may contain more of them but a key cannot: "A=B=C" gives "A" and "B=C". An
            // empty value passes, as "$D11=" needs.
            if (equals <= 0) {
                fail(name, QStringLiteral("expected KEY=VALUE, got \"%1\"").arg(item));
                continue;
            }
            const QByteArray value = item.mid(equals + 1).toLatin1();
            // Without unescaping the value becomes a filled optional, so the check below can only
            // fail for a malformed escape.
            const std::optional<QByteArray> unescaped = escaped ? unescapeBytes(value) : value;
            if (!unescaped) {
                fail(name, QStringLiteral("malformed escape in \"%1\"").arg(item));
                continue;
            }
            result.append({item.left(equals).toLatin1(), *unescaped});
        }
        return result;
    }

    void charges(const QString& name, std::array<QByteArray, 3>& target)
    {
        for (const auto& [port, amount] : pairs(name)) {
            // Guards the array index below: exactly one character from 0 to 2, so "2" reaches the
            // last of the three entries and "10" is refused. A port given twice keeps the later
            // amount.
            if (port.size() != 1 || port[0] < '0' || port[0] > '2') {
                fail(name, QStringLiteral("the port is 0, 1 or 2"));
                continue;
            }
            target[port[0] - '0'] = amount;
        }
    }

    // Not owned: it must have parsed the arguments already and must outlive the builder.
    const QCommandLineParser& parser_;
};

} // namespace

namespace {

void addSimOptions(command_line::StandardParser& standard)
{
    for (const OptionSpec& entry : optionSpecs) {
        QCommandLineOption option(QLatin1String(entry.name), QString::fromUtf8(entry.description));
        // The value name is what makes QCommandLineParser expect a value; without one the option
        // is a switch.
        if (entry.valueName)
            option.setValueName(QLatin1String(entry.valueName));
        standard.addOption(option);
    }
}

} // namespace

command_line::ProgramInterface simInterface()
{
    // This parser parses nothing; it is filled only to collect the options, by the same function
    // parseSimArguments uses, so that help and parsing cannot drift apart.
    command_line::StandardParser standard(QStringLiteral("ravonel-sim"));
    addSimOptions(standard);
    return {QStringLiteral("ravonel-sim"), QStringLiteral("[OPTION]..."), kDescription, {}, standard.options()};
}

SimArguments parseSimArguments(const QStringList& arguments)
{
    command_line::StandardParser standard(QStringLiteral("ravonel-sim"));
    QCommandLineParser& parser = standard.parser();
    addSimOptions(standard);

    SimArguments result;
    result.outcome = standard.parse(arguments.mid(1));
    if (result.outcome == Outcome::Help)
        result.text = command_line::helpText(simInterface());
    // Has to come before the error text is fetched: fail() turns the outcome into that of a usage
    // error, and the next check then picks up its message like one from parse().
    if (result.outcome == Outcome::Run && !parser.positionalArguments().isEmpty())
        result.outcome =
            standard.fail(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    if (result.outcome == Outcome::UsageError)
        result.text = standard.error();
    if (result.outcome != Outcome::Run)
        return result;
    ConfigBuilder builder(parser);
    // Problems with option values are kept by the builder, not by the standard parser, so the text
    // is taken from there.
    if (!builder.build(result.config)) {
        result.outcome = Outcome::UsageError;
        result.text = builder.error;
    }
    return result;
}

} // namespace ravonel::emulator
