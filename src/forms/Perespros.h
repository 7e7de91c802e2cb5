// Perespros: the message and question dialog (TPerespros). A caller sets the caption,
// OneButton (1 message, 0 question) and Label1's text, shows it through showModal, and for a
// question reads Answer (1 "ДА", 0 "НЕТ").
#pragma once

#include "forms/OuterPlacement.h"
#include <QDialog>

#include <QImage>

class QLabel;
class QPushButton;
class QFrame;

namespace vermo::forms {

class Perespros : public QDialog {
    Q_OBJECT
  public:
    explicit Perespros(QWidget* parent = nullptr);

    unsigned char OneButton = 1;
    unsigned char Answer = 0;

    // Label1's text; "\r" separates lines.
    void setMessage(const QString& text);
    QString message() const { return m_message; }

    // The steps of every use: caption, OneButton, text, the modal show; true for "ДА".
    bool run(const QString& caption, bool question, const QString& text);

    QLabel* Label1 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    const QImage& background() const { return m_background; }

    void FormShow();
    void FormResize();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Button1Click();
    void Button2Click();
    // Esc and Enter, seen before the focused button.
    bool FormKeyDown(int key);

    QImage m_background;
    QString m_message;
    // Centred on the screen by the outer size.
    OuterPlacement* m_placement;
};

} // namespace vermo::forms
