// The page's own texts in each language, the map's caption and number formats among them: the one
// table that the page, the build (which writes the first language's into index.html) and the
// tests take them from.
(function (VenusAu) {
  'use strict';

  const Minus = '\u2212';

  // Keyed by the language's tag, as the program names it (main/texts.h) and the page's lang has
  // it; every language has every text (a test compares them). The elements of index.html name
  // theirs by key: data-text="hint" for the element's text, data-label="log" for its aria-label,
  // data-content="description" for its content; "a.b" would name a text of a group.
  const Texts = {
    en: {
      title: 'venus-au: the Astronomical Unit from a transit of Venus',
      description: 'The distance from the Earth to the Sun from a transit of Venus: two ' +
                   'observers time the same contact, and the program derives the Astronomical ' +
                   'Unit and the solar parallax.',
      hint: 'Type an answer and press Enter; Enter alone keeps the default in brackets.',
      log: 'Dialogue',
      answer: 'Answer',
      restart: 'Start over',
      copy: 'Copy session',
      save: 'Save session',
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
      tooLarge: (count) => `The session is too large to copy (${count} characters): Save ` +
                           'session keeps it whole',
      folded: (count) => ` … ${count} characters not shown: show all … `,
      // After the first MiBs of a line shown whole, what is not.
      more: (count) => ` … ${count} characters more: Save session keeps them … `,
      update: 'A new version is ready: reload',
      ended: (status) => (status === 0 ? '[the program has ended]'
                                       : `[the program has ended with status ${status}]`),
      stopped: (why) => `[the program stopped: ${why}]`,
      // A file of the page that did not arrive whole; {file} is its name.
      incomplete: 'The server\'s copy of this page is incomplete: {file} is missing, cut short ' +
                  'or sent as the wrong type. Copying the folder venus-au/ to the server again ' +
                  'mends it.',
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
      // The class's timings (class.js, class-table.js, class-figures.js). The column names are
      // also the header of the CSV the page downloads, which venus-au-class reads again, and
      // a pasted header is read by them: they are the command's own names of the columns.
      classLink: 'A class\'s timings: every timing of a contact fitted at once',
      classTitle: 'A class\'s timings',
      classBack: 'Back to the dialogue',
      classHint: 'Type a class\'s timings into the table, one a line, or paste a spreadsheet\'s ' +
        'cells or a CSV into it: with its header line (place, latitude, longitude, contact, ' +
        'time, in any order) a paste replaces the table; without one it fills the table from ' +
        'the cell it is pasted into, adding lines as needed. Latitude and longitude in degrees, ' +
        'north and east positive or with a letter (51.47 N, 9.14 W), the contact 1, 2, 3 or 4, ' +
        'the time hh:mm:ss UT. Every timing of a contact is fitted at once as you leave a ' +
        'cell, by venus-au-class on this computer: nothing is sent or kept.',
      classSample: 'Load the sample class',
      classSampleSource: 'The sample class is venus-au\'s data/class-sample.csv: the 20 places ' +
        'of its reference table of the transit of 8 June 2004 (computed from an ephemeris, not ' +
        'observed), each contact at which the Sun was up there, 74 timings, the times rounded ' +
        'to whole seconds.',
      classTimings: 'The timings as typed',
      classLine: 'Line',
      classPlace: 'Place',
      classLatitude: 'Latitude',
      classLongitude: 'Longitude',
      classContact: 'Contact',
      classTime: 'Time',
      classRemoveColumn: 'Remove',
      classAdd: 'Add a line',
      classClear: 'Clear the table',
      classDownload: 'Download as CSV',
      classPrint: 'Print',
      classResults: 'Results',
      classResultTable: 'The timings fitted, as venus-au-class writes them',
      classFigures: 'Pictures',
      classPart: {
        cell: (column, line) => `${column}, line ${line}`,
        remove: (line) => `Remove line ${line}`,
        removeText: 'Remove',
        loading: 'The fit is being prepared …',
        notRun: (why) => `This browser will not run the fit (${why}).`,
        stopped: (why) => `The fit stopped: ${why}`,
        unreadable: (count) => (count === 1 ? 'One line could not be read: what is wrong is ' +
          'said below it.' : `${count} lines could not be read: what is wrong is said below ` +
          'each.'),
        empty: 'No timings yet: type them into the table, paste them, or load the sample class.',
        fileName: 'venus-au-class.csv',
        saved: (name) => `The table and its results were handed to the browser as ${name}.`,
        panel: (contact) => `Contact ${contact}`,
        timeAxis: 'UT',
        pairsAxis: 'million km',
        trueMark: (au) => `true ${au}`,
        allContacts: 'All',
        fitCaption: {
          intro: (q) => 'Each timing against its q: the seconds after the Earth\'s centre at ' +
            'which its place would see the contact if the Sun stood at its true distance. ' +
            `Both axes count seconds on one scale, ${q} s each way from the line's T0. The ` +
            'solid line is the fit: its slope is 1/AU, so the steeper the line, the nearer the ' +
            'Sun. The dashed diagonal is the slope of the true distance; hollow rings are ' +
            'timings left out, and a timing beyond the panel stands at its edge.',
          leftOut: (numbers) => ` Left out: ${numbers}.`,
          beyond: (numbers) => ` Beyond the panel: ${numbers}.`,
        },
        pairsCaption: {
          intro: (low, high, au) => 'Each dot is one pair of a contact\'s timings, at the ' +
            'Astronomical Unit that the dialogue prints for those two alone. The axis runs from ' +
            `${low} to ${high} million km; pairs beyond it are counted at its ends. The solid ` +
            'mark on each row is the fit of all the contact\'s timings, the dashed line the ' +
            `true ${au} million km: single pairs scatter widely, the fit does not.`,
          pairs: (count, least, most, below, above, low, high) => ` Its ${count} pairs: from ` +
            `${least} to ${most} million km, ${below} below ${low} and ${above} above ${high}.`,
          onePair: (figure) => ` Its one pair: ${figure} million km.`,
          noPair: ' No pair.',
          noResult: (count) => (count === 1 ? ' One of them gives no result.'
                                            : ` ${count} of them give no result.`),
          tooMany: (most) => ` Its pairs are not drawn: over ${most} timings.`,
        },
        mapCaption: {
          intro: 'The places of the timings, each marked with the numbers its timings have in ' +
            'the table:',
          place: (numbers, name, north, east) => `${numbers} ${name} (${north}, ${east})`,
          leftOut: (numbers) => `, left out: ${numbers}`,
        },
      },
    },
    de: {
      title: 'venus-au: die Astronomische Einheit aus einem Venustransit',
      description: 'Die Entfernung der Erde von der Sonne aus einem Venustransit: Zwei ' +
                   'Beobachter messen denselben Kontakt, und das Programm leitet daraus die ' +
                   'Astronomische Einheit und die Sonnenparallaxe ab.',
      hint: 'Antwort eingeben und Enter drücken; Enter allein behält die Vorgabe in Klammern.',
      log: 'Dialog',
      answer: 'Antwort',
      restart: 'Neu beginnen',
      copy: 'Sitzung kopieren',
      save: 'Sitzung speichern',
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
      tooLarge: (count) => `Die Sitzung ist zu groß zum Kopieren (${count} Zeichen): ` +
                           '„Sitzung speichern“ behält sie ganz',
      folded: (count) => ` … ${count} Zeichen nicht angezeigt: alle zeigen … `,
      more: (count) => ` … ${count} weitere Zeichen: „Sitzung speichern“ behält sie … `,
      update: 'Eine neue Version ist bereit: neu laden',
      ended: (status) => (status === 0 ? '[das Programm ist beendet]'
                                       : `[das Programm ist mit Status ${status} beendet]`),
      stopped: (why) => `[das Programm wurde abgebrochen: ${why}]`,
      incomplete: 'Die Kopie dieser Seite auf dem Server ist unvollständig: {file} fehlt, ist ' +
                  'abgeschnitten oder wird mit falschem Typ gesendet. Den Ordner venus-au/ ' +
                  'erneut auf den Server zu kopieren behebt das.',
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
      classLink: 'Messungen einer Klasse: alle Messungen eines Kontakts auf einmal ausgeglichen',
      classTitle: 'Messungen einer Klasse',
      classBack: 'Zurück zum Dialog',
      classHint: 'Die Messungen einer Klasse in die Tabelle eingeben, eine je Zeile, oder die ' +
        'Zellen einer Tabellenkalkulation oder eine CSV-Datei hineinkopieren: mit ihrer ' +
        'Kopfzeile (Ort, Breite, Länge, Kontakt, Zeit, in beliebiger Reihenfolge) ersetzt ' +
        'das Eingefügte die Tabelle, ohne sie füllt es die Tabelle ab der Zelle, in die es ' +
        'eingefügt wird, und fügt Zeilen an, wo nötig. Breite und Länge in Grad, Nord und Ost ' +
        'positiv oder mit Buchstaben (51,47 N, 9,14 W), der Kontakt 1, 2, 3 oder 4, die Zeit ' +
        'hh:mm:ss UT. Alle Messungen eines Kontakts werden beim Verlassen einer Zelle auf ' +
        'einmal ausgeglichen, von venus-au-class auf diesem Rechner: nichts wird gesendet ' +
        'oder gespeichert.',
      classSample: 'Beispielklasse laden',
      classSampleSource: 'Die Beispielklasse ist data/class-sample.csv von venus-au: die 20 ' +
        'Orte seiner Bezugstabelle des Transits vom 8. Juni 2004 (aus einer Ephemeride ' +
        'berechnet, nicht beobachtet), jeder Kontakt, bei dem dort die Sonne stand, 74 ' +
        'Messungen, die Zeiten auf ganze Sekunden gerundet.',
      classTimings: 'Die Messungen, wie eingegeben',
      classLine: 'Zeile',
      classPlace: 'Ort',
      classLatitude: 'Breite',
      classLongitude: 'Länge',
      classContact: 'Kontakt',
      classTime: 'Zeit',
      classRemoveColumn: 'Entfernen',
      classAdd: 'Zeile anfügen',
      classClear: 'Tabelle leeren',
      classDownload: 'Als CSV herunterladen',
      classPrint: 'Drucken',
      classResults: 'Ergebnisse',
      classResultTable: 'Die Messungen im Ausgleich, wie venus-au-class sie schreibt',
      classFigures: 'Bilder',
      classPart: {
        cell: (column, line) => `${column}, Zeile ${line}`,
        remove: (line) => `Zeile ${line} entfernen`,
        removeText: 'Entfernen',
        loading: 'Der Ausgleich wird vorbereitet …',
        notRun: (why) => `Dieser Browser führt den Ausgleich nicht aus (${why}).`,
        stopped: (why) => `Der Ausgleich wurde abgebrochen: ${why}`,
        unreadable: (count) => (count === 1 ? 'Eine Zeile war nicht lesbar: warum, steht ' +
          'darunter.' : `${count} Zeilen waren nicht lesbar: warum, steht jeweils darunter.`),
        empty: 'Noch keine Messungen: in die Tabelle eingeben, einfügen oder die Beispielklasse ' +
               'laden.',
        fileName: 'venus-au-klasse.csv',
        saved: (name) => `Die Tabelle und ihre Ergebnisse wurden dem Browser als ${name} ` +
                         'übergeben.',
        panel: (contact) => `Kontakt ${contact}`,
        timeAxis: 'UT',
        pairsAxis: 'Mio. km',
        trueMark: (au) => `wahr ${au}`,
        allContacts: 'Alle',
        fitCaption: {
          intro: (q) => 'Jede Messung über ihrem q: den Sekunden nach dem Erdmittelpunkt, zu ' +
            'denen ihr Ort den Kontakt sähe, stünde die Sonne in ihrer wahren Entfernung. Beide ' +
            `Achsen zählen Sekunden im selben Maßstab, ${q} s zu jeder Seite des T0 der ` +
            'Geraden. Die durchgezogene Gerade ist der Ausgleich: ihre Steigung ist 1/AE, also ' +
            'je steiler die Gerade, desto näher die Sonne. Die gestrichelte Diagonale ist die ' +
            'Steigung der wahren Entfernung; offene Ringe sind nicht verwendete Messungen, und ' +
            'eine Messung jenseits des Felds steht an seinem Rand.',
          leftOut: (numbers) => ` Nicht verwendet: ${numbers}.`,
          beyond: (numbers) => ` Jenseits des Felds: ${numbers}.`,
        },
        pairsCaption: {
          intro: (low, high, au) => 'Jeder Punkt ist ein Paar von Messungen eines Kontakts, bei ' +
            'der Astronomischen Einheit, die der Dialog für diese beiden allein ausgibt. Die ' +
            `Achse reicht von ${low} bis ${high} Mio. km; Paare jenseits davon werden an ihren ` +
            'Enden gezählt. Die durchgezogene Marke jeder Reihe ist der Ausgleich aller ' +
            `Messungen des Kontakts, die gestrichelte Linie die wahren ${au} Mio. km: einzelne ` +
            'Paare streuen weit, der Ausgleich nicht.',
          pairs: (count, least, most, below, above, low, high) => ` Seine ${count} Paare: von ` +
            `${least} bis ${most} Mio. km, ${below} unter ${low} und ${above} über ${high}.`,
          onePair: (figure) => ` Sein einziges Paar: ${figure} Mio. km.`,
          noPair: ' Kein Paar.',
          noResult: (count) => (count === 1 ? ' Eines davon ohne Ergebnis.'
                                            : ` ${count} davon ohne Ergebnis.`),
          tooMany: (most) => ` Seine Paare werden nicht gezeichnet: über ${most} Messungen.`,
        },
        mapCaption: {
          intro: 'Die Orte der Messungen, jeder mit den Nummern, die seine Messungen in der ' +
            'Tabelle haben:',
          place: (numbers, name, north, east) => `${numbers} ${name} (${north}, ${east})`,
          leftOut: (numbers) => `, nicht verwendet: ${numbers}`,
        },
      },
    },
  };

  Object.assign(VenusAu, {Texts, Minus});
})(globalThis.VenusAu = globalThis.VenusAu || {});
