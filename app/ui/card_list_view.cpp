/*
 * Shows a model's rows as cards with painted buttons, and turns taps, keys and screen reader
 * actions into the signals rowActivated and buttonPressed. The buttons are not widgets: the
 * delegate reports their rectangles and ids, and the view asks for them again at each press, key
 * step or accessibility query. The pressed row and button live from press to release, while the
 * button reached by keyboard lasts until the current row or the row set changes. Rows are exposed
 * to QAccessible through interfaces cached by position, so rowsChanged must drop them whenever
 * rows move. In growing mode the view takes the height of its content and leaves scrolling to a
 * surrounding scroll area.
 */
#include "ui/card_list_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace kelvoran {

namespace {

// One row as screen readers see it: its text and description from the model, and its
// actions: press (what a tap on the card does), then one per painted button, named after it.
class CardRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CardRowAccessible(CardListView* view, int row) : view_(view), row_(row) {}

    [[nodiscard]] CardListView* view() const { return view_; }
    [[nodiscard]] int row() const { return row_; }

    // A row is only a number, so it can fall outside the model after a removal; the methods that
    // read the model test this first.
    [[nodiscard]] bool isValid() const override
    {
        return view_ && view_->model() && row_ >= 0 && row_ < view_->model()->rowCount();
    }
    // With no QObject behind it, a row is known to QAccessible only by the id that rowInterface
    // registers.
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    [[nodiscard]] QAccessibleInterface* parent() const override
    {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* focusChild() const override { return nullptr; }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        const QModelIndex index = view_->model()->index(row_, 0);
        switch (kind) {
        case QAccessible::Name: {
            const QString name = index.data(Qt::AccessibleTextRole).toString();
            return name.isEmpty() ? index.data(Qt::DisplayRole).toString() : name;
        }
        case QAccessible::Description:
            return index.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    // visualRect answers in viewport coordinates, while accessibility clients expect screen
    // coordinates.
    [[nodiscard]] QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = view_->visualRect(view_->model()->index(row_, 0));
        return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::ListItem; }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        const QModelIndex index = view_->model()->index(row_, 0);
        s.focused = view_->hasFocus() && view_->currentIndex() == index;
        s.invisible = !view_->isVisible();
        // visibleRegion is also clipped by the parents, so a row counts as offscreen when a
        // surrounding scroll area hides it, not just when this view has scrolled past it.
        s.offscreen = !view_->viewport()->visibleRegion().intersects(view_->visualRect(index));
        return s;
    }

    // The cast matters: the action interface is the second base, at another address than this, and
    // a void pointer cannot be adjusted afterwards.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        if (isValid()) {
            for (const CardButton& button : view_->buttonsOf(row_))
                names.append(button.name);
        }
        return names;
    }
    // Nothing here may touch this object after activateRow or pressButton: a handler that adds or
    // removes rows makes the view delete its row interfaces, this one included. Hence the
    // immediate returns.
    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        if (name == pressAction()) {
            view_->activateRow(row_);
            return;
        }
        for (const CardButton& button : view_->buttonsOf(row_)) {
            if (button.name == name) {
                view_->pressButton(row_, button.id);
                return;
            }
        }
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Turns null when the view is destroyed, which isValid, window and parent check before using
    // it.
    QPointer<CardListView> view_;
    int row_;
};

// The list itself: its rows are its children (its scroll bars are reached by the keyboard).
class CardListAccessible : public QAccessibleWidget {
public:
    explicit CardListAccessible(CardListView* view) : QAccessibleWidget(view, QAccessible::List) {}

    [[nodiscard]] CardListView* view() const { return static_cast<CardListView*>(widget()); }

    [[nodiscard]] int childCount() const override { return view()->model() ? view()->model()->rowCount() : 0; }
    // Row interfaces are made on first request and kept by the view, so repeated calls for one row
    // give the same object until the rows change.
    [[nodiscard]] QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? view()->rowInterface(index) : nullptr;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* row = dynamic_cast<const CardRowAccessible*>(child);
        // The view is compared too, since a row of another card list passes the cast and would
        // otherwise be given a position in this one.
        return row && row->view() == view() ? row->row() : -1;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }
};

