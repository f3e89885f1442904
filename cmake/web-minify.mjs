// The page's scripts and style sheet as the build serves them: without comments (but a /*! licence
// */) and without the blanks that no token needs, and in ASCII alone, every other character
// written as an escape, so that whatever charset a server names, the page reads the same text.
//
//   minifyScript("const a = 'ä'; // note\n  f(a);\n")  ->  "const a='\\u00e4';\nf(a);\n"
//   minifyStyle("a > b {\n  color: red; /* x */\n}\n")  ->  "a>b{color:red}"
//
// A script's line ends stay where its lines ended (so that the rules of automatic semicolons read
// it as before), and it is checked: its tokens after minifying must be the tokens before, or the
// build stops with the first that differs.
import process from 'node:process';

const Word = /[A-Za-z0-9_$\\]/;
const Punctuators = ['>>>=', '...', '===', '!==', '**=', '<<=', '>>=', '>>>', '&&=', '||=', '??=',
  '=>', '==', '!=', '<=', '>=', '&&', '||', '??', '?.', '++', '--', '+=', '-=', '*=', '/=', '%=',
  '&=', '|=', '^=', '<<', '>>', '**'];
// After these a slash begins a regular expression, not a division.
const BeforeRegExp = new Set(['return', 'typeof', 'case', 'do', 'else', 'in', 'of', 'new', 'delete',
                              'void', 'throw', 'instanceof', 'yield', 'await']);

function fail(why) {
  throw new Error(`web-minify.mjs: ${why}`);
}

// The end of the quoted text that starts at `at` with `quote`.
function quotedEnd(text, at, quote) {
  for (let i = at + 1; i < text.length; ++i) {
    if (text[i] === '\\') ++i;
    else if (text[i] === quote) return i + 1;
    else if (text[i] === '\n' && quote !== '`') fail(`a line end inside a string at ${at}`);
  }
  return fail(`an unclosed string at ${at}`);
}

function regExpEnd(text, at) {
  let inClass = false;
  for (let i = at + 1; i < text.length; ++i) {
    const c = text[i];
    if (c === '\\') ++i;
    else if (c === '[') inClass = true;
    else if (c === ']') inClass = false;
    else if (c === '/' && !inClass) {
      let end = i + 1;
      while (end < text.length && /[a-z]/.test(text[end])) ++end;
      return end;
    } else if (c === '\n') fail(`a line end inside a regular expression at ${at}`);
  }
  return fail(`an unclosed regular expression at ${at}`);
}

// The script's tokens, in order: {kind: 'word' | 'number' | 'string' | 'template' | 'regexp' |
// 'punctuator' | 'licence', text, newlineBefore}. A template literal with substitutions is its
// parts: the text up to each `${`, the substitution's own tokens, and the text from its `}` on.
export function scriptTokens(text) {
  const tokens = [];
  const braces = [];  // for each open brace: whether it opened a template's substitution
  let newline = false;
  const push = (kind, start, end) => {
    tokens.push({kind, text: text.slice(start, end), newlineBefore: newline});
    newline = false;
  };
  const templateEnd = (at) => {  // from a backquote or a substitution's closing brace
    for (let i = at + 1; i < text.length; ++i) {
      if (text[i] === '\\') ++i;
      else if (text[i] === '`') return {end: i + 1, opens: false};
      else if (text[i] === '$' && text[i + 1] === '{') return {end: i + 2, opens: true};
    }
    return fail(`an unclosed template at ${at}`);
  };
  const regExpMayStart = () => {
    const last = tokens[tokens.length - 1];
    if (!last) return true;
    if (last.kind === 'word') return BeforeRegExp.has(last.text);
    if (last.kind === 'punctuator') return ![')', ']', '}'].includes(last.text);
    return last.kind === 'template' && last.text.endsWith('${');
  };
  for (let i = 0; i < text.length;) {
    const c = text[i];
    if (c === '\n') {
      newline = true;
      ++i;
    } else if (/\s/.test(c)) {
      ++i;
    } else if (c === '/' && text[i + 1] === '/') {
      const end = text.indexOf('\n', i);
      i = end < 0 ? text.length : end;
    } else if (c === '/' && text[i + 1] === '*') {
      const end = text.indexOf('*/', i + 2);
      if (end < 0) fail(`an unclosed comment at ${i}`);
      if (text[i + 2] === '!') push('licence', i, end + 2);
      else if (text.slice(i, end).includes('\n')) newline = true;
      i = end + 2;
    } else if (c === '\'' || c === '"') {
      const end = quotedEnd(text, i, c);
      push('string', i, end);
      i = end;
    } else if (c === '`' || (c === '}' && braces[braces.length - 1] === true)) {
      if (c === '}') braces.pop();
      const {end, opens} = templateEnd(i);
      if (opens) braces.push(true);
      push('template', i, end);
      i = end;
    } else if (c === '/' && regExpMayStart()) {
      const end = regExpEnd(text, i);
      push('regexp', i, end);
      i = end;
    } else if (/[0-9]/.test(c) || (c === '.' && /[0-9]/.test(text[i + 1]))) {
      let end = i + 1;
      while (end < text.length && (/[0-9A-Za-z_.]/.test(text[end]) ||
                                   (/[+-]/.test(text[end]) && /[eE]/.test(text[end - 1]) &&
                                    !/^0[xX]/.test(text.slice(i, end))))) {
        ++end;
      }
      push('number', i, end);
      i = end;
    } else if (Word.test(c) || c.charCodeAt(0) > 127) {
      let end = i + 1;
      while (end < text.length && (Word.test(text[end]) || text.charCodeAt(end) > 127)) ++end;
      push('word', i, end);
      i = end;
    } else {
      const long = Punctuators.find((p) => text.startsWith(p, i));
      const end = i + (long ? long.length : 1);
      if (c === '{') braces.push(false);
      else if (c === '}') braces.pop();
      push('punctuator', i, end);
      i = end;
    }
  }
  return tokens;
}

