// SPDX-License-Identifier: MIT
//
// A link sheet on screen as a list of cards, one row a channel, then the
// rows not read. Only the cards in view are drawn, and a card is worked out
// when it is drawn or measured, so a list of any length the reader accepts
// takes little more memory than its channels. Each card's text is what a
// screen reader reads for its row.
#pragma once

#include "SheetDocument.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <memory>

namespace vexlo::sheetwindows {

// A row's column or message as the cards show it (ShownText): the escaping
// the window passes to sheets::RowErrorText.
std::string Shown(std::string_view text);

class SheetModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // The document to show, or none; the model shares it, never copies it.
    void SetDocument(std::shared_ptr<const sheets::SheetDocument> document);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // What a row shows: a channel's card, the heading over the rows not
    // read or over the channels left out, or one of them.
    enum class Kind { Card, ErrorsHeading, Error };
    Kind KindOf(int row) const;
    sheets::Card CardAt(int row) const;
    QString ErrorText(int row) const;

    // A row's words, line by line, as a screen reader reads them.
    QString RowText(int row) const;

private:
    std::pair<bool, std::size_t> ListPlace(int row) const; // in the rows not read, and where
    std::shared_ptr<const sheets::SheetDocument> document_;
};

class CardDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vexlo::sheetwindows
