#pragma once
#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Every fuzz target is one LLVMFuzzerTestOneInput. libFuzzer drives it in
// the fuzz build; the regression test replays the committed inputs through
// the same function with the ordinary compiler.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A property of the code under test that must hold for every input. When it
// does not, the run stops and libFuzzer keeps the input as a finding.
#define FUZZ_CHECK(condition) \
    ((condition) ? void(0) : ::ravonel::fuzz::propertyFailed(#condition, __FILE__, __LINE__))

namespace ravonel::fuzz {

[[noreturn]] inline void propertyFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, condition);
    std::abort();
}

// Takes an input apart from the front; past its end every byte is 0.
class InputReader {
public:
    InputReader(const uint8_t* data, size_t size) : data_(reinterpret_cast<const char*>(data)), size_(size) {}

    uint8_t byte() { return pos_ < size_ ? static_cast<uint8_t>(data_[pos_++]) : 0; }
    QByteArray rest()
    {
        QByteArray bytes(data_ + pos_, static_cast<qsizetype>(size_ - pos_));
        pos_ = size_;
        return bytes;
    }
    // The rest in pieces separated by the byte 0xFF.
    QList<QByteArray> pieces() { return rest().split('\xff'); }

private:
    const char* data_;
    size_t size_;
    size_t pos_ = 0;
};

} // namespace ravonel::fuzz