// QAccessible tries an object's class name and then those of its base classes, so subclasses of
// CardListView are served here as well. Null leaves the object to the other factories.
QAccessibleInterface* cardListFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String(CardListView::staticMetaObject.className())) {
        if (auto* view = qobject_cast<CardListView*>(object))
            return new CardListAccessible(view);
    }
    return nullptr;
}

} // namespace

// By default a card has no buttons. An override must place its rectangles relative to the given
// card rectangle, because hits are tested against positions in the viewport.
QList<CardButton> CardDelegate::buttons(const QRect&, const QModelIndex&) const
{
    return {};
}

bool CardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString tip;
    bool onButton = false;
    for (const CardButton& button : buttons(option.rect, index)) {
        if (button.rect.contains(event->pos())) {
            onButton = true;
            // A button without the tooltip flag gives an empty tip, and onButton then keeps the
            // card's own tip from appearing over it.
            tip = button.tooltip ? button.name : QString();
        }
    }
    if (!onButton)
        tip = index.data(Qt::ToolTipRole).toString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    // Passing the card's rectangle makes Qt hide the tip as soon as the pointer leaves the card.
    QToolTip::showText(event->globalPos(), tip, view->viewport(), option.rect);
    return true;
}

// True for a press anywhere on the card, on one of its buttons too. An option whose widget is not
// a CardListView is never pressed.
bool CardDelegate::isPressed(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* view = qobject_cast<const CardListView*>(option.widget);
    return view && view->pressedRow() == index.row();
}

// An empty answer means that no button has the keyboard: the card itself has it, or another card,
// or the view lacks focus.
QString CardDelegate::focusedButton(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* view = qobject_cast<const CardListView*>(option.widget);
    return view && hasFocus(option) && view->currentIndex() == index ? view->focusedButton() : QString();
}

bool CardDelegate::isHovered(const QStyleOptionViewItem& option)
{
    return option.state.testFlag(QStyle::State_MouseOver);
}

bool CardDelegate::hasFocus(const QStyleOptionViewItem& option)
{
    return option.state.testFlag(QStyle::State_HasFocus);
}

CardListView::CardListView(QWidget* parent) : QListView(parent)
{
    // The static initialiser runs once per process, so the factory is not installed again for each
    // view.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(cardListFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Without selection the view still has a current index, and that is what the keyboard handling
    // and the focus state work from.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_Hover);
    // Set on the view, not its viewport: the viewport shows it, and screen readers know the view by name.
    setCursor(Qt::PointingHandCursor);
}

// The row interfaces have no QObject whose destruction would release them, so they are deleted by
// id while rowIds_ still exists.
CardListView::~CardListView()
{
    forgetRowInterfaces();
}

void CardListView::setModel(QAbstractItemModel* model)
{
    // Only the stored connections are cut. Disconnecting everything between model and view would
    // also break the ones QListView made for itself.
    for (const QMetaObject::Connection& c : modelConnections_)
        disconnect(c);
    modelConnections_.clear();
    // The base connects first, so on each model signal Qt updates its own state before rowsChanged
    // measures the rows.
    QListView::setModel(model);
    if (model) {
        auto changed = [this] { rowsChanged(); };
        modelConnections_ = {
            connect(model, &QAbstractItemModel::rowsInserted, this, changed),
            connect(model, &QAbstractItemModel::rowsRemoved, this, changed),
            connect(model, &QAbstractItemModel::modelReset, this, changed),
            connect(model, &QAbstractItemModel::layoutChanged, this, changed),
            // A row whose content changed may change height: the rows below it move.
            connect(model, &QAbstractItemModel::dataChanged, this,
                    [this] {
                        // With uniform sizes a content change cannot alter a height, so nothing is
                        // laid out again. Otherwise a growing view must also take its new total
                        // height.
                        if (!uniformItemSizes()) {
                            scheduleDelayedItemsLayout();
                            if (grows_)
                                rowsChanged();
                        }
                    }),
        };
    }
    rowsChanged();
}

