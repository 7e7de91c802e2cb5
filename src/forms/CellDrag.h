// CellDrag: a drag of the mouse over the 25 cells. The cells' own clicks stay as they are; a
// drag begins when the left button, pressed on a cell, moves into another cell, and each cell it
// then enters is handed on. A press on a disabled cell (the end of the traced word) counts too.
#pragma once

#include "forms/PageWidgets.h"

#include <QObject>

#include <functional>

class QPoint;

namespace vermo::forms {

class CellDrag final : public QObject {
  public:
    struct Steps {
        // Whether a drag may happen now at all.
        std::function<bool()> live;
        // The drag leaves the pressed cell: true when the word goes on from it.
        std::function<bool(int cell)> begin;
        // The drag enters a cell: true when the drag goes on.
        std::function<bool(int cell)> enter;
    };
    CellDrag(const CellButtons& cells, Steps steps);

    // The cell under a point of the screen; 0 for none.
    int cellAt(const QPoint& global) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void release();

    CellButtons m_cells;
    Steps m_steps;
    int m_pressed = 0; // the cell the button went down on; 0 while there is no press
    int m_over = 0;    // the cell under the mouse at its last move
    bool m_dragging = false;
};

} // namespace vermo::forms
