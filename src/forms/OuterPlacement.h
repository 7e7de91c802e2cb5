// OuterPlacement: places a top-level window by its outer size, the frame included.
#pragma once

#include <QObject>
#include <QSize>

#include <functional>

class QWidget;

namespace vermo::forms {

// The frame of a window is known only once it is shown, under a window manager often only after
// the window has been framed, and the framing need not move the window. The placement runs with
// the frame as it is known, and runs again when a later show, move, resize or activation of the
// window finds the frame different from the one it was last given.
class OuterPlacement final : public QObject {
  public:
    // place: sizes and moves the window, given the frame's share of the outer size.
    OuterPlacement(QWidget& window, std::function<void(QSize frame)> place);

    // Places the window now.
    void apply();

    static QSize frameOf(const QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& m_window;
    std::function<void(QSize)> m_place;
    QSize m_frame{-1, -1};
    bool m_placing = false;
};

} // namespace vermo::forms
