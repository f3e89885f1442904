// venus-au in a web page: the few WASI calls the module makes, code page 850, and the console.
//
// A browser has no blocking read, so the dialogue runs afresh on every Enter with all lines
// typed so far as its standard input; when they are used up the run stops where a terminal
// would wait, and its output is what the page shows. Nothing is stored and nothing is sent.
(function (root) {
  'use strict';

  // Code page 850, bytes 128 to 255: the DOS console's letters, the German ones among them.
  const Cp850High =
    'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀' +
    'ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00ad±‗¾¶§÷¸°¨·¹³²■\u00a0';
  const Bel = 7, Cr = 13, Lf = 10;

  // The text a console shows for output bytes: CR LF ends a line, BEL is a flash and shows
  // nothing, other control bytes show as their control pictures (U+2400 on), so none is lost.
  function decodeCp850(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; ++i) {
      const b = bytes[i];
      if (b === Cr && bytes[i + 1] === Lf) {
        text += '\n';
        ++i;
      } else if (b === Lf) {
        text += '\n';
      } else if (b === Bel) {
        continue;
      } else if (b < 32) {
        text += String.fromCharCode(0x2400 + b);
      } else if (b === 127) {
        text += '\u2421';
      } else {
        text += b < 128 ? String.fromCharCode(b) : Cp850High[b - 128];
      }
    }
    return text;
  }

  // The bytes a DOS console sends for typed text; a character it cannot type becomes '?'.
  function encodeCp850(text) {
    const bytes = [];
    for (const c of text) {
      const code = c.codePointAt(0);
      const high = Cp850High.indexOf(c);
      bytes.push(code < 128 ? code : high >= 0 ? 128 + high : 63);
    }
    return Uint8Array.from(bytes);
  }

  function countBells(bytes) {
    let n = 0;
    for (const b of bytes) n += b === Bel ? 1 : 0;
    return n;
  }

  // WASI errno values the console needs.
  const Success = 0, BadDescriptor = 8, Invalid = 28, NotSeekable = 70;

  class Waiting {}  // thrown out of fd_read: the typed lines are used up, the program waits
  class Exited {
    constructor(status) { this.status = status; }
  }

  // A growing byte buffer.
  class Bytes {
    constructor() { this.data = new Uint8Array(1024); this.length = 0; }
    push(chunk) {
      if (this.length + chunk.length > this.data.length) {
        const bigger = new Uint8Array(2 * (this.length + chunk.length));
        bigger.set(this.data.subarray(0, this.length));
        this.data = bigger;
      }
      this.data.set(chunk, this.length);
      this.length += chunk.length;
    }
    bytes() { return this.data.slice(0, this.length); }
  }

  // Runs `module` once with `input` as standard input. Each read gets at most one line, as from
  // a terminal, and `reads` records where in the output each line was taken (where a terminal
  // echoes it). Past the input the run stops waiting (status null), or with `endOfInput` the
  // read sees the end, as from a file. Returns {output, error, reads, status}.
  async function run(module, input, endOfInput = false) {
    const output = new Bytes(), error = new Bytes(), reads = [];
    let taken = 0, memory = null;
    const view = () => new DataView(memory.buffer);
    const heap = () => new Uint8Array(memory.buffer);
    const vectors = (iovs, count) => {
      const list = [];
      for (let i = 0; i < count; ++i) {
        list.push([view().getUint32(iovs + 8 * i, true), view().getUint32(iovs + 8 * i + 4, true)]);
      }
      return list;
    };
    const wasi = {
      fd_read(fd, iovs, count, nread) {
        if (fd !== 0) return BadDescriptor;
        if (taken === input.length && !endOfInput) throw new Waiting();
        const feed = input.indexOf(Lf, taken);
        const end = feed < 0 ? input.length : feed + 1;
        if (taken < end) reads.push({at: output.length, from: taken, to: end});
        let n = 0;
        for (const [base, size] of vectors(iovs, count)) {
          const part = input.subarray(taken + n, Math.min(end, taken + n + size));
          heap().set(part, base);
          n += part.length;
        }
        taken += n;
        view().setUint32(nread, n, true);
        return Success;
      },
      fd_write(fd, iovs, count, nwritten) {
        const sink = fd === 1 ? output : fd === 2 ? error : null;
        if (sink === null) return BadDescriptor;
        let n = 0;
        for (const [base, size] of vectors(iovs, count)) {
          sink.push(heap().slice(base, base + size));
          n += size;
        }
        view().setUint32(nwritten, n, true);
        return Success;
      },
      fd_fdstat_get(fd, stat) {
        if (fd > 2) return BadDescriptor;
        heap().fill(0, stat, stat + 24);
        view().setUint8(stat, 2);  // a character device, like a terminal
        view().setBigUint64(stat + 8, 0xffffffffffffffffn, true);
        view().setBigUint64(stat + 16, 0xffffffffffffffffn, true);
        return Success;
      },
      fd_seek() { return NotSeekable; },
      fd_close(fd) { return fd <= 2 ? Success : BadDescriptor; },
      proc_exit(status) { throw new Exited(status); },
      args_sizes_get(argc, size) { return zeroes(argc, size); },
      args_get() { return Success; },
      environ_sizes_get(count, size) { return zeroes(count, size); },
      environ_get() { return Success; },
    };
    const zeroes = (a, b) => {
      view().setUint32(a, 0, true);
      view().setUint32(b, 0, true);
      return Success;
    };
    const imports = {wasi_snapshot_preview1: {}};
    for (const name of WebAssembly.Module.imports(module).map((i) => i.name)) {
      imports.wasi_snapshot_preview1[name] = wasi[name] || (() => Invalid);
    }
    const instance = await WebAssembly.instantiate(module, imports);
    memory = instance.exports.memory;
    let status = 0;
    try {
      instance.exports._start();
    } catch (stop) {
      if (stop instanceof Waiting) status = null;
      else if (stop instanceof Exited) status = stop.status;
      else throw stop;
    }
    return {output: output.bytes(), error: error.bytes(), reads, status};
  }

  // The module from the base64 that venus-au.wasm.js holds: no fetch(), so file:// works too.
  function compileEmbedded(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return WebAssembly.compile(bytes);
  }

  // The page: a log of the dialogue, one input line, a start-over button.
  function startPage(document) {
    const log = document.getElementById('log');
    const line = document.getElementById('line');
    const form = document.getElementById('answer');
    const restart = document.getElementById('restart');
    let module = null, typed = [], shownBells = 0, queue = Promise.resolve();

    // The dialogue so far as pieces: program output, and each typed line where a terminal
    // echoes it. Only what is new is appended, so a screen reader reads just the new question.
    let shown = [];
    function pieces(result, input) {
      const list = [];
      let from = 0;
      for (const read of result.reads) {
        list.push(['out', decodeCp850(result.output.subarray(from, read.at))]);
        list.push(['echo', decodeCp850(input.subarray(read.from, read.to))]);
        from = read.at;
      }
      list.push(['out', decodeCp850(result.output.subarray(from))]);
      if (result.status !== null) list.push(['end', '\n[the program has ended]\n']);
      return list;
    }
    function show(all) {
      const list = all.filter(([, text]) => text !== '');
      let same = 0;
      while (same < shown.length && same < list.length && shown[same][0] === list[same][0] &&
             shown[same][1] === list[same][1]) {
        ++same;
      }
      if (same < shown.length) {  // not a continuation (a start over): show it afresh
        log.textContent = '';
        same = 0;
      }
      for (const [kind, text] of list.slice(same)) {
        const span = document.createElement('span');
        span.className = kind;
        span.textContent = text;
        log.appendChild(span);
      }
      shown = list;
      log.scrollTop = log.scrollHeight;
    }
    function flash() {
      line.classList.remove('flash');
      void line.offsetWidth;  // restarts the animation on a second refusal in a row
      line.classList.add('flash');
    }
    async function pass() {
      const bytes = [];
      for (const text of typed) bytes.push(...encodeCp850(text), Lf);
      const input = Uint8Array.from(bytes);
      const result = await run(module, input);
      show(pieces(result, input));
      const bells = countBells(result.output);
      if (bells > shownBells) flash();
      shownBells = bells;
      line.disabled = result.status !== null;
    }
    function later(task) {
      queue = queue.then(task).catch((fault) => {
        log.textContent += '\n[' + fault + ']\n';
        shown = [];  // the next pass shows the dialogue afresh
      });
    }
    line.addEventListener('animationend', () => line.classList.remove('flash'));
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      typed.push(line.value);
      line.value = '';
      later(pass);
    });
    restart.addEventListener('click', () => {
      typed = [];
      shownBells = 0;
      line.value = '';
      later(pass);
      line.focus();
    });
    line.focus();
    later(async () => {
      if (typeof root.VenusAuModule !== 'string') {
        throw new Error('venus-au.wasm.js is missing: cmake --preset wasm && ' +
                        'cmake --build --preset wasm');
      }
      module = await compileEmbedded(root.VenusAuModule);
      await pass();
      document.body.dataset.ready = 'true';
    });
  }

  root.VenusAu = {decodeCp850, encodeCp850, countBells, run};
  if (typeof document !== 'undefined') {
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', () => startPage(document));
    } else {
      startPage(document);
    }
  }
})(globalThis);
