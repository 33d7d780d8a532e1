// A stand-in for the maker's cloud service on a local port. Answers are set per
// route by the test; every request is recorded.
import { createServer } from 'node:http';

export async function startStubCloud() {
  const answers = new Map();
  const requests = [];
  const server = createServer((req, res) => {
    let body = '';
    req.on('data', (c) => (body += c));
    req.on('end', () => {
      const headers = {
        'Access-Control-Allow-Origin': '*',
        'Access-Control-Allow-Headers': 'Content-Type',
        'Access-Control-Allow-Methods': 'GET, POST, OPTIONS',
      };
      if (req.method === 'OPTIONS') {
        res.writeHead(204, headers);
        res.end();
        return;
      }
      let parsed = null;
      try { parsed = body ? JSON.parse(body) : null; } catch { parsed = body; }
      requests.push({ method: req.method, path: req.url, body: parsed });
      const answer = answers.get(req.url);
      if (answer === undefined) {
        res.writeHead(404, headers);
        res.end('not found');
        return;
      }
      res.writeHead(200, { ...headers, 'Content-Type': 'application/json' });
      res.end(typeof answer === 'string' ? answer : JSON.stringify(answer));
    });
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    requests,
    answer(route, value) { answers.set(route, value); },
    // Open keep-alive connections are cut too, so that a closed stub is a service that is down.
    close: () => new Promise((r) => { server.close(r); server.closeAllConnections(); }),
  };
}
