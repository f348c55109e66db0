#pragma once
#include "settings/register_writer.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A settings page described as data: one binding per control (or pair or
// trio of controls) and the register it shows. The page loads, gates, checks
// and writes from its table; the table alone says what a page writes and in
// which order, so the procedures run here without a widget.
namespace ravonel::screens {

// How controls show a register's value, and how the value is taken back.
enum class Codec {
    Option,         // option group: the button's index is the value
    OptionFromOne,  // option group: button k stands for k + 1
    OptionInverted, // two buttons: button 0 stands for 1, button 1 for 0
    ThroughputBod,  // the throughput BOD group as $M3 (buttons 0, 1, 2: 0, 1, 1); it shows $M3 with $M1
    ThroughputBacp, // the same group as $M1 (buttons 1, 2: 0, 1; button 0 keeps $M1)
    TickInverted,   // check box: ticked for 0, clear for 1, partially ticked for any other value
    MaskBits,       // check boxes for bits 1, 2 and 4 of the value
    ListNumber,     // a list of the numbers the register takes
    ListPosition,   // a list whose entries stand for 0, 1, 2, ...; no entry shown gives 0
    NumberText,     // digits for a number within the register's values
    Text,           // digits, sent without surrounding blanks
    Address,        // two boxes: address and subaddress, sent as they stand
    DialledAddress, // the same without surrounding blanks; a subaddress needs its address
    SpeedDialRow,   // a dialled address in the two boxes of a row of a long list
};
// What each codec does stands in one row per codec: codec_rules.cpp (the
// values) and codec_controls.cpp (the widgets).
constexpr int codecCount = int(Codec::SpeedDialRow) + 1;

// True when a table of codec rows holds one row per codec, in the order of the enum.
template <typename Row, size_t rowCount>
constexpr bool oneRowPerCodec(const Row (&rows)[rowCount])
{
    if (rowCount != size_t(codecCount))
        return false;
    for (size_t i = 0; i < rowCount; ++i) {
        if (rows[i].codec != Codec(i))
            return false;
    }
    return true;
}

// One row of a page's table. The captions are the Japanese source texts, marked
// for translation in the context "SettingsPage".
struct Binding {
    settings::SettingKey key;
    Codec codec;
    // The controls' object names: one, the address and subaddress boxes, or
    // the boxes of bits 1, 2 and 4. None for a step that only sends.
    QStringList controls = {};
    // Option group: a caption per button (nullptr for a button without
    // one); check boxes and text boxes: the caption of each control;
    // ListPosition: its entries.
    std::vector<const char*> captions = {};
    // The frame's caption; text boxes and lists without a caption of their
    // own are read out by it.
    const char* frame = nullptr;
    // Option group: the index of each button when not 0, 1, 2, ...
    std::vector<int> ids = {};
    settings::WriteAction step = settings::WriteAction::StoreAndSend;
    // Controls without a caption of their own that the layout captions in
    // rows and columns beside them: each button's or box's row (in control
    // order, a button's as captions'), the heading over the rows and the
    // column the controls stand in. The layout, the restore preview and
    // the names the settings files give read them here.
    std::vector<const char*> rowCaptions = {};
    const char* heading = nullptr;
    const char* column = nullptr;
};
using PageTable = std::vector<Binding>;

// What the controls show when a step runs. The page answers from its
// widgets; a test answers from plain values.
class ShownValues {
public:
    virtual ~ShownValues() = default;
    // Option group: the selected button's index; check box: 1 ticked, 0
    // clear; list: the number or position of the entry shown. Nothing when
    // none is selected, the box is partially ticked or the list shows none.
    virtual std::optional<int> choice(const QString& control) const = 0;
    virtual QString text(const QString& control) const = 0;
};

// What a binding's controls show for the entry: the button to select, the
// tick (1, 0) or the list entry's number or position; nothing when they
// cannot show it.
std::optional<int> shownChoice(const Binding& binding, const settings::DeviceSettings& settings);
// The bits of a MaskBits value that its boxes show.
std::vector<bool> shownBits(const Binding& binding, int value);
// The button indexes of an option binding, in the order they are shown.
std::vector<int> buttonIds(const Binding& binding);
// The value a button stands for (option codecs).
int valueOfButton(Codec codec, int button);
// The digits a text box of the binding takes: the catalogue's digit count
// (address or subaddress for the second box), or those of the largest number.
int digitsOf(const Binding& binding, int control);

// The entry's value as the binding's controls show it, in the reader's
// language: the option's or list entry's caption, "する"/"しない", the
// ticked rows' captions, digits or "なし", address/subaddress; the listed
// value when the controls cannot show it.
QString shownText(const Binding& binding, const settings::DeviceSettings& record);

// A row of a long list as the page shows it: always two digits, "07".
QString rowNumber(int row);

// The write steps of a table: each takes its value from the controls at the
// moment it runs.
std::vector<settings::WriteStep> writeSteps(const PageTable& table, const ShownValues& shown,
                                            const settings::DeviceSettings& settings);
// Stores and sends a table's registers in table order (see RunWriteSteps).
bool writeTable(link::AtExchange& exchange, settings::DeviceSettings& settings, const PageTable& table,
                const ShownValues& shown);

// Stores a table's registers in the record alone, as writeTable would
// before each command (registers the record's ROM version lacks are left as
// they are); nothing is sent. For a settings file edited with no adapter.
void storeTable(settings::DeviceSettings& settings, const PageTable& table, const ShownValues& shown);

// The control the check of entries stops at, in table order, among the
// registers an adapter of that ROM version has: a number text that stands
// for no value the register takes there, or a dialled subaddress without its
// address. Nothing when every entry is sound.
std::optional<QString> firstFaultyControl(const PageTable& table, const ShownValues& shown, float romVersion);

} // namespace ravonel::screens
