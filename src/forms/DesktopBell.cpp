// DesktopBell: one libcanberra context, opened at the first ring and kept for the run.
#include "forms/DesktopBell.h"

#include "app/Pages.h"

#include <QApplication>

#ifdef VERMO_HAVE_CANBERRA
#include <canberra.h>
#endif

namespace vermo::forms {

DesktopBell::~DesktopBell() {
#ifdef VERMO_HAVE_CANBERRA
    if (m_context)
        ca_context_destroy(m_context);
#endif
}

void DesktopBell::ring() {
    if (!playEvent())
        QApplication::beep();
}

bool DesktopBell::playEvent() {
#ifdef VERMO_HAVE_CANBERRA
    if (m_unavailable)
        return false;
    if (!m_context) {
        if (ca_context_create(&m_context) != CA_SUCCESS) {
            m_context = nullptr;
            m_unavailable = true;
            return false;
        }
        ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, kApplicationTitle,
                                CA_PROP_APPLICATION_ID, "org.vermo.Vermo", nullptr);
        if (ca_context_open(m_context) != CA_SUCCESS) {
            ca_context_destroy(m_context);
            m_context = nullptr;
            m_unavailable = true;
            return false;
        }
    }
    // A failed play (no device, no sound of the theme) is not retried: the beep comes every
    // second in a game, and each failed attempt costs time and a complaint on stderr.
    if (ca_context_play(m_context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Сигнал",
                        CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr) == CA_SUCCESS)
        return true;
    m_unavailable = true;
    return false;
#else
    return false;
#endif
}

} // namespace vermo::forms
