// The page's own texts in each language, the map's caption and number formats among them: the one
// table that the page, the build (which writes the first language's into index.html) and the
// tests take them from.
(function (VenusAu) {
  'use strict';

  const Minus = '\u2212';

  // Keyed by the language's tag, as the program names it (main/texts.h) and the page's lang has
  // it; every language has every text (a test compares them). The elements of index.html name
  // theirs by key: data-text="hint" for the element's text, data-label="log" for its
  // aria-label.
  const Texts = {
    en: {
      title: 'venus-au: the Astronomical Unit from a transit of Venus',
      hint: 'Type an answer and press Enter; Enter alone keeps the default in brackets.',
      log: 'Dialogue',
      answer: 'Answer',
      restart: 'Start over',
      copy: 'Copy session',
      toneOn: 'Tone on',
      toneOff: 'Tone off',
      refused: {
        number: 'Answer refused: this question takes a number: digits with one point or comma, ' +
                'a sign and an exponent if need be, as 51.47 or 51,47 or -7.',
        contact: 'Answer refused: this question takes a contact: 1, 2, 3 or 4.',
      },
      confirm: 'Start over? The passes of this session are lost.',
      confirmRestart: 'Start over',
      confirmKeep: 'Keep the session',
      copied: 'Session copied',
      notCopied: 'The session could not be copied',
      folded: (count) => ` … ${count} characters not shown: show all … `,
      ended: (status) => (status === 0 ? '[the program has ended]'
                                       : `[the program has ended with status ${status}]`),
      stopped: (why) => `[the program stopped: ${why}]`,
      missing: 'The program is missing: venus-au.wasm.js is not beside the page ' +
               '(cmake --preset wasm && cmake --build --preset wasm builds it).',
      damaged: 'The program is damaged: venus-au.wasm.js does not hold a module this page ' +
               'can run (cmake --build --preset wasm builds it anew).',
      notRun: (why) => `This browser will not run the program (${why}). The program is ` +
                       'intact: with more memory free (fewer tabs open), or in another browser, ' +
                       'it may run.',
      noWebAssembly: 'WebAssembly is turned off or missing',
      noScript: 'This page needs JavaScript and WebAssembly to run the program.',
      // Numbers in the caption: the decimal point, and the mark between groups of three digits
      // (from five digits on).
      numbers: {point: '.', group: ','},
      caption: {
        waiting: 'Once a pass is done, the map shows its two places as the program read them, ' +
          'with the curves of equal contact time of its contact and the night side.',
        intro: (contact, time) => `Contact ${contact}, 8 June 2004: curves of equal contact ` +
          `time every minute, labelled in minutes before (${Minus}) or after (+) the Earth's ` +
          `centre at ${time} UT; the night side is shaded.`,
        place: (n, north, east, time) => `Place ${n}: ${north}, ${east}, ${time} UT.`,
        night: ' It was night there at this contact.',
        letters: {north: 'N', south: 'S', east: 'E', west: 'W'},
        first: (n) => `, place ${n} first`,
        together: ', both at once',
        differences: (typed, typedFirst, truth, trueFirst, au) => `Difference typed: ${typed} ` +
          `s${typedFirst}; at the true distance of ${au} million km: ${truth} s${trueFirst}.`,
      },
    },
    de: {
      title: 'venus-au: die Astronomische Einheit aus einem Venustransit',
      hint: 'Antwort eingeben und Enter drücken; Enter allein behält die Vorgabe in Klammern.',
      log: 'Dialog',
      answer: 'Antwort',
      restart: 'Neu beginnen',
      copy: 'Sitzung kopieren',
      toneOn: 'Ton an',
      toneOff: 'Ton aus',
      refused: {
        number: 'Antwort abgelehnt: Diese Frage erwartet eine Zahl: Ziffern mit einem Punkt oder ' +
                'Komma, wenn nötig mit Vorzeichen und Exponent, wie 51.47 oder 51,47 oder -7.',
        contact: 'Antwort abgelehnt: Diese Frage erwartet einen Kontakt: 1, 2, 3 oder 4.',
      },
      confirm: 'Neu beginnen? Die Durchgänge dieser Sitzung gehen verloren.',
      confirmRestart: 'Neu beginnen',
      confirmKeep: 'Sitzung behalten',
      copied: 'Sitzung kopiert',
      notCopied: 'Die Sitzung konnte nicht kopiert werden',
      folded: (count) => ` … ${count} Zeichen nicht angezeigt: alle zeigen … `,
      ended: (status) => (status === 0 ? '[das Programm ist beendet]'
                                       : `[das Programm ist mit Status ${status} beendet]`),
      stopped: (why) => `[das Programm wurde abgebrochen: ${why}]`,
      missing: 'Das Programm fehlt: venus-au.wasm.js liegt nicht neben der Seite ' +
               '(cmake --preset wasm && cmake --build --preset wasm erzeugt es).',
      damaged: 'Das Programm ist beschädigt: venus-au.wasm.js enthält kein Modul, das diese ' +
               'Seite ausführen kann (cmake --build --preset wasm erzeugt es neu).',
      notRun: (why) => `Dieser Browser führt das Programm nicht aus (${why}). Das Programm ist ` +
                       'unversehrt: mit mehr freiem Speicher (weniger offenen Tabs) oder in ' +
                       'einem anderen Browser kann es laufen.',
      noWebAssembly: 'WebAssembly ist abgeschaltet oder fehlt',
      noScript: 'Diese Seite braucht JavaScript und WebAssembly, um das Programm auszuführen.',
      numbers: {point: ',', group: '.'},
      caption: {
        waiting: 'Nach jedem Durchgang zeigt die Karte seine beiden Orte, wie das Programm sie ' +
          'gelesen hat, mit den Linien gleicher Kontaktzeit seines Kontakts und der Nachtseite.',
        intro: (contact, time) => `Kontakt ${contact}, 8. Juni 2004: Linien gleicher ` +
          `Kontaktzeit im Minutenabstand, beschriftet in Minuten vor (${Minus}) oder nach (+) ` +
          `dem Erdmittelpunkt um ${time} UT; die Nachtseite ist schattiert.`,
        place: (n, north, east, time) => `Ort ${n}: ${north}, ${east}, ${time} UT.`,
        night: ' Dort war bei diesem Kontakt Nacht.',
        letters: {north: 'N', south: 'S', east: 'O', west: 'W'},
        first: (n) => `, Ort ${n} zuerst`,
        together: ', beide zugleich',
        differences: (typed, typedFirst, truth, trueFirst, au) => 'Eingegebener Unterschied: ' +
          `${typed} s${typedFirst}; bei der wahren Entfernung von ${au} Mio. km: ${truth} s` +
          `${trueFirst}.`,
      },
    },
  };

  Object.assign(VenusAu, {Texts, Minus});
})(globalThis.VenusAu = globalThis.VenusAu || {});
