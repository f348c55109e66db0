/*
 * Checks where a window lands when it is centred on its screen, first as plain arithmetic on
 * rectangles and then with real widgets. centeredTwips takes the screen's rectangle and the
 * window's size in pixels and gives the place in twips, 15 to the pixel. The widget tests compare
 * the resulting pixel positions and need a platform with two screens.
 */
#include "test_registry.h"
#include "shell/center_on_screen.h"
#include "shell/splash_window.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

using ravonel::shell::centeredTwips;

class TestCenterOnScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void places_data()
    {
        QTest::addColumn<QRect>("desktop");
        QTest::addColumn<QSize>("form");
        QTest::addColumn<QPoint>("twips");
        // 1024/2 - 563/2 - 1 = 229.5, which rounds to the even 230.
        QTest::newRow("1024x768, main menu") << QRect(0, 0, 1024, 768) << QSize(563, 352) << QPoint(3450, 3105);
        // 1024/2 - 565/2 - 1 = 228.5, which goes down to 228, and 228 * 15 = 3420.
        QTest::newRow("half rounds down to even") << QRect(0, 0, 1024, 768) << QSize(565, 352) << QPoint(3420, 3105);
        QTest::newRow("exact") << QRect(0, 0, 800, 600) << QSize(200, 100) << QPoint(4485, 3735);
        // Too wide, the window keeps its right edge on the screen: 400 - 563 = -163. Too tall, it
        // keeps its top edge, so y is 0.
        QTest::newRow("wider than the desktop") << QRect(0, 0, 400, 300) << QSize(563, 352) << QPoint(-163 * 15, 0);
        QTest::newRow("screen right of the first") << QRect(1920, 0, 1024, 768) << QSize(563, 352) << QPoint(2150 * 15, 3105);
        // An odd origin is added after rounding: 1 + 230, not 230.5 to even.
        QTest::newRow("odd origin") << QRect(1, 768, 1024, 768) << QSize(563, 352) << QPoint(231 * 15, 975 * 15);
        QTest::newRow("wider than a screen on the right") << QRect(1920, 0, 400, 300) << QSize(563, 352) << QPoint(1757 * 15, 0);
        // The top edge stays at the screen's own origin: 100 * 15 = 1500.
        QTest::newRow("taller than the desktop") << QRect(0, 100, 800, 200) << QSize(100, 352) << QPoint(5235, 1500);
    }
    void places()
    {
        QFETCH(QRect, desktop);
        QFETCH(QSize, form);
        QFETCH(QPoint, twips);
        QCOMPARE(centeredTwips(desktop, form), twips);
    }

    // The test runs on two screens side by side (two_screens.json): 1920 x
    // 1080 at the origin, 1024 x 768 at (1920, 0).
    void windowGoesToTheMiddleOfItsOwnScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("first screen") << 0 << QPoint(678, 363);
        QTest::newRow("second screen") << 1 << QPoint(1920 + 230, 207);
    }
    void windowGoesToTheMiddleOfItsOwnScreen()
    {
        QFETCH(int, screen);
        QFETCH(QPoint, place);
        const QList<QScreen*> screens = QGuiApplication::screens();
        // Stops here with fewer screens, before at(1) would go out of range.
        QCOMPARE(screens.size(), 2);
        QWidget form;
        form.setFixedSize(563, 352);
        // Starts off centre on the chosen screen, so a call that moved nothing would fail.
        form.move(screens.at(screen)->geometry().topLeft() + QPoint(40, 30));
        ravonel::shell::centerOnScreen(&form);
        QCOMPARE(form.pos(), place);
    }

    // After a failed attempt the splash is hidden and shown again: it comes
    // back in the middle, wherever it had been moved.
    void splashIsCentredEachTimeItIsShown()
    {
        ravonel::shell::SplashWindow splash;
        splash.show();
        const QPoint middle = splash.pos();
        // Twips back to pixels; the frame's size counts, not the client area's.
        QCOMPARE(middle, centeredTwips(splash.screen()->geometry(), splash.frameGeometry().size()) / 15);
        splash.move(middle + QPoint(100, 50));
        splash.hide();
        splash.show();
        QCOMPARE(splash.pos(), middle);
    }
};

RAVONEL_TEST_MAIN(TestCenterOnScreen)
#include "tst_center_on_screen.moc"
