/*
 * Starts a press from plain code without waiting for its end. The helpers take the shared_ptr by
 * value, so the coroutine's own copy keeps the session alive until then.
 */
#include "video/voice_note_buttons.h"

#include "video/voice_note_session.h"

namespace kelvoran {

namespace {

QCoro::Task<> recordPress(std::shared_ptr<VoiceNoteSession> session)
{
    co_await session->pressRecord();
}

QCoro::Task<> playPress(std::shared_ptr<VoiceNoteSession> session)
{
    co_await session->pressPlay();
}

} // namespace

void pressRecord(const std::shared_ptr<VoiceNoteSession>& session)
{
    recordPress(session);
}

void pressPlay(const std::shared_ptr<VoiceNoteSession>& session)
{
    playPress(session);
}

} // namespace kelvoran
