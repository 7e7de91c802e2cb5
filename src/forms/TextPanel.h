// TextPanel: a panel with a caption of its own drawn over it (Panel1 of the main window),
// holding other controls as children.
#pragma once

#include <QFrame>
#include <QString>

namespace vermo::forms {

class TextPanel : public QFrame {
  public:
    explicit TextPanel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};

} // namespace vermo::forms
