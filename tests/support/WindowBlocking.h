#pragma once

class QWidget;

// Qt's rule for application-modal windows, kept for the FakeUi, which shows a modal screen and
// returns at once: while a modal window is open, every window that it does not own (directly or
// through its owned windows) takes no input. The newest modal window decides.
namespace testsupport {

// `window` is now shown modally; it stops being modal when it is hidden.
void openedModally(QWidget *window);
// The modal window that keeps the user away from `widget`, or nullptr when none does.
const QWidget *blockingWindow(const QWidget *widget);

} // namespace testsupport
