// ModalShow: exec() unless a test has put its hook in place.
#include "forms/ModalShow.h"

#include <QDialog>

namespace vermo::forms {

namespace {
ModalHook& hook() {
    static ModalHook h;
    return h;
}
} // namespace

void setModalHook(ModalHook h) {
    hook() = std::move(h);
}

int showModal(QDialog& dialog) {
    if (hook())
        return hook()(dialog);
    return dialog.exec();
}

} // namespace vermo::forms
