#pragma once

#include <QtGlobal>

#include <memory>

#include "kelvoran_app_export.h"

class QWidget;

namespace kelvoran {

class VoiceNoteSession;

// Runs one press of a voice-note button; the session lives at least as long as the press.
KELVORAN_APP_EXPORT void pressRecord(const std::shared_ptr<VoiceNoteSession>& session);
KELVORAN_APP_EXPORT void pressPlay(const std::shared_ptr<VoiceNoteSession>& session);

// The card colour of both voice-note dialogs.
inline constexpr quint32 voiceDialogBackground = 0xFF19376D;

} // namespace kelvoran
