#pragma once

#include <QHash>
#include <QListView>
#include <QModelIndex>
#include <QPointer>
#include <QRect>
#include <QStyledItemDelegate>

#include <functional>

#include "kelvoran_app_export.h"

class QAccessibleInterface;

namespace kelvoran {

// A button painted on a card: what it is called (accessible action, and tooltip unless
// `tooltip` is false), where it lies in the view's coordinates, and the id the view reports
// when it is pressed.
struct CardButton {
    QString id;
    QString name;
    QRect rect;
    bool tooltip = true;
};

// Paints the cards of a CardListView. A subclass paints one row from its model's roles and
// says where its painted buttons lie; the view turns taps, keys, tooltips and accessible
// actions into rowActivated / buttonPressed.
class KELVORAN_APP_EXPORT CardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The painted buttons of the row drawn in rect (view coordinates); none by default.
    [[nodiscard]] virtual QList<CardButton> buttons(const QRect& rect, const QModelIndex& index) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    // Whether the row is pressed, hovered or has the keyboard: the card's shade and focus ring.
    static bool isPressed(const QStyleOptionViewItem& option, const QModelIndex& index);
    static bool isHovered(const QStyleOptionViewItem& option);
    static bool hasFocus(const QStyleOptionViewItem& option);
    // The id of the painted button of this row that has the keyboard, or an empty text.
    static QString focusedButton(const QStyleOptionViewItem& option, const QModelIndex& index);
};

// The list of a screen that grows with the match or the library: a model's rows drawn by a
// CardDelegate, so that one change costs one row and only visible rows are painted.
//
// A tap on a card, Return, Enter or Space on the current card, and the row's accessible press
// action all emit rowActivated; a tap on a painted button and the accessible action named after
// it emit buttonPressed. Right and Left move the keyboard from the current card to its painted
// buttons and back; Return, Enter or Space then press the button that has it. Screen readers read each row from the model's Qt::AccessibleTextRole
// (else Qt::DisplayRole) and Qt::AccessibleDescriptionRole.
class KELVORAN_APP_EXPORT CardListView : public QListView {
    Q_OBJECT
public:
    explicit CardListView(QWidget* parent = nullptr);
    ~CardListView() override;

    void setModel(QAbstractItemModel* model) override;

    // Without scrolling of its own the view is as high as its rows and scrolls with the scroll
    // area that holds it; painting is still limited to what that area shows.
    void setGrowsWithContent(bool grows);
    [[nodiscard]] bool growsWithContent() const { return grows_; }

    // The painted buttons of one row, where they are now.
    [[nodiscard]] QList<CardButton> buttonsOf(int row) const;
    [[nodiscard]] int pressedRow() const { return pressedRow_; }
    // The painted button of the current row that has the keyboard, or an empty text.
    [[nodiscard]] QString focusedButton() const { return focusedButton_; }

    // Lays out rows inserted or removed now rather than on the next turn of the event loop, so
    // that the paint which follows a change is the only one.
    void layoutRowsNow() { executeDelayedItemsLayout(); }

    void activateRow(int row);
    void pressButton(int row, const QString& id);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The accessible interface of a row, made on demand and kept until the rows change.
    QAccessibleInterface* rowInterface(int row) const;

Q_SIGNALS:
    void rowActivated(int row);
    void buttonPressed(int row, const QString& id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    [[nodiscard]] CardDelegate* cardDelegate() const;
    // The id of the painted button under pos in this row, or an empty text.
    [[nodiscard]] QString buttonAt(int row, const QPoint& pos) const;
    void rowsChanged();
    // Moves the keyboard along the current row: the card, then its buttons in their order.
    void stepButton(int step);
    void forgetRowInterfaces();
    [[nodiscard]] int contentHeight() const;

    bool grows_ = false;
    int pressedRow_ = -1;
    QString pressedButton_;
    QString focusedButton_;
    int shownHeight_ = -1;
    mutable QHash<int, unsigned> rowIds_;
    QList<QMetaObject::Connection> modelConnections_;
};

} // namespace kelvoran
