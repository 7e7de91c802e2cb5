// HitParadePage: the page "5.   Хит парад" — the ten fastest clean wins of one game level in
// StringGrid1, the level chosen with TrackBar1.
#pragma once

#include "forms/PageController.h"
#include "forms/PageWidgets.h"
#include "results/HitParade.h"

#include <array>

namespace vermo::forms {

class HitParadePage final : public PageController {
  public:
    HitParadePage(MainWindow& window, const SharedControls& shared);

    // N51Click.
    void enter(PageState state) override;
    // TrackBar1Change on this page.
    void trackBarChange(int position) override;
    // The cells carry their own fonts (the new entry's is bold): a new general font reaches them
    // at once.
    void fontsApplied(bool fieldFont) override;

    // ShowHitParade(level) onto the grid, the heading and the track bar.
    void ShowHitParade(Level level);

  private:
    // The shared controls this page shows.
    struct Controls {
        TextPanel* Panel1;
        QTableWidget* StringGrid1;
        QSlider* TrackBar1;
    };
    Controls m_ui;

    void showView(const HitParadeView& view);
    // The cells in the grid's font, the new entry's row in bold.
    void applyCellFonts();

    std::array<bool, kHitPlaces> m_newEntryRows{};
};

} // namespace vermo::forms
