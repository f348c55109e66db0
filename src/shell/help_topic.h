#pragma once

namespace ravonel::shell {

// The help topics. Each one's value is its context number, which names its
// page (:/help/<number>.html) and which links between pages use.
enum class HelpTopic {
    None = 0,
    MainMenu = 1,
    PortCommon = 2,
    TelPort = 3,
    SpeedDial = 4,
    DataPort = 5,
    DisplayMenu = 6,
    Charges = 7,
    CommunicationLog = 8,
    ProductInfo = 9,
    FirmwareUpdate = 10,
    TelCommon = 13,
    Troubleshooting = 14,
    SettingsFiles = 15,
};

constexpr int contextNumber(HelpTopic topic)
{
    return static_cast<int>(topic);
}

} // namespace ravonel::shell
