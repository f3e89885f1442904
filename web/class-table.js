// The class's timings as a table to type into: a line of text fields per timing (place,
// latitude, longitude, contact, time, kept as typed), pasted cells or a whole CSV, the CSV that
// venus-au-class reads of it, and what the command said of each line that it could not read,
// below that line. Nothing here reads a figure: the command does, from the text as typed.
(function (VenusAu) {
  'use strict';

  const {Texts} = VenusAu;

  // The columns, by the command's names (the header of the CSV it is given) and by the key of
  // their names in the page's table of texts, which are the command's names in each language.
  const Columns = ['place', 'latitude', 'longitude', 'contact', 'time'];
  const TextKeys = {place: 'classPlace', latitude: 'classLatitude', longitude: 'classLongitude',
                    contact: 'classContact', time: 'classTime'};
  // The first line of the table is line 2 of the CSV, below its header: the lines the command
  // names, and a spreadsheet's rows with a header at the top.
  const FirstLine = 2;

  // The lines of a pasted text (CR LF, LF or CR), without a byte-order mark and without the empty
  // line after the last line end.
  function linesOf(text) {
    const lines = text.replace(/^\uFEFF/, '').split(/\r\n|\r|\n/);
    if (lines.length > 1 && lines[lines.length - 1] === '') lines.pop();
    return lines;
  }

  // The fields of a line, split at DELIMITER outside double quotes; a field that is quoted
  // whole (blanks around it aside) loses its quotes, a doubled quote inside standing for one.
  // Anything else is kept as it stands, for the command to judge.
  function fieldsOf(line, delimiter) {
    const fields = [];
    let at = 0;
    for (;;) {
      let end = at, quoted = false;
      while (end < line.length && (quoted || line[end] !== delimiter)) {
        if (line[end] === '"') quoted = !quoted;
        ++end;
      }
      const raw = line.slice(at, end);
      const whole = /^\s*"((?:[^"]|"")*)"\s*$/.exec(raw);
      fields.push(whole ? whole[1].replace(/""/g, '"') : raw);
      if (end >= line.length) return fields;
      at = end + 1;
    }
  }

  // What a pasted text holds, split as the command splits its input (the delimiter is the first
  // line's: a tab, else a semicolon, else a comma): {header, rows}. With a first line that names
  // the columns of the fit (in any order and case, in any language of the page) `header` is true
  // and each row is {place, latitude, ...} by those names, other columns passed over; lines
  // with none of them stay, so that the lines keep the numbers they had (the command passes them
  // over), but not after the last timing. Otherwise each row is its fields in order.
  //   splitPaste('Zeit\tOrt\tBreite\tLänge\tKontakt\n11:06:01\tLisbon\t38,72\t-9,14\t3')
  //     == {header: true, rows: [{time: '11:06:01', place: 'Lisbon', latitude: '38,72', ...}]}
  //   splitPaste('Paris\t48.86\n') == {header: false, rows: [['Paris', '48.86']]}
  function splitPaste(text) {
    const lines = linesOf(text);
    const delimiter = lines[0].includes('\t') ? '\t' : lines[0].includes(';') ? ';' : ',';
    const split = lines.map((line) => fieldsOf(line, delimiter));
    const names = split[0].map((name) => name.trim().toLowerCase());
    const at = {};
    for (const column of Columns) {
      const known = Object.values(Texts).map((texts) => texts[TextKeys[column]].toLowerCase());
      const index = names.findIndex((name) => known.includes(name));
      if (index >= 0) at[column] = index;
    }
    if (Columns.slice(1).some((column) => at[column] === undefined)) {
      return {header: false, rows: split};
    }
    const rows = split.slice(1).map((fields) => Object.fromEntries(
      Columns.map((column) => [column, at[column] === undefined ? '' : fields[at[column]] ?? ''])));
    while (rows.length && Columns.every((column) => rows[rows.length - 1][column] === '')) rows.pop();
    return {header: true, rows};
  }

  // A field of a CSV: quoted when it holds the delimiter, a quote or a line break.
  function csvField(text, delimiter) {
    return text.includes(delimiter) || /["\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
  }
  const csvLine = (fields, delimiter) => fields.map((f) => csvField(f, delimiter)).join(delimiter);

  // The CSV the command reads of the table's rows ({place, latitude, ...}): the header of its
  // column names, then a line for each row, an empty one included, so that the command's line N
  // is the table's line N.
  //   csvOf([{place: 'x', latitude: '1,5', longitude: '2', contact: '1', time: '5:00:00'}])
  //     == 'place,latitude,longitude,contact,time\nx,"1,5",2,1,5:00:00\n'
  function csvOf(rows) {
    return [Columns.join(','), ...rows.map((row) => csvLine(Columns.map((c) => row[c]), ','))]
      .join('\n') + '\n';
  }

  // The table in `tbody`: a line of fields for each timing. `changed()` is called after every
  // change the command should see (a field left changed, a paste, a line removed); `texts()`
  // gives the page's texts now.
  class TimingTable {
    constructor(tbody, changed, texts) {
      this.tbody = tbody;
      this.changed = changed;
      this.texts = texts;
      this.lines = [];  // {row, fields: {place: input, ...}, remove, fault: a <tr> or null}
      tbody.addEventListener('change', (event) => {
        if (event.target.matches('input')) this.changed();
      });
      tbody.addEventListener('click', (event) => {
        const button = event.target.closest('button.remove');
        if (button) this.remove(this.lines.findIndex((line) => line.remove === button));
      });
      tbody.addEventListener('keydown', (event) => this.keydown(event));
      tbody.addEventListener('paste', (event) => this.paste(event));
    }

    // The fields' texts of every line, in order: [{place, latitude, ...}].
    rows() {
      return this.lines.map((line) => Object.fromEntries(
        Columns.map((column) => [column, line.fields[column].value])));
    }

    // Replaces the lines with `rows` ({place, ...}); with none, one empty line to type into.
    setRows(rows) {
      for (const line of this.lines) line.row.remove();
      for (const line of this.lines) if (line.fault) line.fault.remove();
      this.lines = [];
      for (const row of rows.length ? rows : [{}]) this.add(row, false);
      this.relabel();
    }

    // Adds a line at the end, with the texts of `row`, and names its fields unless told not to
    // (`relabel` false: many lines at once, named once); returns it.
    add(row = {}, relabel = true) {
      const document = this.tbody.ownerDocument;
      const tr = document.createElement('tr');
      const number = document.createElement('th');
      number.scope = 'row';
      tr.appendChild(number);
      const fields = {};
      for (const column of Columns) {
        const td = document.createElement('td');
        const input = document.createElement('input');
        input.type = 'text';
        input.className = 'field';
        input.dataset.column = column;
        input.autocomplete = 'off';
        input.spellcheck = false;
        input.setAttribute('autocapitalize', 'off');
        if (column === 'contact') input.inputMode = 'numeric';
        input.value = row[column] || '';
        fields[column] = input;
        td.appendChild(input);
        tr.appendChild(td);
      }
      const td = document.createElement('td');
      td.className = 'remove';
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.className = 'remove';
      remove.textContent = '\u00d7';
      td.appendChild(remove);
      tr.appendChild(td);
      this.tbody.appendChild(tr);
      const line = {row: tr, fields, remove, fault: null};
      this.lines.push(line);
      if (relabel) this.relabel();
      return line;
    }

    remove(index) {
      if (index < 0) return;
      const [line] = this.lines.splice(index, 1);
      const next = this.lines[index] || this.lines[index - 1];
      line.row.remove();
      if (line.fault) line.fault.remove();
      if (!this.lines.length) this.add();
      this.relabel();
      (next || this.lines[0]).fields.place.focus();
      this.changed();
    }

    // Each line's number and the names of its fields and button, in the page's language.
    relabel() {
      const texts = this.texts(), words = texts.classPart;
      this.lines.forEach((line, i) => {
        const n = FirstLine + i;
        line.row.firstChild.textContent = String(n);
        for (const column of Columns) {
          line.fields[column].setAttribute('aria-label', words.cell(texts[TextKeys[column]], n));
        }
        line.remove.setAttribute('aria-label', words.remove(n));
        line.remove.title = words.remove(n);
      });
    }

    // Shows what the command could not read, below each such line, and marks its fields:
    // `unreadable` is the command's list ({line, field, text}).
    showFaults(unreadable) {
      const document = this.tbody.ownerDocument;
      const byLine = new Map();
      for (const u of unreadable) byLine.set(u.line, [...(byLine.get(u.line) || []), u]);
      this.lines.forEach((line, i) => {
        const reports = byLine.get(FirstLine + i) || [];
        for (const column of Columns) {
          const input = line.fields[column];
          const bad = reports.some((u) => u.field === column);
          if (bad) input.setAttribute('aria-invalid', 'true');
          else input.removeAttribute('aria-invalid');
          if (reports.length) input.setAttribute('aria-describedby', `class-fault-${i}`);
          else input.removeAttribute('aria-describedby');
        }
        line.row.classList.toggle('unreadable', reports.length > 0);
        if (!reports.length) {
          if (line.fault) line.fault.remove();
          line.fault = null;
          return;
        }
        if (!line.fault) {
          line.fault = document.createElement('tr');
          line.fault.className = 'fault';
          line.fault.append(document.createElement('td'), document.createElement('td'));
          line.fault.lastChild.colSpan = Columns.length + 1;
        }
        const cell = line.fault.lastChild;
        cell.id = `class-fault-${i}`;
        cell.replaceChildren(...reports.map((u) => {
          const p = document.createElement('p');
          p.textContent = u.text;
          return p;
        }));
        line.row.after(line.fault);
      });
    }

    // Enter goes to the same field of the next line, a new line after the last.
    keydown(event) {
      if (event.key !== 'Enter' || event.isComposing || !event.target.matches('input')) return;
      event.preventDefault();
      const index = this.lines.findIndex((line) => line.row.contains(event.target));
      const column = event.target.dataset.column;
      const next = this.lines[index + 1] || this.add();
      next.fields[column].focus();
    }

    // A paste of cells or lines (text with a tab or a line break): with a header it replaces
    // the table, without one it fills it from the field pasted into, adding lines as needed. A
    // single text without either is pasted into the field as any other.
    paste(event) {
      const target = event.target;
      if (!target.matches('input')) return;
      const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
      if (!/[\t\r\n]/.test(text)) return;
      event.preventDefault();
      const {header, rows} = splitPaste(text);
      if (header) {
        this.setRows(rows);
        this.lines[0].fields.place.focus();
      } else {
        const first = this.lines.findIndex((line) => line.row.contains(target));
        const from = Columns.indexOf(target.dataset.column);
        rows.forEach((fields, r) => {
          const line = this.lines[first + r] || this.add({}, false);
          fields.slice(0, Columns.length - from).forEach((value, c) => {
            line.fields[Columns[from + c]].value = value;
          });
        });
        this.relabel();
      }
      this.changed();
    }
  }

  // The table and its results as a CSV for a spreadsheet, in the page's language: the command's
  // number, the fields as typed, its q, residual and fit (or what it could not read) for every
  // line that is not empty, then an empty line and the result lines. English has commas between
  // the fields, German semicolons (its spreadsheets' decimal point being the comma); a byte-order
  // mark, so that a spreadsheet reads it as UTF-8, and CR LF. Its header names the columns as
  // the command knows them, so that the command, or this table, reads it again.
  function resultsCsv(rows, result, texts) {
    const delimiter = texts.numbers.point === ',' ? ';' : ',';
    const [number, , , , offset, residual, fit] = result.headings;
    const lines = [[number, ...Columns.map((c) => texts[TextKeys[c]]), offset, residual, fit]];
    rows.forEach((row, i) => {
      if (Columns.every((column) => row[column] === '')) return;
      const line = FirstLine + i;
      const timing = result.timings.find((t) => t.line === line);
      const faults = result.unreadable.filter((u) => u.line === line).map((u) => u.text);
      lines.push([timing ? String(timing.number) : '', ...Columns.map((c) => row[c]),
                  timing ? timing.offset_text : '', timing ? timing.residual_text : '',
                  timing ? timing.status_text : faults.join('; ')]);
    });
    lines.push([]);
    for (const contact of result.contacts) lines.push([contact.text]);
    lines.push([result.all_contacts.text]);
    return '\uFEFF' + lines.map((fields) => csvLine(fields, delimiter)).join('\r\n') + '\r\n';
  }

  VenusAu.classTable = {TimingTable, splitPaste, csvOf, resultsCsv, Columns, TextKeys, FirstLine};
})(globalThis.VenusAu = globalThis.VenusAu || {});
