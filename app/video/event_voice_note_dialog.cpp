/*
 * Shows one event's voice note with buttons to record, play and delete it. The dialog keeps no
 * recording state of its own: clicks act on the shared VoiceNoteSession, whose changed signal
 * brings refresh to redraw the buttons from it.
 */
#include "video/event_voice_note_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/icon_button.h"
#include "video/voice_note_buttons.h"
#include "video/voice_note_session.h"

namespace kelvoran {

// The session must not be null, since the constructor connects to it and refresh reads it at once.
// Sharing ownership keeps it alive as long as the dialog.
EventVoiceNoteDialog::EventVoiceNoteDialog(QWidget* parent, const QString& eventLine, std::shared_ptr<VoiceNoteSession> session)
    : AppDialog(parent, QStringLiteral("Note vocale")), session_(std::move(session))
{
    card()->setStyleSheet(QStringLiteral("#AppDialogCard { background-color: %1; border-radius: 20px; }")
                              .arg(AppTheme::cssColor(voiceDialogBackground)));
    setMaxCardWidth(420);

    auto* line = new QLabel(eventLine);
    // The event line is shown literally, even if it contains something that looks like markup.
    line->setTextFormat(Qt::PlainText);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    line->setFont(AppTheme::uiFont(13));
    line->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::secondaryText)));
    contentLayout()->addWidget(line);
    contentLayout()->addSpacing(12);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    row->addStretch(1);
    // The three buttons are made without a parent and get one from the layout they join.
    record_ = new IconButton(QStringLiteral("mic"), QStringLiteral("Enregistrer"), colors::secondaryText, 40);
    play_ = new IconButton(QStringLiteral("play_arrow"), QStringLiteral("\u00c9couter"), 0xFF5AA0E8, 40);
    delete_ = new IconButton(QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), colors::secondaryText, 40);
    row->addWidget(record_);
    row->addWidget(play_);
    row->addWidget(delete_);
    row->addStretch(1);
    contentLayout()->addLayout(row);

    addButton(QStringLiteral("Fermer"), true);

    connect(record_, &QToolButton::clicked, this, [this] { pressRecord(session_); });
    connect(play_, &QToolButton::clicked, this, [this] { pressPlay(session_); });
    connect(delete_, &QToolButton::clicked, this, [this] { session_->forgetFile(); });
    // With the dialog as receiver, Qt drops this connection when the dialog is destroyed, even if
    // the session lives on.
    connect(session_.get(), &VoiceNoteSession::changed, this, &EventVoiceNoteDialog::refresh);
    refresh();
}

// Recording takes precedence over an existing file: during a new take over an old note, the first
// button offers stop and the other two are hidden.
void EventVoiceNoteDialog::refresh()
{
    const bool recording = session_->isRecording();
    const bool hasFile = session_->currentFile().has_value();
    if (recording) {
        record_->setIconName(QStringLiteral("stop_circle"), 0xFFEF5350);
        record_->setTip(QStringLiteral("Arr\u00eater l'enregistrement"));
    } else if (hasFile) {
        record_->setIconName(QStringLiteral("check_circle"), 0xFF66BB6A);
        record_->setTip(QStringLiteral("Enregistrer"));
    } else {
        record_->setIconName(QStringLiteral("mic"), colors::secondaryText);
        record_->setTip(QStringLiteral("Enregistrer"));
    }
    // Playing or deleting is offered for a finished note, not while the microphone is in use.
    const bool fileControls = hasFile && !recording;
    play_->setVisible(fileControls);
    delete_->setVisible(fileControls);
    // The icon is updated even while the button is hidden, so it is already right when the button
    // appears again.
    if (session_->isPlaying()) {
        play_->setIconName(QStringLiteral("stop"), 0xFF5AA0E8);
        play_->setTip(QStringLiteral("Arr\u00eater la lecture"));
    } else {
        play_->setIconName(QStringLiteral("play_arrow"), 0xFF5AA0E8);
        play_->setTip(QStringLiteral("\u00c9couter"));
    }
}

} // namespace kelvoran
