// A small static server for the browser build: node scripts/web-serve.mjs SITE_DIR [--port N]
// [--host H]. Serves the folder's files with the types browsers insist on (application/wasm for
// streaming compilation, the manifest's own type), gzip-compressed when the browser accepts it
// (each file compressed once and kept), and "no-cache" so that a new build is seen at once; the
// service worker keeps the files for offline play. Prints the addresses it can be reached at.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {networkInterfaces} from 'node:os';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const root = resolve(args.find((a, i) => !a.startsWith('--') && !(i > 0 && args[i - 1].startsWith('--'))) || '.');
const port = Number(option('--port', '8080'));
const host = option('--host', '0.0.0.0');
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`web-serve: ${option('--port')} is no port number`);
  process.exit(2);
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
};
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json', '.css']);
const zipped = new Map();  // path -> {mtimeMs, body}

async function answer(request, response) {
  const url = new URL(request.url, 'http://localhost');
  let path = normalize(join(root, decodeURIComponent(url.pathname)));
  if (path !== root && !path.startsWith(root + sep)) return send(response, 403, 'forbidden');
  let info = await stat(path).catch(() => null);
  if (info && info.isDirectory()) {
    path = join(path, 'index.html');
    info = await stat(path).catch(() => null);
  }
  if (!info || !info.isFile()) return send(response, 404, 'not found');
  const type = extname(path);
  const headers = {
    'Content-Type': types[type] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  };
  let body = await readFile(path);
  if (compressible.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    const kept = zipped.get(path);
    if (!kept || kept.mtimeMs !== info.mtimeMs) zipped.set(path, {mtimeMs: info.mtimeMs, body: gzipSync(body, {level: 9})});
    body = zipped.get(path).body;
    headers['Content-Encoding'] = 'gzip';
    headers['Vary'] = 'Accept-Encoding';
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

function send(response, status, text) {
  response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
  response.end(text + '\n');
}

const server = createServer((request, response) => {
  if (request.method !== 'GET' && request.method !== 'HEAD') return send(response, 405, 'only GET');
  answer(request, response).catch((e) => send(response, 500, String(e)));
});
server.on('error', (e) => {
  console.error(`web-serve: cannot listen on ${host}:${port}: ${e.message}`);
  process.exit(1);
});
server.listen(port, host, () => {
  const actual = server.address().port;
  console.log(`web-serve: serving ${root}`);
  const addresses = host === '0.0.0.0' ? ['127.0.0.1'] : [host];
  if (host === '0.0.0.0') {
    for (const list of Object.values(networkInterfaces())) {
      for (const a of list || []) if (a.family === 'IPv4' && !a.internal) addresses.push(a.address);
    }
  }
  for (const a of addresses) console.log(`web-serve: http://${a}:${actual}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
