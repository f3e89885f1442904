// The page's run of the program: the few WASI calls the module makes, and one run that lasts the
// whole session, suspended at each read that finds no typed line waiting; and the run of
// venus-au-class's module for the class's timings, once on a whole input.
//
// A browser has no blocking read, so when the program reads and no typed line is waiting, the
// run is suspended at that read (the build prepares the module for this with binaryen's
// asyncify) and resumed on the next Enter: each Enter costs what the program does for that line,
// however long the session.
(function (VenusAu) {
  'use strict';

  const Lf = 10;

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

  // A module this page cannot run however much the browser gives it: one built without asyncify.
  class NotResumable extends Error {}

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
      this.state = 'starting';
      this.status = null;
      this.fault = null;
      this.suspending = false;
    }

    // Refuses (throws) a module that cannot be suspended at a read: one built without asyncify.
    static async start(module, input = null, endOfInput = false) {
      const names = WebAssembly.Module.exports(module).map((e) => e.name);
      if (!names.includes('asyncify_start_unwind')) throw new NotResumable('cannot wait for a line');
      const program = new Program(endOfInput);
      // Instantiated at once, as compileEmbedded compiles.
      program.instance = new WebAssembly.Instance(module, program.imports(module));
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
      const write = (fd, bytes) => this.record(fd === 1 ? 'out' : 'err', bytes);
      const {view, heap, vectors, calls} = commonCalls(() => this.exports.memory, write);
      // The calls the module makes; any other it imports (poll_oneoff, which the console's wait
      // for a non-blocking descriptor would call) answers Invalid.
      return importsFor(module, {
        ...calls,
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
          if (this.lineStart) this.record('echo', chunk.subarray(this.head, end));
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
      });
    }
  }

  // The views of a module's memory (MEMORY() gives it, once the module has one) and the calls
  // that every run answers alike: what is written to standard output and error handed to
  // WRITE(fd, bytes), no seeking, the standard descriptors closed, the exit thrown as Exited.
  function commonCalls(memory, write) {
    const view = () => new DataView(memory().buffer);
    const heap = () => new Uint8Array(memory().buffer);
    const vectors = (iovs, count) => {
      const list = [], at = view();
      for (let i = 0; i < count; ++i) {
        list.push([at.getUint32(iovs + 8 * i, true), at.getUint32(iovs + 8 * i + 4, true)]);
      }
      return list;
    };
    const calls = {
      fd_write: (fd, iovs, count, nwritten) => {
        if (fd !== 1 && fd !== 2) return BadDescriptor;
        let n = 0;
        for (const [base, size] of vectors(iovs, count)) {
          if (size > 0) write(fd, heap().slice(base, base + size));
          n += size;
        }
        view().setUint32(nwritten, n, true);
        return Success;
      },
      fd_seek: () => NotSeekable,
      fd_close: (fd) => (fd <= 2 ? Success : BadDescriptor),
      proc_exit: (status) => {
        throw new Exited(status);
      },
    };
    return {view, heap, vectors, calls};
  }

  // The imports of MODULE: each WASI call it names from CALLS, any other answering Invalid.
  function importsFor(module, calls) {
    const imports = {wasi_snapshot_preview1: {}};
    for (const {module: from, name} of WebAssembly.Module.imports(module)) {
      imports[from] = imports[from] || {};
      imports[from][name] = calls[name] || (() => Invalid);
    }
    return imports;
  }

  // One whole run of a module that reads its standard input to the end and exits (venus-au-class):
  // `input` (bytes) as its standard input, `args` (after the program's name) and `env` ({NAME:
  // value}) as its arguments and environment. Resolves to {status, out, err}, the bytes written
  // to standard output and standard error; rejects with the trap of a run that stopped.
  async function runToEnd(module, {name = 'program', args = [], env = {}, input}) {
    const strings = (list) => list.map((text) => new TextEncoder().encode(`${text}\0`));
    const argv = strings([name, ...args]);
    const environ = strings(Object.entries(env).map(([key, value]) => `${key}=${value}`));
    const written = {1: [], 2: []};
    let exports = null, at = 0;
    const {view, heap, vectors, calls} = commonCalls(() => exports.memory,
                                                     (fd, bytes) => written[fd].push(bytes));
    // The sizes of a list of strings, and the list itself: pointers, then the strings.
    const sizes = (list) => (countAt, bytesAt) => {
      view().setUint32(countAt, list.length, true);
      view().setUint32(bytesAt, list.reduce((sum, s) => sum + s.length, 0), true);
      return Success;
    };
    const copy = (list) => (pointers, buffer) => {
      for (const [i, text] of list.entries()) {
        view().setUint32(pointers + 4 * i, buffer, true);
        heap().set(text, buffer);
        buffer += text.length;
      }
      return Success;
    };
    const imports = importsFor(module, {
      ...calls,
      args_sizes_get: sizes(argv), args_get: copy(argv),
      environ_sizes_get: sizes(environ), environ_get: copy(environ),
      fd_read: (fd, iovs, count, nread) => {
        if (fd !== 0) return BadDescriptor;
        let n = 0;
        for (const [base, size] of vectors(iovs, count)) {
          const part = input.subarray(at, Math.min(input.length, at + size));
          heap().set(part, base);
          at += part.length;
          n += part.length;
          if (part.length < size) break;
        }
        view().setUint32(nread, n, true);
        return Success;
      },
    });
    const instance = await WebAssembly.instantiate(module, imports);
    exports = instance.exports;
    let status = 0;
    try {
      exports._start();
    } catch (stop) {
      if (!(stop instanceof Exited)) throw stop;
      status = stop.status;
    }
    return {status, out: concat(written[1]), err: concat(written[2])};
  }

  // The value of each hexadecimal digit by its character code; 255 for any other character.
  const Digits = new Uint8Array(128).fill(255);
  for (let d = 0; d < 16; ++d) Digits['0123456789abcdef'.charCodeAt(d)] = d;

  // The bytes of HEX, or null where it is not the hexadecimal of whole bytes.
  function fromHex(hex) {
    if (typeof Uint8Array.fromHex === 'function') {
      try {
        return Uint8Array.fromHex(hex);
      } catch {
        return null;
      }
    }
    const bytes = new Uint8Array(hex.length >> 1);
    let bad = hex.length % 2;
    for (let i = 0; i < bytes.length; ++i) {
      const high = Digits[hex.charCodeAt(2 * i)] ?? 255, low = Digits[hex.charCodeAt(2 * i + 1)] ?? 255;
      bad |= (high | low) & 16;
      bytes[i] = (high << 4) | low;
    }
    return bad ? null : bytes;
  }

  // A module from the hexadecimal that a script of the build holds (venus-au.wasm.js): no
  // fetch(), so file:// works too. Text that is not the hexadecimal of whole bytes is no module (a
  // CompileError, as for bytes that are no module). Compiled at once, on this thread: the
  // dialogue's first question waits for it anyway, and the few ms that the engines' first tier
  // takes for a module of some hundred KB (well below the 8 MB that Chromium allows to be
  // compiled so) are less than an asynchronous compile's wait for a task of its own, which
  // Firefox runs only after it has laid out and painted the page once.
  function compileEmbedded(hex) {
    return new WebAssembly.Module(bytesOfModule(hex));
  }

  // The same, compiled off this thread (a promise): for a module that nothing waits for at once
  // (venus-au-class's, compiled when the page is idle), so that its compile is no long task.
  async function compileEmbeddedAside(hex) {
    return WebAssembly.compile(bytesOfModule(hex));
  }

  function bytesOfModule(hex) {
    const bytes = fromHex(hex);
    if (!bytes) throw new WebAssembly.CompileError('the module is not hexadecimal');
    return bytes;
  }

  Object.assign(VenusAu, {Program, NotResumable, compileEmbedded, compileEmbeddedAside, runToEnd});
})(globalThis.VenusAu = globalThis.VenusAu || {});
