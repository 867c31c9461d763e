#pragma once

#include "FakeUi.h"
#include "TestDatabase.h"
#include "app/ScreenRegistry.h"

namespace testsupport {

// What a screen test starts from: a fresh database of the current back end, a FakeUi, and the
// program's screens on them, each created when first reached. Build one per test.
struct ScreenFixture {
    TestDatabase database;
    FakeUi ui;
    ScreenRegistry registry{ui};
};

} // namespace testsupport
