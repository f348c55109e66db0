#pragma once
#include "shell/help_topic.h"

class QWidget;

namespace ravonel::shell {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showTopic(QWidget* owner, HelpTopic topic) = 0;
    // The program no longer needs help: a help window it opened closes.
    virtual void quit() = 0;
};

} // namespace ravonel::shell
