// Every screen's help opens its own topic, and the topic speaks of every
// caption the screen shows, so a screen cannot ship without its help.
#include "test_registry.h"
#include "display/charges_screen.h"
#include "display/display_menu.h"
#include "display/log_screen.h"
#include "display/product_info_screen.h"
#include "recording_messages.h"
#include "scripted_port.h"
#include "../screens/window_traits.h"
#include "screens/pages.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "update/dload_screen.h"
#include "virtual_clock.h"
#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <functional>

using namespace ravonel;

namespace {

using ScreenFactory = std::function<shell::Screen*(shell::AppContext&)>;
struct TopicEntry {
    const char* name;
    int context;
    ScreenFactory make;
};

const TopicEntry topicTable[] = {
    {"CommDat", 2, [](shell::AppContext& c) { return screens::createPortCommonPage(c, test::portCommonTraits(), nullptr); }},
    {"Ana_A", 3, [](shell::AppContext& c) { return screens::createTelPortPage(c, test::telPortTraits(1), 1, nullptr); }},
    {"Ana_B", 3, [](shell::AppContext& c) { return screens::createTelPortPage(c, test::telPortTraits(2), 2, nullptr); }},
    {"Tan_A", 4, [](shell::AppContext& c) { return screens::createSpeedDialPage(c, test::speedDialTraits(1), 1, nullptr); }},
    {"Data_1", 5, [](shell::AppContext& c) { return screens::createDataPortPage(c, test::dataPortTraits(), nullptr); }},
    {"Dsp_Main", 6, [](shell::AppContext& c) { return new display::DisplayMenu(c, nullptr); }},
    {"Kakin", 7, [](shell::AppContext& c) { return new display::ChargesScreen(c, nullptr); }},
    {"Kousin", 8, [](shell::AppContext& c) { return new display::LogScreen(c, nullptr); }},
    {"Dsp_Inf", 9, [](shell::AppContext& c) { return new display::ProductInfoScreen(c, nullptr); }},
    {"DLOAD", 10, [](shell::AppContext& c) { return new update::DLOAD(c, nullptr); }},
    {"TEL12Comm", 13, [](shell::AppContext& c) { return screens::createTelCommonPage(c, test::telCommonTraits(), nullptr); }},
};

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
        for (int i = 0; i < int(std::size(topicTable)); ++i)
            QTest::newRow(topicTable[i].name) << i;
    }

    void everyCaptionIsInTheScreensTopic()
    {
        QFETCH(int, entry);
        const TopicEntry& row = topicTable[entry];
        std::unique_ptr<shell::Screen> screen(row.make(*context));
        QCOMPARE(screen->traits().helpContext, row.context);
        const QString topic = topicText(row.context);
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
