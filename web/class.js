// The page's part for a class's timings (the address #class): the table of timings, and what
// venus-au-class makes of them, run by the page's own WASI calls (runToEnd of wasi.js) with the
// table as CSV on its standard input, --json and the page's language in its environment: its
// result lines and table, the timings it could not read, its three pictures (class-figures.js),
// the CSV to download and print. The page computes none of it. The command's module is compiled
// once the page is idle, or when the part is first opened, so that the dialogue never waits for
// it. Nothing is stored and nothing is sent.
(function (root, VenusAu) {
  'use strict';

  const {Texts, compileEmbeddedAside, runToEnd, classTable, classFigures} = VenusAu;

  class Missing extends Error {}

  function elementsOf(document) {
    const $ = (id) => document.getElementById(id);
    return {document, part: $('class'), title: $('class-title'), rows: $('class-rows'),
            sample: $('class-sample'), add: $('class-add'), clear: $('class-clear'),
            download: $('class-download'), print: $('class-print'), state: $('class-state'),
            note: $('class-note'), results: $('class-results'), lines: $('class-lines'),
            head: $('class-result-head'), body: $('class-result-body'),
            panels: $('class-fit-panels'), fitCaption: $('class-fit-caption'),
            pairs: $('class-pairs'), pairsCaption: $('class-pairs-caption'),
            map: $('class-map'), mapCaption: $('class-map-caption'), line: $('line')};
  }

  // Once the page has loaded.
  function pageLoaded(document) {
    if (document.readyState === 'complete') return Promise.resolve();
    return new Promise((done) => root.addEventListener('load', done, {once: true}));
  }

  // The file that holds the command's module: its script's name, or the page's own where it is
  // inside it.
  function moduleFile(document) {
    const script = [...document.scripts].find((s) => /\/venus-au-class\.wasm\.[^/]*$/.test(s.src));
    const url = new URL(script ? script.src : document.URL);
    return decodeURIComponent(url.pathname.split('/').pop()) || 'venus-au-class.wasm.js';
  }

  // Why the fit cannot run, in the page's words TEXTS (as the dialogue's whyNotStarted): a
  // module's script that did not arrive, or holds no module that compiles, is a file of an
  // incomplete copy, named; only the browser's own refusal is the browser's.
  function whyNot(error, texts, document) {
    const words = texts.classPart;
    if (typeof WebAssembly !== 'object') return words.notRun(texts.noWebAssembly);
    if (error instanceof Missing || error instanceof WebAssembly.CompileError ||
        error instanceof WebAssembly.LinkError) {
      return texts.incomplete.replace('{file}', moduleFile(document));
    }
    return words.notRun(String(error));
  }

  // The command's result table's columns that hold numbers, drawn to the right as it draws them.
  const NumberColumns = [0, 2, 4, 5];

  class ClassPart {
    constructor(page) {
      this.page = page;
      this.lang = this.pageLanguage();
      this.module = null;   // the promise of the compiled module
      this.ready = false;   // once it is compiled
      this.result = null;   // what the command wrote of `rows`, the table at its last run
      this.rows = null;
      this.runs = 0;
      this.table = new classTable.TimingTable(page.rows, () => this.run(), () => this.texts());
      this.table.setRows([]);
      this.say(this.texts().classPart.empty);
    }

    pageLanguage() {
      const lang = this.page.document.documentElement.lang;
      return Texts[lang] ? lang : 'en';
    }

    texts() {
      return Texts[this.lang];
    }

    // What a run came to, said in the part's status line; the part's data-shown counts the runs
    // shown so far (for a test to wait on).
    say(text) {
      this.page.state.textContent = text;
      this.page.part.dataset.shown = String(Number(this.page.part.dataset.shown || 0) + 1);
    }

    compiled() {
      if (!this.module) {
        this.module = (async () => {
          if (typeof root.VenusAuClassModule !== 'string') throw new Missing();
          return compileEmbeddedAside(root.VenusAuClassModule);
        })();
        this.module.then(() => {
          this.ready = true;
        }, () => {});
      }
      return this.module;
    }

    // The command on the table as it is now; the last run's output is the one shown.
    async run() {
      const mine = ++this.runs;
      const rows = this.table.rows(), input = new TextEncoder().encode(classTable.csvOf(rows));
      const words = this.texts().classPart;
      this.page.note.textContent = '';
      if (rows.every((row) => Object.values(row).every((text) => text === ''))) {
        this.result = this.rows = null;
        this.table.showFaults([]);
        this.show();
        this.say(words.empty);
        return;
      }
      if (!this.ready) this.page.state.textContent = words.loading;
      let module, output;
      try {
        module = await this.compiled();
      } catch (error) {
        if (mine === this.runs) this.failed(whyNot(error, this.texts(), this.page.document));
        return;
      }
      try {
        output = await runToEnd(module, {
          name: 'venus-au-class', args: ['--json'], env: {LANG: this.lang},
          input});
      } catch (error) {
        if (mine === this.runs) {
          this.failed(error instanceof WebAssembly.RuntimeError ? words.stopped(String(error))
                                                                : whyNot(error, this.texts(),
                                                                         this.page.document));
        }
        return;
      }
      if (mine !== this.runs) return;
      let result;
      try {
        result = JSON.parse(new TextDecoder().decode(output.out));
      } catch {
        this.failed(words.stopped(new TextDecoder().decode(output.err).trim() ||
                                  `status ${output.status}`));
        return;
      }
      this.result = result;
      this.rows = rows;
      this.table.showFaults(result.unreadable);
      this.show();
      const unreadable = new Set(result.unreadable.map((u) => u.line)).size;
      this.say(unreadable ? words.unreadable(unreadable) : result.all_contacts.text);
    }

    failed(message) {
      this.result = this.rows = null;
      this.table.showFaults([]);
      this.show();
      this.say(message);
    }

    // The command's result lines, table and pictures, or none.
    show() {
      const {results, lines, head, body, download, document} = this.page;
      const result = this.result;
      download.disabled = !result;
      results.hidden = !result;
      if (!result) return;
      const paragraph = (text) => {
        const p = document.createElement('p');
        p.textContent = text;
        return p;
      };
      lines.replaceChildren(...result.contacts.map((c) => paragraph(c.text)),
                            paragraph(result.all_contacts.text));
      const headRow = document.createElement('tr');
      result.headings.forEach((heading, i) => {
        const th = document.createElement('th');
        th.scope = 'col';
        th.textContent = heading;
        if (NumberColumns.includes(i)) th.className = 'number';
        headRow.appendChild(th);
      });
      head.replaceChildren(headRow);
      body.replaceChildren(...result.timings.map((t) => {
        const tr = document.createElement('tr');
        tr.className = t.status;
        [t.number, t.place, t.contact, t.time_text, t.offset_text, t.residual_text, t.status_text]
          .forEach((text, i) => {
            const cell = document.createElement(i === 0 ? 'th' : 'td');
            if (i === 0) cell.scope = 'row';
            if (NumberColumns.includes(i)) cell.className = 'number';
            cell.textContent = String(text);
            tr.appendChild(cell);
          });
        return tr;
      }));
      this.drawFigures();
    }

    drawFigures() {
      const {results, panels, fitCaption, pairs, pairsCaption, map, mapCaption} = this.page;
      const result = this.result;
      const figures = results.querySelectorAll('figure');
      for (const figure of figures) figure.hidden = result.timings.length === 0;
      if (!result.timings.length) return;
      const width = (element) => Math.round(Math.min(Math.max(element.clientWidth, 320), 760));
      classFigures.drawFit(panels, fitCaption, result, this.lang);
      classFigures.drawPairs(pairs, pairsCaption, result, this.lang, width(pairs.parentElement));
      classFigures.drawMap(map, mapCaption, result, this.lang, width(map.parentElement));
    }

    // The page's language changed (the dialogue's was chosen, or it started over): the table's
    // words, and the command's output, in the new one.
    speak() {
      const lang = this.pageLanguage();
      if (lang === this.lang) return;
      this.lang = lang;
      this.table.relabel();
      this.run();
    }

    loadSample() {
      this.table.setRows(classTable.splitPaste(root.VenusAuClassSample).rows);
      this.run();
    }

    // The table and its results as a CSV, handed to the browser as a download of a blob: address
    // made here, so that nothing leaves the page.
    download() {
      if (!this.result) return;
      const texts = this.texts(), name = texts.classPart.fileName;
      const blob = new Blob([classTable.resultsCsv(this.rows, this.result, texts)],
                            {type: 'text/csv;charset=utf-8'});
      const url = URL.createObjectURL(blob);
      const link = this.page.document.createElement('a');
      link.href = url;
      link.download = name;
      link.hidden = true;
      this.page.part.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      this.page.note.textContent = texts.classPart.saved(name);
    }
  }

  // #class shows the class's part, and any other address the dialogue's; going there puts the
  // focus on the part's heading, coming back on the answer line.
  function follow(part, page, moved) {
    const open = root.location.hash === '#class';
    page.document.body.dataset.part = open ? 'class' : 'dialogue';
    page.part.hidden = !open;
    if (open) {
      part.compiled().catch(() => {});
      if (part.result) part.drawFigures();
      if (moved) page.title.focus();
    } else if (moved && page.line && !page.line.disabled) {
      page.line.focus();
    }
  }

  // The module compiled once the page is idle, before the part is first opened.
  function whenIdle(then) {
    if (typeof root.requestIdleCallback === 'function') {
      root.requestIdleCallback(then, {timeout: 5000});
    } else {
      setTimeout(then, 1000);
    }
  }

  function startClassPart(document) {
    const page = elementsOf(document);
    if (!page.part) return;
    const part = new ClassPart(page);
    VenusAu.classPart = part;
    page.sample.disabled = typeof root.VenusAuClassSample !== 'string';
    page.sample.addEventListener('click', () => part.loadSample());
    page.add.addEventListener('click', () => part.table.add().fields.place.focus());
    page.clear.addEventListener('click', () => {
      part.table.setRows([]);
      part.table.lines[0].fields.place.focus();
      part.run();
    });
    page.download.addEventListener('click', () => part.download());
    page.print.addEventListener('click', () => root.print());
    new MutationObserver(() => part.speak()).observe(document.documentElement,
                                                     {attributes: true, attributeFilter: ['lang']});
    root.addEventListener('hashchange', () => follow(part, page, true));
    // Its link followed before this script had come, the focus goes to the part as it would.
    follow(part, page, page.document.activeElement === page.document.getElementById('to-class'));
    pageLoaded(document).then(() => whenIdle(() => part.compiled().catch(() => {})));
  }

  // start.js puts this script into the page once the page has loaded and is idle (after every
  // file the page needs at once has arrived whole): it starts at once.
  startClassPart(document);
})(globalThis, globalThis.VenusAu);
