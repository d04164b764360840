#pragma once

#include <QFrame>

#include "kelvoran_app_export.h"

namespace kelvoran {

class IconButton;

// One shirt number of a roster on the setup screen: the number in bold, a small shield
// before it for a goalkeeper, and a delete mark.
class KELVORAN_APP_EXPORT RosterChip : public QFrame {
    Q_OBJECT
public:
    RosterChip(int number, bool isGoalie, QWidget* parent = nullptr);

    [[nodiscard]] int number() const { return number_; }
    [[nodiscard]] bool isGoalie() const { return isGoalie_; }
    [[nodiscard]] IconButton* deleteButton() const { return delete_; }

Q_SIGNALS:
    void deleteRequested(int number);

private:
    int number_;
    bool isGoalie_;
    IconButton* delete_;
};

} // namespace kelvoran
