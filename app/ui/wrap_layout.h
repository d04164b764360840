#pragma once

#include <QLayout>
#include <QList>

#include "kelvoran_app_export.h"

namespace kelvoran {

// Lays its items out left to right and starts a new row when the width is used up; each
// row is either left-aligned or centred. Its height follows the width it is given.
class KELVORAN_APP_EXPORT WrapLayout : public QLayout {
public:
    explicit WrapLayout(QWidget* parent = nullptr, int horizontalSpacing = 6, int verticalSpacing = 6,
                        bool centred = false);
    ~WrapLayout() override;

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override { return static_cast<int>(items_.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;

    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int doLayout(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int horizontalSpacing_;
    int verticalSpacing_;
    bool centred_;
};

} // namespace kelvoran
