// SPDX-License-Identifier: MIT
//
// The few classic controls the window is built from that Qt has no exact
// match for: a panel that paints its own colour and caption whatever the
// style, and a captioned group of radio items with one selected index.
#pragma once

#include <QColor>
#include <QGroupBox>
#include <QProxyStyle>
#include <QWidget>

#include <vector>

class QButtonGroup;
class QRadioButton;

namespace vexlo {

inline const QColor clSilver{192, 192, 192};
inline const QColor clNavy{0, 0, 128};
inline const QColor clRed{255, 0, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clWindowText{0, 0, 0};

// Q_OBJECT lets findChild and qobject_cast tell a panel from any other
// widget; Qt 6.8 refuses to look one up without it.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    QString Caption() const { return caption_; }
    // A captioned panel is announced by its caption.
    void SetCaption(const QString& caption);
    void SetFontColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_ = clSilver;
    QColor fontColor_ = clWindowText;
    QString caption_;
};

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);
    int ItemCount() const { return static_cast<int>(buttons_.size()); }
    QString Item(int index) const;
    QRadioButton* Button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

signals:
    // A different item has become the selected one.
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeButtons();

    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
};

// The application's style with the link boxes' look: the caption close to
// the box, as classic check boxes have it, and the box outlined in the
// application's own window colour rather than the panel's silver. A style
// sheet rule drew them so once, but it switched Qt's style-sheet machinery
// on for every control beneath it, which cost start-up time and memory.
class TCheckBoxStyle : public QProxyStyle {
public:
    explicit TCheckBoxStyle(QObject* parent);
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

} // namespace vexlo
