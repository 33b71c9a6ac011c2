// Injected by the host into the top frame of the main window before any page script runs.
// Defines window.__QUILLOWMEADE_BRIDGE__ = { invoke, listen } (see shell/desktop/bridge.ts).
// The launch token stays inside this closure: only this frame's calls carry it, and the host refuses
// calls without it. Everything the page could replace later (JSON, bind) is captured now.
(() => {
  const token = '__QUILLOWMEADE_TOKEN__';
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.quillowmeade;
  if (!handler) return;
  const post = Function.prototype.call.bind(handler.postMessage, handler);
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const define = Object.defineProperty;
  const freeze = Object.freeze;
  const decodeBase64 = window.atob.bind(window);
  const charCode = Function.prototype.call.bind(String.prototype.charCodeAt);
  const Bytes = Uint8Array;
  const listeners = new Map();

  // Errors are plain strings, whatever went wrong on the way.
  const asText = (error) => (typeof error === 'string' ? error : String((error && error.message) || error));

  // Raw bytes (content_fetch) arrive as {"bytes": base64} and are handed over as an ArrayBuffer.
  const toBuffer = (text) => {
    const binary = decodeBase64(text);
    const bytes = new Bytes(binary.length);
    for (let i = 0; i < binary.length; i += 1) bytes[i] = charCode(binary, i);
    return bytes.buffer;
  };

  const send = (command, args) => {
    let message;
    try {
      // Built by hand so that no page-provided toJSON ever sees the outer object and its token.
      message = '{"token":"' + token + '","command":' + stringify(String(command)) + ',"args":' +
        (args === undefined ? 'null' : stringify(args)) + '}';
    } catch (error) {
      return Promise.reject('invalid arguments: ' + asText(error));
    }
    return post(message).then(
      (raw) => {
        const reply = parse(raw);
        if (reply && typeof reply === 'object' && 'error' in reply) throw String(reply.error);
        if (reply && typeof reply === 'object' && typeof reply.bytes === 'string') return toBuffer(reply.bytes);
        return reply ? reply.value : null;
      },
      (error) => {
        throw asText(error);
      },
    );
  };

  const bridge = freeze({
    invoke: (command, args) => send(command, args),
    listen: async (event, callback) => {
      if (typeof callback !== 'function') throw 'invalid arguments: listen needs a handler function';
      const id = await send('event:listen', { event: String(event) });
      listeners.set(id, { event: String(event), callback });
      let active = true;
      return async () => {
        if (!active) return;
        active = false;
        listeners.delete(id);
        await send('event:unlisten', { event: String(event), id });
      };
    },
  });

  define(window, '__QUILLOWMEADE_BRIDGE__', { value: bridge, enumerable: false, configurable: false, writable: false });
  define(window, '__QUILLOWMEADE_EMIT__', {
    value: (key, event, payload) => {
      if (key !== token) return;
      for (const listener of [...listeners.values()]) {
        if (listener.event !== event) continue;
        try {
          listener.callback(payload);
        } catch (error) {
          console.error('[desktop] event listener failed:', error);
        }
      }
    },
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
