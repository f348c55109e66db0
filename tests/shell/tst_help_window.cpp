/*
 * Exercises the help viewer from its embedded pages up to its live window. The page tests read the
 * HTML under :/help directly; the window tests open a HelpWindow, reach its HelpPane through
 * pane() and steer the pane's contents list and browser. The expected topics come from the
 * application's window table, so a page and its table entry have to be added together. The stored
 * settings are shared state between tests, and a test that depends on default placement clears
 * them first. A closed pane is deleted later, so tests that check for its end deliver the
 * DeferredDelete events themselves.
 */
#include "test_registry.h"
#include "app/windows.h"
#include "shell/help_window.h"
#include "shell/port_choice_window.h"
#include <QDir>
#include <QListWidget>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <sys/stat.h>

using namespace ravonel::shell;

namespace {
// The contents as the program lists them: the topics of its window table.
QList<HelpTopic> contents()
{
    return helpContents(ravonel::app::windows());
}

// Keeps order and duplicates, so two lists can be compared whole; HelpTopic{13} gives 13, the
// number in the page name 13.html.
QList<int> contextNumbers(const QList<HelpTopic>& topics)
{
    QList<int> numbers;
    for (const HelpTopic topic : topics)
        numbers << contextNumber(topic);
    return numbers;
}
} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase(); settings
// stored by one test are therefore there for the next.
class TestHelpWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // QSettings() without arguments picks its file from the organization and application
        // names, so both have to be set before the first one is constructed.
        QCoreApplication::setOrganizationName(QStringLiteral("ravonel-test"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_help_window"));
        // Drops what an earlier run stored under the same names.
        QSettings().clear();
    }

    // Every topic in the contents has a page with a heading, and every link
    // of every page leads to a topic that exists.
    void everyTopicAndLinkResolves()
    {
        // Every page shipped is in the contents (the window table's topics,
        // in its order), and nothing else is.
        QList<int> shipped;
        // entryList() does not descend into folders, so the pages under :/help/en are not counted.
        // "14.html" gives 14; a name that is no number gives 0.
        for (const QString& file : QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}))
            shipped << file.section(u'.', 0, 0).toInt();
        QList<int> listed = contextNumbers(contents());
        // Files come sorted by name, "10.html" before "2.html", and the table has its own order,
        // so both lists are sorted as numbers. Comparing them whole also catches a topic listed
        // twice.
        std::sort(shipped.begin(), shipped.end());
        std::sort(listed.begin(), listed.end());
        QCOMPARE(listed, shipped);
        for (const int context : contextNumbers(contents())) {
            QVERIFY2(HelpWindow::hasTopic(context), qPrintable(QString::number(context)));
            QVERIFY(HelpWindow::topicTitle(context) != QString::number(context));
            QFile page(QStringLiteral(":/help/%1.html").arg(context));
            QVERIFY(page.open(QIODevice::ReadOnly));
            // The captured target is looked up as a file name under :/help/, so a link with a
            // fragment, such as "3.html#top", or one to an outside address fails the check.
            static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
            auto links = link.globalMatch(QString::fromUtf8(page.readAll()));
            while (links.hasNext()) {
                const QString target = links.next().captured(1);
                QVERIFY2(QFile::exists(QStringLiteral(":/help/") + target),
                         qPrintable(QStringLiteral("%1 -> %2").arg(context).arg(target)));
            }
        }
        // 11 is a gap in the numbering: a context without a page has to be reported as missing.
        QVERIFY(!HelpWindow::hasTopic(11));
    }

    // A menu is named as the menu bar shows it: "初期化(I)", never with the
    // accelerator's mark "初期化(&I)".
    void topicsNameMenusAsShown()
    {
        // The pages are searched as raw HTML, where the ampersand may be written as "&amp;", so
        // both "(&I)" and "(&amp;I)" match.
        static const QRegularExpression mark(QStringLiteral(R"(\(&(amp;)?[A-Za-z]\))"));
        for (const QString& folder : {QStringLiteral(":/help"), QStringLiteral(":/help/en")}) {
            for (const QString& name : QDir(folder).entryList({QStringLiteral("*.html")})) {
                QFile page(folder + u'/' + name);
                QVERIFY(page.open(QIODevice::ReadOnly));
                const QRegularExpressionMatch found = mark.match(QString::fromUtf8(page.readAll()));
                QVERIFY2(!found.hasMatch(), qPrintable(folder + u'/' + name + QStringLiteral(": ") + found.captured()));
            }
        }
    }

    void contentsFollowTheTopicAndLinksKeepAHistory()
    {
        HelpWindow help(contents());
        help.showTopic(nullptr, HelpTopic::MainMenu);
        HelpPane* pane = help.pane();
        QVERIFY(pane && pane->isVisible());
        QCOMPARE(pane->currentTopic(), 1);
        QCOMPARE(pane->contents()->currentItem()->data(Qt::UserRole).toInt(), 1);
        QCOMPARE(pane->contents()->count(), contents().size());

        // A link from the main menu's topic to the troubleshooting guide.
        pane->browser()->setSource(QUrl(QStringLiteral("qrc:/help/14.html")));
        // Changing the browser's source is enough: the pane takes the topic number from the new
        // page, and the contents list moves its selection along.
        QCOMPARE(pane->currentTopic(), contextNumber(HelpTopic::Troubleshooting));
        QCOMPARE(pane->contents()->currentItem()->text(), QStringLiteral("困ったときは"));
        QVERIFY(pane->browser()->isBackwardAvailable());
        pane->browser()->backward();
        QCOMPARE(pane->currentTopic(), 1);
        pane->browser()->forward();
        QCOMPARE(pane->currentTopic(), contextNumber(HelpTopic::Troubleshooting));

        // The contents list opens a topic; a missing context shows topic 1.
        pane->contents()->setCurrentRow(contents().indexOf(HelpTopic{13}));
        // setCurrentRow() only moves the selection. A user's double click or Enter emits
        // itemActivated, so the test emits it by hand.
        Q_EMIT pane->contents()->itemActivated(pane->contents()->currentItem());
        QCOMPARE(pane->currentTopic(), 13);
        // The pane stands at 13 here, so arriving at 1 shows a real fallback and not a request
        // that was ignored.
        help.showTopic(nullptr, static_cast<HelpTopic>(12));
        QCOMPARE(pane->currentTopic(), 1);
    }

    void searchFindsTextAndWrapsAround()
    {
        HelpWindow help(contents());
        help.showTopic(nullptr, HelpTopic::Troubleshooting);
        HelpPane* pane = help.pane();
        QVERIFY(pane->findNext(QStringLiteral("dialout")));
        QCOMPARE(pane->browser()->textCursor().selectedText(), QStringLiteral("dialout"));
        const int first = pane->browser()->textCursor().position();
        // Steps from hit to hit until the search is back at the first one. With a single hit on
        // the page, the first call here already lands there.
        while (pane->findNext(QStringLiteral("dialout")) && pane->browser()->textCursor().position() != first) {
        }
        QCOMPARE(pane->browser()->textCursor().position(), first);
        QVERIFY(!pane->findNext(QStringLiteral("この語はどこにもない")));
    }

    void sizeAndPlaceAreRemembered()
    {
        {
            HelpWindow help(contents());
            help.showTopic(nullptr, HelpTopic::MainMenu);
            help.pane()->setGeometry(40, 50, 610, 430);
            help.quit();
            // No event loop runs inside the test, so the deferred deletion happens only when it is
            // delivered here. The first pane has to be gone before the second window opens.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        HelpWindow again(contents());
        again.showTopic(nullptr, HelpTopic::MainMenu);
        QCOMPARE(again.pane()->size(), QSize(610, 430));
    }

    // A FIFO where the settings file belongs is left alone: opening it
    // would wait for a writer and freeze the window.
    void settingsFileThatIsAFifoIsLeftAlone()
    {
        const QString file = QSettings().fileName();
        // mkfifo() fails when the name exists and does not create folders, hence the removal and
        // then mkpath().
        QFile::remove(file);
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        // Runs on an early return from a failed check too; otherwise the FIFO would stay in the
        // way of the QSettings used by later tests.
        const auto removeFifo = qScopeGuard([file] { QFile::remove(file); });
        {
            HelpWindow help(contents());
            help.showTopic(nullptr, HelpTopic::MainMenu);
            help.quit();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // isFile() is false for a FIFO, so a regular file written in its place fails this check
        // just as a deleted one does.
        QVERIFY(QFileInfo::exists(file) && !QFileInfo(file).isFile()); // still the FIFO
    }

    // The port choice has no help menu; F1 there opens the troubleshooting guide.
    void portChoiceF1OpensTroubleshooting()
    {
        // Records the requests in place of a real help window. It is declared before the port
        // choice, which holds a pointer to it, and so outlives it.
        struct Recorder final : HelpViewer {
            void showTopic(QWidget*, HelpTopic topic) override { shown << topic; }
            void quit() override {}
            QList<HelpTopic> shown;
        } help;
        PortChoiceWindow choice(3, &help);
        choice.show();
        choice.activateWindow();
        // Key shortcuts reach only the active window.
        QVERIFY(QTest::qWaitForWindowActive(&choice));
        QTest::keyClick(&choice, Qt::Key_F1);
        QCOMPARE(help.shown, QList<HelpTopic>{HelpTopic::Troubleshooting});
    }

    // Opened from a window, the help stands beside it, not over it; Escape
    // and Ctrl+W close it.
    void opensBesideItsOwnerAndClosesByKey_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
    }

    void opensBesideItsOwnerAndClosesByKey()
    {
        QFETCH(QKeySequence, key);
        // A place stored by sizeAndPlaceAreRemembered(), 610 by 430 at 40, 50, would overlap the
        // owner at 20, 30.
        QSettings().clear();
        QWidget owner;
        owner.setGeometry(20, 30, 200, 200);
        owner.show();
        HelpWindow help(contents());
        help.showTopic(&owner, HelpTopic::MainMenu);
        // The QPointer turns null when the pane is destroyed, which the last check needs; a plain
        // pointer would dangle.
        QPointer<HelpPane> pane = help.pane();
        QVERIFY(pane && pane->isVisible());
        // Frame geometry includes title bar and borders, so the decorations may not overlap
        // either.
        QVERIFY2(!pane->frameGeometry().intersects(owner.frameGeometry()),
                 qPrintable(QStringLiteral("%1 beside %2").arg(QDebug::toString(pane->frameGeometry()), QDebug::toString(owner.frameGeometry()))));
        QVERIFY(pane->screen()->availableGeometry().contains(pane->geometry()));
        pane->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pane.data()));
        QTest::keySequence(pane.data(), key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(pane.isNull());
    }

    void quitClosesTheWindow()
    {
        HelpWindow help(contents());
        help.showTopic(nullptr, HelpTopic{3});
        QPointer<HelpPane> pane = help.pane();
        help.quit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The HelpWindow is still in scope, so the pane's end comes from quit() and not from the
        // destructor.
        QVERIFY(pane.isNull());
    }
};

RAVONEL_TEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
