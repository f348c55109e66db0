#pragma once
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace ravonel::test {

// Answers the next modal window with the given object name once it is shown:
// polls the application's modal widget and hands it to answer. Returns a
// flag that turns true when it has answered.
inline std::shared_ptr<bool> answerModal(const QString& objectName, std::function<void(QWidget*)> answer)
{
    auto done = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, objectName, answer, done] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != objectName || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        *done = true;
        answer(modal);
    });
    timer->start();
    return done;
}

} // namespace ravonel::test
