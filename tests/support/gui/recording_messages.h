/*
 * Stands in for the message boxes and the help viewer, so a test runs without a user. Each request
 * is noted in order; a message box also gets its reply from answers, which the test fills
 * beforehand in the order the boxes will appear. Afterwards the test reads the records back.
 */
#pragma once
#include "shell/help_viewer.h"
#include "shell/message_boxes.h"
#include <QList>
#include <deque>

namespace ravonel::test {

// Records every message box and answers it from a queue (OK, or Cancel
// where the style offers no OK, once the queue is empty).
class RecordingMessageBoxes final : public shell::MessageBoxes {
public:
    struct Shown {
        QString title;
        QString text;
        shell::MessageStyle style;
    };

    shell::MessageAnswer show(QWidget*, const QString& title, const QString& text, shell::MessageStyle style) override
    {
        shown.append({title, text, style});
        // Runs before the answer is taken, so the callback can still queue the answer to this very
        // box.
        if (onShow)
            onShow(shown.last());
        if (!answers.empty()) {
            const shell::MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return style == shell::MessageStyle::YesNoCancelExclamation ? shell::MessageAnswer::Cancel
                                                                     : shell::MessageAnswer::Ok;
    }

    QStringList texts() const
    {
        QStringList all;
        for (const Shown& s : shown)
            all << s.text;
        return all;
    }

    QList<Shown> shown;
    std::deque<shell::MessageAnswer> answers;
    std::function<void(const Shown&)> onShow;
};

class RecordingHelp final : public shell::HelpViewer {
public:
    // Topics are kept as context numbers, so tests compare plain integers.
    void showTopic(QWidget*, shell::HelpTopic topic) override { contexts << shell::contextNumber(topic); }
    void quit() override { ++quits; }
    QList<int> contexts;
    int quits = 0;
};

} // namespace ravonel::test
