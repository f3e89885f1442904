// The passes the map's tests type, and the captions the figure must give for them: their words
// from the page's table (Texts.LANG.caption of web/texts.js), their figures written out by hand in
// each language's form (worked with Python's decimal: figure_reference.py).
//   example: the built-in example, Enter at every question of the first pass;
//   misread: after it, a pass whose answers are read otherwise than meant: "sud" ends in "d", so
//     it is north; "5:19" is 5 h 19 s; both times hours from contact 3, place 2 in the night;
//   lisbon-singapore, lagos-hong-kong: places of data/transit-2004-contacts.csv with their times
//     there, the Sun low at Lisbon and Lagos but up: no warning;
//   vienna: contact 1 with Vienna's time of contact 2, which the caption names;
//   short: contact 4 at two places 30 s apart.
// Each pass but misread is whole in itself (its 11 answers), so that they can be typed in any
// order.
import {loadPageScripts, webSource} from './page_scripts.mjs';

const {Texts} = loadPageScripts(webSource, 'texts.js');

export const enters = Array(11).fill('');
export const misread = ['3', 'sud', '33.9', 'w', '18.4', '5:19', 's', '34.0', 'e', '151.2',
                        '09:30:00'];
const singapore = ['n', '1.35', 'e', '103.82', '05:12:40.98'];
export const passes = {
  'lisbon-singapore': ['1', 'n', '38.72', 'w', '9.14', '05:20:57.82', ...singapore],
  'vienna': ['1', 'n', '48.21', 'e', '16.37', '05:39:35', ...singapore],
  'lagos-hong-kong': ['2', 'n', '6.52', 'e', '3.38', '05:40:13.17', 'n', '22.32', 'e', '114.17',
                      '05:31:35.64'],
  'short': ['4', 'n', '37.98', 'e', '23.73', '11:23:33', 'n', '41.01', 'e', '28.98', '11:23:03'],
};
// The lines after the language answer that end with each pass.
export const answers = {example: enters, misread: [...enters, ...misread], ...passes};

// What a failing caption says.
export const captionLine = 'the caption: its words are Texts.LANG.caption of web/texts.js, its ' +
                           'figures written out by hand in tests/web/figure_captions.mjs';

// A place's line: its number, [latitude, 'north' or 'south', longitude, 'east' or 'west', time,
// the Sun's altitude] (the figures as they read).
export function placeLine(lang, n, [latitude, ns, longitude, ew, time, altitude]) {
  const words = Texts[lang].caption;
  return words.place(n, `${latitude}\u00b0 ${words.letters[ns]}`,
                     `${longitude}\u00b0 ${words.letters[ew]}`, time, `${altitude}\u00b0`);
}

// The line of the two differences, each [figure, the place that saw the contact first, or 0 for
// both at once], and the true distance in millions of km.
export function differencesLine(lang, [typed, typedFirst], [model, modelFirst], au) {
  const words = Texts[lang].caption;
  const first = (n) => (n ? words.first(n) : words.together);
  return words.differences(typed, first(typedFirst), model, first(modelFirst), au);
}

// The warnings, each a line: ['time', place, time typed, [hours, minutes] off, 'early' or
// 'late', contact, model's time, contact it fits or 0], ['night', place, altitude], ['short',
// difference].
export function warningLine(lang, [kind, ...figures]) {
  const words = Texts[lang].caption;
  if (kind === 'time') {
    const [n, time, [hours, minutes], side, contact, model, fits] = figures;
    return words.warning + words.offTime(n, time, words.span(hours, minutes), words[side],
                                         contact, model) + (fits ? words.fits(fits) : '') + '.';
  }
  if (kind === 'night') return words.warning + words.night(figures[0], `${figures[1]}\u00b0`);
  return words.warning + words.short(figures[0]);
}

// A caption: the contact and the time at the Earth's centre, both places, both differences, the
// sensitivity, the warnings.
function caption(lang, {contact, centre, places, typed, model, au, percent, warnings = []}) {
  const words = Texts[lang].caption;
  return [words.intro(contact, centre),
          ...places.map((place, i) => placeLine(lang, i + 1, place)),
          differencesLine(lang, typed, model, au), words.sensitivity(percent),
          ...warnings.map((warning) => warningLine(lang, warning))];
}

const singaporeIs = (point) => ['1' + point + '35', 'north', '103' + point + '82', 'east',
                                `05:12:40${point}98`, '68' + point + '4'];
