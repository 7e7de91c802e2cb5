// HitParadePage: the page "5.   Хит парад" — the ten fastest clean wins of one game level in
// StringGrid1, the level chosen with TrackBar1.
#pragma once

#include "forms/PageController.h"
#include "results/HitParade.h"

namespace vermo::forms {

class HitParadePage final : public PageController {
  public:
    using PageController::PageController;

    // N51Click.
    void enter(std::uint8_t state) override;
    // TrackBar1Change on this page.
    void trackBarChange(int position) override;

    // ShowHitParade(level) onto the grid, the heading and the track bar.
    void ShowHitParade(int level);

  private:
    void showView(const HitParadeView& view);
};

} // namespace vermo::forms
