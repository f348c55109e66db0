#pragma once
#include "app/windows.h"
#include <QString>

// The traits the window registry gives a settings page, for tests that make
// a page without opening it from the main menu.
namespace ravonel::test {

inline shell::ScreenTraits registeredTraits(const char* objectName)
{
    for (const shell::WindowEntry& entry : app::windows()) {
        if (qstrcmp(entry.objectName, objectName) == 0)
            return shell::traitsOf(entry);
    }
    qFatal("no window %s in the registry", objectName);
}

inline shell::ScreenTraits portCommonTraits() { return registeredTraits("CommDat"); }
inline shell::ScreenTraits telPortTraits(int port) { return registeredTraits(port == 2 ? "Ana_B" : "Ana_A"); }
inline shell::ScreenTraits speedDialTraits(int port) { return registeredTraits(port == 2 ? "Tan_B" : "Tan_A"); }
inline shell::ScreenTraits telCommonTraits() { return registeredTraits("TEL12Comm"); }
inline shell::ScreenTraits dataPortTraits() { return registeredTraits("Data_1"); }

} // namespace ravonel::test
