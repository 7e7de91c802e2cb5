// FakeHost: recording and scripted answers.
#include "support/FakeHost.h"

namespace vermo::testing {

// Plays the program's host without a screen. Messages, questions, files, prompts and errors are
// appended to shown, and calls that need a reply take it from the front of answers or texts.
// Questions and text files with a question share one queue, so replies must be queued in the order
// the program asks.
void FakeHost::showMessage(std::string_view caption, std::string_view text) {
    shown.push_back({Shown::Message, std::string(caption), std::string(text)});
}

bool FakeHost::askQuestion(std::string_view caption, std::string_view text) {
    shown.push_back({Shown::Question, std::string(caption), std::string(text)});
    if (answers.empty())
        return false;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
}

bool FakeHost::showTextFile(const std::string& fileName, std::string_view caption,
                            bool withQuestion) {
    shown.push_back({Shown::TextFile, std::string(caption), fileName});
    // A file shown without a question uses up no answer; queued ones stay for the questions that
    // follow.
    if (!withQuestion || answers.empty())
        return false;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> FakeHost::askText(std::string_view caption, std::string_view prompt,
                                             std::string_view) {
    shown.push_back({Shown::TextInput, std::string(caption), std::string(prompt)});
    if (texts.empty())
        return std::nullopt;
    // The entry may itself be nullopt, which cancels this one input and leaves the later texts
    // queued.
    auto text = texts.front();
    texts.pop_front();
    return text;
}

void FakeHost::showError(std::string_view text) {
    shown.push_back({Shown::Error, "", std::string(text)});
}

void FakeHost::showProgress(int maximum, int position) {
    progressVisible = true;
    progressMaximum = maximum;
    progressPosition = position;
}

std::vector<std::string> FakeHost::captions() const {
    std::vector<std::string> out;
    for (const Shown& s : shown)
        out.push_back(s.caption);
    return out;
}

} // namespace vermo::testing
