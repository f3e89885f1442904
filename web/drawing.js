// The figure drawn: the last pass on a world map, with the curves of equal contact time where the
// Sun was up, the night side and the two places, and its caption beside it. The map is d3-geo's,
// its land Natural Earth's (VenusAu.map, bundled by the build). It is drawn at the width the page
// gives it, a user unit a CSS pixel, so that its labels keep their size in pixels and can be kept
// apart; what a contact shows (the night, the curves and their labels) is drawn once a contact
// and width and kept, so that a pass of a contact drawn before replaces only its two places.
(function (VenusAu) {
  'use strict';

  const {Minus} = VenusAu;
  const figure = VenusAu.figure = VenusAu.figure || {};

  // The map's box, width to height (the style sheet gives #map the same aspect-ratio, so that the
  // page keeps its room before it is drawn), and the width drawn at until the page says.
  const Aspect = 480 / 252, FirstWidth = 480, Margin = 2;
  const Svg = 'http://www.w3.org/2000/svg';

  // Sizes in CSS pixels: the labels' font (12 px on a narrow map), a place's mark, the room kept
  // clear around a label; and in degrees along a curve, the spacing of the places where its label
  // may go.
  const labelFont = (width) => (width < 560 ? 12 : 13);
  const PlaceRadius = 9, LabelPad = 2;
  const CandidateStep = 2;

  // What is drawn at one width: the projection and the parts that never change, and each
  // contact's layer once made.
  let width = FirstWidth, sized = null, last = null;

  function element(document, name, attributes, text) {
    const e = document.createElementNS(Svg, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // The projection and the still parts at the present width, worked once per width.
  function atWidth() {
    if (sized && sized.width === width) return sized;
    const {geo, topojson, land} = VenusAu.map;
    const height = Math.round(width / Aspect);
    const projection = geo.geoNaturalEarth1()
        .fitExtent([[Margin, Margin], [width - Margin, height - Margin]], {type: 'Sphere'});
    const path = geo.geoPath(projection).digits(1);
    sized = {
      width, height, projection, path, layers: new Map(),
      sphere: path({type: 'Sphere'}),
      land: path(topojson.feature(land, land.objects.land)),
      graticule: path(geo.geoGraticule().step([30, 30])()),
    };
    return sized;
  }

  // The parts of the map that never change at this width, and the places for the rest.
  function drawStill(svg, at) {
    const document = svg.ownerDocument;
    svg.setAttribute('viewBox', `0 0 ${at.width} ${at.height}`);
    svg.replaceChildren(
        element(document, 'path', {class: 'sea', d: at.sphere}),
        element(document, 'path', {class: 'land', d: at.land}),
        element(document, 'path', {class: 'graticule', d: at.graticule}),
        element(document, 'g', {class: 'contact'}),
        element(document, 'g', {class: 'pass'}),
        element(document, 'path', {class: 'rim', d: at.sphere}));
    svg.dataset.width = String(at.width);
  }

  const labelText = (m) => (m > 0 ? `+${m}` : m < 0 ? `${Minus}${-m}` : '0');

  // A label's box at [x, y], its text `text` in `font` px: a digit or sign is at most 0.62 of the
  // font wide in the faces used, the halo and LabelPad around it.
  function labelBox([x, y], text, font) {
    const w = text.length * 0.62 * font / 2 + LabelPad + 1.5, h = font * 0.6 + LabelPad;
    return [x - w, y - h, x + w, y + h];
  }
  const overlaps = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];

  // Where on the day side of its curve a label may stand, best first (the middle of the day arc,
  // then outwards): positions along the curve whose box lies in the map's box and nowhere in the
  // night (off the sphere's rim is no night). A curve too small to hold its label on it has it
  // beside it, just outside.
  function candidates(at, curve, text, font, isNight) {
    const {projection} = at;
    const onSphere = ([x, y]) => {
      const back = projection.invert([x, y]);
      if (!back || !(Math.abs(back[0]) <= 180)) return null;
      const again = projection(back);
      return Math.hypot(again[0] - x, again[1] - y) < 0.5 ? back : null;
    };
    const daylit = (box) => [[box[0], box[1]], [box[2], box[1]], [box[0], box[3]], [box[2], box[3]],
                             [(box[0] + box[2]) / 2, (box[1] + box[3]) / 2]].every((corner) => {
      const back = onSphere(corner);
      return !back || !isNight(back);
    });
    const fitting = (places) => places.map((place) => {
      const xy = projection(place);
      return {xy, box: labelBox(xy, text, font)};
    }).filter(({box}) => box[0] >= 0 && box[1] >= 0 && box[2] <= at.width && box[3] <= at.height &&
                         daylit(box));
    const on = fitting(curve.labelPlaces(CandidateStep));
    if (on.length) return on;
    const box = labelBox([0, 0], text, font);
    const aside = (Math.hypot(box[2], box[3]) + 2) / (projection.scale() * Math.PI / 180);
    return fitting(curve.labelPlaces(CandidateStep, aside));
  }

  // Each label at the first of its places that keeps clear of the labels placed already and of
  // `avoid` (boxes), the curves with the fewest places first. Returns the place chosen for each
  // label (null where none is clear: then the first, which is at least in daylight).
  function placeLabels(labels, avoid) {
    const placed = [...avoid];
    const chosen = new Array(labels.length).fill(null);
    const order = labels.map((_, i) => i)
        .sort((a, b) => labels[a].places.length - labels[b].places.length);
    for (const i of order) {
      const places = labels[i].places;
      const free = places.find((c) => !placed.some((box) => overlaps(c.box, box)));
      chosen[i] = free || places[0] || null;
      if (chosen[i]) placed.push(chosen[i].box);
    }
    return chosen;
  }

  // A contact's layer at this width: the night, each curve's day part and its label, made once.
  function contactLayer(document, at, shown) {
    const key = shown.contactKey;
    if (at.layers.has(key)) return at.layers.get(key);
    const {geo} = VenusAu.map;
    const font = labelFont(at.width);
    const g = element(document, 'g', {class: 'contact', 'data-contact': shown.contact});
    // d3-geo takes a ring's inside on one hand: the smaller side, the night, whichever way it runs.
    const around = (ring) => ({type: 'Polygon', coordinates: [ring]});
    let ring = shown.night;
    if (geo.geoArea(around(ring)) > 2 * Math.PI) ring = [...ring].reverse();
    const night = at.path(around(ring));
    g.appendChild(element(document, 'path', {class: 'night', d: night}));
    const labels = [];
    for (const curve of shown.curves.list) {
      const line = curve.dayLine;
      if (!line.length) continue;
      g.appendChild(element(document, 'path', {
        class: curve.minutes === 0 ? 'curve zero' : 'curve', 'data-minutes': curve.minutes,
        d: at.path({type: 'LineString', coordinates: line}),
      }));
      const text = labelText(curve.minutes);
      labels.push({minutes: curve.minutes, text,
                   places: candidates(at, curve, text, font, shown.isNight)});
    }
    const shownLabels = labels.filter((label) => label.places.length);
    const texts = shownLabels.map((label) => {
      const halo = element(document, 'text', {class: 'label-halo', 'font-size': font}, label.text);
      const text = element(document, 'text', {class: 'curve-label', 'data-minutes': label.minutes,
                                              'font-size': font}, label.text);
      g.append(halo, text);
      return [halo, text];
    });
    const layer = {g, labels: shownLabels, texts, at: placeLabels(shownLabels, []), shownAt: null};
    at.layers.set(key, layer);
    return layer;
  }

  // The labels where they keep clear of each other and of the places' marks: those of the
  // contact's own placement, unless a mark covers one, and then placed again around the marks.
  function moveLabels(layer, marks) {
    const blocked = layer.at.some((c) => c && marks.some((box) => overlaps(c.box, box)));
    const at = blocked ? placeLabels(layer.labels, marks) : layer.at;
    if (at === layer.shownAt) return;
    at.forEach((c, i) => {
      for (const text of layer.texts[i]) {
        text.setAttribute('x', c.xy[0].toFixed(1));
        text.setAttribute('y', c.xy[1].toFixed(1));
      }
    });
    layer.shownAt = at;
  }

  // The two numbered places in `pass`, and the boxes they cover. A pass that puts them where the
  // last one did leaves them as they are.
  function drawPlaces(document, at, pass, shown) {
    const marks = [], where = [];
    for (const place of shown.places) {
      const [x, y] = at.projection([place.east, place.north]);
      where.push(x.toFixed(1), y.toFixed(1));
      const r = PlaceRadius + 1;
      marks.push([x - r, y - r, x + r, y + r]);
    }
    const key = where.join(' ');
    if (pass.dataset.places === key) return marks;
    pass.replaceChildren(...shown.places.map((place, i) => {
      const [x, y] = [where[2 * i], where[2 * i + 1]];
      const mark = element(document, 'g', {class: 'place', 'data-place': place.number});
      mark.appendChild(element(document, 'circle', {cx: x, cy: y, r: PlaceRadius}));
      mark.appendChild(element(document, 'text', {x, y}, String(place.number)));
      return mark;
    }));
    pass.dataset.places = key;
    return marks;
  }

  // The map of `shown` (geometry.js's describe) in `svg`; with `shown` null, the map alone. Each
  // pass replaces its places; a contact's layer is made once at each width.
  function drawMap(svg, shown) {
    const at = atWidth();
    if (svg.dataset.width !== String(at.width)) drawStill(svg, at);
    last = shown;
    const document = svg.ownerDocument;
    const pass = svg.querySelector('g.pass');
    let layer = null;
    if (shown) {
      layer = contactLayer(document, at, shown);
      moveLabels(layer, drawPlaces(document, at, pass, shown));
    } else if (pass.dataset.places) {
      pass.replaceChildren();
      delete pass.dataset.places;
    }
    const now = svg.querySelector('g.contact');
    const g = layer ? layer.g : element(document, 'g', {class: 'contact'});
    if (now !== g) now.replaceWith(g);
  }

  // The caption of `shown` in `lang`: its lines, the warnings marked as such. A line that reads as
  // it did is left as it is, so that a pass repeated lays out nothing of it anew. Before the first
  // pass its one line names its text (data-text), as index.html has it, which the page's
  // language then changes.
  function drawCaption(captionElement, shown, lang) {
    const lines = figure.caption(shown, lang);
    const warned = shown ? shown.warnings.length : 0;
    const document = captionElement.ownerDocument;
    const first = captionElement.firstElementChild;
    if (shown && first && first.dataset.text) delete first.dataset.text;
    if (!shown && first) first.dataset.text = 'captionWaiting';
    while (captionElement.childElementCount > lines.length) {
      captionElement.lastElementChild.remove();
    }
    lines.forEach((line, i) => {
      const p = captionElement.children[i] ||
                captionElement.appendChild(document.createElement('p'));
      const className = i >= lines.length - warned ? 'warning' : '';
      if (p.className !== className) p.className = className;
      if (p.textContent !== line) p.textContent = line;
    });
  }

  // The page gives the map `newWidth` CSS pixels: drawn anew at that width once it is drawn.
  function resize(svg, newWidth) {
    const rounded = Math.max(120, Math.round(newWidth));
    if (rounded === width) return;
    width = rounded;
    if (svg.dataset.width) drawMap(svg, last);
  }

  const drawn = (svg) => Boolean(svg.dataset.width);

  Object.assign(figure, {drawMap, drawCaption, resize, drawn,
                         projection: () => atWidth().projection});
})(globalThis.VenusAu = globalThis.VenusAu || {});
