/*
 * Turns the text of a settings file into entries and checks them against a ROM version, without
 * sending anything to an adapter. readSettingsFile() passes the lines to a FileReader, which
 * appends the entries, and finish() then checks what only the whole file can show. planApply()
 * separates the entries to write from those the version lacks and checks the number ranges.
 * recordOfFile() runs the same plan with the file's own version and fills a DeviceSettings. The
 * first problem found ends the work and is reported through problemAt().
 */
#include "settings/settings_file.h"
#include "settings/settings_listing.h"
#include "settings/value_rules.h"
#include <QHash>
#include <algorithm>

namespace ravonel::settings {

namespace {
const QLatin1StringView addressSuffix(".address");
const QLatin1StringView subaddressSuffix(".subaddress");
constexpr int largestNumberDigits = 5; // qint16
constexpr qsizetype longestQuote = 80;
const QByteArrayView byteOrderMark("\xEF\xBB\xBF");

// Text from the file or the adapter as a message shows it: between double
// quotes, at most 80 characters with "..." when there were more, line ends
// and backslashes as the listing writes them and every other control byte,
// NUL included, as \xHH, so that no byte of the file reaches the terminal raw.
QString quoted(QStringView text)
{
    QString shown(u'"');
    // The cut counts characters before they are escaped, so the result can be longer than 80: the
    // byte 0x07 alone becomes the four characters \x07.
    for (const QChar c : text.left(longestQuote)) {
        const char16_t code = c.unicode();
        if (c == u'\\')
            shown += QLatin1String("\\\\");
        else if (c == u'\r')
            shown += QLatin1String("\\r");
        else if (c == u'\n')
            shown += QLatin1String("\\n");
        else if (code < 0x20 || (code >= 0x7F && code < 0xA0))
            shown += QStringLiteral("\\x") + QString::number(code, 16).rightJustified(2, u'0').toUpper();
        else
            shown += c;
    }
    return shown + (text.size() > longestQuote ? QLatin1String("...\"") : QLatin1String("\""));
}

// Digits as written, cut like a quote.
QString shortened(const QString& digits)
{
    return digits.size() > longestQuote ? digits.left(longestQuote) + QLatin1String("...") : digits;
}

// The problem as given, its line and English sentence set: false, to be returned.
bool problemAt(FileProblem& problem, int line, const QString& message, FileProblem detail)
{
    // The detail replaces the whole struct, so it has to come before the line and the message,
    // which it would otherwise wipe out.
    problem = std::move(detail);
    problem.line = line;
    problem.message = message;
    return false;
}

// True for an empty text too, as all_of() is on an empty range. A caller that needs at least one
// digit has to test for that itself, as the number branch of readSingle() does.
bool onlyDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A text register or one part of an address pair: digits, at most maxDigits.
bool checkDigits(const QString& name, const SettingKey& key, const QString& value, int maxDigits, int line,
                 FileProblem& problem)
{
    // Tested before the length, so that the count in the next message is truly one of digits. An
    // empty value passes both tests and stands for an empty register.
    if (!onlyDigits(value))
        return problemAt(problem, line, QStringLiteral("%1: %2 holds more than the digits 0 to 9")
                                            .arg(name, quoted(value)),
                         {.fault = FileFault::NotDigits, .key = key, .written = quoted(value)});
    if (value.size() > maxDigits)
        return problemAt(problem, line, QStringLiteral("%1: %2 digits, at most %3 are allowed")
                                            .arg(name).arg(value.size()).arg(maxDigits),
                         {.fault = FileFault::TooManyDigits, .key = key, .count = int(value.size()), .limit = maxDigits});
    return true;
}

} // namespace

// The cases run from narrow to general: 0 to 0 gives "0", 0 to 1 gives "0 or 1", 0 to 4 gives "0
// to 4", and 10 to 60 by tens gives "10 to 60 in steps of 10". With the step-1 test ahead of the
// two-value test, 0 and 1 would read "0 to 1".
QString describeLimits(const ValueLimits& limits)
{
    if (limits.min == limits.max)
        return QString::number(limits.min);
    if (limits.max - limits.min == limits.step)
        return QStringLiteral("%1 or %2").arg(limits.min).arg(limits.max);
    if (limits.step == 1)
        return QStringLiteral("%1 to %2").arg(limits.min).arg(limits.max);
    return QStringLiteral("%1 to %2 in steps of %3").arg(limits.min).arg(limits.max).arg(limits.step);
}

namespace {

// Address pairs come as two lines; the entry is made at the first and
// completed by the second.
struct PairInProgress {
    // An index into the file's entries and not a pointer, because a later append may move the
    // list's elements.
    qsizetype entry = 0;
    // Flags are needed because a part may be given as empty: a line ending in ".subaddress="
    // counts as present although the text stays empty.
    bool hasAddress = false;
    bool hasSubaddress = false;
};

// Holds the state of one pass over a file: readLine() for each line that counts, in file order,
// then finish() once. Both objects are held by reference and must outlive the reader.
class FileReader {
public:
    FileReader(SettingsFile& file, FileProblem& problem) : file_(file), problem_(problem) {}

