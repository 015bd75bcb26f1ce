/*
 * Supplies the bridge script as a raw string literal that defines one frozen, non-configurable
 * global object on the page. Its invoke posts a JSON call to the native message handler and
 * resolves with the parsed reply, while its callback table maps integer handles to page functions
 * that native code later runs by handle.
 */
#include "shell/core/internals_script.h"

namespace shell {

// The script returns early when the global already exists, so injecting it twice keeps the first
// object; a callback registered as once is dropped before it runs, and an unknown handle is
// ignored.
std::string_view internals_script() {
  // Everything the object relies on is captured now, so a page script that later replaces
  // JSON, Promise or the message handler cannot change what invoke sends or resolves with.
  return R"js((() => {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__QUILLMORE_INTERNALS__')) return;
  const handler = window.webkit.messageHandlers.quillmore;
  const post = handler.postMessage.bind(handler);
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const NativePromise = Promise;
  const errorText = (error) =>
    typeof error === 'string' ? error
      : error && typeof error.message === 'string' ? error.message : String(error);
  const callbacks = new Map();
  let nextHandle = 1;
  const internals = {
    invoke(cmd, args) {
      return new NativePromise((resolve, reject) => {
        const message = stringify({ cmd: String(cmd), args: args === undefined ? {} : args });
        post(message).then((reply) => resolve(parse(reply)), (error) => reject(errorText(error)));
      });
    },
    transformCallback(callback, once = false) {
      const handle = nextHandle++;
      callbacks.set(handle, { callback, once: Boolean(once) });
      return handle;
    },
    unregisterCallback(handle) {
      callbacks.delete(handle);
    },
    runCallback(handle, message) {
      const entry = callbacks.get(handle);
      if (entry === undefined) return;
      if (entry.once) callbacks.delete(handle);
      entry.callback(message);
    },
  };
  Object.defineProperty(window, '__QUILLMORE_INTERNALS__', {
    value: Object.freeze(internals), writable: false, configurable: false, enumerable: false,
  });
})();)js";
}

}  // namespace shell
