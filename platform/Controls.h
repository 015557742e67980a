// SPDX-License-Identifier: MIT
//
// The few classic controls the window is built from that Qt has no exact
// match for: a panel that paints its own colour and caption whatever the
// style, and a captioned group of radio items with one selected index.
#pragma once

#include <QColor>
#include <QGroupBox>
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

class TPanel : public QWidget {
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

} // namespace vexlo
