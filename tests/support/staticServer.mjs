// A small static file server for the built pages, used by browser tests and
// benchmarks. Unknown paths answer the start page, like the program's own scheme.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.wasm': 'application/wasm',
};

export function startStaticServer(root, port = 0) {
  const server = createServer(async (req, res) => {
    const url = new URL(req.url ?? '/', 'http://localhost');
    let path = normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
    if (path === '/' || path === '') path = '/index.html';
    let body;
    try {
      body = await readFile(join(root, path));
    } catch {
      path = '/index.html';
      try {
        body = await readFile(join(root, path));
      } catch {
        // The pages are being rebuilt: answer, never crash the server.
        res.writeHead(404);
        res.end('not built');
        return;
      }
    }
    res.writeHead(200, { 'Content-Type': TYPES[extname(path)] ?? 'application/octet-stream' });
    res.end(body);
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

// Run directly: node tests/support/staticServer.mjs <root> <port>
if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port] = process.argv.slice(2);
  const server = await startStaticServer(root, Number(port));
  console.log(`serving ${root} on http://127.0.0.1:${server.address().port}`);
}
