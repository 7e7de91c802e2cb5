// TxtFil: the text file viewer (TTxtFil). A caller sets ViewerFileName, the caption,
// OneButton (1 a text to read, 0 a text ending in a question) and the button captions, shows
// it through showModal, and for a question reads Answer (1 Button1, 0 Button2).
#pragma once

#include "forms/OuterPlacement.h"

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace vermo::forms {

class TxtFil : public QDialog {
    Q_OBJECT
  public:
    explicit TxtFil(QWidget* parent = nullptr);

    unsigned char OneButton = 1;
    unsigned char Answer = 0;

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    // The viewer's text: Windows-1251 bytes, shown with CR LF or LF line ends as lines.
    void setText(const QByteArray& cp1251Bytes);

    void FormResize();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormCreate();
    void Button1Click();
    void Button2Click();

    // The outer size of the screen's share, centred; a size the user gives it afterwards stays.
    OuterPlacement* m_placement;
};

} // namespace vermo::forms
