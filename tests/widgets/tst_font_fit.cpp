/*
 * Checks the shrinking of fonts first as a bare search over point sizes, then on real widgets. The
 * search test supplies its own fitting rule and records every size it is asked about, so the path
 * is compared as well as the result. The button test measures the caption itself, to show that the
 * chosen size fits and a larger one would not. The list test shrinks a column of labels into a
 * small area, then enlarges the area and expects the full size back.
 */
#include "test_registry.h"
#include "widgets/font_fit.h"
#include "widgets/window_font.h"
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace ravonel::widgets;

// The one procedure by which a window's font shrinks to fit, and its two
// uses: a caption in the width of its button, and a list in its area.
class TestFontFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stepsDownInHalfPoints_data();
    void stepsDownInHalfPoints();
    void captionFitsItsButton_data();
    void captionFitsItsButton();
    void listFollowsItsArea();
};

void TestFontFit::stepsDownInHalfPoints_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("smallest");
    QTest::addColumn<double>("largestFitting"); // fits at this size and below
    QTest::addColumn<double>("chosen");
    // Counts the calls of the fitting rule. The smallest size is returned without being tried:
    // from 9.0 down to 6.0 the six tries are 9.0 to 6.5.
    QTest::addColumn<int>("tries");

    QTest::newRow("fits at once: one try") << 14.25 << 7.0 << 20.0 << 14.25 << 1;
    // 14.25 and 13.75 are above 13.5; 13.25 is the first size that fits.
    QTest::newRow("two steps down") << 14.25 << 7.0 << 13.5 << 13.25 << 3;
    QTest::newRow("never fits: stops at the smallest") << 9.0 << 6.0 << 1.0 << 6.0 << 6;
    // After 8.25, 7.75 and 7.25 another half point would give 6.75, below the limit, so the result
    // is 7.0.
    QTest::newRow("a start between half points: the last step ends at the smallest")
        << 8.25 << 7.0 << 1.0 << 7.0 << 3;
    QTest::newRow("starts at the smallest: no step") << 7.0 << 7.0 << 1.0 << 7.0 << 0;
    QTest::newRow("starts below the smallest: left as given") << 5.0 << 6.0 << 1.0 << 5.0 << 0;
    // QFont::pointSizeF() returns -1 for a font whose size was set in pixels.
    QTest::newRow("a font in pixels: left alone") << -1.0 << 6.0 << 1.0 << -1.0 << 0;
}

void TestFontFit::stepsDownInHalfPoints()
{
    QFETCH(double, start);
    QFETCH(double, smallest);
    QFETCH(double, largestFitting);
    QList<double> tried;
    const double chosen = largestFittingPointSize(start, smallest, [&](double size) {
        tried << size;
        return size <= largestFitting;
    });
    QTEST(chosen, "chosen");
    QTEST(int(tried.size()), "tries");
    for (int i = 1; i < tried.size(); ++i)
        QCOMPARE(tried[i], tried[i - 1] - 0.5);
    // The second condition admits the rows that start below the smallest size, 5.0 and -1.0.
    QVERIFY(chosen >= smallest || chosen == start);
}

void TestFontFit::captionFitsItsButton_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");

    QTest::newRow("short caption, wide button") << QStringLiteral("終了") << 217;
    QTest::newRow("long caption, the menu's width") << QStringLiteral("ＴＥＬ１・２ポート共通設定") << 217;
    QTest::newRow("long caption, narrow button") << QStringLiteral("ＴＥＬ１・２ポート共通設定") << 120;
    QTest::newRow("mnemonic marker does not count") << QStringLiteral("ヘルプ(&H)") << 90;
    // Less the padding, 20 pixels leave 8 for the text. The size may stop at 7.0 even if the
    // caption is still too wide, so the check for a cut caption applies only above 7.0.
    QTest::newRow("far too narrow: the smallest size") << QStringLiteral("短縮ﾀﾞｲﾔﾙ(TEL1ﾎﾟｰﾄ)") << 20;
}

void TestFontFit::captionFitsItsButton()
{
    QFETCH(QString, caption);
    QFETCH(int, width);
    constexpr double designPoints = 14.25;
    // The checks below pin the size from both sides, so this has to agree with the allowance
    // fitTextToWidth() makes.
    constexpr int padding = 12;
    QPushButton button(caption);
    button.setFont(windowFont());
    button.resize(width, 33);
    fitTextToWidth(&button, designPoints);

    // The button draws "(&H)" as "(H)", so the marker must not add to the measured width.
    const QString shown = QString(caption).remove(u'&');
    const auto advanceAt = [&](double size) {
        QFont font = button.font();
        font.setPointSizeF(size);
        return QFontMetrics(font).horizontalAdvance(shown);
    };
    const double chosen = button.font().pointSizeF();
    QVERIFY(chosen <= designPoints && chosen >= 7.0);
    if (chosen > 7.0)
        QVERIFY2(advanceAt(chosen) <= width - padding, "the caption is cut");
    if (chosen < designPoints)
        QVERIFY2(advanceAt(chosen + 0.5) > width - padding, "a larger size would have fitted");
}

void TestFontFit::listFollowsItsArea()
{
    QWidget window;
    window.setFont(windowFont());
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new QWidget;
    // A fixed size gives the area its height at once, although the window is never shown.
    area->setFixedSize(200, 150);
    outer->addWidget(area);
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    for (int row = 0; row < 12; ++row)
        column->addWidget(new QLabel(QStringLiteral("%1 短縮ダイヤル").arg(row + 1)));
    column->setSpacing(0);
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(rows);

    fitFontToArea(rows, area);
    const double fitted = rows->font().pointSizeF();
    QVERIFY2(fitted < windowFont().pointSizeF(), "twelve rows do not fit 150 pixels at the window's size");
    QVERIFY(fitted >= 6.0);
    // Layouts cache their size hints. Dropping them makes the minimum height below come from the
    // font just chosen.
    for (QLayout* layout : area->findChildren<QLayout*>())
        layout->invalidate();
    QVERIFY(areaLayout->totalMinimumSize().height() <= area->height() || fitted == 6.0);

    // With room enough the rows take the area's font again.
    area->setFixedSize(400, 600);
    // The search has to start from the area's font, not from the reduced one the rows now hold, or
    // they could never grow back.
    fitFontToArea(rows, area);
    QCOMPARE(rows->font().pointSizeF(), windowFont().pointSizeF());
}

RAVONEL_TEST_MAIN(TestFontFit)
#include "tst_font_fit.moc"
