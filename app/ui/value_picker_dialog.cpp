#include "ui/value_picker_dialog.h"

#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

#include "app_theme.h"

namespace kelvoran {

ValuePickerDialog::ValuePickerDialog(QWidget* parent, const QString& title, const QStringList& texts) : AppDialog(parent, title)
{
    setMaxCardWidth(440);
    const QString hint = QStringLiteral("Rechercher");
    search_ = new QLineEdit(card());
    search_->setPlaceholderText(hint);
    search_->setAccessibleName(hint);
    search_->setFont(AppTheme::uiFont(15));
    search_->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; border: 1px solid %3;"
                                          " border-radius: 10px; padding: 8px; }")
                               .arg(AppTheme::cssColor(colors::field), AppTheme::cssColor(colors::text),
                                    AppTheme::cssColor(colors::secondaryText)));
    contentLayout()->addWidget(search_);

    auto* values = new QStringListModel(texts, this);
    shown_ = new QSortFilterProxyModel(this);
    shown_->setSourceModel(values);
    shown_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    list_ = new QListView(card());
    list_->setModel(shown_);
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setAccessibleName(title);
    list_->setFont(AppTheme::uiFont(15));
    list_->setMinimumHeight(320);
    list_->setStyleSheet(QStringLiteral("QListView { background-color: %1; color: %2; border: none; }"
                                        " QListView::item { padding: 6px; }")
                             .arg(AppTheme::cssColor(colors::field), AppTheme::cssColor(colors::text)));
    contentLayout()->addWidget(list_, 1);
    if (shown_->rowCount() > 0)
        list_->setCurrentIndex(shown_->index(0, 0));

    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        shown_->setFilterFixedString(text);
        if (shown_->rowCount() > 0)
            list_->setCurrentIndex(shown_->index(0, 0));
    });
    // Enter in the field takes the line in view that is current (the first match).
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        if (list_->currentIndex().isValid())
            choose(list_->currentIndex().row());
    });
    connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { choose(index.row()); });
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    addButton(QStringLiteral("Annuler"), QVariant());
}

void ValuePickerDialog::choose(int shownRow)
{
    // A double click also activates the line it chose.
    if (chosen_)
        return;
    const QModelIndex source = shown_->mapToSource(shown_->index(shownRow, 0));
    if (!source.isValid())
        return;
    chosen_ = true;
    finish(source.row());
}

void ValuePickerDialog::showEvent(QShowEvent* event)
{
    AppDialog::showEvent(event);
    // After the dialog's own focus handling, so that typing starts in the field.
    QTimer::singleShot(0, search_, [field = search_] { field->setFocus(Qt::OtherFocusReason); });
}

} // namespace kelvoran
