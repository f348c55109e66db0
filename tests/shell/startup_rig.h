#pragma once
#include "menu_session.h"
#include "modal_answer.h"
#include "pty_peer.h"
#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>

namespace ravonel::test {

// The main menu with the program's window table on an emulated adapter
// before start-up, with "COMPORT.DAT" in a directory of its own. COM1 leads
// to the adapter unless a test maps it elsewhere.
struct StartupRig : MenuSession {
    explicit StartupRig(emulator::Config config = {})
    {
        build(std::move(config));
        app->context->connection.portChoiceDir = dir.path();
        QObject::connect(menu.get(), &shell::MainMenu::ended, [this] { ++ended; });
    }

    void mapPort(int number, const QString& path) { app->context->serial.portMap().setPath(number, path); }

    QByteArray portFile() const
    {
        QFile file(dir.filePath("COMPORT.DAT"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    void writePortFile(const QByteArray& content)
    {
        QFile file(dir.filePath("COMPORT.DAT"));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

    QTemporaryDir dir;
    int ended = 0;
};

// Picks COMn in the port choice window and presses "ＯＫ".
inline std::shared_ptr<bool> choosePort(int number)
{
    return answerModal(QStringLiteral("ComSel"), [number](QWidget* window) {
        window->findChild<QAbstractButton*>(QStringLiteral("Option_%1").arg(number - 1))->click();
        window->findChild<QAbstractButton*>(QStringLiteral("ComSel"))->click();
    });
}

inline std::shared_ptr<bool> cancelPortChoice()
{
    return answerModal(QStringLiteral("ComSel"), [](QWidget* window) {
        window->findChild<QAbstractButton*>(QStringLiteral("Command2"))->click();
    });
}

inline QString portMessage(int port)
{
    return QStringLiteral("COMﾎﾟｰﾄ %1 がｵｰﾌﾟﾝできません。").arg(port);
}

// The port message when the port opened but nothing answered on device.
inline QString noAnswerMessage(int port, const QString& device)
{
    return portMessage(port) + QStringLiteral("\r%1: ｱﾀﾞﾌﾟﾀが応答しません。").arg(device);
}

// Each message's first line: the port messages without the device and reason below.
inline QStringList firstLines(const QStringList& texts)
{
    QStringList lines;
    for (const QString& text : texts)
        lines << text.section(u'\r', 0, 0);
    return lines;
}

} // namespace ravonel::test
