// Host: the one way the core reaches the user. The Qt windows implement it; tests use a
// scripted fake. All texts are UTF-8; "\r" in a message is a line break.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vermo {

class Host {
  public:
    virtual ~Host() = default;

    // The message dialog with the single button "ОК".
    virtual void showMessage(std::string_view caption, std::string_view text) = 0;
    // The question dialog with "ДА" and "НЕТ"; true for "ДА".
    virtual bool askQuestion(std::string_view caption, std::string_view text) = 0;
    // The text viewer showing a Windows-1251 file of the working directory. With a question
    // it has "ДА" and "НЕТ" and returns the viewer's answer (the last button pressed, false
    // when none); without one it has the single button "Закрыть" and returns false.
    virtual bool showTextFile(const std::string& fileName, std::string_view caption,
                              bool withQuestion) = 0;
    // A one-line text input; nullopt when cancelled.
    virtual std::optional<std::string> askText(std::string_view caption, std::string_view prompt,
                                               std::string_view initial) = 0;
    // The same for the name of a file to read; a host with windows adds a file chooser.
    virtual std::optional<std::string>
    askFileName(std::string_view caption, std::string_view prompt, std::string_view initial) {
        return askText(caption, prompt, initial);
    }
    // The general error report for a failure no caller handles (an input/output error).
    virtual void showError(std::string_view text) = 0;

    virtual void beep() = 0;
    // Lets the window process pending events; cheap to call often (the host throttles).
    virtual void pumpEvents() = 0;

    // The progress indicator: placed where a dictionary load shows it (the middle of the
    // window at start-up, over the status bar otherwise), shown, moved and hidden.
    virtual void placeProgressForLoad() = 0;
    virtual void showProgress(int maximum, int position) = 0;
    virtual void setProgress(int position) = 0;
    virtual void hideProgress() = 0;

    // Ends the program once control returns to the event loop; callers return right after.
    virtual void endProgram() = 0;
    // Asked by a long step after its event pumps: true once the program is ending (the window
    // closed, a click on Panel1's waiting text). The step then stops and changes no file.
    virtual bool stopRequested() const { return false; }
};

// A host that shows nothing and answers "НЕТ": for tools and benchmarks.
class SilentHost : public Host {
  public:
    void showMessage(std::string_view, std::string_view) override {}
    bool askQuestion(std::string_view, std::string_view) override { return false; }
    bool showTextFile(const std::string&, std::string_view, bool) override { return false; }
    std::optional<std::string> askText(std::string_view, std::string_view,
                                       std::string_view) override {
        return std::nullopt;
    }
    void showError(std::string_view) override {}
    void beep() override {}
    void pumpEvents() override {}
    void placeProgressForLoad() override {}
    void showProgress(int, int) override {}
    void setProgress(int) override {}
    void hideProgress() override {}
    void endProgram() override {}
};

} // namespace vermo
