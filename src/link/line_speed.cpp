// Kept apart: the kernel's termios2 cannot share a file with <termios.h>.
#include "link/line_speed.h"
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace ravonel::link {

int lineSpeedOf(int fd)
{
    struct termios2 settings{};
    if (::ioctl(fd, TCGETS2, &settings) != 0)
        return -1;
    return static_cast<int>(settings.c_ospeed);
}

} // namespace ravonel::link
