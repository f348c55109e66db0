#pragma once

namespace ravonel::shell {

struct AppContext;
class AdapterFinder;
class MainMenu;

// "初期値に戻す": asks, keeps an automatic backup, resets the adapter,
// identifies it again and reads it back; a lost line leads back to the port
// choice.
class DefaultsReset {
public:
    DefaultsReset(AppContext& context, MainMenu& menu, AdapterFinder& finder)
        : context_(context), menu_(menu), finder_(finder)
    {
    }

    void run();

private:
    AppContext& context_;
    MainMenu& menu_;
    AdapterFinder& finder_;
};

} // namespace ravonel::shell
