#pragma once
#include "settings/device_settings.h"
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Driving a screen as a user does, and reaching the entries it shows.
namespace ravonel::test {

// Replaces the box's text by typing, so the box's filters run as for a user.
inline void typeInto(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Clicks the button and lets a screen that closed itself be deleted.
inline void clickAndSettle(QPushButton* button)
{
    button->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The entry of a register by its name in the commands ("$A1", "\T2/1*").
inline qint16& numberEntry(settings::DeviceSettings& s, const QString& reg)
{
    return s.number(std::get<settings::NumberKey>(*settings::keyForRegister(reg)));
}
inline QString& textEntry(settings::DeviceSettings& s, const QString& reg)
{
    return s.text(std::get<settings::TextKey>(*settings::keyForRegister(reg)));
}
inline settings::AddressPair& addressEntry(settings::DeviceSettings& s, const QString& reg)
{
    return s.address(std::get<settings::AddressKey>(*settings::keyForRegister(reg)));
}

} // namespace ravonel::test
