#pragma once
#include "screens/page_table.h"

// What each codec does with its binding apart from the widgets: the value it
// takes from the controls, what the controls show for an entry, the entry in
// the reader's words, the check of entries, the value of a button and the caption naming the
// setting. One row
// per codec in codec_rules.cpp (its widget half is codec_controls.cpp).
namespace ravonel::screens {

struct CodecRules {
    Codec codec;
    // The value the controls show now; nothing to send the loaded value back.
    std::optional<settings::RegisterValue> (*take)(const Binding&, const ShownValues&, const settings::DeviceSettings&);
    // The button, tick or list entry showing a number entry; nothing when none can.
    std::optional<int> (*shownChoice)(const Binding&, int value, const settings::DeviceSettings&);
    // The entry in the reader's language; nothing for the listed value.
    std::optional<QString> (*shownText)(const Binding&, const settings::RegisterValue&, std::optional<int> choice);
    // True when the entries stop the check at the binding's first control.
    bool (*faulty)(const Binding&, const ShownValues&, float romVersion);
    // The value a button stands for (option codecs; the others: the button).
    int (*valueOfButton)(int button);
    // The second box holds the subaddress.
    bool addressPair;
    // The binding's own caption that names its setting in the settings
    // files' names of registers (a check box's, a single box's); null for none.
    const char* (*ownName)(const Binding&);
};

const CodecRules& rulesOf(Codec codec);

} // namespace ravonel::screens
