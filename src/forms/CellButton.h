// CellButton: one of the 25 board cells (BitBtn1 … BitBtn25). In a running game it also shows
// the cell's state and the keyboard frame; everywhere else it is a plain push button.
#pragma once

#include "game/CellLooks.h"

#include <QPushButton>

#include <optional>

namespace vermo::forms {

class CellButton final : public QPushButton {
    Q_OBJECT
  public:
    explicit CellButton(QWidget* parent);

    // nullopt: the plain button.
    void setLook(const std::optional<CellLook>& look);
    const std::optional<CellLook>& look() const { return m_look; }
    // The frame of the keyboard's cell; drawn only together with a look.
    void setKeyboardFrame(bool on);
    bool keyboardFrame() const { return m_keyboardFrame; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<CellLook> m_look;
    bool m_keyboardFrame = false;
};

} // namespace vermo::forms
