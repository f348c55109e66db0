#pragma once
#include <QDialog>

namespace ravonel::shell {

// The splash window shown while the program looks for the adapter. It has
// no close box: the user cannot close it.
class SplashWindow final : public QDialog {
    Q_OBJECT
public:
    SplashWindow();
protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}
};

} // namespace ravonel::shell
