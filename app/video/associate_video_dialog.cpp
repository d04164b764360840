/*
 * Builds a form that collects a match's video source, its file or link, and a time offset, and
 * answers with one map. A click on a segment goes through chooseSource, and refresh then redraws
 * the widgets from source_ and pickedPath_, so a change to either member must be followed by
 * refresh. The file button starts pickFile, a coroutine that outlives its call and may outlive the
 * dialog. The confirm button leads to confirm, which reads the fields as they stand, sends a
 * complaint to notify_ when something is missing, and otherwise finishes the dialog.
 */
#include "video/associate_video_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "core/capabilities.h"
#include "platform/services.h"
#include "ui/button_styles.h"
#include "ui/material_icons.h"
#include "ui/segment_style.h"
#include "video/video_rules.h"

namespace kelvoran {

namespace {

QLabel* styledText(const QString& text, double size, QFont::Weight weight, quint32 color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(AppTheme::uiFont(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(color)));
    return label;
}

} // namespace

// The base class comes first because card() supplies the parent of the fields, and fileGroup_ is
// declared before fileButton_ and fileName_ because it is their parent. An empty notify is
// allowed: the code tests notify_ before calling it.
AssociateVideoDialog::AssociateVideoDialog(QWidget* parent, int source, const QString& link, const QString& offsetText,
                                           std::function<void(const QString&)> notify)
    : AppDialog(parent, QStringLiteral("Associer une vid\u00e9o"))
    , source_(source)
    , notify_(std::move(notify))
    , linkField_(new QLineEdit(card()))
    , fileGroup_(new QWidget(card()))
    , fileButton_(new QPushButton(fileGroup_))
    , fileName_(new QLabel(fileGroup_))
    , offsetField_(new QLineEdit(card()))
{
    setObjectName(QStringLiteral("AssociateVideoDialog"));
    card()->setStyleSheet(QStringLiteral("#AppDialogCard { background-color: %1; border-radius: 20px; }")
                              .arg(AppTheme::cssColor(colors::field)));
    QVBoxLayout* content = contentLayout();
    content->addWidget(styledText(QStringLiteral("Choisis la source vid\u00e9o \u00e0 relier \u00e0 ce match, puis recale "
                                                 "les actions si besoin."),
                                  13, QFont::Normal, colors::secondaryText, card()));

    struct Segment {
        QString text;
        QString icon;
    };
    QList<Segment> segments{{QStringLiteral("Fichier"), QStringLiteral("insert_drive_file")},
                            {QStringLiteral("Live"), QStringLiteral("sensors")}};
    // A segment's index is its source number, so YouTube has to come last: without it, 0 and 1
    // keep their meaning and 2 simply has no button.
    if (capabilities::kYoutubeSupported)
        segments.append({QStringLiteral("YouTube"), QStringLiteral("ondemand_video")});
    auto* segmentRow = new QHBoxLayout();
    segmentRow->setSpacing(0);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        auto* button = new QPushButton(segments[i].text, card());
        button->setIcon(icons::icon(segments[i].icon, argb(colors::text), 18));
        button->setCheckable(true);
        // Qt may press an auto-default button on Enter in a dialog, which would change the source
        // while the user types in a field.
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(AppTheme::uiFont(14, QFont::DemiBold));
        button->setAccessibleName(segments[i].text);
        button->setStyleSheet(segmentStyle(i == 0, i == segments.size() - 1));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The lambda needs its own copy of the index, since i has moved on by the time a click
        // comes.
        const int value = int(i);
        connect(button, &QPushButton::clicked, this, [this, value] { chooseSource(value); });
        segmentRow->addWidget(button);
        segments_.append(button);
    }
    content->addLayout(segmentRow);

    linkField_->setText(link);
    linkField_->setObjectName(QStringLiteral("videoLinkField"));
    content->addWidget(linkField_);

