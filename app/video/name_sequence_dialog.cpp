/*
 * Builds a dialog that names a sequence through suggestion chips, an editable label, a note and a
 * row for recording a voice note. The voice session is shared with the caller, and its changed
 * signal drives refresh, which derives the look of the voice row from the session alone. The
 * button handlers therefore act on the session and leave icons and texts untouched. A recording
 * thrown away here is passed to the deleteFile callback, as the dialog does not remove files
 * itself.
 */
#include "video/name_sequence_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/icon_button.h"
#include "ui/pill_chip.h"
#include "ui/wrap_layout.h"
#include "video/voice_note_buttons.h"
#include "video/voice_note_session.h"

namespace kelvoran {

NameSequenceDialog::NameSequenceDialog(QWidget* parent, const QStringList& labelChoices,
                                       std::shared_ptr<VoiceNoteSession> session,
                                       std::function<void(const QString&)> deleteFile)
    : AppDialog(parent, QStringLiteral("Nommer la s\u00e9quence")), session_(std::move(session)), deleteFile_(std::move(deleteFile))
{
    // The selector names the card's object, so the background and radius do not spread to the
    // widgets inside it.
    card()->setStyleSheet(QStringLiteral("#AppDialogCard { background-color: %1; border-radius: 20px; }")
                              .arg(AppTheme::cssColor(voiceDialogBackground)));
    setMaxCardWidth(480);

    auto* chipBox = new QWidget();
    chipBox->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* chipRow = new WrapLayout(chipBox, 8, 8);
    chipRow->setContentsMargins(0, 0, 0, 0);
    for (const QString& choice : labelChoices) {
        auto* chip = new PillChip(choice);
        // The card shares the chips' usual fill; these take the darker one to stand out.
        chip->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %1; border-radius: 16px;"
                                           " padding: 6px 16px; min-height: 20px; }"
                                           "QPushButton:focus { border: 1px solid %2; }")
                                .arg(AppTheme::cssColor(colors::card), AppTheme::cssColor(colors::text)));
        chipRow->addWidget(chip);
        chips_.append(chip);
        // The choice is copied because the click comes after the loop and perhaps after the
        // caller's list is gone. A click replaces whatever was typed. label_ is created further
        // down, which works because the lambda reads the member only when clicked.
        connect(chip, &QPushButton::clicked, this, [this, choice] { label_->setText(choice); });
    }
    contentLayout()->addWidget(chipBox);

    const QString fieldStyle = QStringLiteral("QLineEdit { background-color: %1; color: %2; border: 1px solid %3;"
                                              " border-radius: 10px; padding: 8px; }")
                                   .arg(AppTheme::cssColor(colors::card), AppTheme::cssColor(colors::text),
                                        AppTheme::cssColor(colors::secondaryText));
    label_ = new QLineEdit();
    label_->setPlaceholderText(QStringLiteral("\u00c9tiquette (ex : D\u00e9fense 3-2-1)"));
    label_->setAccessibleName(label_->placeholderText());
    label_->setStyleSheet(fieldStyle);
    contentLayout()->addWidget(label_);
    note_ = new QLineEdit();
    note_->setPlaceholderText(QStringLiteral("Note (optionnel)"));
    note_->setAccessibleName(note_->placeholderText());
    note_->setStyleSheet(fieldStyle);
    contentLayout()->addWidget(note_);

    auto* voiceRow = new QHBoxLayout();
    voiceRow->setSpacing(8);
    record_ = new IconButton(QStringLiteral("mic"), QStringLiteral("Enregistrer une note vocale"), colors::secondaryText, 24);
    status_ = new QLabel();
    // Keeps the label from interpreting any status text as rich text.
    status_->setTextFormat(Qt::PlainText);
    status_->setFont(AppTheme::uiFont(14));
    status_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::secondaryText)));
    deleteNote_ = new IconButton(QStringLiteral("delete_outline"), QStringLiteral("Supprimer la note vocale"),
                                 colors::secondaryText, 24);
    voiceRow->addWidget(record_);
    // The stretch gives the status text the spare width, which pushes the delete button to the end
    // of the row.
    voiceRow->addWidget(status_, 1);
    voiceRow->addWidget(deleteNote_);
    contentLayout()->addLayout(voiceRow);

    addButton(QStringLiteral("Annuler"), false);
    addButton(QStringLiteral("Enregistrer"), true, ButtonStyle::Filled, colors::primary);

    connect(record_, &QToolButton::clicked, this, [this] { pressRecord(session_); });
    connect(deleteNote_, &QToolButton::clicked, this, [this] {
        // The path is read before forgetFile, since afterwards the session may no longer name it.
        // The file is handed over for deletion only if the session then names none, and an empty
        // callback is skipped.
        const std::optional<QString> file = session_->currentFile();
        session_->forgetFile();
        if (file && !session_->currentFile() && deleteFile_)
            deleteFile_(*file);
    });
    // With the dialog as receiver, the connection ends when the dialog does, even if the caller
    // keeps the session longer.
    connect(session_.get(), &VoiceNoteSession::changed, this, &NameSequenceDialog::refresh);
    // Gives the status its first text and sets the delete button's visibility, which nothing above
    // has done.
    refresh();
}

void NameSequenceDialog::showEvent(QShowEvent* event)
{
    // The timer has the label field as its context, so the pending focus change is dropped if the
    // field is destroyed first.
    AppDialog::showEvent(event);
    // After the dialog's own focus handling, so that typing starts in the label.
    QTimer::singleShot(0, label_, [field = label_] { field->setFocus(Qt::OtherFocusReason); });
}

void NameSequenceDialog::refresh()
{
    // Recording takes precedence over an existing file: with both true, the row shows the stop
    // icon and the text for a running recording, not the check mark.
    const bool recording = session_->isRecording();
    const bool hasFile = session_->currentFile().has_value();
    if (recording)
        record_->setIconName(QStringLiteral("stop"), 0xFFEF5350);
    else if (hasFile)
        record_->setIconName(QStringLiteral("check_circle"), 0xFF66BB6A);
    else
        record_->setIconName(QStringLiteral("mic"), colors::secondaryText);
    record_->setTip(recording ? QStringLiteral("Arr\u00eater l'enregistrement") : QStringLiteral("Enregistrer une note vocale"));
    status_->setText(recording ? QStringLiteral("Enregistrement en cours\u2026")
                               : (hasFile ? QStringLiteral("Note vocale enregistr\u00e9e") : QStringLiteral("Note vocale (optionnel)")));
    // Hidden during a recording as well, so a file the session already names cannot be deleted
    // from here until the recording stops.
    deleteNote_->setVisible(hasFile && !recording);
}

} // namespace kelvoran
