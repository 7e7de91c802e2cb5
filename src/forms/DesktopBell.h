// DesktopBell: the desktop's own "bell" sound event (freedesktop sound theme, through
// libcanberra), since the X bell is silent on Wayland and on most current desktops.
#pragma once

struct ca_context;

namespace vermo::forms {

class DesktopBell {
  public:
    DesktopBell() = default;
    ~DesktopBell();
    DesktopBell(const DesktopBell&) = delete;
    DesktopBell& operator=(const DesktopBell&) = delete;

    // Plays the bell event; where no sound system answers, rings the X bell instead.
    void ring();

  private:
    bool playEvent();

    ca_context* m_context = nullptr;
    bool m_unavailable = false;
};

} // namespace vermo::forms
