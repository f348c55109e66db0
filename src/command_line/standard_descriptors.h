#pragma once

namespace ravonel::command_line {

// Opens /dev/null on each of standard input, output and error that is
// closed, so that no later open (the serial port, a lock file, a trace)
// receives descriptor 0, 1 or 2 and has program output written into it.
// Called first thing in main.
void openClosedStandardDescriptors();

} // namespace ravonel::command_line
