#pragma once

#include <memory>

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

namespace kelvoran {

class IconButton;
class VoiceNoteSession;

// "Note vocale" of one event: record, listen and remove its note. The dialog only shows the
// session and hands it the presses; the outcome is stored by its caller once it has closed.
class KELVORAN_APP_EXPORT EventVoiceNoteDialog : public AppDialog {
    Q_OBJECT
public:
    EventVoiceNoteDialog(QWidget* parent, const QString& eventLine, std::shared_ptr<VoiceNoteSession> session);

    [[nodiscard]] IconButton* recordButton() const { return record_; }
    [[nodiscard]] IconButton* playButton() const { return play_; }
    [[nodiscard]] IconButton* deleteButton() const { return delete_; }

private:
    void refresh();

    std::shared_ptr<VoiceNoteSession> session_;
    IconButton* record_;
    IconButton* play_;
    IconButton* delete_;
};

} // namespace kelvoran
