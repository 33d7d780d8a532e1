// The scripts that give the program's own pages `window.tavelon`.
//
// The message handler lives in a private script world of the top frame only, where no
// page script and no frame can see it. The page's world gets a small object that
// talks to that world over a message channel whose one port the private world takes,
// once, from the top window itself. Frames of any kind, other worlds and other views
// never hold either end.
#pragma once

namespace tavelon {

// Name of the private world and of its message handler.
inline constexpr const char* kBridgeWorld = "tavelon-bridge";
inline constexpr const char* kBridgeHandler = "tavelon";

// Runs in the private world of the top frame, before any page script.
inline constexpr const char* kBridgeWorldScript = R"JS((() => {
  if (window.top !== window) return;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tavelon;
  if (!handler) return;
  const take = (e) => {
    if (e.source !== window || e.data !== 'tavelon-bridge' || !e.ports || e.ports.length !== 1) return;
    window.removeEventListener('message', take, true);
    const port = e.ports[0];
    port.onmessage = (m) => {
      const d = m.data;
      if (!d || typeof d.text !== 'string') return;
      handler.postMessage(d.text).then(
        (answer) => port.postMessage({ id: d.id, answer: String(answer) }),
        (err) => port.postMessage({ id: d.id, error: String(err && err.message ? err.message : err) }));
    };
  };
  window.addEventListener('message', take, true);
})();)JS";

// Runs in the page's own world of the top frame, before any page script.
inline constexpr const char* kBridgePageScript = R"JS((() => {
  if (window.top !== window || window.tavelon) return;
  const channel = new MessageChannel();
  const port = channel.port1;
  const waiting = new Map();
  let next = 1;
  port.onmessage = (e) => {
    const d = e.data;
    const call = d && waiting.get(d.id);
    if (!call) return;
    waiting.delete(d.id);
    if (typeof d.answer !== 'string') return call.reject(String(d.error || 'bridge: no answer'));
    let answer;
    try {
      answer = JSON.parse(d.answer);
    } catch {
      return call.reject('bridge: unreadable answer');
    }
    if (answer.ok) call.resolve(answer.value);
    else call.reject(answer.error);
  };
  // '/' sends to this window's own origin only.
  window.postMessage('tavelon-bridge', '/', [channel.port2]);
  // The pages hold no frames. A frame of our own origin shares this page's scripts,
  // so while any frame exists no command is sent.
  const framed = () => window.frames.length > 0 || document.querySelector('iframe, frame, object, embed') !== null;
  const invoke = (command, args) => new Promise((resolve, reject) => {
    if (framed()) return reject('bridge: refused while the page holds a frame');
    let text;
    try {
      text = JSON.stringify({ cmd: String(command), args: args === undefined ? {} : args });
    } catch (e) {
      return reject('bridge: ' + String(e && e.message ? e.message : e));
    }
    const id = next++;
    waiting.set(id, { resolve, reject });
    port.postMessage({ id, text });
  });
  const bridge = Object.freeze({
    invoke,
    pickFolder: (title) => invoke('pick_folder', { title: String(title) }),
  });
  Object.defineProperty(window, 'tavelon', { value: bridge, enumerable: false, configurable: false, writable: false });
})();)JS";

}  // namespace tavelon