void CardListView::setGrowsWithContent(bool grows)
{
    grows_ = grows;
    setVerticalScrollBarPolicy(grows ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Preferred, grows ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    // No content has a negative height, so -1 makes the next rowsChanged in growing mode set the
    // height even if the content is as tall as before.
    shownHeight_ = -1;
    rowsChanged();
}

// With uniform sizes one measurement is enough: 40 rows of 72 give 2880. Otherwise the delegate is
// asked about every row, so the cost grows with the list.
int CardListView::contentHeight() const
{
    if (!model())
        return 0;
    const int rows = model()->rowCount();
    if (rows == 0)
        return 0;
    if (uniformItemSizes())
        return rows * sizeHintForRow(0);
    int height = 0;
    for (int row = 0; row < rows; ++row)
        height += sizeHintForRow(row);
    return height;
}

// Runs after any change to the row set. Interfaces and the focused button are dropped even when
// the view does not grow, since both belong to rows by position. The height is set only when it
// differs, which spares the surrounding layout a needless pass.
void CardListView::rowsChanged()
{
    forgetRowInterfaces();
    focusedButton_.clear();
    if (!grows_)
        return;
    const int height = contentHeight();
    if (height != shownHeight_) {
        shownHeight_ = height;
        setFixedHeight(height);
    }
}

QSize CardListView::sizeHint() const
{
    const QSize base = QListView::sizeHint();
    return grows_ ? QSize(base.width(), contentHeight()) : base;
}

// In growing mode the minimum is the full content height, so a layout does not squeeze the view
// and cut off rows it cannot scroll to.
QSize CardListView::minimumSizeHint() const
{
    return grows_ ? sizeHint() : QListView::minimumSizeHint();
}

void CardListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!grows_) {
        QListView::scrollTo(index, hint);
        return;
    }
    // The scroll area that holds the view does the scrolling.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            // Asks for the card's centre with a margin of half its height, so the whole card comes
            // into view: top 400 and height 80 give centre 439 and margin 40, thus 399 to 479. The
            // hint has no effect in this mode.
            const QRect rect = visualRect(index);
            const QPoint centre = viewport()->mapTo(area->widget(), rect.center());
            area->ensureVisible(centre.x(), centre.y(), 0, rect.height() / 2);
            return;
        }
    }
}

CardDelegate* CardListView::cardDelegate() const
{
    return qobject_cast<CardDelegate*>(itemDelegate());
}

// The rectangles follow the row's current place in the viewport, so they go stale on scrolling and
// must not be kept. A delegate that is not a CardDelegate, or a row out of range, gives no
// buttons.
QList<CardButton> CardListView::buttonsOf(int row) const
{
    CardDelegate* delegate = cardDelegate();
    if (!delegate || !model() || row < 0 || row >= model()->rowCount())
        return {};
    const QModelIndex index = model()->index(row, 0);
    return delegate->buttons(visualRect(index), index);
}

QString CardListView::buttonAt(int row, const QPoint& pos) const
{
    for (const CardButton& button : buttonsOf(row)) {
        if (button.rect.contains(pos))
            return button.id;
    }
    return {};
}

// Used by the keyboard and by screen readers. The range check covers a row number that outlived
// its row, in which case no signal is sent.
void CardListView::activateRow(int row)
{
    if (model() && row >= 0 && row < model()->rowCount())
        Q_EMIT rowActivated(row);
}

// Checks the row but not the id, which goes to the signal as given.
void CardListView::pressButton(int row, const QString& id)
{
    if (model() && row >= 0 && row < model()->rowCount())
        Q_EMIT buttonPressed(row, id);
}

