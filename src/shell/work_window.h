#pragma once
#include <QDialog>
#include <functional>

namespace ravonel::shell {

// A window shown while a piece of work runs: modal, without a close box,
// centred and in front. run() shows it, runs the work once the window is on
// the screen (with the window as the parent of any message) and closes it
// at the end; until then neither the user nor Escape closes it.
class WorkWindow : public QDialog {
    Q_OBJECT
public:
    using Work = std::function<void(QWidget* self)>;
    void run();

protected:
    WorkWindow(QWidget* parent, Work work);
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    Work work_;
    bool running_ = false;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace ravonel::shell
