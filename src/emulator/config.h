#pragma once
#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

namespace ravonel::emulator {

// How the adapter ends a reply: word codes (CR LF "OK" CR LF) or digit codes ("0" CR).
enum class CodeMode { Word, Digit };

// How a reply ends: the success code, the error code, or nothing at all.
enum class FinalResult { Ok, Error, None };

// Everything that shapes the emulated adapter. The adapter treats this as its
// live configuration: a few fields change while it serves, as the real device
// would change them (the echo and code mode after "AT&F", the ROM text after a
// firmware update, the charges after clearing, the log after "AT%Z").
struct Config {
    // Framing of replies.
    bool echo = true;
    CodeMode codes = CodeMode::Word;
    // The modes that "AT&F" switches to; unset keeps the mode in use.
    std::optional<bool> factoryEcho;
    std::optional<CodeMode> factoryCodes;

    // The only line speed at which the adapter listens; 0 listens at every speed.
    int requiredBaud = 0;

    // Identification.
    QByteArray romText = "ROM Version V1.60";
    QByteArray productName = "Ravonel";

    // Non-volatile memory: a JSON file loaded at start when it exists and
    // written by "AT$S" and at the end of a firmware download. Empty: none.
    QString stateFile;
    // Register values applied at start over the factory values and the state
    // file, in the form a query answers them ("123/45", "" for an empty text).
    QMap<QByteArray, QByteArray> registerValues;

    // Charges in yen as the adapter reports them, indexed by port digit
    // (0 data port, 1 TEL1, 2 TEL2).
    std::array<QByteArray, 3> lastCharges{"30", "120", "10"};
    std::array<QByteArray, 3> accumulatedCharges{"1250", "4380", "60"};

    // The communication log, raw bytes (long lines and NUL bytes allowed).
    // When logFile is set, start() replaces log with that file's content.
    QByteArray log = defaultLog();
    QString logFile;

    // Firmware download.
    FinalResult downloadAnswer = FinalResult::Ok; // the answer to "AT&#Q6"; ERROR keeps command mode
    int downloadGapMs = 2000;   // silence after the first image byte that ends the image
    int downloadWaitMs = 60000; // longest wait for the first image byte; 0 waits for ever
    FinalResult downloadResult = FinalResult::Ok; // sent when the image has ended
    QString downloadImageFile;  // where the received image is saved; empty: not saved
    QByteArray newRomText;      // ROM text after a successful download; empty: unchanged
    bool downloadRestoresFactory = false; // a successful download leaves every register at its factory value
    bool silentAfterDownload = false; // after a successful download nothing is echoed or answered (it never restarts)
    bool firmwareIncomplete = false; // start as after a failed download: "ROM Version V0.00"
    qint64 interruptAfter = 0;  // send one byte to the program after this many image bytes

    // Fault injection. Command lines are compared as received, without the CR.
    QSet<QByteArray> errorOn;             // answered with ERROR, not carried out
    QSet<QByteArray> silentOn;            // not answered and not carried out
    QSet<QByteArray> keepOn;              // answered with success, not carried out (a unit that keeps its value)
    QMap<QByteArray, QByteArray> rawBody; // this body, then the final success code
    QMap<QByteArray, QByteArray> rawReply;// exactly these bytes and nothing else
    int errorAt = 0;                      // the n-th command line is answered with ERROR
    int hangupAfter = 0;                  // the line is hung up when the n-th command line arrives, unanswered
    bool pace = false;                    // replies take 10 bit times per byte
    bool paceReading = false;             // what the program sends is read at 10 bit times per byte

    // A text copy of the trace, written as the adapter serves. Empty: none.
    QString traceFile;

    static QByteArray defaultLog();
};

} // namespace ravonel::emulator
