// The figure's caption, its text alternative: the pass in words, in the page's language, each
// number in that language's form (Texts.LANG.caption and .numbers of texts.js), and the warnings
// where a figure would mislead.
(function (VenusAu) {
  'use strict';

  const {Texts, Minus} = VenusAu;
  const figure = VenusAu.figure = VenusAu.figure || {};

  // A number with `decimals` decimals, a decimal point or comma, and groups of three digits from
  // five digits on (16,181 or 16.181), as `lang` writes them.
  function fixed(value, decimals, lang) {
    const {point, group} = Texts[lang].numbers;
    if (!Number.isFinite(value)) return value > 0 ? '\u221e' : value < 0 ? Minus + '\u221e' : '?';
    const sign = value < 0 && Math.abs(value) >= 0.5 * 10 ** -decimals ? Minus : '';
    if (Math.abs(value) >= 1e9) {
      return sign + Math.abs(value).toExponential(2).replace('.', point);
    }
    let [whole, part] = Math.abs(value).toFixed(decimals).split('.');
    if (whole.length >= 5) whole = whole.replace(/\B(?=(\d{3})+$)/g, group);
    return sign + whole + (part ? point + part : '');
  }

  // Seconds with as many decimals as they have, up to three: 150, 150.5.
  function seconds(value, lang) {
    const text = fixed(value, 3, lang);
    return /[.,]\d{3}$/.test(text) ? text.replace(/[.,]?0+$/, '') : text;
  }

  // A time of the UT day as hh:mm:ss (with the decimals the seconds have); hours beyond 23 and
  // times before 0 h are shown as they are, the way the program counts them.
  function clock(value, lang) {
    if (!Number.isFinite(value) || Math.abs(value) >= 1e9) return `${seconds(value, lang)} s`;
    const sign = value < 0 ? Minus : '';
    let rest = Math.round(Math.abs(value) * 1000) / 1000;
    const h = Math.floor(rest / 3600);
    rest -= h * 3600;
    const m = Math.floor(rest / 60);
    const s = rest - m * 60;
    const two = (n) => String(n).padStart(2, '0');
    const whole = Math.floor(s + 1e-9);
    const part = seconds(s - whole, lang).slice(1);  // '' or the point and the decimals
    return `${sign}${two(h)}:${two(m)}:${two(whole)}${part}`;
  }

  function angle(value, positive, negative, lang) {
    return `${fixed(Math.abs(value), 2, lang)}\u00b0 ${value < 0 ? negative : positive}`;
  }

  // An altitude in degrees, one decimal: 16.0°, −51.7°.
  const altitude = (value, lang) => `${fixed(value, 1, lang)}\u00b0`;

  // A share in per cent to two significant digits: 0.67, 0.20, 3.3, 0.0062.
  function percent(value, lang) {
    const decimals = Math.min(6, Math.max(0, 1 - Math.floor(Math.log10(value))));
    return fixed(value, Number.isFinite(decimals) ? decimals : 0, lang);
  }

  // A stretch of time in whole hours and minutes (what is left over dropped): 19 min, 6 h 6 min.
  function span(value, words, lang) {
    const hours = Math.floor(value / 3600), minutes = Math.floor((value - hours * 3600) / 60);
    return words.span(hours && fixed(hours, 0, lang), minutes);
  }

  // The warnings of `shown` in `lang`, one sentence each: a typed time far from the model's for
  // the contact at that place (and the contact it fits, if any), a place in the night, a short
  // difference.
  function warnings(shown, lang) {
    const words = Texts[lang].caption;
    return shown.warnings.map((w) => words.warning + (
      w.kind === 'time'
        ? words.offTime(w.place, clock(shown.places[w.place - 1].time, lang),
                        span(Math.abs(w.offBy), words, lang),
                        w.offBy < 0 ? words.early : words.late, w.contact,
                        clock(Math.round(w.model), lang)) +
          (w.fits ? words.fits(w.fits) : '') + '.'
        : w.kind === 'night' ? words.night(w.place, altitude(w.altitude, lang))
          : words.short(seconds(w.difference, lang))));
  }

  // The caption of `shown` (geometry.js's describe) in `lang`, one sentence a line: the contact
  // and how to read the curves, each place, its time as read and the Sun's altitude there, the
  // two differences, typed and the model's, how much a second changes the result, and then the
  // warnings. With `shown` null, before the first pass, the line that says what is to come.
  function caption(shown, lang) {
    const words = Texts[lang].caption;
    if (!shown) return [Texts[lang].captionWaiting];
    const {north, south, east, west} = words.letters;
    const lines = [words.intro(shown.contact, clock(shown.centreTime, lang))];
    for (const place of shown.places) {
      lines.push(words.place(place.number, angle(place.latitude, north, south, lang),
                             angle(place.longitude, west, east, lang), clock(place.time, lang),
                             altitude(place.altitude, lang)));
    }
    // Which place saw the contact first, by the difference as it is shown.
    const first = (difference, decimals) => (Math.abs(difference) < 0.5 * 10 ** -decimals
                                             ? words.together
                                             : words.first(difference < 0 ? 2 : 1));
    const {typedDifference: typed, modelDifference: model} = shown;
    lines.push(words.differences(seconds(Math.abs(typed), lang), first(typed, 3),
                                 fixed(Math.abs(model), 1, lang), first(model, 1),
                                 fixed(figure.TrueAuKm / 1e6, 1, lang)));
    if (shown.sensitivity !== null) lines.push(words.sensitivity(percent(shown.sensitivity, lang)));
    return [...lines, ...warnings(shown, lang)];
  }

  Object.assign(figure, {caption, warnings});
})(globalThis.VenusAu = globalThis.VenusAu || {});
