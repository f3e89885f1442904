// The page's own texts in each language, the map's caption and number formats among them: the one
// table that the page, the build (which writes the first language's into index.html) and the
// tests take them from.
(function (VenusAu) {
  'use strict';

  const Minus = '\u2212';

  // Keyed by the language's tag, as the program names it (main/texts.h) and the page's lang has
  // it; every language has every text (a test compares them). The elements of index.html name
  // theirs by key: data-text="hint" for the element's text, data-label="log" for its aria-label,
  // data-content="description" for its content; "caption.waiting" names a text of a group.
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