    bool readLine(int line, QStringView text)
    {
        // The first "=" divides the line, so any later one belongs to the value. The key is taken
        // exactly as written, blanks included.
        const qsizetype equals = text.indexOf(u'=');
        if (equals < 0)
            return problemAt(problem_, line, QStringLiteral("no \"=\" in the line %1").arg(quoted(text)),
                             {.fault = FileFault::NoEquals, .written = quoted(text)});
        const QString key = text.left(equals).toString();
        // Runs before the key is interpreted, so romVersion, romText and productName cannot be
        // repeated either.
        if (const auto first = firstLines_.constFind(key); first != firstLines_.constEnd())
            return problemAt(problem_, line,
                             QStringLiteral("%1 was already given on line %2").arg(quoted(key)).arg(*first),
                             {.fault = FileFault::RepeatedKey, .key = keyForRegister(key), .written = quoted(key),
                              .otherLine = *first});
        firstLines_.insert(key, line);
        if (key == QLatin1String("romVersion"))
            return true; // read-only: the adapter's own identification, never written

        if (key == QLatin1String("productName")) {
            // Kept for a file saved again, never written; taken as it stands when its escapes are odd.
            file_.productName = unescapeValue(text.mid(equals + 1)).value_or(text.mid(equals + 1).toString());
            return true;
        }
        const std::optional<QString> value = unescapeValue(text.mid(equals + 1));
        if (!value)
            return problemAt(problem_, line,
                             QStringLiteral("%1: a backslash in a value must be followed by \\, r or n")
                                 .arg(quoted(key)),
                             {.fault = FileFault::BadEscape, .key = keyForRegister(key), .written = quoted(key)});
        if (key == QLatin1String("romText")) {
            file_.romText = *value;
            // Also marks that the line was there: lines count from 1, and the later checks take 0
            // to mean that the file has no romText.
            file_.romTextLine = line;
            return true;
        }
        // The dot in the suffixes keeps them apart: "#ZA.subaddress" ends in "address" but not in
        // ".address", so the order of the two tests does not matter.
        if (key.endsWith(addressSuffix))
            return readPairPart(line, key, key.chopped(addressSuffix.size()), *value, true);
        if (key.endsWith(subaddressSuffix))
            return readPairPart(line, key, key.chopped(subaddressSuffix.size()), *value, false);
        return readSingle(line, key, *value);
    }

