#pragma once

namespace ravonel::link {

// The output speed in bit/s the terminal device fd really runs at, as the
// driver reports it after a change (termios2), or -1 when it cannot say.
// A driver may take a speed it cannot make without an error and keep
// another one: only this tells.
int lineSpeedOf(int fd);

} // namespace ravonel::link
