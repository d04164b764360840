#pragma once

#include <QList>
#include <QString>

#include "kelvoran_app_export.h"
#include "video/analysis_card_delegate.h"

namespace kelvoran {

// Paints the cards of the analysis screen's sequences and annotations: an amber icon on an
// amber circle, a title and a subtitle, then at the right the play mark (only when the video
// can be sought; a sign, not a button) and the card's painted buttons, left to right.
class KELVORAN_APP_EXPORT VideoItemCardDelegate : public AnalysisCardDelegate {
    Q_OBJECT
public:
    // The role of the second line; the first is Qt::DisplayRole.
    static constexpr int SubtitleRole = Qt::UserRole + 1;

    // One painted button: what the view reports, its icon, the name that assistive tools
    // offer as the row's action, and whether a pointer resting on it shows that name.
    struct Button {
        QString id;
        QString icon;
        QString name;
        quint32 color;
        bool tooltip = true;
    };

    VideoItemCardDelegate(QString leadingIcon, QList<Button> buttons, bool videoSeekAvailable, QObject* parent = nullptr);

    // Where the painted button with that id lies in the row's rectangle (empty if none).
    [[nodiscard]] QRect buttonRect(const QRect& row, const QString& id) const;
    // Where the play mark lies; empty without a video.
    [[nodiscard]] QRect playMarkRect(const QRect& row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QList<CardButton> buttons(const QRect& rect, const QModelIndex& index) const override;

private:
    [[nodiscard]] QRect buttonRectAt(const QRect& row, qsizetype position) const;

    QString leadingIcon_;
    QList<Button> buttons_;
    bool seekAvailable_;
};

} // namespace kelvoran
