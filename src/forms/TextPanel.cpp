// TextPanel: the frame first, then the caption inside it.
#include "forms/TextPanel.h"

#include <QPainter>

namespace vermo::forms {

// Draws a raised frame with a single-line caption, repainted when the text changes or an alignment
// is set.
TextPanel::TextPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
}

void TextPanel::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    // Drawn by the panel itself, the text is its name for a screen reader.
    if (accessibleName() != text)
        setAccessibleName(text);
    update();
}

void TextPanel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void TextPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    // contentsRect leaves out the frame, and 4 more pixels go on either side: a 200 pixel wide
    // content area gives the caption 192.
    painter.drawText(contentsRect().adjusted(4, 0, -4, 0), int(m_alignment) | Qt::TextSingleLine,
                     m_text);
}

} // namespace vermo::forms
