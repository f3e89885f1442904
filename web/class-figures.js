// The class's pictures, each an SVG with a caption that says the same in words, drawn from what
// venus-au-class wrote (its --json: `result` below) and from nothing else:
//   fit:   each contact's timings against their q, with the fitted line, whose slope is 1/AU;
//   pairs: every pair's Astronomical Unit, as the dialogue prints it, beside each contact's fit
//          and the true distance, on an axis clipped at 100 and 200 million km;
//   map:   every place on the page's world map, marked with its timings' numbers in the table.
// The page works out only where things go: no figure of the fit is computed here.
(function (VenusAu) {
  'use strict';

  const {Texts, Minus} = VenusAu;
  const Svg = 'http://www.w3.org/2000/svg';

  function element(document, name, attributes = {}, text) {
    const e = document.createElementNS(Svg, name);
    for (const [key, value] of Object.entries(attributes)) {
      e.setAttribute(key, typeof value === 'number' ? value.toFixed(1).replace(/\.0$/, '') : value);
    }
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // A caption of lines, each a paragraph.
  function fillCaption(caption, lines) {
    caption.replaceChildren(...lines.map((text) => {
      const p = caption.ownerDocument.createElement('p');
      p.textContent = text;
      return p;
    }));
  }

  // The first step of `steps` that puts at most six steps into `span`.
  const stepFor = (span, steps) => steps.find((step) => span / step <= 6) || steps[steps.length - 1];
  // The multiples of `step` from `low` to `high`.
  function multiples(low, high, step) {
    const list = [];
    for (let v = Math.ceil(low / step) * step; v <= high; v += step) list.push(v);
    return list;
  }
  const signed = (v) => (v > 0 ? `+${v}` : v < 0 ? `${Minus}${-v}` : '0');
  // A time of day in whole minutes, hh:mm (the day's hours, whatever the day).
  function clock(seconds) {
    const minutes = ((Math.round(seconds / 60) % 1440) + 1440) % 1440;
    const two = (n) => String(n).padStart(2, '0');
    return `${two(Math.floor(minutes / 60))}:${two(minutes % 60)}`;
  }
  // A number of the command as the page's language writes its decimal point.
  const point = (value, lang) => String(value).replace('.', Texts[lang].numbers.point);
  // Numbers of the table as "1–4" for a run of three or more, else one by one: "1–4, 7, 9".
  function numbersText(numbers) {
    const parts = [];
    for (let i = 0; i < numbers.length;) {
      let j = i;
      while (j + 1 < numbers.length && numbers[j + 1] === numbers[j] + 1) ++j;
      if (j - i >= 2) parts.push(`${numbers[i]}\u2013${numbers[j]}`);
      else for (let k = i; k <= j; ++k) parts.push(String(numbers[k]));
      i = j + 1;
    }
    return parts.join(', ');
  }
  // Each timing's place and number, for the captions: "75 (Paris)".
  const named = (timings) => timings.map((t) => (t.place ? `${t.number} (${t.place})`
                                                         : String(t.number))).join(', ');

  // (a) One panel a contact: q across, the time up, both in seconds on one scale, Q seconds each
  // way, Q being the largest |q| of all the timings, rounded up to 100 s, so that the panels'
  // slopes compare: the true distance's slope of 1 is the diagonal of every panel.
  const Panel = {width: 240, left: 46, right: 10, top: 24, bottom: 34};
  Panel.size = Panel.width - Panel.left - Panel.right;
  Panel.height = Panel.top + Panel.size + Panel.bottom;

  function fitPanel(document, result, contact, reach, lang) {
    const words = Texts[lang].classPart;
    const timings = result.timings.filter((t) => t.contact === contact.contact);
    const times = timings.map((t) => t.time);
    const line = contact.t0_s !== null && contact.slope !== null;
    // The panel is centred on the line's T0, or on the middle of the times without a line.
    const centre = line ? contact.t0_s : (Math.min(...times) + Math.max(...times)) / 2;
    const {left, top, size} = Panel, bottom = top + size;
    const x = (q) => left + (q + reach) / (2 * reach) * size;
    const y = (t) => bottom - (t - centre + reach) / (2 * reach) * size;
    const svg = element(document, 'svg', {
      class: 'class-panel', viewBox: `0 0 ${Panel.width} ${Panel.height}`, 'aria-hidden': 'true',
      focusable: 'false', 'data-contact': contact.contact});
    const clip = `class-fit-clip-${contact.contact}`;
    const clipPath = element(document, 'clipPath', {id: clip});
    clipPath.appendChild(element(document, 'rect', {x: left, y: top, width: size, height: size}));
    svg.append(clipPath,
               element(document, 'rect', {class: 'frame', x: left, y: top, width: size, height: size}),
               element(document, 'text', {class: 'title', x: left + size / 2, y: 15},
                       words.panel(contact.contact)),
               element(document, 'text', {class: 'axis-name', x: left - 6, y: top - 6,
                                          'text-anchor': 'end'}, words.timeAxis));
    const qStep = stepFor(2 * reach, [50, 100, 200, 500, 1000, 2000, 5000, 10000]);
    for (const q of multiples(-reach, reach, qStep)) {
      const tick = element(document, 'g', {class: 'tick q', 'data-value': q});
      tick.append(element(document, 'line', {x1: x(q), x2: x(q), y1: top, y2: bottom + 3}),
                  element(document, 'text', {x: x(q), y: bottom + 14}, signed(q)));
      svg.appendChild(tick);
    }
    const tStep = stepFor(2 * reach, [60, 120, 300, 600, 900, 1800, 3600, 7200, 14400]);
    for (const t of multiples(centre - reach, centre + reach, tStep)) {
      const tick = element(document, 'g', {class: 'tick t', 'data-value': t});
      tick.append(element(document, 'line', {x1: left - 3, x2: left + size, y1: y(t), y2: y(t)}),
                  element(document, 'text', {x: left - 5, y: y(t) + 3.5}, clock(t)));
      svg.appendChild(tick);
    }
    svg.appendChild(element(document, 'text', {class: 'axis-name', x: left + size / 2,
                                               y: bottom + 29}, 'q (s)'));
    const drawn = element(document, 'g', {'clip-path': `url(#${clip})`});
    if (line) {
      // The true distance's slope, 1, through T0: the panel's diagonal.
      drawn.appendChild(element(document, 'line', {class: 'true-slope', x1: x(-reach),
                                                   y1: y(centre - reach), x2: x(reach),
                                                   y2: y(centre + reach)}));
      // The fit, across the q of the timings it was drawn through (all of them where none was
      // used: a falling line).
      const through = timings.filter((t) => t.status === 'used');
      const qs = (through.length ? through : timings).map((t) => t.offset_s);
      const [qa, qb] = [Math.min(...qs), Math.max(...qs)];
      drawn.appendChild(element(document, 'line', {
        class: 'fit', x1: x(qa), y1: y(contact.t0_s + contact.slope * qa),
        x2: x(qb), y2: y(contact.t0_s + contact.slope * qb)}));
    }
    svg.appendChild(drawn);
    const beyond = [];
    for (const t of timings) {
      const cy = y(t.time);
      const off = cy < top ? 'above' : cy > bottom ? 'below' : null;
      const dot = element(document, 'circle', {
        class: `timing ${t.status}${off ? ' beyond' : ''}`, 'data-number': t.number,
        cx: x(t.offset_s), cy: Math.min(Math.max(cy, top), bottom), r: 3.2});
      if (off) {
        dot.dataset.beyond = off;
        beyond.push(t);
      }
      svg.appendChild(dot);
      if (off || t.status === 'left-out') {
        const labelY = off === 'above' ? top + 12 : off === 'below' ? bottom - 6 : cy - 6;
        svg.appendChild(element(document, 'text', {class: 'timing-label', x: x(t.offset_s),
                                                    y: labelY}, String(t.number)));
      }
    }
    return {svg, beyond};
  }

  function drawFit(panels, caption, result, lang) {
    const document = panels.ownerDocument;
    const words = Texts[lang].classPart.fitCaption;
    const most = Math.max(100, ...result.timings.map((t) => Math.abs(t.offset_s)));
    const reach = Math.ceil(most / 100) * 100;
    const lines = [words.intro(reach)];
    panels.replaceChildren();
    for (const contact of result.contacts) {
      const {svg, beyond} = fitPanel(document, result, contact, reach, lang);
      panels.appendChild(svg);
      const leftOut = result.timings.filter((t) => t.contact === contact.contact &&
                                                   t.status === 'left-out');
      lines.push(contact.text + (leftOut.length ? words.leftOut(named(leftOut)) : '') +
                 (beyond.length ? words.beyond(named(beyond)) : ''));
    }
    fillCaption(caption, lines);
  }

  // (b) A row of dots a contact, each pair at its Astronomical Unit, stacked where they would
  // overlap; each contact's fit marked on its row, the mean of all contacts on a row of its own,
  // and the true distance across them all.
  const PairAxis = {low: 100e6, high: 200e6, step: 10e6, left: 70, right: 22, dot: 1.9, gap: 0.6,
                    rowMost: 90};

  function drawPairs(svg, caption, result, lang, width) {
    const document = svg.ownerDocument;
    const texts = Texts[lang], words = texts.classPart, said = words.pairsCaption;
    const {low, high, step, left, right, dot, gap} = PairAxis;
    const x = (km) => left + (km - low) / (high - low) * (width - left - right);
    const spacing = 2 * dot + gap;
    const rows = [];
    let top = 24;
    const lines = [said.intro(low / 1e6, high / 1e6, point((result.true_au_km / 1e6).toFixed(1), lang))];
    for (const contact of result.contacts) {
      const g = element(document, 'g', {class: 'pair-row', 'data-contact': contact.contact});
      if (contact.pairs === null) {
        lines.push(contact.text + said.tooMany(200));
        continue;
      }
      const finite = contact.pairs.filter((p) => p[2] !== null);
      const inside = finite.filter((p) => p[2] >= low && p[2] <= high)
        .sort((a, b) => a[2] - b[2]);
      const below = finite.filter((p) => p[2] < low).length;
      const above = finite.filter((p) => p[2] > high).length;
      // Each dot on the lowest level where it keeps clear of the dot before it there.
      const levels = [];
      const placed = inside.map((pair) => {
        const cx = x(pair[2]);
        let level = levels.findIndex((last) => cx - last >= spacing);
        if (level < 0) level = levels.length;
        levels[level] = cx;
        return [pair, cx, level];
      });
      // A row grows with its levels up to RowMost; beyond, its levels close up.
      const rise = Math.min(spacing, PairAxis.rowMost / Math.max(levels.length, 1));
      const height = Math.max(levels.length * rise, 2 * spacing) + 16;
      const base = top + height - 4;
      g.appendChild(element(document, 'line', {class: 'baseline', x1: left, x2: width - right,
                                               y1: base, y2: base}));
      g.appendChild(element(document, 'text', {class: 'row-name', x: left - 8, y: base - 2},
                            words.panel(contact.contact)));
      for (const [pair, cx, level] of placed) {
        const circle = element(document, 'circle', {
          class: 'pair', cx, cy: base - dot - 1 - level * rise, r: dot,
          'data-first': pair[0], 'data-second': pair[1], 'data-figure': pair[3]});
        circle.appendChild(element(document, 'title', {}, `${pair[0]}, ${pair[1]}: ${pair[3]}`));
        g.appendChild(circle);
      }
      if (below) {
        g.appendChild(element(document, 'text', {class: 'count below', x: left + 2, y: top + 10,
                                                 'data-count': below}, `\u25c2 ${below}`));
      }
      if (above) {
        g.appendChild(element(document, 'text', {class: 'count above', x: width - right - 2,
                                                 y: top + 10, 'data-count': above}, `${above} \u25b8`));
      }
      if (contact.au_km !== null && contact.au_km >= low && contact.au_km <= high) {
        g.appendChild(element(document, 'line', {class: 'fit-mark', x1: x(contact.au_km),
                                                 x2: x(contact.au_km), y1: top + 2, y2: base + 3}));
      }
      rows.push(g);
      const nothing = contact.pairs.length - finite.length;
      let about = finite.length === 0 ? said.noPair
        : finite.length === 1 ? said.onePair(finite[0][3])
          : said.pairs(finite.length, finite.reduce((a, p) => (p[2] < a[2] ? p : a))[3],
                       finite.reduce((a, p) => (p[2] > a[2] ? p : a))[3], below, above,
                       low / 1e6, high / 1e6);
      if (nothing) about += said.noResult(nothing);
      lines.push(contact.text + about);
      top += height;
    }
    const all = result.all_contacts;
    if (all.au_km !== null) {
      const g = element(document, 'g', {class: 'pair-row all'});
      const base = top + 16;
      g.append(element(document, 'line', {class: 'baseline', x1: left, x2: width - right,
                                          y1: base, y2: base}),
               element(document, 'text', {class: 'row-name', x: left - 8, y: base - 2},
                       words.allContacts));
      if (all.au_km >= low && all.au_km <= high) {
        g.appendChild(element(document, 'line', {class: 'fit-mark', x1: x(all.au_km),
                                                 x2: x(all.au_km), y1: top + 2, y2: base + 3}));
      }
      rows.push(g);
      top = base + 4;
    }
    lines.push(all.text);
    const axis = top + 6;
    const parts = [];
    for (let km = low; km <= high; km += step) {
      const tick = element(document, 'g', {class: 'tick km', 'data-value': km});
      tick.append(element(document, 'line', {x1: x(km), x2: x(km), y1: 18, y2: axis + 3}),
                  element(document, 'text', {x: x(km), y: axis + 15}, String(km / 1e6)));
      parts.push(tick);
    }
    const truth = x(result.true_au_km);
    parts.push(...rows,
               element(document, 'line', {class: 'true-mark', x1: truth, x2: truth, y1: 14,
                                          y2: axis}),
               element(document, 'text', {class: 'true-label', x: truth, y: 11},
                       words.trueMark(point((result.true_au_km / 1e6).toFixed(1), lang))),
               element(document, 'text', {class: 'axis-name', x: (left + width - right) / 2,
                                          y: axis + 30}, words.pairsAxis));
    svg.setAttribute('viewBox', `0 0 ${width} ${axis + 36}`);
    svg.replaceChildren(...parts);
    fillCaption(caption, lines);
  }

  // (c) The places on the world map of the page (VenusAu.map: its projection, land and look),
  // as far as they reach and some way round them; each place once, where the command read it,
  // marked with the numbers of its timings.
  let mapProjection = null;

  function placesOf(result) {
    const places = new Map();
    for (const t of result.timings) {
      const key = `${t.latitude},${t.longitude}`;
      if (!places.has(key)) {
        places.set(key, {name: t.place, north: t.latitude, east: t.longitude, numbers: [],
                         leftOut: []});
      }
      places.get(key).numbers.push(t.number);
      if (t.status === 'left-out') places.get(key).leftOut.push(t.number);
    }
    return [...places.values()];
  }

  const overlaps = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];

  function drawMap(svg, caption, result, lang, width) {
    const document = svg.ownerDocument;
    const texts = Texts[lang], said = texts.classPart.mapCaption;
    const {geo, topojson, land} = VenusAu.map;
    const places = placesOf(result);
    const margin = 14;
    // What the map must show: 15 degrees of longitude and 10 of latitude round every place.
    const around = {type: 'MultiPoint', coordinates: places.flatMap(({north, east}) => [
      [east - 15, Math.max(-85, north - 10)], [east + 15, Math.min(85, north + 10)],
      [east - 15, Math.min(85, north + 10)], [east + 15, Math.max(-85, north - 10)]])};
    const projection = geo.geoNaturalEarth1().fitWidth(width - 2 * margin, around);
    const [[, y0], [, y1]] = geo.geoPath(projection).bounds(around);
    const height = Math.round(Math.min(Math.max(y1 - y0 + 2 * margin, 180), width * 0.75));
    projection.fitExtent([[margin, margin], [width - margin, height - margin]], around);
    mapProjection = projection;
    const path = geo.geoPath(projection).digits(1);
    svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    const marks = element(document, 'g', {class: 'class-places'});
    // Each label beside its place, on the first side where it covers no label or place before it.
    const font = 11;
    const taken = places.map(({north, east}) => {
      const [px, py] = projection([east, north]);
      return [px - 4, py - 4, px + 4, py + 4];
    });
    for (const place of places) {
      const [px, py] = projection([place.east, place.north]);
      const text = numbersText(place.numbers);
      const w = text.length * font * 0.6, h = font;
      const sides = [[px + 6, py + 4, 'start', [px + 6, py - h / 2, px + 6 + w, py + h / 2]],
                     [px - 6, py + 4, 'end', [px - 6 - w, py - h / 2, px - 6, py + h / 2]],
                     [px, py - 7, 'middle', [px - w / 2, py - 7 - h, px + w / 2, py - 7]],
                     [px, py + 15, 'middle', [px - w / 2, py + 5, px + w / 2, py + 5 + h]]];
      const [lx, ly, anchor, box] = sides.find((s) => !taken.some((b) => overlaps(s[3], b))) ||
                                    sides[0];
      taken.push(box);
      const mark = element(document, 'g', {
        class: place.leftOut.length ? 'class-place left-out' : 'class-place',
        'data-numbers': place.numbers.join(' ')});
      mark.append(element(document, 'circle', {cx: px, cy: py, r: 4}),
                  element(document, 'text', {x: lx, y: ly, 'text-anchor': anchor,
                                             'paint-order': 'stroke'}, text));
      marks.appendChild(mark);
    }
    svg.replaceChildren(
        element(document, 'path', {class: 'sea', d: path({type: 'Sphere'})}),
        element(document, 'path', {class: 'land', d: path(topojson.feature(land, land.objects.land))}),
        element(document, 'path', {class: 'graticule', d: path(geo.geoGraticule().step([15, 15])())}),
        element(document, 'path', {class: 'rim', d: path({type: 'Sphere'})}),
        marks);
    const {north: n, south: s, east: e, west: w} = texts.caption.letters;
    const degrees = (value, plus, minus) => `${point(Math.abs(value), lang)}\u00b0 ${value < 0 ? minus : plus}`;
    fillCaption(caption, [said.intro, places.map((place) => said.place(
        numbersText(place.numbers), place.name, degrees(place.north, n, s),
        degrees(place.east, e, w)) + (place.leftOut.length ? said.leftOut(numbersText(place.leftOut))
                                                             : '')).join('; ') + '.']);
  }

  VenusAu.classFigures = {drawFit, drawPairs, drawMap, numbersText,
                          mapProjection: () => mapProjection};
})(globalThis.VenusAu = globalThis.VenusAu || {});
