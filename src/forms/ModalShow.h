// ModalShow: the one function through which every window of the program is shown modally, so
// that tests can answer a dialog without blocking.
#pragma once

#include <functional>

class QDialog;

namespace vermo::forms {

// Called instead of QDialog::exec when set; returns what exec would (QDialog::Accepted or
// QDialog::Rejected). The hook may drive the dialog (clicks, keys) before it returns.
using ModalHook = std::function<int(QDialog&)>;

void setModalHook(ModalHook hook);

// Shows the dialog modally (or hands it to the hook) and returns its result.
int showModal(QDialog& dialog);

} // namespace vermo::forms
