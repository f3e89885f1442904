// The two passes the map's tests type, and the captions the figure must give for them: their
// words from the page's table (Texts.LANG.caption of web/texts.js), their figures written out by
// hand in each language's form (worked with Python's decimal: figure_reference.py).
//   example: the built-in example, Enter at every question of the first pass;
//   misread: after it, a pass whose answers are read otherwise than meant: "sud" ends in "d", so
//     it is north; "5:19" is 5 h 19 s.
import {loadPageScripts, webSource} from './page_scripts.mjs';

const {Texts} = loadPageScripts(webSource, 'texts.js');

export const enters = Array(11).fill('');
export const misread = ['3', 'sud', '33.9', 'w', '18.4', '5:19', 's', '34.0', 'e', '151.2',
                        '09:30:00'];
export const answers = {example: enters, misread: [...enters, ...misread]};

// What a failing caption says.
export const captionLine = 'the caption: its words are Texts.LANG.caption of web/texts.js, its ' +
                           'figures written out by hand in tests/web/figure_captions.mjs';

// A place's line: its number, [latitude, 'north' or 'south', longitude, 'east' or 'west', time,
// night] (the figures as they read).
export function placeLine(lang, n, [latitude, ns, longitude, ew, time, night = false]) {
  const words = Texts[lang].caption;
  return words.place(n, `${latitude}\u00b0 ${words.letters[ns]}`,
                     `${longitude}\u00b0 ${words.letters[ew]}`, time) + (night ? words.night : '');
}

// The line of the two differences, each [figure, the place that saw the contact first, or 0 for
// both at once], and the true distance in millions of km.
export function differencesLine(lang, [typed, typedFirst], [truth, trueFirst], au) {
  const words = Texts[lang].caption;
  const first = (n) => (n ? words.first(n) : words.together);
  return words.differences(typed, first(typedFirst), truth, first(trueFirst), au);
}

// A caption: the contact and the time at the Earth's centre, both places, both differences.
function caption(lang, {contact, centre, places, typed, truth, au}) {
  return [Texts[lang].caption.intro(contact, centre),
          ...places.map((place, i) => placeLine(lang, i + 1, place)),
          differencesLine(lang, typed, truth, au)];
}

export const captions = {
  example: {
    en: caption('en', {contact: 1, centre: '05:13:29',
                       places: [['51.47', 'north', '7.00', 'east', '05:19:51'],
                                ['26.18', 'south', '28.00', 'east', '05:17:21']],
                       typed: ['150', 2], truth: ['142.7', 2], au: '149.6'}),
    de: caption('de', {contact: 1, centre: '05:13:29',
                       places: [['51,47', 'north', '7,00', 'east', '05:19:51'],
                                ['26,18', 'south', '28,00', 'east', '05:17:21']],
                       typed: ['150', 2], truth: ['142,7', 2], au: '149,6'}),
  },
  misread: {
    en: caption('en', {contact: 3, centre: '11:06:33',
                       places: [['33.90', 'north', '18.40', 'west', '05:00:19'],
                                ['34.00', 'south', '151.20', 'east', '09:30:00', true]],
                       typed: ['16,181', 1], truth: ['49.3', 2], au: '149.6'}),
    de: caption('de', {contact: 3, centre: '11:06:33',
                       places: [['33,90', 'north', '18,40', 'west', '05:00:19'],
                                ['34,00', 'south', '151,20', 'east', '09:30:00', true]],
                       typed: ['16.181', 1], truth: ['49,3', 2], au: '149,6'}),
  },
};
