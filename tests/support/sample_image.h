#pragma once
#include <QByteArray>

namespace ravonel::test {

// A firmware image of `size` bytes that takes every byte value in turn.
inline QByteArray sampleImage(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 1);
    return bytes;
}

} // namespace ravonel::test
