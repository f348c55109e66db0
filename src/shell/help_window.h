#pragma once
#include "shell/help_viewer.h"
#include <QPointer>

#include <QTextBrowser>

namespace ravonel::shell {

// A small help window of the program's own; the topics are HTML pages
// shipped inside the program (resources :/help/<context>.html).
class HelpWindow final : public HelpViewer {
public:
    ~HelpWindow() override;
    void showContext(QWidget* owner, int context) override;
    void quit() override;

    static bool hasTopic(int context);
    QTextBrowser* browser() const { return browser_; }

private:
    QPointer<QTextBrowser> browser_;
};

} // namespace ravonel::shell
