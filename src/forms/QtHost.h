// QtHost: the host of the core in the Qt windows — messages and questions through the dialog
// Perespros, text files through the viewer TxtFil, text input through QInputDialog, the
// progress on the main window's ProgressBar1, a throttled event pump.
#pragma once

#include "forms/DesktopBell.h"
#include "forms/PageWidgets.h"
#include "platform/Host.h"

#include <chrono>

namespace vermo::forms {

class MainWindow;

class QtHost final : public Host {
  public:
    // controls: the window's shared controls (the dialogs, ProgressBar1), filled in later by
    // the window itself.
    QtHost(MainWindow& window, const SharedControls& controls) : m_window(window), m_ui(controls) {}

    void showMessage(std::string_view caption, std::string_view text) override;
    bool askQuestion(std::string_view caption, std::string_view text) override;
    bool showTextFile(const std::string& fileName, std::string_view caption,
                      bool withQuestion) override;
    std::optional<std::string> askFileName(std::string_view caption, std::string_view prompt,
                                           std::string_view initial) override;
    std::optional<std::string> askText(std::string_view caption, std::string_view prompt,
                                       std::string_view initial) override;
    void showError(std::string_view text) override;
    void beep() override;
    // A real processEvents at most about every 20 ms; the calls in between only read a steady
    // clock, so a loop may call it at every step.
    void pumpEvents() override;
    void placeProgressForLoad() override;
    void showProgress(int maximum, int position) override;
    // Stored, and put on ProgressBar1 at the next real pump (or when the bar is hidden).
    void setProgress(int position) override;
    void hideProgress() override;
    void endProgram() override;
    bool stopRequested() const override;

    int progressPosition() const { return m_progress; }
    int realPumps() const { return m_realPumps; }

  private:
    void applyProgress();

    MainWindow& m_window;
    const SharedControls& m_ui;
    DesktopBell m_bell;
    std::chrono::steady_clock::time_point m_lastPump{};
    int m_progress = 0;
    bool m_progressDirty = false;
    int m_realPumps = 0;
};

} // namespace vermo::forms
