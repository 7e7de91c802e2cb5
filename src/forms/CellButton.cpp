// CellButton: the states are told apart by shape as well as by colour (a dashed frame, a solid
// frame, numbers, hatching), so they read under any palette; the fills are translucent, so the
// letter keeps the palette's own contrast with the button.
#include "forms/CellButton.h"

#include "forms/ScreenReader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace vermo::forms {

namespace {

QColor mixed(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * share + b.redF() * (1 - share)),
                            static_cast<float>(a.greenF() * share + b.greenF() * (1 - share)),
                            static_cast<float>(a.blueF() * share + b.blueF() * (1 - share)));
}

QColor translucent(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// One hue for each meaning; the master's two marks share theirs.
const QColor kCandidateHue(0x2E, 0xA0, 0x43);
const QColor kTracedHue(0x2F, 0x6F, 0xD8);
const QColor kPlacedHue(0xF2, 0xB1, 0x00);
const QColor kMasterHue(0xC2, 0x2E, 0x9A);
const QColor kBadgeColour(0x1D, 0x4E, 0xA8);
const QColor kMasterMarkColour(0x9B, 0x1C, 0x78);

// What a screen reader finds in a cell: a button named by its row, its column and its letter,
// described by what a click on it may do now; the keyboard's frame is its focus, so the frame
// can rest on a cell that takes no click, as the keys move it over the whole board.
class CellAccessible final : public QAccessibleWidget {
  public:
    explicit CellAccessible(CellButton* cell) : QAccessibleWidget(cell, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        const CellButton& cell = *static_cast<CellButton*>(widget());
        switch (t) {
        case QAccessible::Name:
            return cell.accessibleName().isEmpty() ? cell.text() : cell.accessibleName();
        case QAccessible::Description:
            return cell.accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        const CellButton& cell = *static_cast<CellButton*>(widget());
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = cell.keyboardFrame() || cell.hasFocus();
        // A cell of the traced word is chosen; the others may be.
        if (cell.look()) {
            state.checkable = true;
            state.checked = cell.look()->kind == CellLook::Kind::Traced;
        }
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<CellButton*>(widget())->click();
    }
};

QAccessibleInterface* cellAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(CellButton::staticMetaObject.className()))
        return new CellAccessible(static_cast<CellButton*>(object));
    return nullptr;
}

} // namespace

CellButton::CellButton(QWidget* parent) : QPushButton(parent) {
    static const bool installed = (QAccessible::installFactory(cellAccessible), true);
    (void)installed;
}

void CellButton::setLook(const std::optional<CellLook>& look) {
    if (look == m_look)
        return;
    const bool wasTraced = m_look && m_look->kind == CellLook::Kind::Traced;
    m_look = look;
    update();
    if (wasTraced != (m_look && m_look->kind == CellLook::Kind::Traced)) {
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent changed(this, checked);
        tellScreenReader(changed);
    }
}

void CellButton::setKeyboardFrame(bool on) {
    if (on == m_keyboardFrame)
        return;
    m_keyboardFrame = on;
    update();
    QAccessible::State focus;
    focus.focused = true;
    QAccessibleStateChangeEvent changed(this, focus);
    tellScreenReader(changed);
    if (on) {
        // The frame is the board's focus: a screen reader follows it from cell to cell.
        QAccessibleEvent focused(this, QAccessible::Focus);
        tellScreenReader(focused);
    }
}

void CellButton::paintEvent(QPaintEvent* event) {
    if (!m_look) {
        QPushButton::paintEvent(event);
        return;
    }
    const CellLook& look = *m_look;
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The letter is drawn below: a disabled cell's letter must stay readable.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QPalette& colours = palette();
    const QColor face = colours.color(QPalette::Active, QPalette::Button);
    const QColor ink = colours.color(QPalette::Active, QPalette::ButtonText);
    const int side = std::min(width(), height());
    const qreal line = std::max(1.0, side / 22.0);
    const QRectF inner = QRectF(rect()).adjusted(2 * line, 2 * line, -2 * line, -2 * line);
    painter.setRenderHint(QPainter::Antialiasing, true);

    QColor fill;
    if (look.placed)
        fill = translucent(kPlacedHue, 120);
    else if (look.kind == CellLook::Kind::Traced)
        fill = translucent(kTracedHue, 105);
    else if (look.masterNewest)
        fill = translucent(kMasterHue, 120);
    else if (look.masterWord)
        fill = translucent(kMasterHue, 70);
    else if (look.kind == CellLook::Kind::Candidate)
        fill = translucent(kCandidateHue, 80);
    if (fill.isValid())
        painter.fillRect(inner, fill);
    if (look.kind == CellLook::Kind::Out)
        painter.fillRect(inner, QBrush(translucent(ink, 60), Qt::BDiagPattern));

    if (look.kind == CellLook::Kind::Candidate) {
        QPen dashed(ink, std::max(1.0, 0.6 * line), Qt::CustomDashLine);
        dashed.setDashPattern({4, 3});
        painter.setPen(dashed);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inner.adjusted(line, line, -line, -line));
    }
    if (look.masterWord) {
        // A line along the cell's foot marks the master's word on any background.
        painter.setPen(QPen(kMasterMarkColour, 1.5 * line, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(inner.left() + line, inner.bottom() - line),
                         QPointF(inner.right() - line, inner.bottom() - line));
    }
    if (look.placed) {
        painter.setPen(QPen(ink, 2 * line));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inner.adjusted(line, line, -line, -line));
    }

    if (!look.empty) {
        // Out of reach the letter is muted, yet keeps most of the palette's contrast; the
        // traced word keeps full ink though its cells are disabled.
        painter.setPen(look.kind == CellLook::Kind::Out ? mixed(ink, face, 0.7) : ink);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

    if (look.masterNewest) {
        const qreal size = side * 0.28;
        const QPointF corner = inner.topRight();
        const QPointF triangle[3] = {corner, corner - QPointF(size, 0), corner + QPointF(0, size)};
        painter.setPen(QPen(face, line / 2));
        painter.setBrush(kMasterMarkColour);
        painter.drawPolygon(triangle, 3);
    }

    if (m_keyboardFrame) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        const qreal outer = 3 * line;
        painter.setPen(QPen(ink, outer, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRectF(rect()).adjusted(outer / 2, outer / 2, -outer / 2, -outer / 2));
        painter.setPen(QPen(colours.color(QPalette::Active, QPalette::Highlight), line,
                            Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRectF(rect()).adjusted(outer + line / 2, outer + line / 2,
                                                 -outer - line / 2, -outer - line / 2));
    }

    // Over the frame: the number must stay whole.
    if (look.traceOrder > 0) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        const qreal size = side * 0.3;
        QRectF badge(QPointF(line, line), QSizeF(size, size));
        painter.setPen(QPen(face, line / 2));
        painter.setBrush(kBadgeColour);
        painter.drawEllipse(badge);
        QFont small = font();
        small.setUnderline(false);
        small.setBold(true);
        small.setPixelSize(std::max(6, static_cast<int>(size * 0.68)));
        painter.setFont(small);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, QString::number(look.traceOrder));
    }
}

} // namespace vermo::forms
