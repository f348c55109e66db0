// The emulated adapter behind the demo: whatever bytes a client sends, line
// by line, it answers without crashing, and its parser names a register for
// every query and write and a port for every charge command.
#include "emulator/adapter_model.h"
#include "emulator/command_parser.h"
#include "emulator/line_assembler.h"
#include "fuzz_support.h"

using namespace ravonel;
using namespace ravonel::emulator;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputReader in(data, size);
    const uint8_t setup = in.byte();
    const QByteArray bytes = in.rest();

    Config live; // no state, trace or image file: nothing leaves the process
    live.echo = setup & 1;
    live.codes = setup & 2 ? CodeMode::Digit : CodeMode::Word;
    static const QByteArray romTexts[] = {"ROM Version V1.60", "ROM Version V1.09", "ROM Version V1.50", "no version"};
    live.romText = romTexts[(setup >> 2) % 4];
    AdapterState state;
    state.firmwareIncomplete = setup & 16;

    LineAssembler assembler;
    for (const char byte : bytes) {
        const std::optional<QByteArray> line = assembler.take(byte);
        if (!line)
            continue;
        FUZZ_CHECK(line->size() <= LineAssembler::kLineBuffer);
        const Command command = parseCommand(*line);
        switch (command.type) {
        case Command::Type::Query:
        case Command::Type::Write:
            FUZZ_CHECK(command.reg != nullptr);
            break;
        case Command::Type::LastCharge:
        case Command::Type::AccumulatedCharge:
        case Command::Type::ClearCharge:
            FUZZ_CHECK(command.port >= 0 && command.port <= 2);
            break;
        default:
            FUZZ_CHECK(command.reg == nullptr);
            break;
        }
        const Reply reply = executeCommand(*line, live, state);
        if (command.type == Command::Type::Invalid)
            FUZZ_CHECK(reply.final == FinalResult::Error && reply.body.isEmpty());
        (void)replyBytes(reply, live.codes);
    }
    return 0;
}
