#pragma once

#include "FakeUi.h"
#include "TestDatabase.h"
#include "app/QtUi.h"
#include "app/ScreenRegistry.h"

namespace testsupport {

// What a screen test starts from: a fresh database of the current back end, a Ui, and the
// program's screens on them, each created when first reached. Build one per test; members go in
// reverse order, screens first.
template <typename UiKind>
struct BasicScreenFixture {
    TestDatabase database;
    UiKind ui;
    ScreenRegistry registry{ui};
};

// Messages recorded and answered from a script.
using ScreenFixture = BasicScreenFixture<FakeUi>;
// Real windows and message boxes, for the flows that open a window from a modal one.
using RealScreenFixture = BasicScreenFixture<QtUi>;

} // namespace testsupport