// Every character beyond ASCII as \uXXXX, in a string, template or regular expression (where
// the escape means the same character); anywhere else it would change the text, so the build
// stops.
function ascii(token) {
  if (!/[^\x00-\x7f]/.test(token.text)) return token.text;
  if (!['string', 'template', 'regexp'].includes(token.kind)) {
    fail(`a character beyond ASCII outside a string: ${token.text.slice(0, 40)}`);
  }
  return token.text.replace(/[^\x00-\x7f]/g,
                            (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);
}

// Whether two tokens written side by side would read as other tokens.
function needsBlank(before, after) {
  const last = before.text[before.text.length - 1], first = after.text[0];
  if (Word.test(last) && Word.test(first)) return true;
  if ((last === '+' || last === '-') && first === last) return true;
  if (before.kind === 'number' && first === '.') return true;
  // A slash beside a slash or star would begin a comment.
  return (last === '/' && /[/*]/.test(first)) || (first === '/' && /[/*]/.test(last));
}

export function minifyScript(text) {
  const tokens = scriptTokens(text);
  let out = '';
  tokens.forEach((token, i) => {
    if (i > 0) {
      if (token.newlineBefore || token.kind === 'licence' || tokens[i - 1].kind === 'licence') {
        out += '\n';
      } else if (needsBlank(tokens[i - 1], token)) {
        out += ' ';
      }
    }
    out += ascii(token);
  });
  out += '\n';
  // The same tokens, apart from the escapes of characters beyond ASCII.
  const again = scriptTokens(out);
  const plain = tokens.map((t) => ascii(t));
  const at = again.findIndex((t, i) => t.text !== plain[i]);
  if (again.length !== plain.length || at >= 0) {
    fail(`minifying changed the script at token ${at}: ${plain[at]} became ${again[at]?.text}`);
  }
  return out;
}

// The style sheet without comments and the blanks that nothing needs. Blanks stay where a
// selector or a value needs one (a descendant selector, `0 0 0`, `100vw - 3rem`); those around
// { } ; , > and after a declaration's colon go.
export function minifyStyle(text) {
  let out = '';
  for (let i = 0; i < text.length;) {
    const c = text[i];
    if (c === '/' && text[i + 1] === '*') {
      const end = text.indexOf('*/', i + 2);
      if (end < 0) fail(`an unclosed comment in the style sheet at ${i}`);
      i = end + 2;
      if (!/\s$/.test(out)) out += ' ';
    } else if (c === '"' || c === '\'') {
      const end = quotedEnd(text, i, c);
      out += text.slice(i, end);
      i = end;
    } else if (/\s/.test(c)) {
      if (!/\s$/.test(out)) out += ' ';
      ++i;
    } else {
      out += c;
      ++i;
    }
  }
  out = out.replace(/ ?([{};,>]) ?/g, '$1').replace(/;}/g, '}').trim();
  // A declaration's colon: inside braces, not in a selector (whose colons begin pseudo-classes).
  out = out.replace(/\{[^{}]*\}/g, (block) => block.replace(/: /g, ':'));
  if (/[^\x00-\x7f]/.test(out)) fail('a character beyond ASCII in the style sheet');
  return out;
}

// Run alone: node web-minify.mjs FILE prints the file minified (.js or .css).
if (import.meta.url === `file://${process.argv[1]}`) {
  const fs = await import('node:fs');
  const text = fs.readFileSync(process.argv[2], 'utf8');
  process.stdout.write(process.argv[2].endsWith('.css') ? minifyStyle(text) : minifyScript(text));
}
