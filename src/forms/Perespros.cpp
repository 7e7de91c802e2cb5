// Perespros: the dialog sizes itself to its text; the button strip lies under it.
#include "forms/Perespros.h"

#include "forms/FixedColours.h"
#include "forms/JpegImage.h"
#include "forms/ModalShow.h"
#include "forms/TextAdapter.h"

#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

#include <algorithm>

// The picture is embedded in the forms library; a static library's resources are brought in
// by name.
static void initFormsResources() {
    // The macro declares a function with external linkage, so it has to be used outside any
    // namespace; hence this helper stands at file scope.
    Q_INIT_RESOURCE(resources);
}

namespace vermo::forms {

namespace {
// What a window manager's frame may add on either side.
constexpr int kFrameAllowance = 8;

// The lines of the text, each broken where it would be wider than maxWidth: at its last
// blank that fits, or anywhere in a word too long for a line (a file name without blanks).
QString wrappedToWidth(const QString& text, const QFontMetrics& metrics, int maxWidth) {
    QStringList out;
    for (QString line : text.split('\n')) {
        while (metrics.horizontalAdvance(line) > maxWidth && line.size() > 1) {
            // The longest start that fits, found by halving (at least one character a line).
            qsizetype fits = 1, over = line.size();
            while (over - fits > 1) {
                const qsizetype middle = (fits + over) / 2;
                (metrics.horizontalAdvance(line.left(middle)) <= maxWidth ? fits : over) = middle;
            }
            const qsizetype blank = line.lastIndexOf(' ', fits);
            const qsizetype cut = blank > 0 ? blank : fits;
            out << line.left(cut);
            line = line.mid(blank > 0 ? cut + 1 : cut);
        }
        out << line;
    }
    return out.join('\n');
}

QImage loadBackground() {
    initFormsResources();
    QFile file(":/vermo/dialog-background.jpg");
    // On failure the null image makes paintEvent skip the picture, and the dialog still works.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeJpeg(file.readAll());
}
} // namespace

// Builds the controls once; their geometry and the first button's caption wait for FormShow,
// because they depend on the message and on OneButton, which run() sets for each showing.
Perespros::Perespros(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_placement(new OuterPlacement(*this, [this](QSize frame) {
          QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
          QSize area = screen ? screen->size() : QSize(1024, 768);
          QSize outer = size() + frame;
          // Centres the outer size, slightly raised: on a 1920 by 1080 screen an outer size of 400
          // by 150 goes to x = 760 and y = (1080 - 150 - 10) / 2 = 460.
          move((area.width() - outer.width()) / 2, (area.height() - outer.height() - 10) / 2);
      })) {
    setWindowTitle("Переспросить");
    setModal(true);
    m_background = loadBackground();

    QFont formFont("DejaVu Serif");
    formFont.setPixelSize(19);
    setFont(formFont);
    // Green captions on buttons of a fixed light grey: readable under any theme.
    QPalette formPalette = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        formPalette.setColor(group, QPalette::Button, QColor(0xE8, 0xE8, 0xE8));
    formPalette.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 128, 0));
    formPalette.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0, 128, 0));
    formPalette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    setPalette(formPalette);

    Label1 = new QLabel(this);
    QFont labelFont("DejaVu Sans");
    labelFont.setPixelSize(13);
    Label1->setFont(labelFont);
    QPalette labelPalette = Label1->palette();
    labelPalette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(labelPalette);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    // Plain text keeps a message that contains markup characters from being shown as rich text.
    Label1->setTextFormat(Qt::PlainText);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    setFixedBackground(*Panel1, QPalette::Window, QColor(0xC0, 0xC0, 0xC0));

    Button1 = new QPushButton("ДА", Panel1);
    Button2 = new QPushButton("НЕТ", Panel1);
    Button1->setDefault(true);
    for (QPushButton* button : {Button1, Button2}) {
        button->setPalette(formPalette);
        // A key press reaches the focused button first; the filter lets FormKeyDown decide before
        // the button handles it.
        button->installEventFilter(this);
    }
    connect(Button1, &QPushButton::clicked, this, &Perespros::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Perespros::Button2Click);
}

