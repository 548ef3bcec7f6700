// Makes the site from what the build wrote: every file whose name a page may hold on to for
// good (the game, the package, the pictures, the icons) gets its content's hash in its name,
// and the files that name it are rewritten to match; the files opened by a fixed name (the
// page, the service worker, the manifest, the synthesiser's worker, which the game starts by
// name) keep it and are revalidated by the server. The service worker is given the lists of
// every file (the pictures by set), and every file that shrinks is written again beside itself compressed (.gz and
// .br), for the server to send to the browsers that take it.
//
// Usage: node finish_site.js PARTS_DIR SITE_DIR [--files=LIST] [TAG]
//   LIST names the files of PARTS_DIR that make the site, one a line (default: all of them).
//   TAG (default empty) goes into the version; another TAG makes another version of the same
//   files, which the browser test uses to try the update path.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const args = process.argv.slice(2);
const listArg = args.find((a) => a.startsWith('--files='));
const [partsDir, siteDir, tag = ''] = args.filter((a) => a !== listArg);
if (!partsDir || !siteDir) {
  console.error('usage: node finish_site.js PARTS_DIR SITE_DIR [--files=LIST] [TAG]');
  process.exit(2);
}

// Opened by these names: the page by its address, the rest by names fixed in the browser or
// in the game's code.
const kFixedNames = new Set(['index.html', 'sw.js', 'manifest.webmanifest', 'synth-worker.js']);
const kTextTypes = new Set(['.html', '.js', '.json', '.webmanifest', '.svg', '.txt', '.data']);
// Files that name others, rewritten after the ones they name: the order matters where one
// names another that names a third.
const kNaming = ['threerooms.js', 'threerooms-data.js', 'synth-worker.js', 'manifest.webmanifest',
                 'index.html'];

function walk(dir, base = '') {
  const found = [];
  for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
    const name = base ? base + '/' + entry.name : entry.name;
    if (entry.isDirectory()) {
      found.push(...walk(path.join(dir, entry.name), name));
    } else if (entry.isFile()) {
      found.push(name);
    }
  }
  return found.sort();
}

const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const hashedName = (name, bytes) => {
  const ext = path.extname(name);
  return name.slice(0, name.length - ext.length) + '.' + hashOf(bytes) + ext;
};
const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

const names = listArg ? fs.readFileSync(listArg.slice('--files='.length), 'utf8')
                            .split('\n').filter(Boolean).sort()
                      : walk(partsDir);
if (!names.includes('index.html')) {
  console.error('finish_site: no index.html in ' + partsDir);
  process.exit(1);
}
const contents = new Map(names.map((n) => [n, fs.readFileSync(path.join(partsDir, n))]));
const renamed = new Map();  // name as built -> name in the site

// A name as a string in a file that names it: between quotes, or a whole attribute value.
function rewrite(bytes) {
  let text = bytes.toString('utf8');
  for (const [from, to] of renamed) {
    text = text.replace(new RegExp('(["\'(])' + escape(from) + '(["\')])', 'g'), '$1' + to + '$2');
  }
  return Buffer.from(text, 'utf8');
}

for (const name of names) {
  if (kFixedNames.has(name) || kNaming.includes(name)) continue;
  renamed.set(name, hashedName(name, contents.get(name)));
}
for (const name of kNaming) {
  if (!contents.has(name)) continue;
  contents.set(name, rewrite(contents.get(name)));
  if (!kFixedNames.has(name)) renamed.set(name, hashedName(name, contents.get(name)));
}

// The version: every file's content but the two that carry it, and the tag.
const site = new Map();
for (const name of names) {
  if (name === 'sw.js') continue;
  site.set(renamed.get(name) || name, contents.get(name));
}
const version = hashOf(Buffer.from(
    tag + [...site].filter(([n]) => n !== 'index.html')
                   .map(([n, b]) => n + ' ' + hashOf(b)).join('\n')));
const fill = (bytes, values) => {
  let text = bytes.toString('utf8');
  for (const [key, value] of Object.entries(values)) {
    text = text.split('@' + key + '@').join(value);
  }
  return Buffer.from(text, 'utf8');
};
// The pictures' names for the page, which fetches them by the names the game knows.
const pictures = {};
for (const [from, to] of renamed) {
  if (/^pictures(-2x)?\//.test(from)) pictures[from] = to;
}
site.set('index.html', fill(site.get('index.html'),
                            {VERSION: version, PICTURES: JSON.stringify(pictures)}));
if (contents.has('sw.js')) {
  const files = ['./'];
  const sets = {1: [], 2: []};
  for (const name of site.keys()) {
    if (name.startsWith('pictures/')) {
      sets[1].push(name);
    } else if (name.startsWith('pictures-2x/')) {
      sets[2].push(name);
    } else if (name !== 'index.html') {
      files.push(name);
    }
  }
  site.set('sw.js', fill(contents.get('sw.js'), {VERSION: version, FILES: JSON.stringify(files),
                                                 SETS: JSON.stringify(sets)}));
}

fs.rmSync(siteDir, {recursive: true, force: true});
let plain = 0;
let packed = 0;
for (const [name, bytes] of site) {
  const file = path.join(siteDir, name);
  fs.mkdirSync(path.dirname(file), {recursive: true});
  fs.writeFileSync(file, bytes);
  plain += bytes.length;
  const ext = path.extname(name);
  if (!kTextTypes.has(ext) && ext !== '.wasm') {
    packed += bytes.length;
    continue;
  }
  // Written only where they save something: a package of pictures hardly shrinks.
  const gz = zlib.gzipSync(bytes, {level: 9});
  const br = zlib.brotliCompressSync(bytes, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: bytes.length > 4e6 ? 5 : 11,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
  }});
  if (gz.length < bytes.length * 0.95) fs.writeFileSync(file + '.gz', gz);
  if (br.length < Math.min(gz.length, bytes.length * 0.95)) fs.writeFileSync(file + '.br', br);
  packed += Math.min(br.length, gz.length, bytes.length);
}
console.log('finish_site: version ' + version + ', ' + site.size + ' files, ' +
            (plain / 1e6).toFixed(2) + ' MB, ' + (packed / 1e6).toFixed(2) + ' MB compressed');
