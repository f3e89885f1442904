// venus-au in a web page: the few WASI calls the module makes, code page 850, and the console.
//
// One run of the program lasts the whole session. A browser has no blocking read, so when the
// program reads and no typed line is waiting, the run is suspended at that read (the build
// prepares the module for this with binaryen's asyncify) and resumed on the next Enter: each Enter
// costs what the program does for that line, however long the session. What the page shows is
// the program's own output, decoded from code page 850. Nothing is stored and nothing is sent.
(function (root) {
  'use strict';

  // Code page 850, bytes 128 to 255: the DOS console's letters, the German ones among them.
  const Cp850High =
    'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀' +
    'ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00ad±‗¾¶§÷¸°¨·¹³²■\u00a0';
  const Bel = 7, Cr = 13, Lf = 10, Question = 63;

  // What a console shows for each byte: other control bytes than the line ends and BEL show as
  // their control pictures (U+2400 on), so none is lost.
  const ShownAs = new Uint16Array(256);
  for (let b = 0; b < 256; ++b) {
    ShownAs[b] = b < 32 ? 0x2400 + b : b === 127 ? 0x2421 : b < 128 ? b : Cp850High.charCodeAt(b - 128);
  }
  const TypedAs = new Map([...Cp850High].map((c, i) => [c.charCodeAt(0), 128 + i]));

  // The text a console shows for output bytes, a piece at a time: CR LF ends a line (also when
  // the two come in different pieces), a bare LF too, BEL shows nothing (it is a refusal's cue).
  // Works on typed arrays throughout, so an answer of many MiB costs no more than its bytes.
  class Cp850Decoder {
    constructor() {
      this.heldCr = false;
      this.utf16 = new TextDecoder('utf-16le');
    }
    decode(bytes, last = false) {
      const units = new Uint16Array(bytes.length + 1);
      let n = 0, i = 0;
      if (this.heldCr && (bytes.length > 0 || last)) {
        this.heldCr = false;
        if (bytes[0] === Lf) ++i;
        units[n++] = bytes[0] === Lf ? Lf : 0x240d;
      }
      for (; i < bytes.length; ++i) {
        const b = bytes[i];
        if (b === Cr) {
          if (i + 1 < bytes.length) {
            if (bytes[i + 1] === Lf) {
              units[n++] = Lf;
              ++i;
            } else {
              units[n++] = 0x240d;
            }
          } else if (last) {
            units[n++] = 0x240d;
          } else {
            this.heldCr = true;
          }
        } else if (b === Lf) {
          units[n++] = Lf;
        } else if (b !== Bel) {
          units[n++] = ShownAs[b];
        }
      }
      return this.utf16.decode(units.subarray(0, n));
    }
  }

  function decodeCp850(bytes) {
    return new Cp850Decoder().decode(bytes, true);
  }

  // The bytes a DOS console sends for typed text; a character it cannot type becomes '?'.
  function encodeCp850(text, end = '') {
    const whole = text + end;
    const bytes = new Uint8Array(whole.length);
    let n = 0;
    for (let i = 0; i < whole.length; ++i) {
      const code = whole.charCodeAt(i);
      if (code >= 0xd800 && code < 0xdc00 && i + 1 < whole.length) {
        const next = whole.charCodeAt(i + 1);
        if (next >= 0xdc00 && next < 0xe000) ++i;  // one character, one '?'
      }
      bytes[n++] = code < 128 ? code : TypedAs.get(code) || Question;
    }
    return bytes.subarray(0, n);
  }

  function countBells(bytes) {
    let n = 0;
    for (const b of bytes) n += b === Bel ? 1 : 0;
    return n;
  }

  function concat(chunks) {
    if (chunks.length === 1) return chunks[0];
    let length = 0;
    for (const chunk of chunks) length += chunk.length;
    const all = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      all.set(chunk, at);
      at += chunk.length;
    }
    return all;
  }

  // WASI errno values the console needs.
  const Success = 0, BadDescriptor = 8, Invalid = 28, NotSeekable = 70;

  // Where the suspended run keeps its call stack: the first KiB of memory, below the program's
  // data, which the linker starts at 1024. It holds something only while the program waits, when
  // none of the program's code runs; asyncify stops the run with a trap if it ever needed more.
  const SavedStack = 16, SavedStackEnd = 1024;
  const Rewinding = 2;

  class Exited {
    constructor(status) { this.status = status; }
  }

  // One run of the module. Lines are fed as they are typed; each read gets at most one line, as
  // from a terminal. What the run writes and reads comes out of drain() as pieces in order:
  // {kind: 'out' | 'err' | 'echo', bytes}, an echo being a whole line where the program took it
  // (where a terminal shows it). `state` is 'waiting' (for a line), 'exited' (`status` set) or
  // 'stopped' (`fault` set: a trap such as running out of memory without a report).
  class Program {
    constructor(endOfInput) {
      this.endOfInput = endOfInput;  // past the fed lines the read sees the end, as from a file
      this.lines = [];
      this.head = 0;                 // the bytes of lines[0] already read
      this.end = 0;                  // where the line being read ends in lines[0]
      this.lineStart = true;
      this.pieces = [];
      this.reads = [];               // the length in bytes of each line read
      this.state = 'starting';
      this.status = null;
      this.fault = null;
      this.suspending = false;
    }

    // Refuses (throws) a module that cannot be suspended at a read: one built without asyncify.
    static async start(module, input = null, endOfInput = false) {
      const names = WebAssembly.Module.exports(module).map((e) => e.name);
      if (!names.includes('asyncify_start_unwind')) throw new Error('cannot wait for a line');
      const program = new Program(endOfInput);
      program.instance = await WebAssembly.instantiate(module, program.imports(module));
      program.exports = program.instance.exports;
      if (input !== null) program.lines.push(input);
      program.run();
      return program;
    }

    // Feeds whole lines (each ending in LF) and lets the program go on until it waits again.
    feed(bytes) {
      if (this.state !== 'waiting') return;
      this.lines.push(bytes);
      this.exports.asyncify_start_rewind(SavedStack);
      this.run();
    }

    drain() {
      const pieces = this.pieces.map(({kind, chunks}) => ({kind, bytes: concat(chunks)}));
      this.pieces = [];
      return pieces;
    }

    run() {
      try {
        this.exports._start();
        if (this.suspending) {
          this.exports.asyncify_stop_unwind();
          this.suspending = false;
          this.state = 'waiting';
        } else {
          this.exit(0);
        }
      } catch (stop) {
        if (stop instanceof Exited) {
          this.exit(stop.status);
        } else {
          this.state = 'stopped';
          this.fault = stop;
          this.dropInput();
        }
      }
    }

    exit(status) {
      this.state = 'exited';
      this.status = status;
      this.dropInput();
    }

    dropInput() {
      this.lines = [];
      this.instance = this.exports = null;  // the module's memory can go
    }

    record(kind, bytes) {
      const last = this.pieces[this.pieces.length - 1];
      if (last && last.kind === kind && kind !== 'echo') last.chunks.push(bytes);
      else this.pieces.push({kind, chunks: [bytes]});
    }

    imports(module) {
      const view = () => new DataView(this.exports.memory.buffer);
      const heap = () => new Uint8Array(this.exports.memory.buffer);
      const vectors = (iovs, count) => {
        const list = [], at = view();
        for (let i = 0; i < count; ++i) {
          list.push([at.getUint32(iovs + 8 * i, true), at.getUint32(iovs + 8 * i + 4, true)]);
        }
        return list;
      };
      const zeroes = (a, b) => {
        view().setUint32(a, 0, true);
        view().setUint32(b, 0, true);
        return Success;
      };
      const wasi = {
        fd_read: (fd, iovs, count, nread) => {
          if (fd !== 0) return BadDescriptor;
          if (this.exports.asyncify_get_state() === Rewinding) {
            this.exports.asyncify_stop_rewind();
          }
          while (this.lines.length && this.head === this.lines[0].length) {
            this.lines.shift();
            this.head = this.end = 0;
          }
          if (!this.lines.length) {
            if (this.endOfInput) {
              view().setUint32(nread, 0, true);
              return Success;
            }
            view().setUint32(SavedStack, SavedStack + 8, true);
            view().setUint32(SavedStack + 4, SavedStackEnd, true);
            this.exports.asyncify_start_unwind(SavedStack);
            this.suspending = true;
            return Success;
          }
          const chunk = this.lines[0];
          if (this.end <= this.head) {  // a new line: where it ends, found once however long
            const feed = chunk.indexOf(Lf, this.head);
            this.end = feed < 0 ? chunk.length : feed + 1;
          }
          const end = this.end;
          if (this.lineStart) {
            this.reads.push(end - this.head);
            this.record('echo', chunk.subarray(this.head, end));
          }
          let n = 0;
          for (const [base, size] of vectors(iovs, count)) {
            const part = chunk.subarray(this.head + n, Math.min(end, this.head + n + size));
            heap().set(part, base);
            n += part.length;
          }
          this.head += n;
          this.lineStart = n > 0 && chunk[this.head - 1] === Lf;
          view().setUint32(nread, n, true);
          return Success;
        },
        fd_write: (fd, iovs, count, nwritten) => {
          if (fd !== 1 && fd !== 2) return BadDescriptor;
          let n = 0;
          for (const [base, size] of vectors(iovs, count)) {
            if (size > 0) this.record(fd === 1 ? 'out' : 'err', heap().slice(base, base + size));
            n += size;
          }
          view().setUint32(nwritten, n, true);
          return Success;
        },
        fd_fdstat_get: (fd, stat) => {
          if (fd > 2) return BadDescriptor;
          heap().fill(0, stat, stat + 24);
          view().setUint8(stat, 2);  // a character device, like a terminal
          view().setBigUint64(stat + 8, 0xffffffffffffffffn, true);
          view().setBigUint64(stat + 16, 0xffffffffffffffffn, true);
          return Success;
        },
        fd_seek: () => NotSeekable,
        fd_close: (fd) => (fd <= 2 ? Success : BadDescriptor),
        proc_exit: (status) => {
          throw new Exited(status);
        },
        args_sizes_get: zeroes,
        args_get: () => Success,
        environ_sizes_get: zeroes,
        environ_get: () => Success,
      };
      const imports = {wasi_snapshot_preview1: {}};
      for (const {module: from, name} of WebAssembly.Module.imports(module)) {
        imports[from] = imports[from] || {};
        imports[from][name] = wasi[name] || (() => Invalid);
      }
      return imports;
    }
  }

  // Runs `module` once with `input` as standard input: past the input the run waits (status
  // null), or with `endOfInput` the read sees the end, as from a file. `reads` holds the length of
  // each line read. Returns {output, error, reads, status}.
  async function run(module, input, endOfInput = false) {
    const program = await Program.start(module, input, endOfInput);
    if (program.state === 'stopped') throw program.fault;
    const pieces = program.drain();
    const of = (kind) => concat(pieces.filter((p) => p.kind === kind).map((p) => p.bytes)
                                      .concat([new Uint8Array(0)]));
    return {output: of('out'), error: of('err'), reads: program.reads,
            status: program.state === 'exited' ? program.status : null};
  }

  // The module from the base64 that venus-au.wasm.js holds: no fetch(), so file:// works too.
  function compileEmbedded(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return WebAssembly.compile(bytes);
  }

  // The page's own texts; the page speaks the dialogue's language once it is chosen.
  const Texts = {
    en: {
      title: 'venus-au: the Astronomical Unit from a transit of Venus',
      hint: 'Type an answer and press Enter; Enter alone keeps the default in brackets.',
      log: 'Dialogue',
      answer: 'Answer',
      restart: 'Start over',
      copy: 'Copy session',
      tone: 'Tone',
      refused: 'Answer refused',
      copied: 'Session copied',
      notCopied: 'The session could not be copied',
      ended: (status) => (status === 0 ? '[the program has ended]'
                                       : `[the program has ended with status ${status}]`),
      stopped: (why) => `[the program stopped: ${why}]`,
      missing: 'The program is missing: venus-au.wasm.js is not beside the page ' +
               '(cmake --preset wasm && cmake --build --preset wasm builds it).',
      damaged: 'The program is damaged: venus-au.wasm.js does not hold a module this page ' +
               'can run (cmake --build --preset wasm builds it anew).',
    },
    de: {
      title: 'venus-au: die Astronomische Einheit aus einem Venustransit',
      hint: 'Antwort eingeben und Enter drücken; Enter allein behält die Vorgabe in Klammern.',
      log: 'Dialog',
      answer: 'Antwort',
      restart: 'Neu beginnen',
      copy: 'Sitzung kopieren',
      tone: 'Ton',
      refused: 'Antwort abgelehnt',
      copied: 'Sitzung kopiert',
      notCopied: 'Die Sitzung konnte nicht kopiert werden',
      ended: (status) => (status === 0 ? '[das Programm ist beendet]'
                                       : `[das Programm ist mit Status ${status} beendet]`),
      stopped: (why) => `[das Programm wurde abgebrochen: ${why}]`,
      missing: 'Das Programm fehlt: venus-au.wasm.js liegt nicht neben der Seite ' +
               '(cmake --preset wasm && cmake --build --preset wasm erzeugt es).',
      damaged: 'Das Programm ist beschädigt: venus-au.wasm.js enthält kein Modul, das diese ' +
               'Seite ausführen kann (cmake --build --preset wasm erzeugt es neu).',
    },
  };

  // The language of the dialogue, from the first question after the language question.
  function dialogueLanguage(text) {
    if (text.includes(' Kontakt (1/2/3/4)')) return 'de';
    if (text.includes(' contact (1/2/3/4)')) return 'en';
    return null;
  }

  // The page: a log of the dialogue, one answer line, and buttons to start over, copy the
  // session and switch the refusal's tone off.
  function startPage(document) {
    const $ = (id) => document.getElementById(id);
    const log = $('log'), line = $('line'), form = $('answer'), restart = $('restart');
    const copy = $('copy'), tone = $('tone'), status = $('status');
    let module = null, program = null, generation = 0, waitingLines = [];
    let lang = null, texts = Texts.en, decoders = null, block = null, group = null;
    let afterEcho = false, audio = null, said = 0;

    function applyTexts(next) {
      texts = Texts[next];
      document.documentElement.lang = next;
      log.lang = next;
      document.title = texts.title;
      $('hint').textContent = texts.hint;
      $('line-label').textContent = texts.answer;
      log.setAttribute('aria-label', texts.log);
      restart.textContent = texts.restart;
      copy.textContent = texts.copy;
      tone.textContent = texts.tone;
    }

    // A short message for screen readers; a repeated one is changed by a blank so that it is
    // read again.
    function say(text) {
      status.textContent = text + (++said % 2 ? '' : '\u00a0');
    }

    // The log is made of blocks, each from the output after one answer to the next answer's
    // line end, and the blocks of the log in groups of at most 64, so that a new line lays out
    // only the last block and its group, not the whole session. The log holds these elements
    // and their texts alone: its textContent is the session as shown, and it has children only
    // once some text is shown.
    function append(kind, text, newBlock) {
      if (text === '') return;
      if (newBlock || block === null) {
        if (group === null || group.childElementCount === 64) {
          group = document.createElement('div');
          log.appendChild(group);
        }
        block = document.createElement('div');
        group.appendChild(block);
      }
      const span = document.createElement('span');
      span.className = kind;
      span.textContent = text;
      block.appendChild(span);
    }

    function flash() {
      line.classList.remove('flash');
      void line.offsetWidth;  // restarts the animation on a second refusal in a row
      line.classList.add('flash');
    }

    // The console's bell: a short tone made on the spot, no sound file.
    function beep() {
      if (tone.getAttribute('aria-pressed') !== 'true') return;
      const Context = root.AudioContext || root.webkitAudioContext;
      if (!Context) return;
      try {
        audio = audio || new Context();
        if (audio.state === 'suspended') audio.resume().catch(() => {});
        const oscillator = audio.createOscillator(), gain = audio.createGain();
        const now = audio.currentTime;
        oscillator.frequency.value = 880;
        gain.gain.setValueAtTime(0.2, now);
        gain.gain.exponentialRampToValueAtTime(0.001, now + 0.15);
        oscillator.connect(gain).connect(audio.destination);
        oscillator.start(now);
        oscillator.stop(now + 0.16);
      } catch {
        // no sound here: the flash and the spoken cue remain
      }
    }

    // Shows what the program wrote and read since the last time, and ends the session when the
    // program has ended.
    function show() {
      let refused = null;
      for (const {kind, bytes} of program.drain()) {
        if (kind === 'echo') {
          append('echo', decodeCp850(bytes), false);
          afterEcho = true;
          continue;
        }
        const text = decoders[kind].decode(bytes);
        if (kind === 'out' && afterEcho) refused = bytes.includes(Bel);
        append(kind, text, kind === 'out' && afterEcho);
        if (kind === 'out') afterEcho = false;
        if (lang === null && kind === 'out') {
          lang = dialogueLanguage(text);
          if (lang !== null) applyTexts(lang);
        }
      }
      if (program.state !== 'waiting') {
        const tail = decoders.out.decode(new Uint8Array(0), true);
        append('out', tail, false);
        const end = program.state === 'exited' ? texts.ended(program.status)
                                               : texts.stopped(String(program.fault));
        append('end', (log.hasChildNodes() ? '\n' : '') + end + '\n', false);
        line.disabled = true;
      }
      if (refused === true) {
        line.setAttribute('aria-invalid', 'true');
        flash();
        beep();
        say(texts.refused);
      } else if (refused === false) {
        line.removeAttribute('aria-invalid');
      }
      log.scrollTop = log.scrollHeight;
    }

    // Sends whole lines to the program, in order, as a console does.
    function send(lines) {
      if (program === null) {  // still starting: the lines wait, one by one
        for (const text of lines) waitingLines.push(text);
        return;
      }
      for (const text of lines) {
        if (program.state !== 'waiting') break;
        program.feed(encodeCp850(text, '\n'));
      }
      show();
    }

    async function begin() {
      const mine = ++generation;
      program = null;
      log.textContent = '';
      block = group = null;
      afterEcho = false;
      lang = null;
      decoders = {out: new Cp850Decoder(), err: new Cp850Decoder()};
      applyTexts('en');
      line.removeAttribute('aria-invalid');
      line.disabled = false;
      const started = await Program.start(module);
      if (mine !== generation) return;
      program = started;
      show();
      const early = waitingLines;
      waitingLines = [];
      if (early.length) send(early);
    }

    function failed(message) {
      log.textContent = '';
      block = group = null;
      append('fault', message, true);
      line.disabled = true;
      restart.disabled = true;
      copy.disabled = true;
    }

    line.addEventListener('animationend', () => line.classList.remove('flash'));
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      const text = line.value;
      line.value = '';
      send([text]);
    });
    // Enter sends the line, as in an input field (the answer line is a one-line text area).
    line.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing) return;
      event.preventDefault();
      if (!line.disabled) form.requestSubmit();
    });
    // Text of several lines, pasted or dropped in, is several answers, in order; a last line
    // without a line end stays in the answer line.
    function sendLines(text, before, after) {
      const lines = text.split(/\r\n|\r|\n/);
      lines[0] = before + lines[0];
      const rest = lines.pop();
      line.value = rest + after;
      line.setSelectionRange(rest.length, rest.length);
      send(lines);
    }
    line.addEventListener('paste', (event) => {
      const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
      if (!/[\r\n]/.test(text)) return;
      event.preventDefault();
      const value = line.value;
      sendLines(text, value.slice(0, line.selectionStart), value.slice(line.selectionEnd));
    });
    // A typed character without a line end, or a deletion, cannot bring one: only other input
    // (an input method's line break, a drop, a paste the handler above left alone) is searched.
    line.addEventListener('input', (event) => {
      const type = event.inputType || '';
      if (type.startsWith('delete')) return;
      if (type === 'insertText' && typeof event.data === 'string' && !/[\r\n]/.test(event.data)) return;
      if (/[\r\n]/.test(line.value)) sendLines(line.value, '', '');
    });
    restart.addEventListener('click', () => {
      line.value = '';
      waitingLines = [];
      begin().catch(() => failed(texts.damaged));
      line.focus();
    });
    copy.addEventListener('click', async () => {
      const text = log.textContent;  // the spans' texts in order, nothing else
      let done = false;
      try {
        await root.navigator.clipboard.writeText(text);
        done = true;
      } catch {
        done = copyBySelection(text);
      }
      say(done ? texts.copied : texts.notCopied);
      line.focus();
    });
    tone.addEventListener('click', () => {
      tone.setAttribute('aria-pressed', tone.getAttribute('aria-pressed') === 'true' ? 'false' : 'true');
    });

    // Where the clipboard API is not offered (an older browser, a page not in a secure context).
    function copyBySelection(text) {
      const area = document.createElement('textarea');
      area.value = text;
      area.setAttribute('readonly', '');
      area.className = 'offscreen';
      document.body.appendChild(area);
      area.select();
      let done = false;
      try {
        done = document.execCommand('copy');
      } catch {
        done = false;
      }
      area.remove();
      return done;
    }

    line.focus();
    (async () => {
      if (typeof root.VenusAuModule !== 'string') {
        failed(texts.missing);
        return;
      }
      try {
        module = await compileEmbedded(root.VenusAuModule);
        await begin();  // a module that cannot wait for a line is refused there
      } catch {
        failed(texts.damaged);
        return;
      }
      document.body.dataset.ready = 'true';
    })();
  }

  root.VenusAu = {decodeCp850, encodeCp850, countBells, run, Program, Cp850Decoder};
  if (typeof document !== 'undefined') {
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', () => startPage(document));
    } else {
      startPage(document);
    }
  }
})(globalThis);