    auto* fileColumn = new QVBoxLayout(fileGroup_);
    fileColumn->setContentsMargins(0, 0, 0, 0);
    fileColumn->setSpacing(6);
    fileButton_->setIcon(icons::icon(QStringLiteral("folder_open"), Qt::white, 20));
    fileButton_->setIconSize(QSize(20, 20));
    fileButton_->setFont(AppTheme::uiFont(14, QFont::DemiBold));
    fileButton_->setStyleSheet(buttonStyles::filled(colors::primary, 0xFFFFFFFF, {.radius = 12}));
    fileButton_->setCursor(Qt::PointingHandCursor);
    fileButton_->setAutoDefault(false);
    connect(fileButton_, &QPushButton::clicked, this, [this] { pickFile(); });
    fileColumn->addWidget(fileButton_);
    fileName_->setFont(AppTheme::uiFont(12));
    fileName_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::secondaryText)));
    // A file name may hold characters that QLabel would otherwise take for rich text.
    fileName_->setTextFormat(Qt::PlainText);
    fileName_->setObjectName(QStringLiteral("pickedFileName"));
    fileColumn->addWidget(fileName_);
    content->addWidget(fileGroup_);

    auto* offsetLabel = styledText(QStringLiteral("D\u00e9calage (secondes)"), 13, QFont::DemiBold, colors::text, card());
    content->addWidget(offsetLabel);
    content->addWidget(styledText(QStringLiteral("Si la vid\u00e9o d\u00e9marre avant le coup d'envoi, mets un nombre "
                                                 "positif (ex : 30). Si elle d\u00e9marre apr\u00e8s, un nombre "
                                                 "n\u00e9gatif."),
                                  11.5, QFont::Normal, colors::secondaryText, card()));
    offsetField_->setObjectName(QStringLiteral("videoOffsetField"));
    offsetField_->setPlaceholderText(QStringLiteral("0"));
    // This is a hint for on-screen keyboards and rejects nothing, so free text can still reach
    // parseOffsetSeconds.
    offsetField_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    offsetField_->setAccessibleName(QStringLiteral("D\u00e9calage (secondes)"));
    offsetField_->setText(offsetText);
    offsetLabel->setBuddy(offsetField_);
    content->addWidget(offsetField_);

    addButton(QStringLiteral("Annuler"), QVariant());
    QPushButton* associate =
        addButton(QStringLiteral("Associer"), QVariant(), AppDialog::ButtonStyle::Filled, colors::homeGreen);
    // The dialog stays open while something is missing.
    associate->disconnect(this);
    // This has to follow the disconnect, which cuts the button's connections to the dialog and
    // would cut this one too.
    connect(associate, &QPushButton::clicked, this, &AssociateVideoDialog::confirm);
    refresh();
}

// Changing the source drops the picked file but keeps the typed link: going from file to live and
// back asks for the file again.
void AssociateVideoDialog::chooseSource(int source)
{
    // A click on the segment already chosen changes nothing; it only stays checked.
    if (source == source_) {
        // The click has just unchecked this checkable button, as no exclusive group holds it, and
        // refresh checks it again.
        refresh();
        return;
    }
    source_ = source;
    pickedPath_.reset();
    refresh();
}

void AssociateVideoDialog::refresh()
{
    // The segments exclude one another through this loop alone: with source_ at 1 and three
    // segments, the checked states become false, true, false.
    for (qsizetype i = 0; i < segments_.size(); ++i)
        segments_[i]->setChecked(i == source_);
    const bool needsLink = source_ == 1 || source_ == 2;
    linkField_->setVisible(needsLink);
    const QString hint = source_ == 1 ? QStringLiteral("URL du flux (HLS / .m3u8)") : QStringLiteral("Lien YouTube");
    linkField_->setPlaceholderText(hint);
    linkField_->setAccessibleName(hint);
    fileGroup_->setVisible(source_ == 0);
    fileButton_->setText(pickedPath_ ? QStringLiteral("Fichier s\u00e9lectionn\u00e9 \u2713")
                                     : QStringLiteral("Choisir le fichier vid\u00e9o"));
    fileButton_->setAccessibleName(fileButton_->text());
    fileName_->setVisible(pickedPath_.has_value());
    // The last part after a slash is shown: "/clips/match.mp4" gives "match.mp4", and a path
    // without a slash appears whole.
    fileName_->setText(pickedPath_ ? pickedPath_->section(QLatin1Char('/'), -1) : QString());
}

QCoro::Task<> AssociateVideoDialog::pickFile()
{
    // The dialog may be destroyed while the file picker is open, so after the co_await members are
    // touched only once self is known to be alive.
    QPointer<AssociateVideoDialog> self(this);
    std::optional<QString> picked;
    try {
        picked = co_await requireService<FilePicker>().pickFile(this, videoFileExtensions());
    } catch (const std::exception& error) {
        if (self && notify_)
            notify_(QStringLiteral("S\u00e9lection de fichier impossible : ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // An empty answer from the picker leaves the file chosen earlier in place.
    if (!self || !picked)
        co_return;
    pickedPath_ = picked;
    refresh();
}

void AssociateVideoDialog::confirm()
{
    const int offset = parseOffsetSeconds(offsetField_->text());
    const QString link = linkField_->text().trimmed();
    if (source_ == 0 && !pickedPath_) {
        if (notify_)
            notify_(QStringLiteral("Choisis un fichier vid\u00e9o."));
        return;
    }
    // The link was trimmed above, so a field holding nothing but spaces counts as missing.
    if (source_ != 0 && link.isEmpty()) {
        if (notify_)
            notify_(QStringLiteral("Renseigne le lien / l'URL."));
        return;
    }
    QVariantMap answer;
    answer.insert(QStringLiteral("source"), source_);
    answer.insert(QStringLiteral("path"), pickedPath_.value_or(QString()));
    answer.insert(QStringLiteral("offset"), offset);
    // The link goes along even when the source is a file and its field is hidden, so the receiver
    // must look at "source" first.
    answer.insert(QStringLiteral("link"), link);
    finish(answer);
}

} // namespace kelvoran
