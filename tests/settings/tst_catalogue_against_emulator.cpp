// The program's register catalogue against the emulated adapter's own table,
// key by key. The two are written apart on purpose (the emulator shares no
// code with the program), so a register added to one and not the other, or
// given another form, ROM version, range or length, shows here.
#include "emulator/register_table.h"
#include "settings/register_catalogue.h"
#include <QSet>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using settings::SettingKey;

namespace {

// Given to limitsOf as the ROM version, so that a range that widens at a gate shows its full
// maximum; describedByCatalogue then adds the narrower one in a second clause.
constexpr float newestRom = 9.99f;

// Always becomes 0, so an ungated register matches an emulator row whose sinceRom is 0. The switch
// has no default, and a gate without a case would come out as "since -1" in the description.
int romHundredths(settings::RomGate gate)
{
    switch (gate) {
    case settings::RomGate::Always: return 0;
    case settings::RomGate::V110: return emulator::kRom110;
    case settings::RomGate::V150: return emulator::kRom150;
    case settings::RomGate::V160: return emulator::kRom160;
    }
    return -1;
}

emulator::RegisterKind kindOf(const SettingKey& key)
{
    if (std::holds_alternative<settings::NumberKey>(key))
        return emulator::RegisterKind::Number;
    return std::holds_alternative<settings::TextKey>(key) ? emulator::RegisterKind::Text : emulator::RegisterKind::Pair;
}

// The catalogue's five forms fold into the emulator's two: Direct and AddressDirect are written
// directly, the other three with "=". Whether a register is a pair or a text is told by kindOf
// instead.
emulator::WriteForm writeFormOf(const SettingKey& key)
{
    switch (settings::familyOf(key).form) {
    case settings::WriteForm::Direct:
    case settings::WriteForm::AddressDirect: return emulator::WriteForm::Direct;
    case settings::WriteForm::Equals:
    case settings::WriteForm::Text:
    case settings::WriteForm::AddressEquals: break;
    }
    return emulator::WriteForm::Equals;
}

// What a register is, in the emulator's terms, as the catalogue describes it.
// "number, written directly, since 110": the words both sides are held to.
QString kindAndForm(emulator::RegisterKind kind, emulator::WriteForm form, int sinceRom)
{
    // Indexed by the enumerator's value, so the order must stay that of emulator::RegisterKind,
    // and a kind added there needs a word here.
    static const char* const kinds[] = {"number", "text", "address pair"};
    return QStringLiteral("%1, written %2, since %3")
        .arg(QLatin1String(kinds[int(kind)]), form == emulator::WriteForm::Direct ? u"directly" : u"with =")
        .arg(sinceRom);
}

// Must build the same text as describedByEmulator, character for character. Limits of 0 to 2 in
// steps of 1 with a narrowMax of 1 before V110 end in ", values 0..2 step 1, above 1 from " and
// the value of kRom110.
QString describedByCatalogue(const SettingKey& key)
{
    const settings::RegisterFamily& family = settings::familyOf(key);
    QString text = kindAndForm(kindOf(key), writeFormOf(key), romHundredths(settings::gateOf(key)));
    if (const auto* number = std::get_if<settings::NumberKey>(&key)) {
        const settings::ValueLimits limits = settings::limitsOf(*number, newestRom);
        text += QStringLiteral(", values %1..%2 step %3").arg(limits.min).arg(limits.max).arg(limits.step);
        // A gate alone is not enough: if the narrow maximum equals the full one, the range never
        // widens and the clause is left out, as it is for a row with highFrom 0.
        if (family.fullRangeGate != settings::RomGate::Always && family.narrowMax < limits.max)
            text += QStringLiteral(", above %1 from %2").arg(family.narrowMax).arg(romHundredths(family.fullRangeGate));
    } else {
        text += QStringLiteral(", digits %1").arg(family.digits);
        if (kindOf(key) == emulator::RegisterKind::Pair)
            text += QStringLiteral("/%1").arg(family.subaddressDigits);
    }
    return text;
}

QString describedByEmulator(const emulator::RegisterSpec& emulated)
{
    QString text = kindAndForm(emulated.kind, emulated.form, emulated.sinceRom);
    if (emulated.kind == emulator::RegisterKind::Number) {
        text += QStringLiteral(", values %1..%2 step %3").arg(emulated.min).arg(emulated.max).arg(emulated.step);
        // highFrom is the first value that needs the later ROM, while narrowMax is the last that
        // does not. Subtracting 1 brings them together: highFrom 2 reads "above 1".
        if (emulated.highFrom > 0)
            text += QStringLiteral(", above %1 from %2").arg(emulated.highFrom - 1).arg(emulated.highRom);
    } else {
        text += QStringLiteral(", digits %1").arg(emulated.maxLength);
        if (emulated.kind == emulator::RegisterKind::Pair)
            text += QStringLiteral("/%1").arg(emulated.maxSubLength);
    }
    return text;
}

} // namespace

class TestCatalogueAgainstEmulator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameRegisters();
    void sameDescription_data();
    void sameDescription();
};

// Compares the names in both directions. Sorting takes the order out of it but keeps duplicates,
// so a register listed twice on one side fails too. Just the catalogue's names are put in
// capitals; the emulator's keys must already be so.
void TestCatalogueAgainstEmulator::sameRegisters()
{
    QStringList catalogue;
    for (const settings::ReadEntry& entry : settings::readOrder())
        catalogue << settings::registerName(entry.key).toUpper();
    QStringList emulated;
    for (const emulator::RegisterSpec& row : emulator::registerTable())
        emulated << QString::fromLatin1(row.key);
    catalogue.sort();
    emulated.sort();
    QCOMPARE(catalogue, emulated);
}

// Makes one row per entry of the read order. A register that stands in the emulator's table alone
// gets no row here and is caught by sameRegisters.
void TestCatalogueAgainstEmulator::sameDescription_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("emulator");
    for (const settings::ReadEntry& entry : settings::readOrder()) {
        const QString name = settings::registerName(entry.key);
        // The result is null for a register the emulator lacks; the row then fails with "not in
        // its table" and the remaining rows still run.
        const emulator::RegisterSpec* row = emulator::findRegister(name.toUpper().toLatin1());
        QTest::newRow(qPrintable(name)) << describedByCatalogue(entry.key)
                                        << (row ? describedByEmulator(*row) : QStringLiteral("not in its table"));
    }
}

void TestCatalogueAgainstEmulator::sameDescription()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, emulator);
    QCOMPARE(catalogue, emulator);
}

RAVONEL_TEST_GUILESS_MAIN(TestCatalogueAgainstEmulator)
#include "tst_catalogue_against_emulator.moc"
