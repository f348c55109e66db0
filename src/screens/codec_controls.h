#pragma once
#include "screens/page_table.h"
#include <QHash>

class QObject;

// What each codec does with the widgets of its binding: makes them, loads
// them from the settings and gates them by the adapter's ROM. One row per
// codec in codec_controls.cpp (its core half is codec_rules.cpp).
namespace ravonel::screens {

class SettingsPage;

// A page's controls by object name.
using Controls = QHash<QString, QObject*>;

struct CodecControls {
    Codec codec;
    // Makes the binding's controls into controls; option groups belong to the page.
    void (*make)(const Binding&, SettingsPage& page, Controls& controls);
    // Shows the entry; a value no control can show selects nothing.
    void (*load)(const Binding&, const SettingsPage& page, const settings::DeviceSettings&);
    // Disables (and empties) what the adapter lacks: the register (present
    // false), or, on this ROM version, some of its values.
    void (*gate)(const Binding&, const Controls& controls, bool present, float romVersion);
};

const CodecControls& controlsOf(Codec codec);

} // namespace ravonel::screens
