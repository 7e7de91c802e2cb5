// RegisterPages: the one place where the pages of the main window join the shell.
#include "forms/HitParadePage.h"
#include "forms/MainWindow.h"

namespace vermo::forms {

void MainWindow::registerPages() {
    registerPage({kPageHitParade}, std::make_unique<HitParadePage>(*this));
}

} // namespace vermo::forms
