// The script that gives the program's own pages `window.tavelon`.
#pragma once

namespace tavelon {

inline constexpr const char* kBridgeScript = R"JS((() => {
  if (window.tavelon) return;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tavelon;
  if (!handler) return;
  const invoke = (command, args) =>
    handler.postMessage(JSON.stringify({ cmd: String(command), args: args === undefined ? {} : args }))
      .then((text) => {
        const answer = JSON.parse(text);
        if (answer.ok) return answer.value;
        throw answer.error;
      });
  const bridge = Object.freeze({
    invoke,
    pickFolder: (title) => invoke('pick_folder', { title: String(title) }),
  });
  Object.defineProperty(window, 'tavelon', { value: bridge, enumerable: false, configurable: false, writable: false });
})();)JS";

}  // namespace tavelon