export const captions = {
  example: {
    en: caption('en', {contact: 1, centre: '05:13:29',
                       places: [['51.47', 'north', '7.00', 'east', '05:19:51', '16.0'],
                                ['26.18', 'south', '28.00', 'east', '05:17:21', '4.5']],
                       typed: ['150', 2], model: ['142.7', 2], au: '149.6', percent: '0.67'}),
    de: caption('de', {contact: 1, centre: '05:13:29',
                       places: [['51,47', 'north', '7,00', 'east', '05:19:51', '16,0'],
                                ['26,18', 'south', '28,00', 'east', '05:17:21', '4,5']],
                       typed: ['150', 2], model: ['142,7', 2], au: '149,6', percent: '0,67'}),
  },
  misread: {
    en: caption('en', {contact: 3, centre: '11:06:33',
                       places: [['33.90', 'north', '18.40', 'west', '05:00:19', '60.4'],
                                ['34.00', 'south', '151.20', 'east', '09:30:00', '\u221251.7']],
                       typed: ['16,181', 1], model: ['49.3', 2], au: '149.6', percent: '0.0062',
                       warnings: [['time', 1, '05:00:19', [6, 6], 'early', 3, '11:06:50', 0],
                                  ['time', 2, '09:30:00', [1, 36], 'early', 3, '11:06:01', 0],
                                  ['night', 2, '\u221251.7']]}),
    de: caption('de', {contact: 3, centre: '11:06:33',
                       places: [['33,90', 'north', '18,40', 'west', '05:00:19', '60,4'],
                                ['34,00', 'south', '151,20', 'east', '09:30:00', '\u221251,7']],
                       typed: ['16.181', 1], model: ['49,3', 2], au: '149,6', percent: '0,0062',
                       warnings: [['time', 1, '05:00:19', [6, 6], 'early', 3, '11:06:50', 0],
                                  ['time', 2, '09:30:00', [1, 36], 'early', 3, '11:06:01', 0],
                                  ['night', 2, '\u221251,7']]}),
  },
  'lisbon-singapore': {
    en: caption('en', {contact: 1, centre: '05:13:29',
                       places: [['38.72', 'north', '9.14', 'west', '05:20:57.82', '0.6'],
                                singaporeIs('.')],
                       typed: ['496.84', 2], model: ['489.6', 2], au: '149.6', percent: '0.20'}),
    de: caption('de', {contact: 1, centre: '05:13:29',
                       places: [['38,72', 'north', '9,14', 'west', '05:20:57,82', '0,6'],
                                singaporeIs(',')],
                       typed: ['496,84', 2], model: ['489,6', 2], au: '149,6', percent: '0,20'}),
  },
  vienna: {
    en: caption('en', {contact: 1, centre: '05:13:29',
                       places: [['48.21', 'north', '16.37', 'east', '05:39:35', '21.1'],
                                singaporeIs('.')],
                       typed: ['1614.02', 2], model: ['460.8', 2], au: '149.6', percent: '0.062',
                       warnings: [['time', 1, '05:39:35', [0, 19], 'late', 1, '05:19:45', 2]]}),
    de: caption('de', {contact: 1, centre: '05:13:29',
                       places: [['48,21', 'north', '16,37', 'east', '05:39:35', '21,1'],
                                singaporeIs(',')],
                       typed: ['1614,02', 2], model: ['460,8', 2], au: '149,6', percent: '0,062',
                       warnings: [['time', 1, '05:39:35', [0, 19], 'late', 1, '05:19:45', 2]]}),
  },
  'lagos-hong-kong': {
    en: caption('en', {contact: 2, centre: '05:32:55',
                       places: [['6.52', 'north', '3.38', 'east', '05:40:13.17', '1.2'],
                                ['22.32', 'north', '114.17', 'east', '05:31:35.64', '74.1']],
                       typed: ['517.53', 2], model: ['517.4', 2], au: '149.6', percent: '0.19'}),
    de: caption('de', {contact: 2, centre: '05:32:55',
                       places: [['6,52', 'north', '3,38', 'east', '05:40:13,17', '1,2'],
                                ['22,32', 'north', '114,17', 'east', '05:31:35,64', '74,1']],
                       typed: ['517,53', 2], model: ['517,4', 2], au: '149,6', percent: '0,19'}),
  },
  short: {
    en: caption('en', {contact: 4, centre: '11:25:59',
                       places: [['37.98', 'north', '23.73', 'east', '11:23:33', '70.3'],
                                ['41.01', 'north', '28.98', 'east', '11:23:03', '65.3']],
                       typed: ['30', 2], model: ['34.1', 2], au: '149.6', percent: '3.3',
                       warnings: [['short', '30']]}),
    de: caption('de', {contact: 4, centre: '11:25:59',
                       places: [['37,98', 'north', '23,73', 'east', '11:23:33', '70,3'],
                                ['41,01', 'north', '28,98', 'east', '11:23:03', '65,3']],
                       typed: ['30', 2], model: ['34,1', 2], au: '149,6', percent: '3,3',
                       warnings: [['short', '30']]}),
  },
};

// The warnings of each pass as the caption has them, for the live region.
export const warningsOf = (name, lang) => captions[name][lang].filter((line) =>
  line.startsWith(Texts[lang].caption.warning));
