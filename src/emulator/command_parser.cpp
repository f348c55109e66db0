/*
 * Sorts a command line into a type plus the register, value or port it needs. The line is
 * upper-cased, then tried as a fixed command, a charge command, a query, a write with "=" and last
 * a write without it. The first match wins, and a line matching none comes back as Invalid.
 */
#include "emulator/command_parser.h"

namespace ravonel::emulator {

namespace {

using Type = Command::Type;

struct FixedCommand {
    const char* text; // after "AT"
    Type type;
};

// Compared with the whole upper-cased body, so entries must be in upper case.
constexpr FixedCommand fixedCommands[] = {
    {"", Type::Attention},      {"I3", Type::RomVersion},      {"I4", Type::ProductName},
    {"$N0", Type::DataPortListing}, {"$S", Type::Store},       {"&F", Type::FactoryReset},
    {"\\H0", Type::ReadLog},    {"%Z", Type::ClearLog},        {"&#Q6", Type::DownloadMode},
};

bool isPortDigit(char c) { return c >= '0' && c <= '2'; }

// "\Y" + port, "\C" + port + "0" or "1".
Command parseCharge(const QByteArray& body)
{
    Command command;
    if (body.size() == 3 && body.startsWith("\\Y") && isPortDigit(body[2])) {
        command.type = Type::LastCharge;
    } else if (body.size() == 4 && body.startsWith("\\C") && isPortDigit(body[2]) && (body[3] == '0' || body[3] == '1')) {
        command.type = body[3] == '0' ? Type::AccumulatedCharge : Type::ClearCharge;
    } else {
        return command;
    }
    // "\C21" gives port 2 and, by its last digit, ClearCharge.
    command.port = body[2] - '0';
    return command;
}

// The register written without "=" whose key is the longest that starts the body.
const RegisterSpec* directRegister(const QByteArray& body)
{
    const RegisterSpec* best = nullptr;
    for (const RegisterSpec& reg : registerTable()) {
        // The longest key wins so that a key which begins another does not take its writes: with
        // direct keys "S1" and "S10", "S105" means "S10" with the value "5".
        if (reg.form == WriteForm::Direct && body.startsWith(reg.key) && (!best || reg.key.size() > best->key.size()))
            best = &reg;
    }
    return best;
}

Command registerCommand(Type type, const RegisterSpec* reg, QByteArray value = {})
{
    Command command;
    command.type = type;
    command.reg = reg;
    command.value = std::move(value);
    return command;
}

} // namespace

Command parseCommand(QByteArrayView line)
{
    // This upper-cases the value of a write as well.
    const QByteArray upper = line.toByteArray().toUpper();
    if (!upper.startsWith("AT"))
        return {};
    const QByteArray body = upper.mid(2);

    for (const FixedCommand& fixed : fixedCommands) {
        if (body == fixed.text)
            return registerCommand(fixed.type, nullptr);
    }
    if (body.startsWith('\\'))
        if (const Command charge = parseCharge(body); charge.type != Type::Invalid)
            return charge;

    if (body.endsWith('?')) {
        const RegisterSpec* reg = findRegister(body.chopped(1));
        return reg ? registerCommand(Type::Query, reg) : Command{};
    }
    // Split at the first "=", so later ones belong to the value. A key that is unknown or not
    // written with "=" falls through to the direct form.
    if (const qsizetype equals = body.indexOf('='); equals >= 0) {
        const RegisterSpec* reg = findRegister(body.left(equals));
        if (reg && reg->form == WriteForm::Equals)
            return registerCommand(Type::Write, reg, body.mid(equals + 1));
    }
    if (const RegisterSpec* reg = directRegister(body))
        return registerCommand(Type::Write, reg, body.mid(reg->key.size()));
    return {};
}

} // namespace ravonel::emulator
