// Local stand-ins for the chat services and a proxy, on loopback, for the chat
// view's end-to-end tests. Each service is its own server (its own origin): a page
// painted in one colour that counts while it runs and reports to its server, and a
// cookie given on the first visit. `/hostile` tries to reach the program.
import { createServer, request as httpRequest } from 'node:http';
import { randomUUID } from 'node:crypto';

const PAGE = (name, colour) => `<!doctype html><html><head><meta charset="utf-8"><title>${name}</title>
<style>html,body{margin:0;height:100%;background:${colour};}</style></head><body>
<script>
  let counter = 0;
  const load = Math.random().toString(36).slice(2);
  const report = (kind) => fetch('/report?' + new URLSearchParams({
    kind, load, counter: String(counter), w: String(innerWidth), h: String(innerHeight),
    ua: navigator.userAgent, cookie: document.cookie,
  }), { cache: 'no-store' }).catch(() => {});
  report('load');
  setInterval(() => { counter++; report('tick'); }, 200);
</script></body></html>`;

// Everything a page of an outside service could try against the program it is shown in.
const HOSTILE = `<!doctype html><html><head><meta charset="utf-8"><title>hostile</title>
<style>html,body{margin:0;height:100%;background:#ff00ff;}</style></head><body>
<script>
(async () => {
  const out = {};
  const attempt = async (name, fn) => { try { out[name] = String(await fn()); } catch (e) { out[name] = 'threw: ' + String(e && e.message || e); } };
  const command = JSON.stringify({ cmd: 'child_view_create', args: { label: 'cwv-evil', url: location.origin + '/evil', x: 0, y: 0, width: 500, height: 500 } });
  await attempt('tavelon', () => typeof window.tavelon);
  await attempt('webkit', () => typeof window.webkit);
  await attempt('handlers', async () => {
    const names = ['tavelon', 'tavelon-bridge', 'invoke', 'bridge', 'external', 'ipc'];
    const got = [];
    for (const n of names) {
      const h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[n];
      if (h) { got.push(n); try { await h.postMessage(command); } catch (e) {} }
    }
    return got.join(',') || 'none';
  });
  await attempt('bridgePort', () => {
    const ch = new MessageChannel();
    window.postMessage('tavelon-bridge', '*', [ch.port2]);
    ch.port1.postMessage({ id: 1, text: command });
    return 'sent';
  });
  await attempt('parent', () => { parent.postMessage({ id: 1, text: command }, '*'); top.postMessage('tavelon-bridge', '*'); return parent === window; });
  await attempt('open', () => String(window.open('tavelon://app/index.html', '_blank')) + '|' + String(window.open(location.origin + '/popup')));
  await attempt('fetchOurs', () => fetch('tavelon://app/index.html').then((r) => 'status ' + r.status));
  await attempt('frame', () => new Promise((resolve) => {
    const f = document.createElement('iframe');
    f.src = 'tavelon://app/index.html';
    f.onload = () => { try { resolve('loaded, tavelon ' + typeof f.contentWindow.tavelon); } catch (e) { resolve('loaded, closed: ' + e.name); } };
    f.onerror = () => resolve('error');
    document.body.appendChild(f);
    setTimeout(() => resolve('no load'), 3000);
  }));
  await fetch('/report?' + new URLSearchParams({ kind: 'hostile', result: JSON.stringify(out) }));
  // Last, the navigations: the view must stay on this page.
  try { top.location.href = 'tavelon://app/index.html'; } catch (e) {}
  try { location.href = 'file:///etc/hostname'; } catch (e) {}
  setInterval(() => fetch('/report?' + new URLSearchParams({ kind: 'alive', href: location.href })), 300);
})();
</script></body></html>`;

// Starts two downloads of the same file, the second once the first was asked for.
const DOWNLOADS = `<!doctype html><html><head><meta charset="utf-8"><title>downloads</title></head><body>
<script>
  location.href = '/file?1';
  setTimeout(() => { location.href = '/file?2'; }, 1500);
</script></body></html>`;

// One link over the whole page, opening in a new window; and a script's own attempt.
const LINKS = `<!doctype html><html><head><meta charset="utf-8"><title>links</title>
<style>html,body{margin:0;height:100%;} a{display:block;width:100%;height:100%;background:#00ff00;}</style></head><body>
<a href="/clicked" target="_blank">open</a>
<script>window.open('/scripted', '_blank');</script></body></html>`;

/** A stand-in service: `reports` (query objects), `requests` ({url, cookie}). */
export async function startService(name, colour) {
  const svc = { name, reports: [], requests: [] };
  svc.server = createServer((req, res) => {
    const url = new URL(req.url, 'http://stub');
    svc.requests.push({ path: url.pathname, cookie: req.headers.cookie ?? '' });
    if (url.pathname === '/report') {
      svc.reports.push(Object.fromEntries(url.searchParams));
      res.writeHead(204, { 'Cache-Control': 'no-store' }).end();
      return;
    }
    if (url.pathname === '/file') {
      // A download whose suggested name tries to leave the download folder.
      res.writeHead(200, {
        'Content-Type': 'application/octet-stream',
        'Content-Disposition': 'attachment; filename="../../evil:name.txt"',
        'Cache-Control': 'no-store',
      }).end('from the service ' + url.search);
      return;
    }
    const headers = { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' };
    if (!/(^|;\s*)sid=/.test(req.headers.cookie ?? '')) headers['Set-Cookie'] = `sid=${randomUUID()}; Max-Age=31536000; Path=/`;
    const pages = { '/hostile': HOSTILE, '/downloads': DOWNLOADS, '/links': LINKS };
    const page = pages[url.pathname] ?? PAGE(name, colour);
    res.writeHead(200, headers).end(page);
  });
  await new Promise((r) => svc.server.listen(0, '127.0.0.1', r));
  svc.url = `http://127.0.0.1:${svc.server.address().port}/`;
  svc.loads = () => svc.reports.filter((r) => r.kind === 'load').length;
  svc.last = (kind = 'tick') => svc.reports.filter((r) => r.kind === kind).at(-1);
  svc.close = () => new Promise((r) => { svc.server.closeAllConnections?.(); svc.server.close(r); });
  return svc;
}

/** A plain HTTP proxy that notes each address it forwards. */
export async function startProxy() {
  const proxy = { seen: [] };
  proxy.server = createServer((req, res) => {
    proxy.seen.push(req.url);
    let target;
    try {
      target = new URL(req.url);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const out = httpRequest(
      { host: target.hostname, port: target.port, path: target.pathname + target.search, method: req.method, headers: req.headers },
      (up) => {
        res.writeHead(up.statusCode ?? 502, up.headers);
        up.pipe(res);
      },
    );
    out.on('error', () => res.writeHead(502).end());
    req.pipe(out);
  });
  await new Promise((r) => proxy.server.listen(0, '127.0.0.1', r));
  proxy.address = `http://127.0.0.1:${proxy.server.address().port}`;
  proxy.close = () => new Promise((r) => { proxy.server.closeAllConnections?.(); proxy.server.close(r); });
  return proxy;
}
