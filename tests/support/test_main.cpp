// The main of every test folder's executable: `tests_link tst_connection
// [Qt Test options]` runs one registered class; without a name it lists them.
// `tests_link tst_connection --except fnA fnB [options]` runs every test
// function of the class but those named, so that the last part of a class
// split over several CTest entries takes whatever the others do not name.
#include "stale_locks.h"
#include "test_registry.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaMethod>
#include <QTemporaryDir>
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

// The functions Qt Test runs: private slots without arguments, apart from
// the data functions and the four it calls around them.
QList<QByteArray> testFunctionsOf(const QMetaObject& meta)
{
    static const QList<QByteArray> around = {"initTestCase", "cleanupTestCase", "init", "cleanup"};
    QList<QByteArray> names;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private
            || method.parameterCount() != 0)
            continue;
        const QByteArray name = method.name();
        if (!name.endsWith("_data") && !around.contains(name))
            names.append(name);
    }
    return names;
}

// Rewrites "--except fnA fnB [Qt Test options]" into the names of the
// class's other test functions; false (with a message) when an excepted name
// is not one of them or none is left.
bool expandExcept(const QObject& object, std::vector<QByteArray>& arguments)
{
    if (arguments.size() < 2 || arguments[1] != "--except")
        return true;
    const char* className = object.metaObject()->className();
    QList<QByteArray> functions = testFunctionsOf(*object.metaObject());
    auto options = arguments.begin() + 2;
    for (; options != arguments.end() && !options->startsWith('-'); ++options) {
        if (!functions.removeOne(*options)) {
            std::fprintf(stderr, "--except: %s is not a test function of %s\n", options->constData(), className);
            return false;
        }
    }
    if (functions.isEmpty()) {
        std::fprintf(stderr, "--except: no test function of %s is left\n", className);
        return false;
    }
    std::vector<QByteArray> expanded{arguments.front()};
    expanded.insert(expanded.end(), functions.cbegin(), functions.cend());
    expanded.insert(expanded.end(), options, arguments.end());
    arguments = std::move(expanded);
    return true;
}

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
    std::vector<QByteArray> arguments(argv, argv + argc);
    if (!expandExcept(*object, arguments))
        return 2;
    std::vector<char*> pointers;
    for (QByteArray& argument : arguments)
        pointers.push_back(argument.data());
    return QTest::qExec(object.get(), int(pointers.size()), pointers.data());
}

} // namespace

int main(int argc, char** argv)
{
    // Automatic backups (and anything else kept in the user's state folder)
    // of the program and of every ravonelctl a test runs stay in the run's
    // own folder, never the user's.
    QTemporaryDir stateHome;
    if (stateHome.isValid())
        qputenv("XDG_STATE_HOME", stateHome.path().toLocal8Bit());
    const QString wanted = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const auto& test : ravonel::test::registeredTests()) {
        if (test.name == wanted) {
            ravonel::test::removeOwnStalePtyLocks();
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
