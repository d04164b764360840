#!/usr/bin/env bash
# Gives the tests a real sound system of their own: a per-user PulseAudio with a silent
# output (null sink) and an input fed by ffmpeg with a steady 440 Hz tone (pipe source).
# Usage: source scripts/test-audio.sh; start_test_audio; ...; stop_test_audio
# Needs XDG_RUNTIME_DIR set to a private folder; leaves PULSE_SERVER exported for the tests.

start_test_audio() {
  local dir="$XDG_RUNTIME_DIR/test-audio"
  mkdir -p "$dir"
  TEST_AUDIO_FIFO="$dir/tone.fifo"
  export PULSE_RUNTIME_PATH="$dir/pulse"
  export PULSE_STATE_PATH="$dir/state"
  mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
  # The loopback keeps the tone source running: an idle pipe source stops reading, the
  # real-time writer then falls behind and later bursts its whole backlog into a recording.
  pulseaudio --daemonize=yes --exit-idle-time=-1 -n --use-pid-file=yes \
    --log-target=file:"$dir/pulse.log" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
    -L "module-null-sink sink_name=test_output" \
    -L "module-pipe-source source_name=test_tone file=$TEST_AUDIO_FIFO format=s16le rate=44100 channels=2" \
    -L "module-loopback source=test_tone sink=test_output" 2>>"$dir/pulse.log" || { echo "test audio: PulseAudio did not start" >&2; return 1; }
  export PULSE_SERVER="unix:$dir/native"
  for _ in $(seq 50); do [ -p "$TEST_AUDIO_FIFO" ] && break; sleep 0.1; done
  pactl set-default-source test_tone >/dev/null 2>&1 || true
  pactl set-default-sink test_output >/dev/null 2>&1 || true
  # -re paces the tone in real time so that recordings last as long as they run.
  ffmpeg -nostdin -loglevel error -re -f lavfi -i "sine=frequency=440:sample_rate=44100" \
    -ac 2 -f s16le -ar 44100 -y "$TEST_AUDIO_FIFO" >/dev/null 2>&1 &
  TEST_AUDIO_FFMPEG=$!
  export KELVORAN_TEST_AUDIO=1
}

stop_test_audio() {
  [ -n "${TEST_AUDIO_FFMPEG:-}" ] && kill "$TEST_AUDIO_FFMPEG" 2>/dev/null || true
  [ -n "${PULSE_SERVER:-}" ] && pactl exit >/dev/null 2>&1 || true
}
