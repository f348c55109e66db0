#include "shell/center_on_screen.h"
#include <QTest>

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
        QTest::newRow("half rounds down to even") << QRect(0, 0, 1024, 768) << QSize(565, 352) << QPoint(3420, 3105);
        QTest::newRow("exact") << QRect(0, 0, 800, 600) << QSize(200, 100) << QPoint(4485, 3735);
        QTest::newRow("wider than the desktop") << QRect(0, 0, 400, 300) << QSize(563, 352) << QPoint(-163 * 15, 0);
        QTest::newRow("desktop origin not added") << QRect(1920, 0, 1024, 768) << QSize(563, 352) << QPoint(1920 * 15, 3105);
        QTest::newRow("taller than the desktop") << QRect(0, 100, 800, 200) << QSize(100, 352) << QPoint(5235, 1500);
    }
    void places()
    {
        QFETCH(QRect, desktop);
        QFETCH(QSize, form);
        QFETCH(QPoint, twips);
        QCOMPARE(centeredTwips(desktop, form), twips);
    }
};

QTEST_GUILESS_MAIN(TestCenterOnScreen)
#include "tst_center_on_screen.moc"