// Registering hands the interface to QAccessible, which keeps it until it is deleted by id;
// rowIds_ remembers that id. The const_cast is needed because the row's actions call non-const
// methods of the view.
QAccessibleInterface* CardListView::rowInterface(int row) const
{
    const auto found = rowIds_.constFind(row);
    if (found != rowIds_.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* iface = new CardRowAccessible(const_cast<CardListView*>(this), row);
    rowIds_.insert(row, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

// Deletes the interfaces themselves, so a pointer obtained earlier from rowInterface is no longer
// valid after this.
void CardListView::forgetRowInterfaces()
{
    // Rows are known by their position; once rows move, a screen reader asks again.
    for (const unsigned id : std::as_const(rowIds_))
        QAccessible::deleteAccessibleInterface(id);
    rowIds_.clear();
}

void CardListView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // Any other mouse button, or a press beside the cards, stores -1, and the release then emits
    // nothing.
    pressedRow_ = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    pressedButton_ = pressedRow_ >= 0 ? buttonAt(pressedRow_, pos) : QString();
    QListView::mousePressEvent(event);
    if (index.isValid())
        viewport()->update(visualRect(index));
}

void CardListView::mouseReleaseEvent(QMouseEvent* event)
{
    // The press is copied and cleared before the base class runs, so whatever the base triggers,
    // and the repaint below, already see the card as not pressed.
    const int row = pressedRow_;
    const QString button = pressedButton_;
    pressedRow_ = -1;
    pressedButton_.clear();
    QListView::mouseReleaseEvent(event);
    if (row < 0 || event->button() != Qt::LeftButton || !model())
        return;
    // Repaints before the checks below, so the pressed shade also goes away when the pointer was
    // released somewhere else.
    viewport()->update(visualRect(model()->index(row, 0)));
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || index.row() != row)
        return;
    // A press on the card's body activates the row wherever on that card it is released. A press
    // on a button counts only if released on the same button, so sliding off cancels it.
    if (button.isEmpty())
        Q_EMIT rowActivated(row);
    else if (buttonAt(row, pos) == button)
        Q_EMIT buttonPressed(row, button);
}

void CardListView::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging over the cards selects nothing; only the hover shade follows the pointer.
    if (event->buttons() == Qt::NoButton)
        QListView::mouseMoveEvent(event);
}

// Qt sends this event in place of the second press. Without the forwarding pressedRow_ would still
// be -1 at the second release, and that tap would be lost.
void CardListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A quick second tap is a second tap, as on a button.
    mousePressEvent(event);
}

void CardListView::keyPressEvent(QKeyEvent* event)
{
    // Enter on the numeric keypad carries KeypadModifier, so it has to count as unmodified.
    // Combinations with other modifiers go to the base class.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (currentIndex().isValid() && plain) {
            if (focusedButton_.isEmpty())
                activateRow(currentIndex().row());
            else
                pressButton(currentIndex().row(), focusedButton_);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Left:
        // Left and Right move between the card and its buttons instead of reaching the base class;
        // Up and Down still change the card there.
        if (currentIndex().isValid() && plain) {
            stepButton(event->key() == Qt::Key_Right ? 1 : -1);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void CardListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // A button has the keyboard only on the card it was reached from.
    focusedButton_.clear();
    QListView::currentChanged(current, previous);
}

// Moves the keyboard one place along the card and its buttons, stopping at both ends. With three
// buttons and the second focused, at is 2 and a step right gives 3, the third button; another step
// is clamped to 3. An id no longer in the list has index -1, so it counts as position 0. A card
// without buttons stays at 0.
void CardListView::stepButton(int step)
{
    const int row = currentIndex().row();
    QStringList ids;
    for (const CardButton& button : buttonsOf(row))
        ids.append(button.id);
    // Position 0 is the card itself; the buttons follow it.
    const int at = int(ids.indexOf(focusedButton_)) + 1;
    const int next = std::clamp(at + step, 0, int(ids.size()));
    focusedButton_ = next == 0 ? QString() : ids.at(next - 1);
    viewport()->update(visualRect(currentIndex()));
}

void CardListView::wheelEvent(QWheelEvent* event)
{
    if (grows_) {
        event->ignore(); // the holding scroll area scrolls
        return;
    }
    QListView::wheelEvent(event);
}

} // namespace kelvoran
