#pragma once
#include "link_rig.h"

namespace ravonel::test {

// The link rig on a scripted port and a virtual clock, with COM1 already
// open unless asked otherwise.
struct LinkFixture : LinkRig<ScriptedPeer> {
    explicit LinkFixture(bool openPort = true)
    {
        if (openPort)
            open();
    }
};

} // namespace ravonel::test
