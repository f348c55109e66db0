#pragma once

namespace ravonel::shell {

// A help topic, by its context number: the number names its pages
// (:/help/<number>.html and :/help/en/<number>.html) and links between pages
// use it. A window's topic is written in its row of the window table
// (`.topic = HelpTopic{2}`), so a new topic is that number and its two pages.
// Only the topics the program opens other than from a window's row are named.
enum class HelpTopic {
    None = 0,
    MainMenu = 1,         // the main menu's own "ヘルプ" item
    Troubleshooting = 14, // F1 in the port choice
};

constexpr int contextNumber(HelpTopic topic)
{
    return static_cast<int>(topic);
}

} // namespace ravonel::shell
