// ScreenReader: the accessibility events the program raises itself, beyond those of Qt's own
// controls (the keyboard's frame as the board's focus, a cell's changed state). They all pass
// here, so that a test hears them as a screen reader's bridge does, with no bridge running.
#pragma once

#include <QAccessible>

#include <functional>

namespace vermo::forms {

void tellScreenReader(QAccessibleEvent& event);

// Hears every event told from now on (nullptr: none); returns the listener it replaces.
using ScreenReaderListener = std::function<void(const QAccessibleEvent&)>;
ScreenReaderListener listenAsScreenReader(ScreenReaderListener listener);

} // namespace vermo::forms
