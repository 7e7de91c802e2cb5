// Application: what the program entry and the window tests set up before the first window —
// the application's title and Qt's own texts in Russian.
#pragma once

class QApplication;

namespace vermo::forms {

void prepareApplication(QApplication& app);

} // namespace vermo::forms
