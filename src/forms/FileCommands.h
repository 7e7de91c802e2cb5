// FileCommands: the two commands of the menu "Файл" without a page of their own — N23 "Ваши
// новые слова" (the export to "New.txt") and N24 "Пополнить список слов из файла" (the import
// of a word list). Both end on the statistics page.
#pragma once

namespace vermo::forms {

class MainWindow;
struct SharedControls;

// The waiting text of both; a click on Panel1 while it shows ends the program.
inline const char* const kFileWaitText =
    "Пожалуйста, подождите немного.  Если надоело ждать - кликни здесь.";

void N23Click(MainWindow& window, const SharedControls& shared);
void N24Click(MainWindow& window, const SharedControls& shared);

} // namespace vermo::forms
