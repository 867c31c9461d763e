#pragma once

#include <QObject>

#include <functional>

namespace testsupport {

enum class Needs { Nothing, Database };

// Test classes register themselves; the shared main() runs each once, or once per
// available back end when it needs a database.
struct TestRegistration {
    TestRegistration(const char *name, Needs needs, std::function<QObject *()> make);
};

} // namespace testsupport

#define VANTREL_TEST(Class, needs)                                                                          \
    static const testsupport::TestRegistration registration##Class(#Class, testsupport::Needs::needs,      \
                                                                   [] { return new Class; });
