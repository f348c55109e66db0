/*
 * Turns a settings file's problem into text for the user. The fault chooses a sentence, which is
 * filled from the fields of the problem that go with that fault, and a second switch on the same
 * fault adds what to do about it. Where the problem names a register, the page tables give the
 * window and caption that show it, and the window table gives that window's title. Nothing is kept
 * between calls.
 */
#include "settings_file_menu/problem_text.h"
#include "shell/app_context.h"
#include "shell/window_entry.h"
#include <QCoreApplication>

namespace ravonel::settings_file_menu {

namespace {

// The context has to be the one the QT_TRANSLATE_NOOP marks name; under another one the lookup
// would find no translation and give back the source text.
QString reasonText(const char* source)
{
    return QCoreApplication::translate("SettingsFiles", source);
}

// Two decimals are kept even when the last is zero, so 1.1 reads "1.10".
QString romShown(float version)
{
    return QString::number(double(version), 'f', 2);
}

// What a register takes, as a person reads it.
QString limitsShown(const settings::ValueLimits& limits)
{
    // The order of the tests matters. Limits 0 to 1 with step 1 pass both the two-value test and
    // the step test, and should read as "0 または 1", not as a range. Limits 0 to 9 with step 1 give
    // "0～9", and 0 to 30 with step 10 name the step as well.
    if (limits.min == limits.max)
        return QString::number(limits.min);
    if (limits.max - limits.min == limits.step)
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "%1 または %2")).arg(limits.min).arg(limits.max);
    if (limits.step == 1)
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "%1～%2")).arg(limits.min).arg(limits.max);
    return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "%1～%2（%3 刻み）")).arg(limits.min).arg(limits.max).arg(limits.step);
}

// "「ＴＥＬ１ポート設定」の「受話音量調整」" for a register a window shows.
QString settingShown(const settings::SettingKey& key, const shell::AppContext& context, const WindowPages& pages)
{
    const RegisterPlace place = placeOf(key, pages);
    // With no window to point to, the register's name is the one thing left to identify the
    // setting by.
    if (place.window.isEmpty())
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "画面にない設定 %1")).arg(settings::registerName(key));
    // Both texts go into one arg call, which replaces the two places in a single pass, so a
    // percent sign inside a caption is not taken for a place to fill.
    return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "「%1」の「%2」"))
        .arg(windowCaption(context.windows, place.window), place.setting);
}

QString whatIsWrong(const settings::FileProblem& p, const shell::AppContext& context, const WindowPages& pages)
{
    using settings::FileFault;
    // Worked out once for the cases below. It is empty when the problem has no key, which is why
    // the cases that can arise without one fall back to the text written in the file.
    const QString setting = p.key ? settingShown(*p.key, context, pages) : QString();
    switch (p.fault) {
    case FileFault::Unreadable:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "ファイルを読めません（%1）。")).arg(p.message);
    case FileFault::Missing:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "ファイルがありません。"));
    case FileFault::NotAFile:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "ふつうのファイルではありません（フォルダや装置など）。"));
    case FileFault::TooLarge:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "1 MiB より大きいファイルです（設定ファイルは 4 KB ほどです）。"));
    case FileFault::NoEquals:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "設定の行ではありません（「=」がありません）：%1")).arg(p.written);
    case FileFault::RepeatedKey:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "%1 は %2 行目にもあります。"))
            .arg(p.key ? setting : p.written)
            .arg(p.otherLine);
    case FileFault::BadEscape:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "%1 の値の「\\」のあとには「\\」「r」「n」しか書けません。"))
            .arg(p.key ? setting : p.written);
    case FileFault::UnknownRegister:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "このプログラムの知らない設定です：%1")).arg(p.written);
    case FileFault::AddressInOneLine:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "%1 は、アドレスとサブアドレスを別々の行に書きます。"))
            .arg(setting);
    case FileFault::NotDigits:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "%1：ファイルの値 %2 に数字（0～9）以外の文字があります。"))
            .arg(setting, p.written);
    case FileFault::TooManyDigits:
        // Calls translate itself because reasonText passes no count. The count picks the plural
        // form and replaces %n first; the arg calls then fill %1 and %2.
        return QCoreApplication::translate("SettingsFiles", "%1：ファイルの値は %n 桁ですが、%2 桁までしか入りません。",
                                           nullptr, p.count)
            .arg(setting)
            .arg(p.limit);
    case FileFault::NotANumber:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "%1：ファイルの値 %2 は数ではありません。")).arg(setting, p.written);
    case FileFault::PairPartMissing:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "%1：%2 の行がありません。")).arg(setting, p.written);
    case FileFault::SubaddressWithoutAddress:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "%1：サブアドレスだけがあり、アドレスがありません。")).arg(setting);
    case FileFault::NothingToApply:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "設定の行が一つもありません。"));
    case FileFault::OtherRom:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "ファイルは %1 の本体のものですが、この本体は %2 です。"))
            .arg(p.fileRom, p.adapterRom);
    // The same romVersion field serves this case and the next: here it is the adapter's ROM, there
    // the file's, so the sentence must match the fault.
    case FileFault::Lacking:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "%1 は、この本体のROM（バージョン %2）にない設定です。"))
            .arg(setting, romShown(p.romVersion));
    case FileFault::LackingInFile:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "%1 は、ファイルのROM（バージョン %2）にない設定です。"))
            .arg(setting, romShown(p.romVersion));
    case FileFault::OutOfRange:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles",
                                      "%1：ファイルの値は %2 ですが、このROM（バージョン %3）で設定できるのは %4 です。"))
            .arg(setting, p.written, romShown(p.romVersion), limitsShown(p.limits));
    case FileFault::NoRomVersion:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "ファイルに本体のROMバージョン（romText の行）がありません。"));
    }
    // Reached by a fault that has no case above; the problem's own message is shown, untranslated.
    return p.message;
}

QString remedy(settings::FileFault fault)
{
    using settings::FileFault;
    switch (fault) {
    case FileFault::Unreadable:
    case FileFault::Missing:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "読めるファイルを選んでください。"));
    case FileFault::OtherRom:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "この本体で「ファイルに保存」したファイルを選んでください。"));
    // These two faults concern a single setting, so correcting its line is offered beside choosing
    // another file.
    case FileFault::Lacking:
    case FileFault::OutOfRange:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles",
                                      "この本体で「ファイルに保存」したファイルを選ぶか、ファイルのこの行を直してください。"));
    default:
        return reasonText(QT_TRANSLATE_NOOP("SettingsFiles", "「ファイルに保存」で保存したファイルを選んでください。"));
    }
}

} // namespace

QString windowCaption(shell::WindowTable windows, const QString& window)
{
    // A name the table does not know comes back unchanged, so the text still names something.
    const shell::WindowEntry* entry = shell::windowNamed(windows, window);
    return entry ? shell::traitsOf(*entry).caption : window;
}

QString problemReason(const settings::FileProblem& problem, const shell::AppContext& context, const WindowPages& pages)
{
    // The two parts are joined by CR, the line break the other message texts here use too. The
    // remedy depends on the fault alone, not on the register or its value.
    return whatIsWrong(problem, context, pages) + u'\r' + remedy(problem.fault);
}

} // namespace ravonel::settings_file_menu
