#pragma once

#include <QStringList>

#include <functional>
#include <memory>

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

class QLabel;
class QLineEdit;

namespace kelvoran {

class IconButton;
class PillChip;
class VoiceNoteSession;

// "Nommer la séquence": label chips, the label and note fields and the voice row. Answers
// true for "Enregistrer" and false for "Annuler"; the caller reads the fields at the close.
class KELVORAN_APP_EXPORT NameSequenceDialog : public AppDialog {
    Q_OBJECT
public:
    // deleteFile removes a recorded file the user threw away.
    NameSequenceDialog(QWidget* parent, const QStringList& labelChoices, std::shared_ptr<VoiceNoteSession> session,
                       std::function<void(const QString&)> deleteFile);

    [[nodiscard]] QLineEdit* labelField() const { return label_; }
    [[nodiscard]] QLineEdit* noteField() const { return note_; }
    [[nodiscard]] QList<PillChip*> chips() const { return chips_; }
    [[nodiscard]] IconButton* recordButton() const { return record_; }
    [[nodiscard]] IconButton* deleteNoteButton() const { return deleteNote_; }
    [[nodiscard]] QLabel* voiceStatus() const { return status_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    std::shared_ptr<VoiceNoteSession> session_;
    std::function<void(const QString&)> deleteFile_;
    QList<PillChip*> chips_;
    QLineEdit* label_;
    QLineEdit* note_;
    IconButton* record_;
    QLabel* status_;
    IconButton* deleteNote_;
};

} // namespace kelvoran
