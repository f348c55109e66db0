#include "screens/tel_port_write.h"
#include "link/at_exchange.h"
#include "link/commands.h"
#include "settings/device_settings.h"

namespace ravonel::screens {

namespace cmd = link::cmd;
using settings::AddressKey;
using settings::AddressReg;
using settings::NumberKey;
using settings::NumberReg;

namespace {

// How a register takes its value: "AT$A1=1" or, without the equals sign, "AT\T1/2*1".
enum class Form { Equals, Direct };

struct Step {
    TelPortGroup group;
    NumberReg reg;
    Form form;
};

// The option registers in the order they are written; the own address follows.
constexpr Step steps[] = {
    {TelPortGroup::Option9, NumberReg::CommunicationClass, Form::Equals},
    {TelPortGroup::Option13, NumberReg::SelectiveReception, Form::Equals},
    {TelPortGroup::Option6, NumberReg::ReceiverVolume, Form::Equals},
    {TelPortGroup::Option19, NumberReg::RingingSignal, Form::Equals},
    {TelPortGroup::Option3, NumberReg::CallerNumberDisplay, Form::Equals},
    {TelPortGroup::Option5, NumberReg::CalledNumberDialIn, Form::Equals},
    {TelPortGroup::Option8, NumberReg::ForwardingPartyNumber, Form::Equals},
    {TelPortGroup::Option11, NumberReg::CallingSubaddress, Form::Equals},
    {TelPortGroup::Option14, NumberReg::CalledSubaddress, Form::Equals},
    {TelPortGroup::Option1, NumberReg::CallWaiting, Form::Direct},
    {TelPortGroup::Option2, NumberReg::CallAcceptance, Form::Direct},
};

// Call rejection shows "しない" first, but its register holds 1 for calls accepted.
bool inverted(TelPortGroup group)
{
    return group == TelPortGroup::Option2;
}

} // namespace

settings::NumberReg registerOf(TelPortGroup group)
{
    for (const Step& step : steps)
        if (step.group == group)
            return step.reg;
    Q_UNREACHABLE();
    return steps[0].reg;
}

int buttonCount(TelPortGroup group)
{
    return group == TelPortGroup::Option9 || group == TelPortGroup::Option1 ? 3 : 2;
}

int valueOfButton(TelPortGroup group, int button)
{
    if (inverted(group))
        return button == 0 ? 1 : 0;
    return button;
}

std::optional<int> buttonOfValue(TelPortGroup group, int value)
{
    const int button = inverted(group) ? 1 - value : value;
    if (button < 0 || button >= buttonCount(group))
        return std::nullopt;
    return button;
}

bool WriteTelPortSettings(link::AtExchange& exchange, settings::DeviceSettings& settings, int port,
                          const TelPortControls& controls)
{
    for (const Step& step : steps) {
        const NumberKey key{step.reg, port};
        qint16& entry = settings.number(key);
        if (const std::optional<int> button = controls.selectedButton(step.group))
            entry = static_cast<qint16>(valueOfButton(step.group, *button));
        const QString reg = settings::registerName(key);
        const QString command = step.form == Form::Equals ? cmd::setNumber(reg, entry) : cmd::setNumberDirect(reg, entry);
        if (!exchange.SendCommand(command))
            return false;
    }
    const AddressKey key{AddressReg::OwnAddress, port};
    settings::AddressPair& own = settings.address(key);
    own.address = controls.address();
    own.subaddress = controls.subaddress();
    return exchange.SendCommand(cmd::setAddress(settings::registerName(key), own.address, own.subaddress, false));
}

} // namespace ravonel::screens
