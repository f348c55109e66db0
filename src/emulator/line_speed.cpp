/*
 * Reads the speed set on a terminal and translates its termios code into bits per second through a
 * fixed table.
 */
#include "emulator/line_speed.h"

#include <termios.h>

namespace ravonel::emulator {

namespace {

struct SpeedCode {
    speed_t code;
    int bitsPerSecond;
};

constexpr SpeedCode speedCodes[] = {
    {B300, 300},       {B600, 600},       {B1200, 1200},     {B2400, 2400},     {B4800, 4800},
    {B9600, 9600},     {B19200, 19200},   {B38400, 38400},   {B57600, 57600},   {B115200, 115200},
    {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
};

} // namespace

int lineSpeed(int fd)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0)
        return 0;
    speed_t code = ::cfgetispeed(&settings);
    // In termios an input speed of B0 means the same as the output speed.
    if (code == B0)
        code = ::cfgetospeed(&settings);
    for (const SpeedCode& speed : speedCodes) {
        if (speed.code == code)
            return speed.bitsPerSecond;
    }
    // Also reached when both speeds are B0, which the table lacks.
    return 0;
}

} // namespace ravonel::emulator
