/*
 * Builds the screen where a match is prepared and keeps its controls in step with a shared
 * MainScreenState. The constructor lays out the tutorial button, the settings card and the two
 * team cards, binds the text fields to fields of the state and ends with refresh(). Clicks on the
 * segments and chips only call setters on the state; refresh() then reads the state back and sets
 * what is selected and visible. A change of mode or period count therefore has to be followed by a
 * refresh() for the screen to show it.
 */
#include "recording/setup_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "core/capabilities.h"
#include "recording/main_screen_state.h"
#include "recording/team_setup_card.h"
#include "ui/bind_text_field.h"
#include "ui/button_styles.h"
#include "ui/material_icons.h"
#include "ui/choice_button.h"
#include "ui/pill_chip.h"
#include "ui/segment_style.h"

namespace kelvoran {

namespace {


QLabel* textLabel(const QString& text, double size, QFont::Weight weight, quint32 color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(AppTheme::uiFont(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(color)));
    return label;
}

// Returns the group to place in a layout and hands the line edit back through edit, because the
// callers need both: the group to show or hide, the field to bind.
QWidget* labelledField(const QString& label, const QString& hint, QLineEdit*& edit, QWidget* parent)
{
    auto* group = new QWidget(parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* caption = textLabel(label, 12, QFont::DemiBold, colors::secondaryText, group);
    edit = new QLineEdit(group);
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(label);
    caption->setBuddy(edit);
    layout->addWidget(caption);
    layout->addWidget(edit);
    return group;
}

} // namespace

SetupScreen::SetupScreen(MainScreenState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("SetupScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->setSpacing(12);

    // 1. Tutorial.
    auto* tutorial = new QPushButton(QStringLiteral("Tutoriel"), this);
    tutorial->setIcon(icons::icon(QStringLiteral("school"), argb(colors::secondaryText), 20));
    tutorial->setIconSize(QSize(20, 20));
    tutorial->setFont(AppTheme::uiFont(14, QFont::DemiBold));
    tutorial->setStyleSheet(buttonStyles::text(colors::secondaryText));
    tutorial->setCursor(Qt::PointingHandCursor);
    tutorial->setAccessibleName(tutorial->text());
    connect(tutorial, &QPushButton::clicked, this, [this] { state_.showTutorial(); });
    layout->addWidget(tutorial, 0, Qt::AlignRight);

    // 2. Match settings.
    auto* settings = new QFrame(this);
    settings->setObjectName(QStringLiteral("matchSettingsCard"));
    settings->setStyleSheet(QStringLiteral("#matchSettingsCard { background-color: %1; border-radius: 16px; }")
                                .arg(AppTheme::cssColor(colors::card)));
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(16, 14, 16, 14);
    settingsLayout->setSpacing(10);
    auto* heading = textLabel(QStringLiteral("SOURCE VID\u00c9O"), 11, QFont::DemiBold, colors::secondaryText, settings);
    // font() gives a font to copy and change, so the spacing takes effect only once it is set back
    // on the label.
    QFont headingFont = heading->font();
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    heading->setFont(headingFont);
    settingsLayout->addWidget(heading);

    struct Segment {
        QString text;
        int value;
    };
    // The numbers are the video source choices passed to the state, not positions in the row. If
    // YouTube is unsupported and the camera is enabled, the camera is third in the row (index 2)
    // but keeps value 3.
    QList<Segment> segmentList{{QStringLiteral("Fichier"), 0}, {QStringLiteral("Live"), 1}};
    if (capabilities::kYoutubeSupported)
        segmentList.append({QStringLiteral("YouTube"), 2});
    if (capabilities::cameraRecordingEnabled())
        segmentList.append({QStringLiteral("Cam\u00e9ra"), 3});
    auto* segmentRow = new QHBoxLayout();
    segmentRow->setSpacing(0);
    for (qsizetype i = 0; i < segmentList.size(); ++i) {
        const Segment& segment = segmentList.at(i);
        auto* button = new ChoiceButton(segment.text, settings);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(AppTheme::uiFont(14, QFont::DemiBold));
        button->setAccessibleName(segment.text);
        // Kept on the button so that sourceSegment() and refresh() can find it by value, whatever
        // segments were added.
        button->setProperty("segmentValue", segment.value);
        // The first and last segments are told apart for the style; with two segments these are i
        // = 0 and i = 1.
        button->setStyleSheet(segmentStyle(i == 0, i == segmentList.size() - 1));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The click runs long after segmentList is gone, so the lambda captures a copy of the
        // value, not the reference.
        const int value = segment.value;
        connect(button, &QPushButton::clicked, this, [this, value] { state_.setVideoSourceChoice(value); });
        segments_.append(button);
        segmentRow->addWidget(button);
    }
    settingsLayout->addLayout(segmentRow);

    streamGroup_ = labelledField(QStringLiteral("URL du flux"), QStringLiteral("https://exemple.com/live/playlist.m3u8"),
                                 streamUrl_, settings);
    // Must follow labelledField, which is what creates streamUrl_.
    bindTextField(streamUrl_, state.streamUrlField);
    settingsLayout->addWidget(streamGroup_);

    // A wrapper of its own lets refresh() hide the link field and the note together.
    youtubeGroup_ = new QWidget(settings);
    auto* youtubeLayout = new QVBoxLayout(youtubeGroup_);
    youtubeLayout->setContentsMargins(0, 0, 0, 0);
    youtubeLayout->setSpacing(6);
    youtubeLayout->addWidget(labelledField(QStringLiteral("Lien YouTube"),
                                           QStringLiteral("https://www.youtube.com/watch?v=XXXXXXXXXXX"), youtubeUrl_,
                                           youtubeGroup_));
    bindTextField(youtubeUrl_, state.youtubeUrlField);
    auto* note = textLabel(QStringLiteral("Lecteur YouTube officiel. Le pointage des actions se fait sur le chronom\u00e8tre "
                                          "(positionnement vid\u00e9o pr\u00e9cis \u00e0 venir)."),
                           12, QFont::Normal, colors::secondaryText, youtubeGroup_);
    note->setWordWrap(true);
    youtubeLayout->addWidget(note);
    settingsLayout->addWidget(youtubeGroup_);

    auto* durationRow = new QHBoxLayout();
    const QString durationText = QStringLiteral("Dur\u00e9e d'une p\u00e9riode (minutes) :");
    durationRow->addWidget(textLabel(durationText, 14, QFont::Normal, colors::text, settings));
    auto* duration = new QLineEdit(settings);
    duration->setAlignment(Qt::AlignCenter);
    duration->setFixedWidth(80);
    duration->setAccessibleName(durationText);
    duration->setObjectName(QStringLiteral("halfDurationEdit"));
    bindTextField(duration, state.halfDurationField);
    durationRow->addWidget(duration);
    durationRow->addStretch(1);
    settingsLayout->addLayout(durationRow);

    auto* periodsRow = new QHBoxLayout();
    periodsRow->setSpacing(8);
    periodsRow->addWidget(textLabel(QStringLiteral("D\u00e9coupage du match :"), 14, QFont::Normal, colors::text, settings));
    halvesChip_ = new PillChip(QStringLiteral("2 mi-temps"), settings);
    thirdsChip_ = new PillChip(QStringLiteral("3 tiers-temps"), settings);
    connect(halvesChip_, &QPushButton::clicked, this, [this] { state_.setPeriodsCount(2); });
    connect(thirdsChip_, &QPushButton::clicked, this, [this] { state_.setPeriodsCount(3); });
    periodsRow->addWidget(halvesChip_);
    periodsRow->addWidget(thirdsChip_);
    periodsRow->addStretch(1);
    settingsLayout->addLayout(periodsRow);
    layout->addWidget(settings);

    // 3. Both teams side by side.
    auto* teams = new QHBoxLayout();
    teams->setSpacing(12);
    // The flag tells the home card from the away card; both work on the same state.
    homeCard_ = new TeamSetupCard(state, true, this);
    awayCard_ = new TeamSetupCard(state, false, this);
    teams->addWidget(homeCard_, 1);
    teams->addWidget(awayCard_, 1);
    layout->addLayout(teams);
    layout->addStretch(1);

    // Comes last because refresh() uses the groups, chips and cards made above; their pointers are
    // not set before that.
    refresh();
}

// Null when that source has no button here, such as 2 without YouTube support, so callers must
// check.
QPushButton* SetupScreen::sourceSegment(int value) const
{
    for (ChoiceButton* button : segments_) {
        if (button->property("segmentValue").toInt() == value)
            return button;
    }
    return nullptr;
}

// Hands the same callback to both cards; this screen keeps no copy.
void SetupScreen::setFocusReturn(const std::function<void()>& giveFocusAway)
{
    homeCard_->setFocusReturn(giveFocusAway);
    awayCard_->setFocusReturn(giveFocusAway);
}

void SetupScreen::refresh()
{
    // Picks one value with a fixed precedence: YouTube, then live, then camera; with no flag set,
    // 0 (the file source) stays selected. A value with no segment leaves every button unselected.
    int selected = 0;
    if (state_.isYoutubeMode)
        selected = 2;
    else if (state_.isLiveMode)
        selected = 1;
    else if (state_.isCameraMode)
        selected = 3;
    for (ChoiceButton* button : segments_)
        button->setSelected(button->property("segmentValue").toInt() == selected);
    // Each group follows its own flag, so both are hidden when neither flag is set.
    streamGroup_->setVisible(state_.isLiveMode);
    youtubeGroup_->setVisible(state_.isYoutubeMode);
    // A count other than 2 or 3 leaves both chips unselected.
    halvesChip_->setSelected(state_.periodsCount == 2);
    thirdsChip_->setSelected(state_.periodsCount == 3);
    homeCard_->refresh();
    awayCard_->refresh();
}

} // namespace kelvoran

