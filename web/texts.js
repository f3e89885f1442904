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
      // The map: its name, and its caption, one sentence a line (caption.js).
      figure: 'Map of the two places, with the curves of equal contact time and the night side',
      // Before the first pass, in the caption (index.html names it).
      captionWaiting: 'Once a pass is done, the map shows its two places as the program read ' +
        'them, with the curves of equal contact time of its contact and the night side.',
      caption: {
        intro: (contact, time) => `Contact ${contact}, 8 June 2004: curves of equal contact ` +
          `time every minute, labelled in minutes before (${Minus}) or after (+) the Earth's ` +
          `centre at ${time} UT, drawn where the Sun was up; the night side is shaded.`,
        place: (n, north, east, time, altitude) => `Place ${n}: ${north}, ${east}, ${time} UT; ` +
          `Sun's altitude at the contact: ${altitude}.`,
        letters: {north: 'N', south: 'S', east: 'E', west: 'W'},
        first: (n) => `, place ${n} first`,
        together: ', both at once',
        differences: (typed, typedFirst, model, modelFirst, au) => `Difference typed: ${typed} ` +
          `s${typedFirst}; the program's model gives ${model} s at the true distance ` +
          `(${au} million km)${modelFirst}.`,
        sensitivity: (percent) => `1 s more or less changes this result by ${percent} %.`,
        // After each pass, where a figure would mislead: in the caption and for screen readers.
        warning: 'Warning: ',
        early: 'before',
        late: 'after',
        span: (hours, minutes) => (hours ? `${hours} h ${minutes} min` : `${minutes} min`),
        offTime: (n, time, span, side, contact, model) => `Place ${n}: ${time} is ${span} ` +
          `${side} contact ${contact} at this place (model: ${model})`,
        fits: (contact) => `; it fits contact ${contact}`,
        night: (n, altitude) => `Place ${n}: the Sun was below the horizon (${altitude}): this ` +
          'contact could not be seen there.',
        short: (difference) => `The two times are ${difference} s apart, too short: a few ` +
          'seconds of error are more than 5 % here.',
      },
      // How it works, for a pupil: the contacts, UT, which places, why not a short difference,
      // and the banner's date.
      howTitle: 'How it works',
      howContacts: 'During a transit Venus crosses the face of the Sun. Contact 1: Venus ' +
        'touches the Sun\'s edge from outside; contact 2: it has just come wholly inside; ' +
        'contact 3: it touches the edge from inside, about to leave; contact 4: it has left. ' +
        'Seen from different places on the Earth each contact comes a few minutes earlier or ' +
        'later, and that is what the program measures the distance of the Sun with.',
      howTimes: 'Times are in UT (Universal Time, the time of Greenwich without summer time): ' +
        'in Berlin, 07:19:51 summer time is 05:19:51 UT.',
      howPlaces: 'Choose two places far apart along the curves of the map, both with the Sun ' +
        'up, and the same contact at both: for contacts 1 and 2 mainly east-west, Europe or ' +
        'West Africa against South-East Asia; for contacts 3 and 4 north-south as well.',
      howShort: 'The result is inversely proportional to the difference of the two times: the ' +
        'few seconds of error that every timing has are many per cent of a short difference, ' +
        'and little of a long one.',
      howDate: 'The date in the banner, (May 26th, 2004), is the program\'s own text, shown as ' +
        'it stands: the transit was on 8 June 2004.',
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
      figure: 'Karte der beiden Orte, mit den Linien gleicher Kontaktzeit und der Nachtseite',
      captionWaiting: 'Nach jedem Durchgang zeigt die Karte seine beiden Orte, wie das Programm ' +
        'sie gelesen hat, mit den Linien gleicher Kontaktzeit seines Kontakts und der Nachtseite.',
      caption: {
        intro: (contact, time) => `Kontakt ${contact}, 8. Juni 2004: Linien gleicher ` +
          `Kontaktzeit im Minutenabstand, beschriftet in Minuten vor (${Minus}) oder nach (+) ` +
          `dem Erdmittelpunkt um ${time} UT, gezeichnet, wo die Sonne über dem Horizont stand; ` +
          'die Nachtseite ist schattiert.',
        place: (n, north, east, time, altitude) => `Ort ${n}: ${north}, ${east}, ${time} UT; ` +
          `Sonnenhöhe beim Kontakt: ${altitude}.`,
        letters: {north: 'N', south: 'S', east: 'O', west: 'W'},
        first: (n) => `, Ort ${n} zuerst`,
        together: ', beide zugleich',
        differences: (typed, typedFirst, model, modelFirst, au) => 'Eingegebener Unterschied: ' +
          `${typed} s${typedFirst}; das Modell des Programms ergibt ${model} s bei der wahren ` +
          `Entfernung (${au} Mio. km)${modelFirst}.`,
        sensitivity: (percent) => `1 s mehr oder weniger ändert dieses Ergebnis um ${percent} %.`,
        warning: 'Achtung: ',
        early: 'vor',
        late: 'nach',
        span: (hours, minutes) => (hours ? `${hours} h ${minutes} min` : `${minutes} min`),
        offTime: (n, time, span, side, contact, model) => `Ort ${n}: ${time} liegt ${span} ` +
          `${side} Kontakt ${contact} an diesem Ort (Modell: ${model})`,
        fits: (contact) => `; die Zeit passt zu Kontakt ${contact}`,
        night: (n, altitude) => `Ort ${n}: Die Sonne stand unter dem Horizont (${altitude}): ` +
          'Dieser Kontakt war dort nicht zu sehen.',
        short: (difference) => `Die beiden Zeiten liegen nur ${difference} s auseinander, zu ` +
          'wenig: ein paar Sekunden Fehler sind hier mehr als 5 %.',
      },
      howTitle: 'So funktioniert es',
      howContacts: 'Bei einem Transit zieht die Venus vor der Sonnenscheibe vorüber. Kontakt 1: ' +
        'Die Venus berührt den Sonnenrand von außen; Kontakt 2: Sie steht eben ganz vor der ' +
        'Scheibe; Kontakt 3: Sie berührt den Rand von innen und beginnt auszutreten; Kontakt 4: ' +
        'Sie hat die Scheibe verlassen. Von verschiedenen Orten der Erde aus gesehen kommt ' +
        'jeder Kontakt ein paar Minuten früher oder später, und daraus misst das Programm die ' +
        'Entfernung der Sonne.',
      howTimes: 'Die Zeiten sind in UT (Weltzeit, die Zeit von Greenwich ohne Sommerzeit): in ' +
        'Berlin ist 07:19:51 Sommerzeit 05:19:51 UT.',
      howPlaces: 'Zwei Orte wählen, die entlang der Linien der Karte weit auseinander liegen, ' +
        'an beiden die Sonne über dem Horizont, an beiden derselbe Kontakt: für die Kontakte 1 ' +
        'und 2 vor allem in Ost-West-Richtung, Europa oder Westafrika gegen Südostasien; für 3 ' +
        'und 4 auch in Nord-Süd-Richtung.',
      howShort: 'Das Ergebnis ist umgekehrt proportional zum Unterschied der beiden Zeiten: Die ' +
        'paar Sekunden Fehler, die jede Zeitmessung hat, sind bei einem kurzen Unterschied ' +
        'viele Prozent, bei einem langen wenig.',
      howDate: 'Das Datum im Kopf des Programms, (26. Mai 2004), ist der eigene Text des ' +
        'Programms und steht so da, wie es ist: Der Transit war am 8. Juni 2004.',
    },
  };

  Object.assign(VenusAu, {Texts, Minus});
})(globalThis.VenusAu = globalThis.VenusAu || {});
