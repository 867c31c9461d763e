#pragma once

#include "FakeUi.h"
#include "TestDatabase.h"
#include "app/ScreenRegistry.h"

namespace testsupport {

// What a screen test starts from: a fresh database of the current back end, a FakeUi, and
// every screen of the program created on them, as at start-up. Build one per test.
struct ScreenFixture {
    TestDatabase database;
    FakeUi ui;
    ScreenRegistry registry{ui};
};

} // namespace testsupport
