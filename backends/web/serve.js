// Serves the built page (a folder of static files) on 127.0.0.1, for a person to open or for
// the browser test. Usage: node serve.js FOLDER [PORT] [--tally]; PORT 0 (the default) takes
// any free port. Prints "serving URL" once it listens; with --tally, also a line for every
// answer once it is sent, "sent STATUS BYTES PATH", BYTES counting its headers and body as
// they went over the connection (what a measurement of the transfer adds up).
//
// A file whose name carries its content's hash (name.0123456789ab.ext, as the build names
// them) never changes and is kept by the browser for good; the others are revalidated on
// every use, by their ETag. A file with a compressed copy beside it (.br, .gz) is sent as that
// copy to a browser that takes it.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const args = process.argv.slice(2).filter((a) => a !== '--tally');
const tally = args.length !== process.argv.length - 2;
const root = path.resolve(args[0] || '.');
const port = Number(args[1] || 0);
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
};
const kHashed = /\.[0-9a-f]{12}\.[a-z0-9]+$/;
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

// The encodings a request takes, by its Accept-Encoding (a q of 0 refuses one).
function accepted(req) {
  const taken = new Set();
  for (const part of String(req.headers['accept-encoding'] || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([0-9.]+)/.exec(p)).find(Boolean);
    if (name && !(q && Number(q[1]) === 0)) taken.add(name);
  }
  return taken;
}

// The file to send for `file`: a compressed copy the request takes, else the file itself.
function choose(file, req, done) {
  const taken = accepted(req);
  const options = kEncodings.filter(([name]) => taken.has(name));
  const next = (i) => {
    if (i === options.length) {
      fs.stat(file, (err, stat) => done(err, file, stat, null));
      return;
    }
    fs.stat(file + options[i][1], (err, stat) => {
      if (err || !stat.isFile()) return next(i + 1);
      done(null, file + options[i][1], stat, options[i][0]);
    });
  };
  next(0);
}

const server = http.createServer((req, res) => {
  if (tally) {
    // One answer at a time goes over a connection: what it wrote meanwhile is this answer.
    const socket = req.socket;
    const before = socket.bytesWritten;
    res.on('finish', () => {
      console.log('sent ' + res.statusCode + ' ' + (socket.bytesWritten - before) + ' ' +
                  req.url);
    });
  }
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch (e) {
    res.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  // Only files inside the folder: a request never reaches beyond it.
  const file = path.join(root, path.normalize(name));
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(404).end();
    return;
  }
  fs.stat(file, (err, plain) => {
    if (err || !plain.isFile()) {
      res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    choose(file, req, (err, sent, stat, encoding) => {
      if (err) {
        res.writeHead(500).end();
        return;
      }
      const etag = '"' + stat.size.toString(16) + '-' + Math.floor(stat.mtimeMs).toString(16) +
                   (encoding ? '-' + encoding : '') + '"';
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': kHashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        'ETag': etag,
        'Last-Modified': stat.mtime.toUTCString(),
        'Vary': 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      const matches = String(req.headers['if-none-match'] || '').split(',').map((t) => t.trim());
      if (matches.includes(etag) || matches.includes('*')) {
        res.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = stat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      fs.createReadStream(sent).pipe(res);
    });
  });
});

server.listen(port, '127.0.0.1', () => {
  console.log('serving http://127.0.0.1:' + server.address().port + '/');
});
