// FileCommands: the calling sequences around ExportNewWords and ImportWordList. While they run
// the window pumps its events; once a click on Panel1 has asked for the end, the next pump ends
// the process there and then (the files are written only at the end of each step, so nothing
// is left half-done).
#include "forms/FileCommands.h"

#include "app/Pages.h"
#include "forms/MainWindow.h"
#include "forms/TextPanel.h"
#include "platform/DateTime.h"
#include "wordstore/WordExport.h"
#include "wordstore/WordImport.h"

#include <QDir>

namespace vermo::forms {

namespace {

// The window's host, with an event pump that does not return into a step the user has ended.
class EndingHost final : public Host {
  public:
    explicit EndingHost(MainWindow& window) : m_window(window), m_host(window.host()) {}

    void showMessage(std::string_view caption, std::string_view text) override {
        m_host.showMessage(caption, text);
    }
    bool askQuestion(std::string_view caption, std::string_view text) override {
        return m_host.askQuestion(caption, text);
    }
    bool showTextFile(const std::string& fileName, std::string_view caption,
                      bool withQuestion) override {
        return m_host.showTextFile(fileName, caption, withQuestion);
    }
    std::optional<std::string> askText(std::string_view caption, std::string_view prompt,
                                       std::string_view initial) override {
        return m_host.askText(caption, prompt, initial);
    }
    std::optional<std::string> askFileName(std::string_view caption, std::string_view prompt,
                                           std::string_view initial) override {
        return m_host.askFileName(caption, prompt, initial);
    }
    void showError(std::string_view text) override { m_host.showError(text); }
    void beep() override { m_host.beep(); }
    void pumpEvents() override {
        m_host.pumpEvents();
        if (m_window.ending())
            m_window.exitNow();
    }
    void placeProgressForLoad() override { m_host.placeProgressForLoad(); }
    void showProgress(int maximum, int position) override {
        m_host.showProgress(maximum, position);
    }
    void setProgress(int position) override { m_host.setProgress(position); }
    void hideProgress() override { m_host.hideProgress(); }
    void endProgram() override { m_host.endProgram(); }

  private:
    MainWindow& m_window;
    Host& m_host;
};

// Both commands begin here: the page caption, then the command's text with its question. True
// when the user agreed and the program goes on.
bool commandAgreed(MainWindow& w, const char* title, const std::string& textFile,
                   const char* caption) {
    w.setWindowTitle(QString::fromStdString(PageCaption(title)));
    bool yes = w.host().showTextFile(textFile, caption, true);
    w.beep();
    return yes && !w.ending();
}

// Both commands end here: the statistics page, the four menus enabled again.
void toStatistics(MainWindow& w) {
    if (PageController* page = w.pageFor(kPageStatistics))
        page->enter(kPageStatistics);
    if (!w.ending())
        w.enableTopMenus(true);
}

} // namespace

void N23Click(MainWindow& w, const SharedControls& shared) {
    if (!commandAgreed(w, "Создание файла новых слов", "Nsa0.txt", kExportCaption))
        return;

    EndingHost host(w);
    Runtime runtime{host, w.runtime().clock, w.runtime().random, w.directory()};
    std::int32_t t0 = MillisecondsOfDay(runtime.clock);
    w.HidePageControls();
    shared.Panel1->setText(kFileWaitText);
    w.placeProgressForLoad();
    w.enableTopMenus(false);

    ExportResult result = ExportNewWords(runtime);
    if (w.ending())
        return;
    long long seconds = ElapsedWholeSeconds(t0, MillisecondsOfDay(runtime.clock));
    w.beep();
    if (result.status)
        host.showMessage(kExportCaption,
                         ExportDoneText(seconds, result.count, runtime.file(kExportFile)));
    else
        host.showError(result.status.error);
    toStatistics(w);
}

void N24Click(MainWindow& w, const SharedControls& shared) {
    if (!commandAgreed(w, "Добавление новых слов из Вашего файла", "AddF.txt", kImportCaption))
        return;

    EndingHost host(w);
    Runtime runtime{host, w.runtime().clock, w.runtime().random, w.directory()};
    std::int32_t t0 = MillisecondsOfDay(runtime.clock);
    w.HidePageControls();
    w.enableTopMenus(false);
    shared.Panel1->setText(kFileWaitText);

    ImportHooks hooks;
    hooks.setStatus = [&w](int panel, const std::string& text) {
        w.setStatusText(panel, QString::fromStdString(text));
    };
    hooks.homeDirectory = QDir::homePath().toStdString();
    int added = ImportWordList(runtime, hooks);
    if (w.ending())
        return;
    long long seconds = ElapsedWholeSeconds(t0, MillisecondsOfDay(runtime.clock));
    w.beep();
    if (added >= 0) {
        host.showMessage(kImportDoneCaption, ImportDoneText(seconds, added));
        if (added > 0) {
            // The next start loads the new words.
            w.endProgram();
            return;
        }
    }
    toStatistics(w);
}

} // namespace vermo::forms
