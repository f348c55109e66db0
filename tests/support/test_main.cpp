// The main of every test folder's executable: `tests_link tst_connection
// [Qt Test options]` runs one registered class; without a name it lists them.
#include "test_registry.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <cstdio>
#ifdef RAVONEL_TEST_WIDGETS
#include <QApplication>
#endif

namespace ravonel::test {

namespace {
std::vector<RegisteredTest>& registry()
{
    static std::vector<RegisteredTest> tests;
    return tests;
}
} // namespace

bool registerTestClass(const char* file, TestApplication application,
                       std::function<std::unique_ptr<QObject>()> make)
{
    registry().push_back({QFileInfo(QString::fromLocal8Bit(file)).completeBaseName(), application, std::move(make)});
    return true;
}

const std::vector<RegisteredTest>& registeredTests()
{
    return registry();
}

} // namespace ravonel::test

namespace {

int runTest(const ravonel::test::RegisteredTest& test, int argc, char** argv)
{
    using ravonel::test::TestApplication;
    std::unique_ptr<QCoreApplication> app;
    switch (test.application) {
    case TestApplication::Widgets:
#ifdef RAVONEL_TEST_WIDGETS
        app = std::make_unique<QApplication>(argc, argv);
        break;
#else
        [[fallthrough]];
#endif
    case TestApplication::Core:
        app = std::make_unique<QCoreApplication>(argc, argv);
        break;
    case TestApplication::None:
        break;
    }
    if (app)
        app->setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> object = test.make();
    return QTest::qExec(object.get(), argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    const QString wanted = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const auto& test : ravonel::test::registeredTests()) {
        if (test.name == wanted) {
            // The class name is taken; Qt Test sees the program name and the rest.
            argv[1] = argv[0];
            return runTest(test, argc - 1, argv + 1);
        }
    }
    std::fprintf(stderr, "usage: %s TEST [Qt Test options]\ntests:\n", argv[0]);
    for (const auto& test : ravonel::test::registeredTests())
        std::fprintf(stderr, "  %s\n", qPrintable(test.name));
    return 2;
}
