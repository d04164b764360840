#pragma once

#include <QByteArray>

// The embedded YouTube player's script, played by a stand-in served from 127.0.0.1, so tests
// drive the real web view without the network.

namespace kelvoran::testing {

// Stands in for the web player's script: the same calls, played on an HTML5 video of our own
// served from the same address ("/videos/<id>.mp4"). It also lays out three links at known
// places so that a test can click them.
inline const char* const standInScript = R"js(
(function () {
  function Player(elementId, options) {
    var old = document.getElementById(elementId);
    var video = document.createElement('video');
    video.id = elementId;
    video.muted = true;
    video.preload = 'auto';
    video.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;background:#000';
    old.parentNode.replaceChild(video, old);
    this.video = video;
    if (options.videoId) this.cueVideoById(options.videoId);
    var self = this;
    setTimeout(function () { options.events.onReady({ target: self }); }, window.standInReadyAfterMs || 0);
  }
  Player.prototype.cueVideoById = function (id) { this.video.src = '/videos/' + id + '.mp4'; this.video.load(); };
  Player.prototype.playVideo = function () { this.video.play(); };
  Player.prototype.pauseVideo = function () { this.video.pause(); };
  Player.prototype.stopVideo = function () { this.video.pause(); };
  Player.prototype.seekTo = function (seconds) { this.video.currentTime = seconds; };
  Player.prototype.getCurrentTime = function () { return this.video.currentTime; };
  Player.prototype.getDuration = function () {
    var d = this.video.duration;
    return isFinite(d) ? d : 0;
  };
  window.YT = { Player: Player };
  var links = [['site', 'https://example.org/watch?v=abc', '_blank'], ['local', 'file:///etc/passwd', '_blank'],
               ['same', 'https://example.org/same', '']];
  links.forEach(function (link, i) {
    var a = document.createElement('a');
    a.id = link[0];
    a.href = link[1];
    if (link[2]) a.target = link[2];
    a.textContent = link[0];
    a.style.cssText = 'position:absolute;z-index:9;left:' + (10 + 60 * i) + 'px;top:10px;width:50px;height:30px;display:block;background:#fff';
    document.body.appendChild(a);
  });
  window.onYouTubeIframeAPIReady();
})();
)js";

// The stand-in, ready only `ms` milliseconds after the player is made, as the real web player
// is on a slow line.
inline QByteArray standInScriptReadyAfter(int ms)
{
    return "window.standInReadyAfterMs = " + QByteArray::number(ms) + ";\n" + standInScript;
}

} // namespace kelvoran::testing