    // These checks wait for the end because the two lines of a pair may stand far apart and in
    // either order. Completeness comes first, so the second loop can take an empty address as one
    // that was really given empty.
    bool finish()
    {
        // A QHash has no file order, so with several incomplete pairs the one reported need not be
        // the first in the file.
        for (auto it = pairs_.cbegin(); it != pairs_.cend(); ++it) {
            if (it->hasAddress && it->hasSubaddress)
                continue;
            const FileEntry& entry = file_.entries.at(it->entry);
            return problemAt(problem_, entry.line,
                             QStringLiteral("%1 has a %2 line but no %3 line")
                                 .arg(it.key(), it->hasAddress ? addressSuffix : subaddressSuffix,
                                      it->hasAddress ? subaddressSuffix : addressSuffix),
                             {.fault = FileFault::PairPartMissing, .key = entry.key,
                              .written = it->hasAddress ? subaddressSuffix : addressSuffix});
        }
        for (const FileEntry& entry : std::as_const(file_.entries)) {
            const auto* pair = std::get_if<AddressPair>(&entry.value);
            if (pair && pair->lacksAddress())
                return problemAt(problem_, entry.line,
                                 QStringLiteral("%1: a subaddress needs an address").arg(registerName(entry.key)),
                                 {.fault = FileFault::SubaddressWithoutAddress, .key = entry.key});
        }
        return true;
    }

private:
    bool readSingle(int line, const QString& key, const QString& value)
    {
        const std::optional<SettingKey> settingKey = keyForRegister(key);
        if (!settingKey)
            return problemAt(problem_, line, QStringLiteral("unknown register %1").arg(quoted(key)),
                             {.fault = FileFault::UnknownRegister, .written = quoted(key)});
        // Past this test the key is a text or a number register; the code below relies on that
        // when it reads whatever is not a text as a number.
        if (std::holds_alternative<AddressKey>(*settingKey))
            return problemAt(problem_, line,
                             QStringLiteral("%1 is an address register: give %1%2= and %1%3=")
                                 .arg(key, addressSuffix, subaddressSuffix),
                             {.fault = FileFault::AddressInOneLine, .key = settingKey, .written = key});
        if (const auto* textKey = std::get_if<TextKey>(&*settingKey)) {
            if (!checkDigits(key, *settingKey, value, familyOf(*textKey).digits, line, problem_))
                return false;
            file_.entries.append({line, *settingKey, value, value});
            return true;
        }
        if (value.isEmpty() || !onlyDigits(value))
            return problemAt(problem_, line, QStringLiteral("%1: %2 is not a decimal number").arg(key, quoted(value)),
                             {.fault = FileFault::NotANumber, .key = settingKey, .written = quoted(value)});
        // Numbers longer than any register takes are kept at the 16-bit
        // limit: the range check then refuses them, quoting the text as written.
        QStringView significant(value);
        // Leading zeros must not count towards the length, but the last digit stays: "007" becomes
        // "7" and "000" becomes "0", not an empty text.
        while (significant.size() > 1 && significant.front() == u'0')
            significant = significant.mid(1);
        // The length is tested first because toInt() returns 0 on overflow, which could pass for a
        // real value. "99999999999" has 11 digits and becomes 32767; "40000" has five, converts,
        // and is brought down to 32767 by min().
        const int number = significant.size() > largestNumberDigits ? 32767 : std::min(significant.toInt(), 32767);
        file_.entries.append({line, *settingKey, static_cast<qint16>(number), value});
        return true;
    }

    // Whichever part comes first appends an entry with an empty pair, and its line is the one
    // later reported for the pair. The other part finds that entry through pairs_ and completes
    // it.
    bool readPairPart(int line, const QString& key, const QString& name, const QString& value, bool isAddress)
    {
        const std::optional<SettingKey> settingKey = keyForRegister(name);
        if (!settingKey || !std::holds_alternative<AddressKey>(*settingKey))
            return problemAt(problem_, line, QStringLiteral("unknown register %1").arg(quoted(key)),
                             {.fault = FileFault::UnknownRegister, .written = quoted(key)});
        const RegisterFamily& family = familyOf(*settingKey);
        if (!checkDigits(key, *settingKey, value, isAddress ? family.digits : family.subaddressDigits, line, problem_))
            return false;
        auto it = pairs_.find(name);
        if (it == pairs_.end()) {
            // The size is read before the append, so it is the index the new entry is about to
            // get.
            it = pairs_.insert(name, {file_.entries.size()});
            file_.entries.append({line, *settingKey, AddressPair{}, QString()});
        }
        FileEntry& entry = file_.entries[it->entry];
        auto& pair = std::get<AddressPair>(entry.value);
        (isAddress ? pair.address : pair.subaddress) = value;
        (isAddress ? it->hasAddress : it->hasSubaddress) = true;
        // Built again after each part, since either may come last: "123" and "45" give "123/45",
        // while a subaddress whose address has not come yet gives "/45".
        entry.written = pair.subaddress.isEmpty() ? pair.address : pair.address + u'/' + pair.subaddress;
        return true;
    }

