// Every screen's help opens its own topic, and the topic speaks of every
// caption the screen shows, so a screen cannot ship without its help. The
// screens are those of the program's window table.
#include "test_registry.h"
#include "app/windows.h"
#include "recording_messages.h"
#include "scripted_port.h"
#include "shell/help_window.h"
#include "virtual_clock.h"
#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QRegularExpression>
#include <QTextDocumentFragment>

using namespace ravonel;

namespace {

QString topicText(int context)
{
    QFile page(QStringLiteral(":/help/%1.html").arg(context));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QTextDocumentFragment::fromHtml(QString::fromUtf8(page.readAll())).toPlainText().simplified();
}

// A caption as a reader meets it: without the accelerator's "&", blanks of
// any width folded (the topic's HTML folds them too).
QString readable(QString caption)
{
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&"))).replace(u'\n', u' ');
    return caption.simplified();
}

// Row numbers, units and the like say nothing a topic must explain.
bool needsExplaining(const QString& caption)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9０-９%％.:：・ /（）()～~-]*$"));
    return !caption.isEmpty() && !plain.match(caption).hasMatch() && caption.size() > 1;
}

} // namespace

class TestHelpTopics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        context = std::make_unique<shell::AppContext>(port, clock, pump, link::PortMap{}, messages, help);
        context->settings.romVersion = 1.6f;
        QVERIFY(shell::HelpWindow::hasTopic(1)); // registers the topics
    }

    void everyCaptionIsInTheScreensTopic_data()
    {
        QTest::addColumn<int>("entry");
        const shell::WindowTable windows = app::windows();
        for (int i = 0; i < int(windows.size()); ++i) {
            // The screens; the windows the program opens itself have topics of their own.
            if (windows[i].menu && windows[i].topic != shell::HelpTopic::None)
                QTest::newRow(windows[i].objectName) << i;
        }
    }

    void everyCaptionIsInTheScreensTopic()
    {
        QFETCH(int, entry);
        const shell::WindowEntry& row = app::windows()[entry];
        std::unique_ptr<QWidget> screen(row.make(*context, row, nullptr));
        const QString topic = topicText(shell::contextNumber(row.topic));
        QVERIFY(!topic.isEmpty());
        QStringList missing;
        auto check = [&](const QString& caption) {
            const QString text = readable(caption);
            if (needsExplaining(text) && !topic.contains(text) && !missing.contains(text))
                missing << text;
        };
        for (const QAbstractButton* button : screen->findChildren<QAbstractButton*>())
            check(button->text());
        for (const QGroupBox* frame : screen->findChildren<QGroupBox*>())
            check(frame->title());
        for (const QLabel* label : screen->findChildren<QLabel*>()) {
            if (label->textFormat() != Qt::RichText)
                check(label->text());
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
    }

private:
    test::VirtualClock clock;
    test::ScriptedPort port{clock};
    link::NoEventPump pump;
    test::RecordingMessageBoxes messages;
    test::RecordingHelp help;
    std::unique_ptr<shell::AppContext> context;
};

RAVONEL_TEST_MAIN(TestHelpTopics)
#include "tst_help_topics.moc"
