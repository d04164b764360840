#pragma once

#include <QStringList>

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

class QLineEdit;
class QListView;
class QSortFilterProxyModel;

namespace kelvoran {

// Every value of a long list to choose one from: a search field and a list that paints only
// the lines in view, whatever the count. It answers the chosen value's index in texts; closed
// otherwise, it answers nothing.
class KELVORAN_APP_EXPORT ValuePickerDialog : public AppDialog {
    Q_OBJECT
public:
    ValuePickerDialog(QWidget* parent, const QString& title, const QStringList& texts);

    [[nodiscard]] QLineEdit* searchField() const { return search_; }
    [[nodiscard]] QListView* list() const { return list_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose(int shownRow);

    QLineEdit* search_;
    QListView* list_;
    QSortFilterProxyModel* shown_;
    bool chosen_ = false;
};

} // namespace kelvoran
