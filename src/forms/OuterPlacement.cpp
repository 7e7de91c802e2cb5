// OuterPlacement: the frame is measured as the outer size less the client size.
#include "forms/OuterPlacement.h"

#include <QWidget>

namespace vermo::forms {

OuterPlacement::OuterPlacement(QWidget& window, std::function<void(QSize frame)> place)
    : m_window(window), m_place(std::move(place)) {}

QSize OuterPlacement::frameOf(const QWidget& window) {
    return window.frameGeometry().size() - window.size();
}

void OuterPlacement::apply() {
    if (m_placing)
        return;
    m_placing = true;
    m_frame = frameOf(m_window);
    m_place(m_frame);
    m_placing = false;
}

void OuterPlacement::frameMayHaveChanged() {
    if (!m_placing && m_window.isVisible() && frameOf(m_window) != m_frame)
        apply();
}

} // namespace vermo::forms
