// TxtFil: three quarters of the screen wide, three fifths high (its outer size), centred; the
// text above the buttons.
#include "forms/TxtFil.h"
#include "forms/TextAdapter.h"

#include "platform/Cp1251.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace vermo::forms {

// Shows a read-only text in a modal dialog with one or two buttons. The constructor builds the
// controls and calls FormCreate last, since a change of size leads to FormResize, which positions
// them. Showing the dialog applies OneButton, and the button handlers store Answer before they
// close it.
TxtFil::TxtFil(QWidget* parent)
    : QDialog(parent), m_placement(new OuterPlacement(*this, [this](QSize frame) {
          QScreen* screen = QGuiApplication::primaryScreen();
          QSize area = screen ? screen->size() : QSize(1024, 768);
          // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
          QSize outer(static_cast<int>(std::nearbyint(area.width() * 0.75)),
                      static_cast<int>(std::nearbyint(area.height() * 0.6)));
          // resize sets the size without the window frame, so the frame is taken off first.
          resize(outer - frame);
          move((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
      })) {
    setModal(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont("DejaVu Sans Mono");
    memoFont.setStyleHint(QFont::Monospace);
    memoFont.setPixelSize(13);
    Memo1->setFont(memoFont);

    QFont buttonFont("DejaVu Sans");
    buttonFont.setPixelSize(16);
    buttonFont.setBold(true);
    Button1 = new QPushButton("Закрыть", this);
    Button2 = new QPushButton("НЕТ", this);
    for (QPushButton* button : {Button1, Button2})
        button->setFont(buttonFont);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TxtFil::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TxtFil::Button2Click);
    FormCreate();
}

void TxtFil::FormCreate() {
    m_placement->apply();
}

void TxtFil::setText(const QByteArray& cp1251Bytes) {
    Memo1->setPlainText(shownText(fromCp1251(
        std::string_view(cp1251Bytes.constData(), static_cast<std::size_t>(cp1251Bytes.size())))));
    // The reader starts at the top of the text.
    Memo1->moveCursor(QTextCursor::Start);
}

void TxtFil::FormResize() {
    QSize client = size();
    // In a client area 768 by 461 the rightmost button lies at 615, 424. With two buttons that
    // place is Button2's, and Button1 stands at 460.
    if (OneButton == 1) {
        Button1->setGeometry(client.width() - 3 - 150, client.height() - 3 - 34, 150, 34);
    } else {
        Button2->setGeometry(client.width() - 3 - 150, client.height() - 3 - 34, 150, 34);
        Button1->setGeometry(Button2->x() - 5 - 150, Button2->y(), 150, 34);
    }
    // Button1 must have its height by now: 461 - 34 - 15 leaves the memo 412 pixels, 12 above the
    // buttons.
    Memo1->setGeometry(0, 0, client.width(), client.height() - Button1->height() - 15);
}

void TxtFil::showEvent(QShowEvent* event) {
    // Callers set OneButton after construction, so the choice of buttons is made at show time.
    Button2->setVisible(OneButton == 0);
    FormResize();
    Button1->setFocus();
    QDialog::showEvent(event);
}

void TxtFil::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TxtFil::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Answer is not written here, so it keeps the value it had before Escape.
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TxtFil::Button1Click() {
    Answer = 1;
    accept();
}

void TxtFil::Button2Click() {
    Answer = 0;
    reject();
}

} // namespace vermo::forms
