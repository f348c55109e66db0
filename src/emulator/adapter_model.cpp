/*
 * Carries out parsed command lines against the live configuration and the adapter's state.
 * executeCommand picks a helper by command type and returns a Reply whose final code is not yet
 * framed. Register writes and "AT&F" change only the working registers; "AT$S" and the end of a
 * download update state.stored, which persist puts in the state file. Nothing here locks, so the
 * caller must keep other threads away from both objects.
 */
#include "emulator/adapter_model.h"

#include "emulator/command_parser.h"
#include "emulator/register_value.h"
#include "emulator/rom_version.h"

#include <QFile>

namespace ravonel::emulator {

namespace {

using Type = Command::Type;

Reply information(const QList<QByteArray>& lines)
{
    return Reply{informationText(lines), FinalResult::Ok, false};
}

Reply finalOnly(FinalResult result)
{
    return Reply{{}, result, false};
}

QByteArray registerLine(const RegisterSpec& reg, const RegisterFile& registers)
{
    return "AT" + reg.key + " = " + registers.value(reg.key).value_or(QByteArray());
}

// The data port's registers, one line each.
Reply dataPortListing(int rom, const RegisterFile& registers)
{
    QList<QByteArray> lines;
    // Each key must exist in the register table, since findRegister gives nullptr for an unknown
    // one. A register newer than the ROM is left out, whereas a query for it gets ERROR.
    for (const char* key : {"$N5", "$N6", "$N9", "$N21", "$N22"}) {
        const RegisterSpec* reg = findRegister(key);
        if (rom >= reg->sinceRom)
            lines.append(registerLine(*reg, registers));
    }
    return information(lines);
}

Reply query(const RegisterSpec& reg, int rom, const RegisterFile& registers)
{
    if (rom < reg.sinceRom)
        return finalOnly(FinalResult::Error);
    return information({registerLine(reg, registers)});
}

Reply write(const Command& command, int rom, RegisterFile& registers)
{
    if (rom < command.reg->sinceRom)
        return finalOnly(FinalResult::Error);
    // The register is set only once the value is accepted, so a refused write keeps the old one.
    std::optional<QByteArray> value = acceptWrittenValue(*command.reg, command.value, rom);
    if (!value)
        return finalOnly(FinalResult::Error);
    registers.set(command.reg->key, std::move(*value));
    return finalOnly(FinalResult::Ok);
}

// Having no state file counts as success, so "AT$S" then answers OK with nothing written to disk.
bool persist(const Config& live, const AdapterState& state)
{
    return live.stateFile.isEmpty() || writeStateFile(live.stateFile, state.stored);
}

Reply store(const Config& live, AdapterState& state)
{
    state.stored.registers = state.registers.values();
    return finalOnly(persist(live, state) ? FinalResult::Ok : FinalResult::Error);
}

// state.stored is left alone, so the state file keeps the earlier values unless "AT$S" follows.
Reply factoryReset(Config& live, AdapterState& state)
{
    state.registers.restoreFactory();
    if (live.factoryEcho)
        live.echo = *live.factoryEcho;
    if (live.factoryCodes)
        live.codes = *live.factoryCodes;
    return finalOnly(FinalResult::Ok);
}

Reply enterDownload(const Config& live)
{
    Reply reply = finalOnly(live.downloadAnswer);
    // Any answer but ERROR enters download mode, None included.
    reply.enterDownload = live.downloadAnswer != FinalResult::Error;
    return reply;
}

Reply logText(const Config& live)
{
    // The log is appended as it is, without informationText, so the body gets no closing CR LF.
    return Reply{"\r\nAT\\H0 =\r\n" + live.log, FinalResult::Ok, false};
}

// While the firmware is incomplete only the boot code answers.
bool answeredByBootCode(Type type)
{
    return type == Type::Attention || type == Type::RomVersion || type == Type::ProductName
        || type == Type::DownloadMode;
}

} // namespace

Reply executeCommand(QByteArrayView line, Config& live, AdapterState& state)
{
    const Command command = parseCommand(line);
    if (state.firmwareIncomplete && !answeredByBootCode(command.type))
        return finalOnly(FinalResult::Error);
    const int rom = romHundredths(live.romText);
    const QByteArray port = QByteArray::number(command.port);

    switch (command.type) {
    case Type::Invalid: return finalOnly(FinalResult::Error);
    case Type::Attention: return finalOnly(FinalResult::Ok);
    case Type::RomVersion:
        return information({"ATI3 = " + (state.firmwareIncomplete ? QByteArray(kIncompleteRomText) : live.romText)});
    case Type::ProductName: return information({"ATI4 = " + live.productName});
    case Type::DataPortListing: return dataPortListing(rom, state.registers);
    case Type::Store: return store(live, state);
    case Type::FactoryReset: return factoryReset(live, state);
    // command.port must be 0 to 2, as it indexes the three charges directly.
    case Type::LastCharge: return information({"AT\\Y" + port + " = " + live.lastCharges[command.port]});
    // The 0 after the port is the command's own last digit: port 1 gives "AT\C10 = 4380" with the
    // default charges.
    case Type::AccumulatedCharge:
        return information({"AT\\C" + port + "0 = " + live.accumulatedCharges[command.port]});
    case Type::ClearCharge:
        live.accumulatedCharges[command.port] = "0";
        return finalOnly(FinalResult::Ok);
    case Type::ReadLog: return logText(live);
    case Type::ClearLog:
        live.log.clear();
        return finalOnly(FinalResult::Ok);
    case Type::DownloadMode: return enterDownload(live);
    case Type::Query: return query(*command.reg, rom, state.registers);
    case Type::Write: return write(command, rom, state.registers);
    }
    return finalOnly(FinalResult::Error);
}

FinalResult concludeDownload(const QByteArray& image, bool interrupted, Config& live, AdapterState& state)
{
    // Saved whatever the outcome, so an interrupted download leaves its bytes too.
    if (!live.downloadImageFile.isEmpty()) {
        QFile file(live.downloadImageFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(image);
    }
    const FinalResult result = interrupted ? FinalResult::Error : live.downloadResult;
    // A configured result of None counts as a failure here, just like ERROR.
    state.firmwareIncomplete = result != FinalResult::Ok;
    if (!state.firmwareIncomplete && !live.newRomText.isEmpty())
        live.romText = live.newRomText;
    if (!state.firmwareIncomplete && live.downloadRestoresFactory) {
        // A new RegisterFile also resets the registers that "AT&F" keeps, which restoreFactory
        // would not.
        state.registers = RegisterFile();
        state.stored.registers = state.registers.values();
    }
    if (!state.firmwareIncomplete && live.silentAfterDownload) {
        state.silenced = true;
        live.echo = false;
    }
    state.stored.romText = live.romText;
    state.stored.firmwareIncomplete = state.firmwareIncomplete;
    // Comes last because it saves the fields set above, and runs after a failure too, so an
    // adapter started later from this file is still incomplete.
    persist(live, state);
    return result;
}

} // namespace ravonel::emulator
