#pragma once

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

class QLineEdit;

namespace kelvoran {

// A new label for one sequence or for every sequence of a label: a line saying what changes,
// a field holding the current label, "Annuler" and "Renommer". Answers true for "Renommer";
// the caller reads text() before the dialog is deleted.
class KELVORAN_APP_EXPORT RenameSequenceDialog : public AppDialog {
    Q_OBJECT
public:
    RenameSequenceDialog(QWidget* parent, const QString& title, const QString& line, const QString& label);

    [[nodiscard]] QLineEdit* field() const { return field_; }
    // The field's text as typed, untrimmed.
    [[nodiscard]] QString text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* field_;
};

} // namespace kelvoran
