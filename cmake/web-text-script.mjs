// Writes a text file of the project as a script that sets globalThis.NAME to that text, byte for
// byte: how the page holds such a file (the sample class) without fetch(), so that file:// works
// too. WHAT says in the script's first line what it is.
// Usage: node web-text-script.mjs TEXT SCRIPT NAME WHAT
import fs from 'node:fs';
import process from 'node:process';

const [text, script, name, what] = process.argv.slice(2);
const bytes = fs.readFileSync(text);
const decoded = new TextDecoder('utf-8', {fatal: true}).decode(bytes);
// JSON's string is a JavaScript string; "</" escaped, so that it can stand inside a <script>.
const literal = JSON.stringify(decoded).replace(/<\//g, '<\\/');
fs.writeFileSync(script, `// ${what} (written by the build).\nglobalThis.${name} = ${literal};\n`);
