// OuterPlacement: places a top-level window by its outer size, the frame included.
#pragma once

#include <QSize>

#include <functional>

class QWidget;

namespace vermo::forms {

// The frame of a window is known only once it is shown, under a window manager often only after
// the window has been framed. The placement runs with the frame as it is known, and runs again
// whenever the frame turns out different from the one it was last given.
class OuterPlacement {
  public:
    // place: sizes and moves the window, given the frame's share of the outer size.
    OuterPlacement(QWidget& window, std::function<void(QSize frame)> place);

    // Places the window now.
    void apply();
    // From the window's show, move and resize events: places it again when the frame changed.
    void frameMayHaveChanged();

    static QSize frameOf(const QWidget& window);

  private:
    QWidget& m_window;
    std::function<void(QSize)> m_place;
    QSize m_frame{-1, -1};
    bool m_placing = false;
};

} // namespace vermo::forms
