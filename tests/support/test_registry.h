#pragma once
#include "test_registry.h"
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace ravonel::test {

// The application object a test class runs under, as QTEST_MAIN,
// QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN would create it.
enum class TestApplication { Widgets, Core, None };

struct RegisteredTest {
    QString name; // the test file's name without its extension: tst_connection
    TestApplication application;
    std::function<std::unique_ptr<QObject>()> make;
};

// Every test folder builds one executable; each test file adds its class
// here and the executable's main runs the one class its first argument
// names, so CTest still runs each class in a process of its own.
bool registerTestClass(const char* file, TestApplication application,
                       std::function<std::unique_ptr<QObject>()> make);
const std::vector<RegisteredTest>& registeredTests();

} // namespace ravonel::test

#define RAVONEL_REGISTER_TEST(TestObject, application)                                                        \
    namespace {                                                                                                \
    [[maybe_unused]] const bool testClassRegistered = ::ravonel::test::registerTestClass(                     \
        __FILE__, application, [] { return std::unique_ptr<QObject>(new TestObject); });                      \
    }

#define RAVONEL_TEST_MAIN(TestObject) RAVONEL_REGISTER_TEST(TestObject, ::ravonel::test::TestApplication::Widgets)
#define RAVONEL_TEST_GUILESS_MAIN(TestObject) RAVONEL_REGISTER_TEST(TestObject, ::ravonel::test::TestApplication::Core)
#define RAVONEL_TEST_APPLESS_MAIN(TestObject) RAVONEL_REGISTER_TEST(TestObject, ::ravonel::test::TestApplication::None)
