/*
 * Checks card lists from two sides: the row signals a model sends when its list is replaced, and
 * the way a view turns taps, keys and accessibility actions into row and button signals. A model
 * of plain texts and a delegate with one painted button per row keep positions easy to compute.
 * ListFixture joins them in a shown window with an empty model, so a later show reaches the view
 * through the model's signals. The tooltip test hovers an ordinary widget and a painted button in
 * turn.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "support/card_list_support.h"
#include "support/test_support.h"
#include "ui/card_list_model.h"
#include "ui/card_list_view.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// Rows of texts, newest first or in order, each with a "Suppr." button at its right end.
class TextModel : public CardListModel {
public:
    // Changes only how rows map to items, which keep the order they were given in. Set it before
    // the first show: flipping it later would reorder the rows without any signal.
    bool newestFirst = false;
    QList<QString> items;

    void show(const QList<QString>& next)
    {
        // updateRows works on items itself, the list that rowCount and data read. The comparison
        // decides whether a kept row counts as changed.
        updateRows(items, next, [](const QString& a, const QString& b) { return a == b; }, newestFirst);
    }
    // A flat list: a valid parent is one of its rows, and rows have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(items.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // With five items shown newest first, row 0 reads item 4 and row 3 reads item 1.
        const int i = newestFirst ? int(items.size()) - 1 - index.row() : index.row();
        if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole)
            return items.at(i);
        // Uses the row and not the item, so the description follows the position on screen,
        // counted from 0.
        if (role == Qt::AccessibleDescriptionRole)
            return QStringLiteral("rang %1").arg(index.row());
        return {};
    }
};

// Fixed sizes let the tests work out heights and hover points by hand.
class TextDelegate : public CardDelegate {
public:
    using CardDelegate::CardDelegate;
    QList<CardButton> buttons(const QRect& rect, const QModelIndex&) const override
    {
        // QRect::right() is the last column inside the rectangle. For a row 300 wide starting at 0
        // it is 299, so the button covers x 269 to 298.
        return {CardButton{QStringLiteral("delete"), QStringLiteral("Suppr."), QRect(rect.right() - 30, rect.top(), 30, rect.height())}};
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, 40}; }
};

// The window owns the view. The model is destroyed before the window, which Qt allows: a view lets
// go of a model that is destroyed.
struct ListFixture {
    QWidget window;
    TextModel model;
    CardListView* view = new CardListView(&window);

    ListFixture()
    {
        view->setItemDelegate(new TextDelegate(view));
        view->setModel(&model);
        view->setAccessibleName(QStringLiteral("Liste"));
        view->resize(300, 200);
        window.resize(300, 200);
        window.show();
    }
};

// Groups the signals by kind, not by time: inserts, removals, changes, then a reset. Row signals
// carry the parent first, so the range sits in arguments 1 and 2; dataChanged carries two indexes
// instead.
QString spyLog(QSignalSpy& inserted, QSignalSpy& removed, QSignalSpy& changed, QSignalSpy& reset)
{
    QStringList log;
    for (const auto& args : inserted)
        log.append(QStringLiteral("+%1..%2").arg(args.at(1).toInt()).arg(args.at(2).toInt()));
    for (const auto& args : removed)
        log.append(QStringLiteral("-%1..%2").arg(args.at(1).toInt()).arg(args.at(2).toInt()));
    for (const auto& args : changed)
        log.append(QStringLiteral("~%1..%2").arg(args.at(0).toModelIndex().row()).arg(args.at(1).toModelIndex().row()));
    // No case expects this word, so a model that simply resets itself fails every one of them.
    if (!reset.isEmpty())
        log.append(QStringLiteral("reset"));
    return log.join(u' ');
}

} // namespace

// One change costs one row signal, whatever the list holds; the rows then read as the new list.
TEST(CardListModel, SignalsOnlyTheRowsThatChanged)
{
    const QList<QString> base{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs};
    // Ranges are rows, not items. With newest first, an appended "f" enters at row 0, and "B",
    // item 1 of 5, changes row 5 - 1 - 1 = 3. When five texts become two unrelated ones, rows 2 to
    // 4 go and rows 0 and 1 are rewritten.
    const struct {
        bool newestFirst;
        QList<QString> next;
        const char* signals;
    } cases[] = {
        {false, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs}, ""},
        {false, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs}, "+5..5"},
        {true, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs}, "+0..0"}, // appended, shown on top
        {true, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}, "-0..0"},                   // undo of the newest
        {true, {u"a"_qs, u"B"_qs, u"c"_qs, u"d"_qs, u"e"_qs}, "~3..3"},          // one changed in place
        {false, {u"a"_qs, u"c"_qs, u"d"_qs, u"e"_qs}, "-1..1"},                  // one deleted
        {false, {u"a"_qs, u"b"_qs, u"x"_qs, u"c"_qs, u"d"_qs, u"e"_qs}, "+2..2"},
        {false, {u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs}, "-0..0"},
        {false, {}, "-0..4"},
        {false, {u"v"_qs, u"w"_qs}, "-2..4 ~0..1"},
    };
    for (const auto& c : cases) {
        TextModel model;
        model.newestFirst = c.newestFirst;
        model.show(base);
        // The spies start after the base list is loaded, so its own insertion is not logged.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.show(c.next);
        EXPECT_EQ(spyLog(inserted, removed, changed, reset), QString::fromLatin1(c.signals)) << QStringList(c.next).join(u',').toStdString();
        // Reads the rows back through the model, since correct signals alone do not prove correct
        // contents.
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown.append(model.index(row, 0).data(Qt::DisplayRole).toString());
        QStringList expected = c.next;
        if (c.newestFirst)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
    }
}

TEST(CardListView, TapsKeysAndButtonsReachTheirRow)
{
    ListFixture f;
    f.model.show({u"un"_qs, u"deux"_qs, u"trois"_qs});
    QSignalSpy activated(f.view, &CardListView::rowActivated);
    QSignalSpy pressed(f.view, &CardListView::buttonPressed);

    tapRow(f.view, 1);
    ASSERT_EQ(activated.size(), 1);
    // takeFirst also empties the spy, so the isEmpty checks further down cover the later gestures
    // alone.
    EXPECT_EQ(activated.takeFirst().at(0).toInt(), 1);

    // The painted button answers its own tap, not the card's.
    const QRect button = f.view->buttonsOf(2).first().rect;
    // The button is painted and is no widget of its own, so the click goes to the viewport at the
    // button's place.
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, button.center());
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed.first().at(0).toInt(), 2);
    EXPECT_EQ(pressed.first().at(1).toString(), u"delete"_qs);
    EXPECT_TRUE(activated.isEmpty());

    // A press on one card released on another does nothing.
    QTest::mousePress(f.view->viewport(), Qt::LeftButton, {}, rowCentre(f.view, 0));
    QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, {}, rowCentre(f.view, 2));
    EXPECT_TRUE(activated.isEmpty());

    // Keyboard: arrows move between cards, Return and Space act on the current one.
    f.view->setFocus();
    f.view->setCurrentIndex(f.model.index(0, 0));
    QTest::keyClick(f.view, Qt::Key_Down);
    QTest::keyClick(f.view, Qt::Key_Return);
    QTest::keyClick(f.view, Qt::Key_Space);
    // Down moved from row 0 to row 1, and each of the two keys then activated that row once.
    ASSERT_EQ(activated.size(), 2);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 1);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 1);
}

TEST(CardListView, RowsAreReachableByScreenReaders)
{
    ListFixture f;
    f.model.show({u"un"_qs, u"deux"_qs});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.view);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), u"Liste"_qs);
    ASSERT_EQ(list->childCount(), 2);
    QAccessibleInterface* row = list->child(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Name), u"deux"_qs);
    EXPECT_EQ(row->text(QAccessible::Description), u"rang 1"_qs);
    // Both directions must agree, from list to row and from row to list, for a reader to walk the
    // tree.
    EXPECT_EQ(list->indexOfChild(row), 1);
    EXPECT_EQ(row->parent(), list);

    QAccessibleActionInterface* actions = row->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The card's own action comes first, then each button under its visible name.
    EXPECT_EQ(actions->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(), u"Suppr."_qs}));
    QSignalSpy activated(f.view, &CardListView::rowActivated);
    QSignalSpy pressed(f.view, &CardListView::buttonPressed);
    actions->doAction(QAccessibleActionInterface::pressAction());
    actions->doAction(u"Suppr."_qs);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.first().at(0).toInt(), 1);
    ASSERT_EQ(pressed.size(), 1);
    // The action is called by its visible name, but the signal carries the button's id.
    EXPECT_EQ(pressed.first().at(1).toString(), u"delete"_qs);

    // Once the rows change, a row is asked for again and reads as the new list.
    f.model.show({u"un"_qs});
    // Interfaces fetched before the change are not used again. A position past the end gives null,
    // not a stale row.
    EXPECT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), u"un"_qs);
    EXPECT_EQ(list->child(1), nullptr);
}

TEST(CardListView, GrowingListIsAsHighAsItsRows)
{
    ListFixture f;
    f.view->setUniformItemSizes(true);
    f.view->setGrowsWithContent(true);
    f.model.show({u"un"_qs, u"deux"_qs, u"trois"_qs});
    // Three rows of 40 make 120, in place of the 200 the fixture had set; one row makes 40.
    EXPECT_EQ(f.view->height(), 120);
    f.model.show({u"un"_qs});
    EXPECT_EQ(f.view->height(), 40);
    // Every row fits within the view's height, so a scroll bar would have nothing to scroll.
    EXPECT_EQ(f.view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// Names typed by users and texts of the application alike show as written, whether a widget
// carries them or a card's painted button, the first tooltip of the run or a later one.
TEST(Tooltips, ShowTheirTextAsWritten)
{
    // Qt shows a tooltip that looks like HTML as rich text. Unescaped, the second text would lose
    // its tags and the third could turn its entity into a bare ampersand.
    const QString texts[] = {u"Supprimer"_qs, u"<b>Lions</b> & co"_qs, u"Tom &amp; Jerry"_qs, u"a < b"_qs};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QWidget window;
        auto* button = new QPushButton(u"x"_qs, &window);
        button->setToolTip(text);
        ListFixture list;
        list.model.show({u"un"_qs});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(hoverTooltip(button, button->rect().center()), text);
        const QRect row = list.view->visualRect(list.model.index(0));
        // 15 pixels in from the right edge is about the middle of the 30-wide button.
        EXPECT_EQ(hoverTooltip(list.view->viewport(), QPoint(row.right() - 15, row.center().y())), u"Suppr."_qs);
    }
}
