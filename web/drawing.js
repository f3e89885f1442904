// The figure drawn: the last pass on a world map, with the curves of equal contact time, the
// night side and the two places, and its caption beside it. The map is d3-geo's, its land
// Natural Earth's (VenusAu.map, bundled by the build).
(function (VenusAu) {
  'use strict';

  const {Minus} = VenusAu;
  const figure = VenusAu.figure = VenusAu.figure || {};

  // d3-geo's Natural Earth projection of the whole sphere into a box of Width x Height user
  // units, which the page scales to its column.
  const Width = 480, Height = 252, Margin = 2;
  const LabelRoom = 8;  // half a label's width: a label at the rim stays inside the box
  const Svg = 'http://www.w3.org/2000/svg';
  let projection = null, path = null, still = null;

  function prepare() {
    if (projection) return;
    const {geo, topojson, land} = VenusAu.map;
    projection = geo.geoNaturalEarth1()
        .fitExtent([[Margin, Margin], [Width - Margin, Height - Margin]], {type: 'Sphere'});
    path = geo.geoPath(projection).digits(1);
    // Drawn once a visit: the sea, the land, the grid and the rim never change.
    still = {
      sphere: path({type: 'Sphere'}),
      land: path(topojson.feature(land, land.objects.land)),
      graticule: path(geo.geoGraticule().step([30, 30])()),
    };
  }

  // Where a curve's label goes: where the curve crosses the meridian of its centre (or the
  // opposite meridian, past a pole), at the crossing nearest the equator, so that the labels of
  // neighbouring curves stand one above the other, not side by side.
  function labelPlace([east, north], radius) {
    const crossings = [[east, north - radius], [east, north + radius],
                       [east + 180, 180 - north - radius], [east + 180, radius - 180 - north]];
    return crossings.filter(([, n]) => Math.abs(n) <= 90)
        .reduce((best, c) => (Math.abs(c[1]) < Math.abs(best[1]) ? c : best));
  }

  function element(document, name, attributes, text) {
    const e = document.createElementNS(Svg, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // The parts of the map that never change, made at the first drawing.
  function drawStill(svg) {
    const document = svg.ownerDocument;
    svg.setAttribute('viewBox', `0 0 ${Width} ${Height}`);
    svg.replaceChildren(
        element(document, 'path', {class: 'sea', d: still.sphere}),
        element(document, 'path', {class: 'land', d: still.land}),
        element(document, 'path', {class: 'night'}),
        element(document, 'path', {class: 'graticule', d: still.graticule}),
        element(document, 'g', {class: 'pass'}),
        element(document, 'path', {class: 'rim', d: still.sphere}));
  }

  // Draws `shown` (geometry.js's describe) into `svg` and its caption into `captionElement`, in
  // `lang`; with `shown` null, the map alone and a caption that says what is to come. Each pass
  // replaces the night, the curves and the places.
  function draw(svg, captionElement, shown, lang) {
    prepare();
    if (!svg.querySelector('.land')) drawStill(svg);
    const night = svg.querySelector('.night');
    const pass = element(svg.ownerDocument, 'g', {class: 'pass'});
    if (shown) {
      drawPass(svg.ownerDocument, pass, shown);
      const antisolar = [shown.subsolar[0] + 180, -shown.subsolar[1]];
      night.setAttribute('d', path(VenusAu.map.geo.geoCircle().center(antisolar).radius(90)
                                       .precision(2)()));
    } else {
      night.removeAttribute('d');
    }
    svg.querySelector('.pass').replaceWith(pass);
    // A caption already there (the one the page comes with) is left alone: not painted anew.
    const lines = figure.caption(shown, lang);
    if ([...captionElement.children].map((p) => p.textContent).join('\n') === lines.join('\n')) return;
    captionElement.replaceChildren(...lines.map((line) => {
      const p = captionElement.ownerDocument.createElement('p');
      p.textContent = line;
      return p;
    }));
  }

  // The curves, each labelled with its minutes, and the two numbered places.
  function drawPass(document, pass, shown) {
    const circle = VenusAu.map.geo.geoCircle().center(shown.curves.centre).precision(2);
    for (const {minutes, radius} of shown.curves.list) {
      // The circle as a line, not an area, so that where it leaves the map no edge is drawn.
      const ring = circle.radius(radius)().coordinates[0];
      pass.appendChild(element(document, 'path', {
        class: minutes === 0 ? 'curve zero' : 'curve', 'data-minutes': minutes,
        d: path({type: 'LineString', coordinates: ring}),
      }));
      const [x, y] = projection(labelPlace(shown.curves.centre, radius));
      const label = minutes > 0 ? `+${minutes}` : minutes < 0 ? `${Minus}${-minutes}` : '0';
      // Its outline under its fill (paint-order, an attribute: the style sheet's checkers do not
      // know it as a property), so that it stays legible over the curves.
      pass.appendChild(element(document, 'text', {
        class: 'curve-label', 'data-minutes': minutes, 'paint-order': 'stroke',
        x: Math.min(Math.max(x, LabelRoom), Width - LabelRoom).toFixed(1), y: y.toFixed(1),
      }, label));
    }
    for (const place of shown.places) {
      const [x, y] = projection([place.east, place.north]);
      const mark = element(document, 'g', {class: 'place', 'data-place': place.number});
      mark.appendChild(element(document, 'circle', {cx: x.toFixed(1), cy: y.toFixed(1), r: 6}));
      mark.appendChild(element(document, 'text', {x: x.toFixed(1), y: (y + 3.5).toFixed(1)},
                               String(place.number)));
      pass.appendChild(mark);
    }
  }

  Object.assign(figure, {draw, projection: () => (prepare(), projection)});
})(globalThis.VenusAu = globalThis.VenusAu || {});
