// SPDX-License-Identifier: MIT
#include "Controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>

namespace vexlo {

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::SetColor(const QColor& color)
{
    color_ = color;
    update();
}

void TPanel::SetCaption(const QString& caption)
{
    caption_ = caption;
    setAccessibleName(caption);
    update();
}

void TPanel::SetFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    // Painted by hand rather than through the palette: several styles ignore
    // a palette's window colour, and the advisory's colour is its message.
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, color_);
    painter.setPen(clWhite);
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
    if (!caption_.isEmpty()) {
        painter.setPen(fontColor_);
        painter.setFont(font());
        painter.drawText(area, Qt::AlignCenter, caption_);
    }
}

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    setAccessibleName(caption);
    for (const QString& item : items) {
        auto* button = new QRadioButton(item, this);
        button->setAccessibleName(item);
        group_->addButton(button, static_cast<int>(buttons_.size()));
        buttons_.push_back(button);
    }
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit Click();
    });
}

int TRadioGroup::ItemIndex() const
{
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    Button(index)->setChecked(true);
}

QString TRadioGroup::Item(int index) const
{
    return Button(index)->text();
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons()
{
    // The items share the height below the caption evenly, one column.
    if (buttons_.empty())
        return;
    const int count = static_cast<int>(buttons_.size());
    const int textHeight = fontMetrics().height();
    const int available = height() - textHeight - 5;
    const int itemHeight = available / count;
    const int top = textHeight + 1 + (available % count) / 2;
    for (int i = 0; i < count; ++i)
        buttons_[static_cast<std::size_t>(i)]->setGeometry(8, top + i * itemHeight, width() - 10, itemHeight);
}

TCheckBoxStyle::TCheckBoxStyle(QObject* parent) : QProxyStyle(QApplication::style()->name())
{
    setParent(parent);
}

int TCheckBoxStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Classic check boxes keep 4 px between box and caption; the stored
    // widths leave no room for Qt's wider default.
    constexpr int kClassicCaptionGap = 4;
    if (metric == PM_CheckBoxLabelSpacing)
        return kClassicCaptionGap;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect TCheckBoxStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    // The gap counts from the box's outer edge, not from its last pixel as
    // Qt's common style counts it, so the caption, and the focus frame
    // around it, sit one pixel further right: where the link boxes have
    // always shown them.
    QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_CheckBoxContents || element == SE_CheckBoxFocusRect)
        rect.translate(option->direction == Qt::RightToLeft ? -1 : 1, 0);
    return rect;
}

void TCheckBoxStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_CheckBox || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The base style lays out its parts by its own measures; these are ours.
    QStyleOptionButton part(*button);
    part.rect = subElementRect(SE_CheckBoxIndicator, button, widget);
    drawPrimitive(PE_IndicatorCheckBox, &part, painter, widget);
    part.rect = subElementRect(SE_CheckBoxContents, button, widget);
    drawControl(CE_CheckBoxLabel, &part, painter, widget);
    if (button->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*button);
        focus.rect = subElementRect(SE_CheckBoxFocusRect, button, widget);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

void TCheckBoxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != PE_IndicatorCheckBox || !button) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QStyleOptionButton box(*button);
    box.palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    QProxyStyle::drawPrimitive(element, &box, painter, widget);
}

} // namespace vexlo

// Compiled here, with the headers this file has read already.
#include "moc_Controls.cpp"
