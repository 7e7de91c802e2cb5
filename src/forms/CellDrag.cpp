// CellDrag: the cell under the mouse from the screen position, so a move counts the same
// whichever widget the grab sends it to (the pressed cell, or its parent for a disabled cell).
#include "forms/CellDrag.h"

#include "forms/CellButton.h"

#include <QMouseEvent>

namespace vermo::forms {

CellDrag::CellDrag(const CellButtons& cells, Steps steps)
    : m_cells(cells), m_steps(std::move(steps)) {
    for (int n = 1; n <= 25; ++n)
        m_cells[static_cast<std::size_t>(n)]->installEventFilter(this);
    if (QWidget* board = m_cells[1]->parentWidget())
        board->installEventFilter(this);
}

int CellDrag::cellAt(const QPoint& global) const {
    for (int n = 1; n <= 25; ++n) {
        const CellButton* cell = m_cells[static_cast<std::size_t>(n)];
        if (cell->isVisible() && cell->rect().contains(cell->mapFromGlobal(global)))
            return n;
    }
    return 0;
}

void CellDrag::release() {
    // The pressed cell must not click once more when the button comes up over it.
    if (m_dragging && m_pressed)
        m_cells[static_cast<std::size_t>(m_pressed)]->setDown(false);
    m_pressed = m_over = 0;
    m_dragging = false;
}

bool CellDrag::eventFilter(QObject* watched, QEvent* event) {
    (void)watched;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || m_pressed)
            break;
        if (m_steps.live()) {
            m_pressed = m_over = cellAt(mouse->globalPosition().toPoint());
            m_dragging = false;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            break;
        const int over = cellAt(mouse->globalPosition().toPoint());
        if (over == m_over)
            break;
        m_over = over;
        if (over == 0 || (!m_dragging && over == m_pressed))
            break;
        if (!m_steps.live()) {
            release();
            break;
        }
        if (!m_dragging) {
            m_dragging = true;
            if (!m_steps.begin(m_pressed)) {
                release();
                break;
            }
        }
        if (!m_steps.enter(over))
            release();
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            release();
        break;
    default:
        break;
    }
    return false;
}

} // namespace vermo::forms