    SettingsFile& file_;
    FileProblem& problem_;
    // Full keys with their suffix, so the two lines of a pair do not count as a repetition.
    QHash<QString, int> firstLines_;
    // Keyed by the register name without suffix, which is what both lines of a pair share.
    QHash<QString, PairInProgress> pairs_;
};

// "#" alone or before a blank: a register's name ("#Z1") has none there.
bool isComment(QStringView line)
{
    return line.startsWith(u'#') && (line.size() == 1 || line[1].isSpace());
}

} // namespace

// Latin-1 maps each byte to one character, so decoding cannot fail and odd bytes reach the checks
// as they are. After a failure the file still holds the entries read up to that point, so the
// result has to be tested before they are used.
bool readSettingsFile(QByteArrayView content, SettingsFile& file, FileProblem& problem)
{
    file = {};
    FileReader reader(file, problem);
    // An editor may have put a UTF-8 byte order mark in front.
    const QString text =
        QString::fromLatin1(content.startsWith(byteOrderMark) ? content.sliced(byteOrderMark.size()) : content);
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Counted before blank lines and comments are skipped, so that a message names the line an
        // editor shows.
        ++lineNumber;
        // The split at LF leaves the CR of a CR LF line end in place, where it would become part
        // of the value.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || isComment(line))
            continue;
        if (!reader.readLine(lineNumber, line))
            return false;
    }
    if (!reader.finish())
        return false;
    if (file.entries.isEmpty())
        return problemAt(problem, 0, QStringLiteral("nothing to apply: the file holds no register line"),
                         {.fault = FileFault::NothingToApply});
    return true;
}

// Judges the entries in file order against the version in adapterRomText. On failure the plan
// holds what was sorted until then, so it counts only when the result is true.
bool planApply(const SettingsFile& file, const QString& adapterRomText, LackingRegisters lacking, ApplyPlan& plan,
               FileProblem& problem)
{
    plan = {};
    // A text without a readable version counts as 0.0, so registers that begin with a later ROM
    // version are treated as lacking.
    const float adapterVersion = rules::romVersionOf(adapterRomText).value_or(0.0f);
    // A file without a romText line skips this comparison and is judged by the gates and limits
    // alone.
    if (file.romTextLine > 0) {
        const std::optional<float> fileVersion = rules::romVersionOf(file.romText);
        // Exact comparison of floats works here because both come from the same function, so equal
        // version texts give equal numbers. The rest of the two ROM texts may differ.
        if (!fileVersion || *fileVersion != adapterVersion)
            return problemAt(problem, file.romTextLine,
                             QStringLiteral("the file was made for %1, the adapter reports %2")
                                 .arg(quoted(file.romText), quoted(adapterRomText)),
                             {.fault = FileFault::OtherRom, .fileRom = quoted(file.romText),
                              .adapterRom = quoted(adapterRomText)});
    }
    for (const FileEntry& entry : file.entries) {
        // Asks for the gate of the entry's own key, since a row can begin later than its family:
        // on 1.50 $E1 is there and $E3 is lacking. A skipped entry also bypasses the range check
        // below.
        if (!romAtLeast(adapterVersion, gateOf(entry.key))) {
            if (lacking == LackingRegisters::Refuse)
                return problemAt(problem, entry.line, describeLacking(entry, adapterVersion),
                                 {.fault = FileFault::Lacking, .key = entry.key, .romVersion = adapterVersion});
            plan.skipped.append(entry);
            continue;
        }
        // Numbers alone are checked here, because their upper limit can depend on the ROM version;
        // the digits of texts and addresses were checked when the line was read.
        if (const auto* key = std::get_if<NumberKey>(&entry.key)) {
            const ValueLimits limits = limitsOf(*key, adapterVersion);
            if (!limits.contains(std::get<qint16>(entry.value)))
                return problemAt(problem, entry.line,
                                 QStringLiteral("%1=%2: %1 takes %3 on ROM version %4")
                                     .arg(registerName(entry.key), shortened(entry.written), describeLimits(limits),
                                          formatRomVersion(adapterVersion)),
                                 {.fault = FileFault::OutOfRange, .key = entry.key, .written = shortened(entry.written),
                                  .limits = limits, .romVersion = adapterVersion});
        }
        plan.writes.append(entry);
    }
    return true;
}

