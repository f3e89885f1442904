// The page's table of texts (web/texts.js): every language has every text of the first, of the
// same kind (a text, or a function of as many figures, or a group of the same texts); every text
// that index.html names (data-text, data-label, data-content) is a text of every language; the
// message of a file that did not arrive names it where it says {file}; and every language
// of the program (LanguageTags in main/texts.h) has the page's texts, which the page speaks once
// the dialogue is in that language. How it works quotes the banner's date in each language.
// Usage: node texts_test.mjs
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import {dialogueTexts} from './harness.mjs';
import {loadPageScripts, webSource} from './page_scripts.mjs';

const {Texts} = loadPageScripts(webSource, 'texts.js');
const [first, ...others] = Object.keys(Texts);
const faults = [];

// Where `texts` (the texts of `lang`, at `at`) differs in kind from `model`, Texts[first]'s.
function compare(lang, model, texts, at = '') {
  for (const [key, want] of Object.entries(model)) {
    const name = at + key, have = texts[key];
    if (have === undefined) {
      faults.push(`Texts.${lang}.${name} is missing`);
    } else if (typeof have !== typeof want || (typeof want === 'function' &&
                                                have.length !== want.length)) {
      faults.push(`Texts.${lang}.${name} is not of the kind of Texts.${first}.${name}`);
    } else if (typeof want === 'object') {
      compare(lang, want, have, `${name}.`);
    }
  }
  for (const key of Object.keys(texts)) {
    if (!(key in model)) faults.push(`Texts.${lang}.${at}${key} is not in Texts.${first}`);
  }
}
for (const lang of others) compare(lang, Texts[first], Texts[lang]);

const page = fs.readFileSync(path.join(webSource, 'index.html'), 'utf8');
for (const [, kind, key] of page.matchAll(/\sdata-(text|label|content)="([^"]+)"/g)) {
  for (const lang of Object.keys(Texts)) {
    // A key may name a text of a group: refused.number.
    if (typeof key.split('.').reduce((group, part) => group && group[part], Texts[lang]) !== 'string') {
      faults.push(`index.html names data-${kind}="${key}", which is no text of Texts.${lang}`);
    }
  }
}
for (const lang of Object.keys(Texts)) {
  if (typeof Texts[lang].incomplete !== 'string' || Texts[lang].incomplete.split('{file}').length !== 2) {
    faults.push(`Texts.${lang}.incomplete must say {file} once, where start.js puts the file's name`);
  }
}
// The tone switch's data-text changes with its state.
for (const key of ['toneOn', 'toneOff']) {
  if (typeof Texts[first][key] !== 'string') faults.push(`Texts.${first}.${key} is missing`);
}

const header = fs.readFileSync(path.join(webSource, '..', 'main', 'texts.h'), 'utf8');
const tags = /LanguageTags\[LanguageCount\] = \{([^}]*)\}/.exec(header);
if (!tags) faults.push('main/texts.h: no LanguageTags');
for (const [, tag] of (tags ? tags[1] : '').matchAll(/"([^"]*)"/g)) {
  if (!Texts[tag]) faults.push(`the program speaks "${tag}" (main/texts.h); Texts has no ${tag}`);
}

// How it works quotes the date of the program's banner, as the dialogue's texts have it.
for (const [lang, {banner}] of Object.entries(dialogueTexts().texts)) {
  const date = banner[banner.length - 1].trim();
  if (Texts[lang] && !Texts[lang].howDate.includes(date)) {
    faults.push(`Texts.${lang}.howDate does not quote the banner's date ${date}`);
  }
}

if (faults.length) {
  console.log(`${faults.join('\n')}\nedit the table Texts in web/texts.js: every language has ` +
              `every text of Texts.${first}`);
  process.exit(1);
}
console.log(`ok: ${Object.keys(Texts).join(', ')}, each with every text of Texts.${first}`);
