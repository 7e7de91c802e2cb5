// FakeHost: a scripted host for tests; records what the program showed and answers questions
// from a queue.
#pragma once

#include "platform/Host.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vermo::testing {

struct Shown {
    enum Kind { Message, Question, TextFile, TextInput, Error } kind;
    std::string caption;
    std::string text; // the message, the question, the file name or the prompt
};

class FakeHost : public Host {
  public:
    // Answers for the coming questions and text inputs, in order. A question with no answer
    // left in the queue answers "НЕТ"; a text input with none left is cancelled.
    std::deque<bool> answers;
    std::deque<std::optional<std::string>> texts;

    std::vector<Shown> shown;
    int beeps = 0;
    int pumps = 0;
    bool ended = false;
    bool stop = false; // what stopRequested answers
    bool progressVisible = false;
    int progressMaximum = 0;
    int progressPosition = 0;
    int progressPlacements = 0;

    void showMessage(std::string_view caption, std::string_view text) override;
    bool askQuestion(std::string_view caption, std::string_view text) override;
    bool showTextFile(const std::string& fileName, std::string_view caption,
                      bool withQuestion) override;
    std::optional<std::string> askText(std::string_view caption, std::string_view prompt,
                                       std::string_view initial) override;
    void showError(std::string_view text) override;
    void beep() override { ++beeps; }
    void pumpEvents() override { ++pumps; }
    bool stopRequested() const override { return stop; }
    void placeProgressForLoad() override { ++progressPlacements; }
    void showProgress(int maximum, int position) override;
    void setProgress(int position) override { progressPosition = position; }
    void hideProgress() override { progressVisible = false; }
    void endProgram() override { ended = true; }

    // The captions of everything shown, in order.
    std::vector<std::string> captions() const;
    const Shown* last() const { return shown.empty() ? nullptr : &shown.back(); }
};

} // namespace vermo::testing