QList<FileEntry> differingEntries(const QList<FileEntry>& entries, const DeviceSettings& adapter)
{
    QList<FileEntry> differing;
    for (const FileEntry& entry : entries) {
        // Compares values and not the text as written, so "007" in the file equals a 7 in the
        // adapter. An address pair differs as soon as one of its parts does.
        if (entryValue(adapter, entry.key) != entry.value)
            differing.append(entry);
    }
    return differing;
}

bool recordOfFile(const SettingsFile& file, DeviceSettings& record, FileProblem& problem)
{
    // Stays empty on every failure, because values are stored only after all the checks have
    // passed.
    record = {};
    const std::optional<float> version = rules::romVersionOf(file.romText);
    if (file.romTextLine == 0 || !version)
        return problemAt(problem, file.romTextLine,
                         QStringLiteral("the file names no ROM version (a romText line with \"V\" and the "
                                        "version, as \"ravonelctl read\" prints it)"),
                         {.fault = FileFault::NoRomVersion});
    ApplyPlan plan;
    // The file's own text stands in for the adapter's, so the version comparison matches and the
    // gates and limits are those of the file's ROM. Skip is used because Refuse would word the
    // problem as the adapter's; a number out of range is therefore reported ahead of a lacking
    // register, even one on an earlier line.
    if (!planApply(file, file.romText, LackingRegisters::Skip, plan, problem))
        return false;
    // With no adapter, the version that lacks a register is the file's own.
    if (!plan.skipped.isEmpty())
        return problemAt(problem, plan.skipped.first().line,
                         QStringLiteral("the file's ROM version %1 does not have %2")
                             .arg(formatRomVersion(*version), registerName(plan.skipped.first().key)),
                         {.fault = FileFault::LackingInFile, .key = plan.skipped.first().key, .romVersion = *version});
    record.romText = file.romText;
    record.romVersion = *version;
    record.productName = file.productName;
    for (const FileEntry& entry : std::as_const(plan.writes))
        storeEntry(record, entry.key, entry.value);
    return true;
}

QList<FileEntry> differencesInCatalogueOrder(const QList<FileEntry>& entries, const DeviceSettings& adapter)
{
    const QList<ReadEntry>& order = readOrder();
    // The position in the read order; a key that is not found gets the list's size and so sorts to
    // the end.
    auto place = [&order](const SettingKey& key) {
        return std::find_if(order.cbegin(), order.cend(), [&key](const ReadEntry& e) { return e.key == key; })
            - order.cbegin();
    };
    QList<FileEntry> differing = differingEntries(entries, adapter);
    // Sorted after the filtering, so that only entries that differ are looked up; those with an
    // equal place keep their file order.
    std::stable_sort(differing.begin(), differing.end(),
                     [&place](const FileEntry& a, const FileEntry& b) { return place(a.key) < place(b.key); });
    return differing;
}

QString describeLacking(const FileEntry& entry, float adapterRomVersion)
{
    return QStringLiteral("the adapter's ROM version %1 does not have %2")
        .arg(formatRomVersion(adapterRomVersion), registerName(entry.key));
}

} // namespace ravonel::settings
