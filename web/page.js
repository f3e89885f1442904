// The page: a log of the dialogue, one answer line, buttons to start over, copy and save the
// session and switch the refusal's tone off, and the figure of the last pass. What the log shows
// is the program's own output, decoded from code page 850, with each answer where the program
// read it; the page's language, the explanation of a refused answer and the figure come from the
// record the program keeps for the page (record.js). Nothing is stored and nothing is sent: a
// saved session is a download made in the page (a blob: address). start.js starts it, once every
// file of the page has arrived whole (VenusAu.starts).
(function (root, VenusAu) {
  'use strict';

  const {Bel, Cp850Decoder, decodeCp850, encodeCp850, Program, NotResumable, compileEmbedded,
         Texts, record} = VenusAu;
  // The figure's scripts come after this one (index.html), since the first question needs none of
  // them: they fill this object in as they run.
  const figure = VenusAu.figure = VenusAu.figure || {};

  // A line longer than a screenful (FoldAbove characters) is shown folded: its first and last
  // FoldEnds characters, and between them a button that says how many are not shown and shows
  // them all. The whole line stays in the log, hidden on the screen, where it costs no layout
  // (an answer of many MiB would take seconds and GiBs to lay out), and shown in print. The
  // folded view's texts are drawn by the style sheet from its attributes, so that the log's
  // textContent is still the whole session.
  //
  // Shown whole, the line is cut into pieces of about Piece characters (whole rows of the log,
  // where it can tell), each a box of its own, and one more piece is shown at each frame, so
  // that no task lays out more than one piece; past ShowAtMost characters the rest stays hidden
  // and a button says how many and saves the session, which holds them all.
  const FoldAbove = 2000, FoldEnds = 240, Piece = 32768, ShowAtMost = 2 << 20;

  function foldedLine(document, text, label) {
    const box = document.createElement('span'), whole = document.createElement('span');
    const fold = document.createElement('span'), button = document.createElement('button');
    box.className = 'folded';
    whole.className = 'whole';
    whole.textContent = text;
    fold.className = 'fold';
    fold.dataset.head = text.slice(0, FoldEnds);
    fold.dataset.tail = text.slice(-FoldEnds);
    button.type = 'button';
    button.className = 'unfold';
    button.dataset.hidden = String(text.length - 2 * FoldEnds);
    button.setAttribute('aria-label', label(text.length - 2 * FoldEnds));
    fold.appendChild(button);
    box.append(whole, fold);
    return box;
  }

  // Puts `text` into `span`, each of its lines longer than FoldAbove folded.
  function fillFolding(document, span, text, label) {
    if (text.length <= FoldAbove) {
      span.textContent = text;
      return;
    }
    let done = 0;
    for (let start = 0; start < text.length;) {
      let end = text.indexOf('\n', start);
      if (end < 0) end = text.length;
      if (end - start > FoldAbove) {
        if (start > done) span.append(text.slice(done, start));
        span.appendChild(foldedLine(document, text.slice(start, end), label));
        done = end;
      }
      start = end + 1;
    }
    if (done < text.length) span.append(text.slice(done));
  }

  // The log is made of blocks, each from the output after one answer to the next answer's line
  // end; the blocks of a pass in a part of their own (the language question and the banner are
  // the first part), which print keeps on one page where it fits; and the parts in groups. A
  // part or group holds at most 64, so that a new line lays out and paints only the last block,
  // its part and its group (each group, and each part of the last group, a box of its own in the
  // style sheet; a finished group is one box whole), however long the session. The log holds
  // these elements and their texts alone (and the folds of long lines, which add no text): its
  // textContent is the session as shown, and it has children only once some text is shown.
  // `label(n)` says that n characters of a folded line are not shown, `moreLabel(n)` that n are
  // not shown of one shown whole; `newPart(part)` is told of each part begun, the one that grows
  // from then on.
  function blockLog(document, log, label, moreLabel, newPart) {
    let block = null, part = null, group = null;
    const add = (to, className = '') => {
      const div = document.createElement('div');
      if (className) div.className = className;
      to.appendChild(div);
      return div;
    };
    return {
      append(kind, text, newBlock) {
        if (text === '') return;
        if (newBlock || block === null) {
          if (part === null || part.childElementCount === 64) {
            if (group === null || group.childElementCount === 64) group = add(log);
            part = add(group, 'part');
            newPart(part);
          }
          block = add(part);
        }
        const span = document.createElement('span');
        span.className = kind;
        fillFolding(document, span, text, label);
        block.appendChild(span);
      },
      // The folds' words again, after the page's language changed.
      relabel() {
        for (const button of log.querySelectorAll('.unfold')) {
          button.setAttribute('aria-label', label(Number(button.dataset.hidden)));
        }
        for (const button of log.querySelectorAll('.more')) {
          button.setAttribute('aria-label', moreLabel(Number(button.dataset.hidden)));
        }
      },
      // The next text begins a pass: a part of its own.
      startPass() {
        block = part = null;
      },
      clear() {
        log.textContent = '';
        block = part = group = null;
      },
    };
  }

  // The log kept scrolled to its end, as a console is, without forcing a layout at each Enter:
  // the part that grows is watched, and once the browser has laid it out anew (a resize
  // observer's turn, in the same frame, before it is painted) the log scrolls to its end, where
  // reading its height costs no layout of its own. Without resize observers, at once.
  function logFollower(root, log) {
    let wanted = false, watched = null;
    const toEnd = () => {
      log.scrollTop = log.scrollHeight;
    };
    const observer = typeof root.ResizeObserver === 'function' ? new root.ResizeObserver(() => {
      if (!wanted) return;
      wanted = false;
      toEnd();
    }) : null;
    return {
      watch(part) {
        if (!observer) return;
        if (watched) observer.unobserve(watched);
        observer.observe(part);
        watched = part;
      },
      // The log has grown: to its end once laid out.
      follow() {
        if (observer) wanted = true;
        else toEnd();
      },
    };
  }

  // The console's bell for a refused answer: the line flashes (not where the reader asked for
  // less motion), a short tone made on the spot (no sound file; the tone switch turns it off), a
  // line beside the answer line says what the question takes until an answer is taken, and a
  // screen reader is told the same once. The tone's audio context is made soon after the first
  // key press or click, as browsers let a page make sound only after one, so that the first
  // refusal does not wait for it.
  function refusalCues(line, tone, explanation, say, hush) {
    const Context = root.AudioContext || root.webkitAudioContext;
    let audio = null;
    const makeAudio = () => {
      if (audio || !Context || tone.getAttribute('aria-pressed') !== 'true') return;
      try {
        audio = new Context();
      } catch {
        // no sound here: the flash and the spoken cue remain
      }
    };
    const soon = () => root.setTimeout(makeAudio, 0);
    root.addEventListener('keydown', soon, {once: true, capture: true});
    root.addEventListener('pointerdown', soon, {once: true, capture: true});
    const still = root.matchMedia && root.matchMedia('(prefers-reduced-motion: reduce)');
    function flash() {
      if (still && still.matches) return;
      line.classList.remove('flash');
      void line.offsetWidth;  // restarts the animation on a second refusal in a row
      line.classList.add('flash');
    }
    function beep() {
      if (tone.getAttribute('aria-pressed') !== 'true' || !Context) return;
      try {
        makeAudio();
        if (!audio) return;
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
    line.addEventListener('animationend', () => line.classList.remove('flash'));
    // refused: null (no answer taken or refused since), false (taken) or what the refused
    // question takes ('number' or 'contact').
    return (refused, texts) => {
      if (refused) {
        line.setAttribute('aria-invalid', 'true');
        flash();
        beep();
        explanation.textContent = texts.refused[refused];
        explanation.hidden = false;
        say(texts.refused[refused]);
      } else if (refused === false) {
        line.removeAttribute('aria-invalid');
        if (!explanation.hidden) {
          explanation.hidden = true;
          explanation.textContent = '';
          hush();
        }
      }
    };
  }

  // The tone switch: pressed or not, and its state in words, the text its data-text names.
  function toneSwitch(tone, textsNow) {
    tone.addEventListener('click', () => {
      const on = tone.getAttribute('aria-pressed') !== 'true';
      tone.setAttribute('aria-pressed', String(on));
      tone.dataset.text = on ? 'toneOn' : 'toneOff';
      tone.textContent = textsNow()[tone.dataset.text];
    });
  }

  // The texts of the log's nodes, in order: the session as shown, its folded lines whole.
  function sessionTexts(log) {
    const walker = log.ownerDocument.createTreeWalker(log, 4 /* NodeFilter.SHOW_TEXT */);
    const texts = [];
    while (walker.nextNode()) texts.push(walker.currentNode.data);
    return texts;
  }

  // The largest session Copy puts on the clipboard, in characters: beyond it some browsers leave
  // the clipboard empty and say nothing. Save takes any session.
  const CopyAtMost = 8 << 20;

  // Puts `text` on the clipboard the old way, in this task: a copy command, whose event carries
  // the text exactly, blanks and line ends as they are (a selection copied would be the text as
  // laid out). Something is selected meanwhile, so that the browser offers the command at all.
  function copyByCommand(document, text) {
    let put = false;
    const onCopy = (event) => {
      event.clipboardData.setData('text/plain', text);
      event.preventDefault();
      put = true;
    };
    const selection = document.getSelection();
    const kept = [];
    for (let i = 0; i < selection.rangeCount; ++i) kept.push(selection.getRangeAt(i));
    const mark = document.createElement('span');
    mark.className = 'offscreen';
    mark.textContent = '\u00a0';
    document.body.appendChild(mark);
    selection.selectAllChildren(mark);
    document.addEventListener('copy', onCopy, true);
    let done = false;
    try {
      done = document.execCommand('copy');
    } catch {
      done = false;
    }
    document.removeEventListener('copy', onCopy, true);
    mark.remove();
    selection.removeAllRanges();
    for (const range of kept) selection.addRange(range);
    return done && put;
  }

  // Puts `text` on the clipboard; true if it got there: the old way first, which works in the
  // click's own task wherever the page is (plain http, a sandboxed or cross-origin frame), and
  // else the clipboard API.
  async function copyToClipboard(document, text) {
    if (copyByCommand(document, text)) return true;
    try {
      await root.navigator.clipboard.writeText(text);
      return true;
    } catch {
      return false;
    }
  }

  // The session as the program writes it, for a file: UTF-8, each line ending in CR LF, any size
  // (the log's texts go into the file one by one, never joined into one string).
  function sessionFile(log) {
    const parts = sessionTexts(log).map((text) => text.replace(/\n/g, '\r\n'));
    return new root.Blob(parts, {type: 'text/plain;charset=utf-8'});
  }

  // The name of a session saved now: venus-au-session-2027-01-03-141502.txt, in local time.
  function sessionName(now) {
    const two = (n) => String(n).padStart(2, '0');
    return `venus-au-session-${now.getFullYear()}-${two(now.getMonth() + 1)}-` +
           `${two(now.getDate())}-${two(now.getHours())}${two(now.getMinutes())}` +
           `${two(now.getSeconds())}.txt`;
  }

  // Offers the session as a download, made in the page: nothing is sent or kept.
  function saveSession(document, log) {
    const link = document.createElement('a');
    link.href = root.URL.createObjectURL(sessionFile(log));
    link.download = sessionName(new Date());
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download has taken the file by then; until then the address must stay.
    setTimeout(() => root.URL.revokeObjectURL(link.href), 60000);
  }

  // Enter sends the answer line, at once and without a form, so that it works where forms may
  // not be submitted (a frame sandboxed without allow-forms); text of several lines, pasted or
  // dropped in, is several answers, in order, and a last line without a line end stays in the
  // answer line.
  function listenForAnswers(line, send) {
    // Enter sends the line, as in an input field (the answer line is a one-line text area).
    line.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing) return;
      event.preventDefault();
      if (line.disabled) return;
      const text = line.value;
      line.value = '';
      send([text]);
    });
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
  }

  // Why the program does not start, in the page's words. A module's script that holds no module
  // (not hexadecimal), a module that does not compile, or one that does not fit the page (no way to
  // wait for a line, an import the page cannot give) is a file that did not arrive as built: the
  // server's copy is incomplete, and that file is named. A module that compiles but that the
  // browser will not start (no memory for it) is intact, and the browser's own reason is quoted;
  // no WebAssembly at all is the browser's refusal too.
  function whyNotStarted(error, texts, file) {
    if (typeof WebAssembly !== 'object') return texts.notRun(texts.noWebAssembly);
    if (error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError ||
        error instanceof NotResumable) {
      return texts.incomplete.replace('{file}', file);
    }
    return texts.notRun(String(error));
  }

  // The file that holds the module: its script's name, or the page's own where it is inside it.
  function moduleFile(document) {
    const script = [...document.scripts].find((s) => /\/venus-au\.wasm\.[^/]*$/.test(s.src));
    const url = new URL(script ? script.src : document.URL);
    return decodeURIComponent(url.pathname.split('/').pop()) || 'venus-au.wasm.js';
  }

  // The questions that can refuse an answer, and what each takes: the key of its explanation in
  // Texts.LANG.refused. The others (the language, the letters, the time) take any answer.
  const Takes = {contact: 'contact', latitude: 'number', longitude: 'number'};

  // The page's elements by the names the session uses.
  function elementsOf(document) {
    const $ = (id) => document.getElementById(id);
    return {document, log: $('log'), line: $('line'), restart: $('restart'), copy: $('copy'),
            save: $('save'), tone: $('tone'), status: $('status'), note: $('note'), map: $('map'),
            caption: $('caption'), confirm: $('confirm'), confirmKeep: $('confirm-keep'),
            refusal: $('refusal'), figure: $('figure'), reload: $('reload')};
  }

  // One session of the page: one run of the program at a time, the log of what it wrote and
  // read, and the page's language, which follows the dialogue's. Where the dialogue stands (its
  // language, the question it asks, the passes done) comes from the program's record after each
  // line, never from its text.
  class Session {
    constructor(page) {
      const {document} = page;
      this.page = page;
      this.firstLanguage = document.documentElement.lang;  // the page's until the dialogue's
      this.texts = Texts[this.firstLanguage];
      // What the log shows, in blocks; the words of its folds in the page's language.
      const count = (n) => n.toLocaleString(document.documentElement.lang);
      this.foldLabel = (n) => this.texts.folded(count(n));
      this.moreLabel = (n) => this.texts.more(count(n));
      this.scroll = logFollower(root, page.log);
      this.shown = blockLog(document, page.log, this.foldLabel, this.moreLabel,
                            (part) => this.scroll.watch(part));
      this.cue = refusalCues(page.line, page.tone, page.refusal, (text) => this.say(text), () => {
        page.status.textContent = '';
      });
      this.compiled = null;  // the module, once compiled (a promise)
      this.program = null;
      this.generation = 0;
      this.waitingLines = [];  // sent before the program had started
      this.said = 0;
      this.warned = false;  // the status says a pass's warnings
      this.figureShown = null;  // the pass the figure shows, its record and what was drawn
      this.mapWidth = 0;  // the map's width in CSS px, once the page has laid it out
      this.reset();
    }

    // What a new run starts from.
    reset() {
      this.lang = null;       // the dialogue's language, once chosen
      this.asking = null;     // the question the program asks, by the record
      this.passes = 0;        // finished in this session, by the record
      this.afterEcho = false;
      this.decoders = {out: new Cp850Decoder(), err: new Cp850Decoder()};
    }

    // The page in `lang`: its lang, and every element that names a text (data-text, data-label)
    // in that language's words.
    speak(lang) {
      const {document, log} = this.page;
      this.texts = Texts[lang];
      document.documentElement.lang = lang;
      log.lang = lang;
      // A text that is already there is left alone: the page is not painted anew for it (the
      // build has written those of the page's first language).
      const text = (key) => key.split('.').reduce((group, part) => group[part], this.texts);
      for (const e of document.querySelectorAll('[data-text]')) {
        if (e.textContent !== text(e.dataset.text)) e.textContent = text(e.dataset.text);
      }
      for (const [key, attribute] of [['label', 'aria-label'], ['content', 'content']]) {
        for (const e of document.querySelectorAll(`[data-${key}]`)) {
          if (e.getAttribute(attribute) !== text(e.dataset[key])) {
            e.setAttribute(attribute, text(e.dataset[key]));
          }
        }
      }
      this.shown.relabel();
    }

    // A short message for screen readers; a repeated one is changed by a blank so that it is
    // read again.
    say(text) {
      this.page.status.textContent = text + (++this.said % 2 ? '' : '\u00a0');
      this.warned = false;
    }

    // The warnings of a pass said, or those of an earlier pass taken back.
    warn(lines) {
      if (lines.length) this.say(lines.join(' '));
      else if (this.warned) this.page.status.textContent = '';
      this.warned = lines.length > 0;
    }

    // The figure of the last finished pass, from the program's record, and its caption; before
    // the first, the map alone. The map only once it is drawn (drawMapSoon), or with `mapNow` once
    // the map's script has run. A pass that the record gives as the one before it (Enter alone at
    // every question) keeps the figure as it is. Returns what it shows (geometry.js's describe),
    // or null.
    drawFigure(mapNow = true) {
      const {map, caption} = this.page;
      if (!figure.drawMap) return null;  // the figure's scripts not there (yet)
      if (this.mapWidth) figure.resize(map, this.mapWidth);
      const lang = this.lang || this.firstLanguage;
      const pass = this.passes > 0 && this.program ? record.lastPass(this.program.exports) : null;
      const last = this.figureShown;
      if (pass && last && last.pass && last.lang === lang && figure.drawn(map) &&
          record.samePass(pass, last.pass)) {
        return last.shown;
      }
      const shown = pass && figure.describe(pass);
      if ((mapNow && VenusAu.map) || figure.drawn(map)) figure.drawMap(map, shown);
      figure.drawCaption(caption, shown, lang);
      this.figureShown = figure.drawn(map) ? {pass, shown, lang} : null;
      return shown;
    }

    // The map in the first idle time after the first question is painted, so that the program
    // starts first: after the next animation frame (which paints the question), when the browser
    // has nothing else to do, or at once where it cannot say when that is.
    drawMapSoon() {
      const {map} = this.page;
      if (figure.drawn && figure.drawn(map)) return;
      root.requestAnimationFrame(() => {
        const draw = () => {
          if (!figure.drawn || !VenusAu.map) {
            root.addEventListener('venus-au-later', draw, {once: true});  // the map's script
          } else if (!figure.drawn(map)) this.drawFigure();
        };
        if (typeof root.requestIdleCallback === 'function') {
          root.requestIdleCallback(draw, {timeout: 500});
        } else {
          root.setTimeout(draw, 0);
        }
      });
    }

    // Shows what the program wrote and read since the last time; returns whether the last
    // answer shown was refused: null (none shown), false (taken) or what the question asked
    // again takes ('number' or 'contact'): a line of output after an answer that holds BEL, at a
    // question that refuses. With `passStarts`, a pass begins in the last output shown now, at
    // the text after its last line end, which goes into a part of its own.
    showPieces(passStarts) {
      let refused = null;
      const pieces = this.program.drain();
      const last = pieces.map((piece) => piece.kind).lastIndexOf('out');
      pieces.forEach(({kind, bytes}, i) => {
        if (kind === 'echo') {
          this.shown.append('echo', decodeCp850(bytes), false);
          this.afterEcho = true;
          return;
        }
        const text = this.decoders[kind].decode(bytes);
        const newBlock = kind === 'out' && this.afterEcho;
        if (newBlock) refused = bytes.includes(Bel) && (Takes[this.asking] || false);
        if (kind === 'out') this.afterEcho = false;
        if (!passStarts || i !== last) {
          this.shown.append(kind, text, newBlock);
          return;
        }
        const cut = text.lastIndexOf('\n') + 1;
        this.shown.append(kind, text.slice(0, cut), newBlock);
        this.shown.startPass();
        this.shown.append(kind, text.slice(cut), true);
      });
      return refused;
    }

    // Once the program has ended: how it ended, and no more answers.
    showEnd() {
      const {log, line} = this.page;
      this.shown.append('out', this.decoders.out.decode(new Uint8Array(0), true), false);
      const end = this.program.state === 'exited' ? this.texts.ended(this.program.status)
                                                  : this.texts.stopped(String(this.program.fault));
      this.shown.append('end', (log.hasChildNodes() ? '\n' : '') + end + '\n', false);
      line.disabled = true;
    }

    // Shows what came since the last time (with `passEnded`, the figure of the pass and its
    // warnings, said too), and the log at its end.
    show(passStarts = false, passEnded = false) {
      const refused = this.showPieces(passStarts);
      const drawn = passEnded ? this.drawFigure() : null;
      if (this.program.state !== 'waiting') this.showEnd();
      this.cue(refused, this.texts);
      if (drawn) this.warn(figure.warnings(drawn, this.lang || this.firstLanguage));
      this.scroll.follow();
    }

    // Where the dialogue stands after a line (or its start), by the record. A line that ends a
    // pass shows it at once, with its figure, and one that chooses the language shows the
    // banner and then speaks that language, so that the next pass's output starts a part of its
    // own. Once the program has ended there is no record: the question asked is the last one
    // known, which a refused answer asks again.
    follow() {
      const now = record.dialogueOf(this.program.exports);
      if (!now) return;
      this.asking = now.question;
      if (now.passes > this.passes) {
        this.passes = now.passes;
        this.show(true, true);
      } else if (this.lang === null && now.language !== null) {
        this.lang = Texts[now.language] ? now.language : this.firstLanguage;
        this.show(true);
        this.speak(this.lang);
      }
    }

    // Sends whole lines to the program, in order, as a console does.
    send(lines) {
      if (this.program === null) {  // still starting: the lines wait, one by one
        for (const text of lines) this.waitingLines.push(text);
        return;
      }
      // Once the program has ended, its end is shown already: nothing more is taken, or said.
      if (this.program.state !== 'waiting') return;
      this.page.note.textContent = '';
      for (const text of lines) {
        if (this.program.state !== 'waiting') break;
        this.program.feed(encodeCp850(text, '\n'));
        this.follow();
      }
      this.show();
    }

    async begin() {
      const {line, refusal, status, note} = this.page;
      const mine = ++this.generation;
      this.program = null;
      this.shown.clear();
      this.reset();
      this.drawFigure(false);  // no pass: the map without one, the caption that says what comes
      note.textContent = '';
      this.speak(this.firstLanguage);
      line.removeAttribute('aria-invalid');
      refusal.hidden = true;
      status.textContent = '';
      line.disabled = false;
      const started = await Program.start(await this.compiled);
      if (mine !== this.generation) return;
      this.program = started;
      this.follow();
      this.show();
      this.drawMapSoon();
      const early = this.waitingLines;
      this.waitingLines = [];
      if (early.length) this.send(early);
      this.page.document.body.dataset.ready = 'true';
    }

    // A new run, at any moment: while the module still compiles, the new run waits for it too.
    startOver() {
      this.page.line.value = '';
      this.waitingLines = [];
      this.run();
      this.page.line.focus();
    }

    run() {
      this.begin().catch((error) => this.failed(whyNotStarted(error, this.texts,
                                                              moduleFile(this.page.document))));
    }

    // The program cannot run: one message, and the answer line and buttons off.
    failed(message) {
      const {figure: figureElement, line, restart, copy, save} = this.page;
      figureElement.hidden = true;
      this.shown.clear();
      this.shown.append('fault', message, true);
      for (const control of [line, restart, copy, save]) control.disabled = true;
    }
  }

  // The number of characters in a row of the log, as far as the page can tell (a monospaced
  // face): a piece of a line shown whole is whole rows of it.
  function rowOf(log) {
    // Measured outside the log, whose changes a screen reader would be told.
    const probe = log.ownerDocument.createElement('span');
    const style = getComputedStyle(log);
    probe.textContent = '0'.repeat(64);
    Object.assign(probe.style, {position: 'absolute', visibility: 'hidden', whiteSpace: 'pre',
                                fontFamily: style.fontFamily, fontSize: style.fontSize});
    log.ownerDocument.body.appendChild(probe);
    const width = probe.getBoundingClientRect().width / 64;
    probe.remove();
    const room = log.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return width > 0 && room > width ? Math.floor(room / width) : 1;
  }

  // Shows the folded line of `box` whole, a piece at each frame, the first ShowAtMost characters
  // at most (see FoldAbove); its text stays as it was, cut into elements.
  function showWhole(box, log, moreLabel) {
    const whole = box.querySelector('.whole');
    const text = whole.textContent, document = log.ownerDocument;
    const row = rowOf(log), size = Math.max(row, Piece - Piece % row);
    const pieces = [];
    let at = 0;
    for (; at < Math.min(text.length, ShowAtMost); at += size) {
      const piece = document.createElement('span');
      piece.textContent = text.slice(at, at + size);
      pieces.push(piece);
    }
    const rest = document.createElement('span');
    rest.textContent = text.slice(at);
    whole.replaceChildren(...pieces, rest);
    box.classList.add('open');
    let next = 0;
    const step = () => {
      if (!box.isConnected) return;  // started over meanwhile
      pieces[next++].className = 'shown';
      if (next < pieces.length) {
        root.requestAnimationFrame(step);
      } else if (rest.textContent !== '') {
        const more = document.createElement('button');
        more.type = 'button';
        more.className = 'more';
        more.dataset.hidden = String(rest.textContent.length);
        more.setAttribute('aria-label', moreLabel(rest.textContent.length));
        box.appendChild(more);
      }
    };
    root.requestAnimationFrame(step);
  }

  // A folded line shown whole, on request; past what it shows, a button that saves the session.
  // The focus goes back to the answer line.
  function listenForUnfold(session) {
    const {document, log, line} = session.page;
    log.addEventListener('click', (event) => {
      const button = event.target.closest('.unfold, .more');
      if (!button) return;
      if (button.classList.contains('more')) {
        saveSession(document, log);
      } else {
        showWhole(button.closest('.folded'), log, session.moreLabel);
      }
      line.focus();
    });
  }

  // Once a pass has finished, Start over asks first, and so does the reload to a new version;
  // Keep (or Escape) goes back to the line.
  function listenForStartOver(session) {
    const {document, restart, reload, confirm, confirmKeep, line} = session.page;
    let then = null;
    const ask = (action) => {
      if (session.passes === 0 || typeof confirm.showModal !== 'function') {
        action();
        return;
      }
      then = action;
      confirm.returnValue = '';
      confirm.showModal();
      confirmKeep.focus();
    };
    restart.addEventListener('click', () => ask(() => session.startOver()));
    reload.addEventListener('click', () => ask(() => document.location.reload()));
    // The dialog's buttons close it themselves: no form is submitted, which a sandboxed frame
    // might not allow.
    for (const button of confirm.querySelectorAll('button')) {
      button.addEventListener('click', () => confirm.close(button.value));
    }
    confirm.addEventListener('close', () => {
      if (confirm.returnValue === 'restart' && then) then();
      else line.focus();
      then = null;
    });
  }

  // Copy puts the log's texts in order on the clipboard, nothing else, unless the session is
  // larger than CopyAtMost; Save offers them as a file. The outcome on screen and for a screen
  // reader.
  function listenForCopyAndSave(session) {
    const {document, copy, save, log, note, line} = session.page;
    copy.addEventListener('click', async () => {
      const texts = sessionTexts(log);
      const length = texts.reduce((sum, text) => sum + text.length, 0);
      const {texts: words} = session;
      const outcome = length > CopyAtMost
        ? words.tooLarge(length.toLocaleString(document.documentElement.lang))
        : await copyToClipboard(document, texts.join('')) ? words.copied : words.notCopied;
      note.textContent = outcome;
      session.say(outcome);
      line.focus();
    });
    save.addEventListener('click', () => {
      note.textContent = '';
      saveSession(document, log);
      line.focus();
    });
  }

  // The module from its script, compiled once for every run of the visit, and the first run; or
  // why there is none. A module's script that holds none is a file that did not arrive whole.
  function load(session) {
    session.compiled = (async () => {
      if (typeof root.VenusAuModule !== 'string') throw new NotResumable('no module');
      return compileEmbedded(root.VenusAuModule);
    })();
    session.compiled.catch(() => {});  // a refusal is told where a run waits for the module
    session.run();
  }

  // The map drawn at the width the page gives it, anew when that changes (a phone turned); the
  // width kept for the figure's scripts, should it come before them.
  function listenForResize(session) {
    const {map} = session.page;
    if (typeof root.ResizeObserver !== 'function') return;
    new root.ResizeObserver((entries) => {
      session.mapWidth = entries[0].contentRect.width;
      if (figure.resize) figure.resize(map, session.mapWidth);
    }).observe(map);
  }

  function startPage(document) {
    const session = new Session(elementsOf(document));
    const {line, tone} = session.page;
    listenForResize(session);
    toneSwitch(tone, () => session.texts);
    listenForAnswers(line, (lines) => session.send(lines));
    listenForUnfold(session);
    listenForStartOver(session);
    listenForCopyAndSave(session);
    line.focus();
    load(session);
  }

  (VenusAu.starts = VenusAu.starts || []).push(startPage);
})(globalThis, globalThis.VenusAu);
