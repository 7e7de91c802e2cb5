// LetterChooser: the buttons take their size from the font, the window is fixed and centred.
#include "forms/LetterChooser.h"

#include "forms/MainWindow.h"
#include "forms/ModalShow.h"
#include "forms/QtFonts.h"
#include "forms/TextAdapter.h"
#include "platform/Cp1251.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace vermo::forms {

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 4;
constexpr int kMargin = 8;
constexpr int kGap = 4;

// The byte the rules see for a key: the typed character (Latin or Windows-1251), else the key
// code of a Latin or Cyrillic letter.
unsigned char keyCharacter(const QKeyEvent& event) {
    QString text = event.text();
    if (text.size() == 1) {
        return cp1251Byte(text.at(0));
    }
    int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<unsigned char>(key);
    if (key >= 0x410 && key <= 0x44F) // А..я as Qt names them
        return static_cast<unsigned char>(kCapitalA + (key - 0x410) % 32);
    return 0;
}

} // namespace

LetterChooser::LetterChooser(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle("Выбери букву");
    setModal(true);
    for (int n = 1; n <= 33; ++n) {
        QString caption =
            n <= 32 ? letterText(static_cast<unsigned char>(kCapitalA + n - 1)) : QString("ПРОБЕЛ");
        auto* button = new QPushButton(caption, this);
        button->setAutoDefault(true);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, n] {
            if (n <= 32)
                m_rules.clickLetter(n);
            else
                m_rules.clickSpace();
            closeIfAnswered();
        });
        Button[static_cast<std::size_t>(n)] = button;
    }
    setButtonFont(DefaultSettings().generalFont);
}

void LetterChooser::setButtonFont(const StoredFont& font) {
    for (int n = 1; n <= 33; ++n)
        applyStoredFont(*Button[static_cast<std::size_t>(n)], font);
    layOut();
}

// Square letter buttons big enough for the widest letter of the font; "ПРОБЕЛ" spans the
// middle four columns under them.
void LetterChooser::layOut() {
    QFontMetrics metrics(Button[1]->font());
    int side = std::max(36, std::max(metrics.height(), metrics.horizontalAdvance("Ж")) + 16);
    for (int n = 1; n <= 32; ++n) {
        int row = (n - 1) / kColumns;
        int column = (n - 1) % kColumns;
        Button[static_cast<std::size_t>(n)]->setGeometry(kMargin + column * (side + kGap),
                                                         kMargin + row * (side + kGap), side, side);
    }
    int rowWidth = kColumns * side + (kColumns - 1) * kGap;
    int spaceWidth = std::max(4 * side + 3 * kGap, metrics.horizontalAdvance("ПРОБЕЛ") + 24);
    int spaceTop = kMargin + kRows * (side + kGap) + kGap;
    Button[33]->setGeometry(kMargin + (rowWidth - spaceWidth) / 2, spaceTop, spaceWidth, side);
    setFixedSize(rowWidth + 2 * kMargin, spaceTop + side + kMargin);
}

unsigned char LetterChooser::chooseLetter(int tag) {
    Tag = tag;
    if (auto* main = qobject_cast<MainWindow*>(parentWidget()))
        setButtonFont(main->settings().generalFont);
    m_rules = vermo::LetterChooser(Tag);
    showModal(*this);
    return ChooserResult();
}

void LetterChooser::FormShow() {
    m_rules = vermo::LetterChooser(Tag);
    Button[33]->setEnabled(m_rules.spaceEnabled());
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    Button[static_cast<std::size_t>(m_rules.focusedLetter())]->setFocus();
}

void LetterChooser::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

bool LetterChooser::FormKeyDown(QKeyEvent& event) {
    using Key = vermo::LetterChooser::Key;
    bool used = false;
    if (event.key() == Qt::Key_Escape)
        used = m_rules.keyPressed(Key::Escape);
    else if (event.key() == Qt::Key_Space)
        used = m_rules.keyPressed(Key::Space);
    else if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    else if (unsigned char character = keyCharacter(event))
        used = m_rules.keyPressed(Key::Other, character);
    if (used)
        closeIfAnswered();
    return used;
}

void LetterChooser::closeIfAnswered() {
    if (m_rules.closed() && isVisible())
        reject();
}

void LetterChooser::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(*event))
        QDialog::keyPressEvent(event);
}

bool LetterChooser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && FormKeyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Every way of closing ends here (a button, a key, the close box): the answer stays with the
// rules, and the main window's activation handler re-seeds the random generator.
void LetterChooser::done(int result) {
    QDialog::done(result);
    if (auto* main = qobject_cast<MainWindow*>(parentWidget()))
        main->FormActivate();
}

} // namespace vermo::forms
