#pragma once
#include <QString>

namespace ravonel::shell {

struct AppContext;
class MainMenu;

// Leaving the adapter when the main menu closes or a file is opened for
// editing: the question whether to store its settings, and the storing.
class Shutdown {
public:
    Shutdown(AppContext& context, MainMenu& menu) : context_(context), menu_(menu) {}

    // The question and the storing; false when cancelled. why, when given,
    // is a first line saying why the question comes now.
    bool askToStore(const QString& why = {});
    // Before the program ends with an adapter (or none) attached: the
    // question when the adapter is there, then the port closes. False when
    // the user stays.
    bool leaveAdapter();

private:
    AppContext& context_;
    MainMenu& menu_;
};

} // namespace ravonel::shell
