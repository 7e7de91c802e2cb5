// OuterPlacement: the frame is measured as the outer size less the client size.
#include "forms/OuterPlacement.h"

#include <QEvent>
#include <QWidget>

namespace vermo::forms {

// Keeps a window placed by its outer size by filtering the window's own events and calling the
// placement callback again when the measured frame differs from the stored one.
OuterPlacement::OuterPlacement(QWidget& window, std::function<void(QSize frame)> place)
    : QObject(&window), m_window(window), m_place(std::move(place)) {
    window.installEventFilter(this);
}

QSize OuterPlacement::frameOf(const QWidget& window) {
    return window.frameGeometry().size() - window.size();
}

void OuterPlacement::apply() {
    // Moving or sizing the window in the callback can send Move and Resize events straight back to
    // the filter; the flag keeps them from starting a second placement.
    if (m_placing)
        return;
    m_placing = true;
    m_frame = frameOf(m_window);
    m_place(m_frame);
    m_placing = false;
}

bool OuterPlacement::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        if (watched == &m_window && !m_placing && m_window.isVisible() &&
            frameOf(m_window) != m_frame)
            apply();
        break;
    default:
        break;
    }
    return false;
}

} // namespace vermo::forms
