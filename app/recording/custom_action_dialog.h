#pragma once

#include <QAbstractButton>
#include <QList>

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

class QLineEdit;

namespace kelvoran {

// One colour of the add dialog: a 32 px disc, ringed in white while it is the chosen one.
class KELVORAN_APP_EXPORT ColorDisc : public QAbstractButton {
    Q_OBJECT
public:
    ColorDisc(quint32 color, const QString& name, QWidget* parent = nullptr);
    [[nodiscard]] quint32 color() const { return color_; }
    [[nodiscard]] QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 color_;
};

// "Nouvelle action personnalisée": a name and one of the six colours. Answers true for
// "Ajouter", false for "Annuler", nothing when dismissed; the flow reads the field and the
// colour afterwards.
class KELVORAN_APP_EXPORT AddCustomActionDialog : public AppDialog {
    Q_OBJECT
public:
    explicit AddCustomActionDialog(QWidget* parent);

    [[nodiscard]] QLineEdit* nameField() const { return field_; }
    [[nodiscard]] QString typedName() const;
    [[nodiscard]] quint32 chosenColor() const;
    [[nodiscard]] const QList<ColorDisc*>& discs() const { return discs_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* field_;
    QList<ColorDisc*> discs_;
};

} // namespace kelvoran
