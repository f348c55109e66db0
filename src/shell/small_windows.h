#pragma once
#include <QDialog>
#include <functional>

class QButtonGroup;
class QLabel;

namespace ravonel::shell {

class HelpViewer;

// The splash window shown while the program looks for the adapter. It has
// no close box: the user cannot close it.
class KIDOU final : public QDialog {
    Q_OBJECT
public:
    KIDOU();
protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}
};

// The port choice: nine option buttons COM1 to COM9, "ＯＫ" and "ｷｬﾝｾﾙ".
// The close box changes nothing.
class ComSel final : public QDialog {
    Q_OBJECT
public:
    // F1 opens the troubleshooting help when a help viewer is given.
    explicit ComSel(int failedPort, HelpViewer* help = nullptr);
    // Shows the window modally; gives the chosen port, 0 for "ｷｬﾝｾﾙ", or
    // failedPort when the window was closed by its close box.
    int ask();
    QButtonGroup* options() const { return options_; }
protected:
    void showEvent(QShowEvent* event) override;
private:
    QButtonGroup* options_;
    int failedPort_;
    int chosen_;
};

// The window shown while the adapter is reset to its defaults. When it is
// activated it runs the work it was given (with itself as the parent of any
// message), then closes itself.
class INITIAL final : public QDialog {
    Q_OBJECT
public:
    explicit INITIAL(QWidget* parent, std::function<void(QWidget* self)> work);
protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}
private:
    std::function<void(QWidget* self)> work_;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace ravonel::shell