void Perespros::setMessage(const QString& text) {
    m_message = text;
    // Never wider than the screen: the margins, the frame and a little room stay outside.
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenWidth = shown ? shown->availableGeometry().width() : 1024;
    const int maxWidth = std::max(screenWidth - 40 - 2 * kFrameAllowance, 120);
    Label1->setText(wrappedToWidth(shownText(text), QFontMetrics(Label1->font()), maxWidth));
    Label1->adjustSize();
}

bool Perespros::run(const QString& caption, bool question, const QString& text) {
    setWindowTitle(caption);
    // Has to be set before the dialog is shown, since the layout, the visible buttons and the
    // first caption all follow from it.
    OneButton = question ? 0 : 1;
    setMessage(text);
    showModal(*this);
    return Answer == 1;
}

void Perespros::FormShow() {
    // The size has to be final before the placement runs, because the centring is worked out from
    // size().
    FormResize();
    m_placement->apply();
    Button2->setVisible(OneButton == 0);
    Button1->setText(OneButton == 1 ? "ОК" : "ДА");
    Button1->setFocus();
}

void Perespros::FormResize() {
    Label1->adjustSize();
    Label1->move(20, 20);
    // A text narrower than the buttons would leave them cut off at the left: the strip is
    // never narrower than its buttons with the margins.
    int buttonsWidth = OneButton == 1 ? 120 : 85 + 5 + 85;
    // For a question with a label 100 wide, the buttons need 175 and the strip becomes 215;
    // Button2 then starts at 110 and Button1 at 20, which is just the left margin.
    int stripWidth = std::max(Label1->width(), buttonsWidth) + 40;
    if (OneButton == 1) {
        Button1->setGeometry(stripWidth - 20 - 120, 5, 120, 30);
    } else {
        // Button2 goes first because Button1 is placed from its left edge.
        Button2->setGeometry(stripWidth - 20 - 85, 5, 85, 30);
        Button1->setGeometry(Button2->x() - 5 - 85, 5, 85, 30);
    }
    int stripHeight = Button1->height() + 10;
    // The 40 is a margin of 20 above and below the label: a label 16 high with a strip of 40 gives
    // 96, and the strip starts at 56.
    int clientHeight = Label1->height() + stripHeight + 40;
    setFixedSize(stripWidth, clientHeight);
    Panel1->setGeometry(0, clientHeight - stripHeight, stripWidth, stripHeight);
}

void Perespros::showEvent(QShowEvent* event) {
    // Runs before the base class, which would otherwise position a dialog that has not been moved
    // yet by its parent.
    FormShow();
    QDialog::showEvent(event);
}

void Perespros::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawing into rect() stretches the picture to whatever size the text has given the dialog.
    if (!m_background.isNull())
        painter.drawImage(rect(), m_background);
}

void Perespros::Button1Click() {
    Answer = 1;
    accept();
}

void Perespros::Button2Click() {
    Answer = 0;
    reject();
}

bool Perespros::FormKeyDown(int key) {
    if (key == Qt::Key_Escape) {
        // Escape answers a question with No by way of Button2, so Answer is set just as by a
        // click.
        if (OneButton == 0)
            Button2->click();
        else
            reject();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter means Button1 unless the user has moved the focus to Button2 in a question.
        if (OneButton == 0 && Button2->hasFocus())
            Button2->click();
        else
            Button1->click();
        return true;
    }
    return false;
}

void Perespros::keyPressEvent(QKeyEvent* event) {
    // Keys used here must not go on to QDialog, which has its own handling of Escape and Enter and
    // would act on them a second time.
    if (!FormKeyDown(event->key()))
        QDialog::keyPressEvent(event);
}

bool Perespros::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first because only a key event may be cast to QKeyEvent; returning true
    // stops the button from seeing the key.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace vermo::forms
