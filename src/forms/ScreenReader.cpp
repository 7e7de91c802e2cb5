// ScreenReader: one way out to the platform's bridge, and to a listening test.
#include "forms/ScreenReader.h"

#include <utility>

namespace vermo::forms {

namespace {

ScreenReaderListener& listener() {
    static ScreenReaderListener heard;
    return heard;
}

} // namespace

void tellScreenReader(QAccessibleEvent& event) {
    if (listener())
        listener()(event);
    QAccessible::updateAccessibility(&event);
}

ScreenReaderListener listenAsScreenReader(ScreenReaderListener next) {
    return std::exchange(listener(), std::move(next));
}

} // namespace vermo::forms
