// HTTPS fixture with a self-signed certificate: a client that verifies certificates must refuse it.
// Prints its port on standard output, then answers every request with an empty JSON array.
import { createServer } from 'node:https';
import { readFileSync } from 'node:fs';

const here = new URL('.', import.meta.url);
const server = createServer(
  { key: readFileSync(new URL('tls-fixture.key', here)), cert: readFileSync(new URL('tls-fixture.crt', here)) },
  (_req, res) => {
    console.log('request served');
    res.writeHead(200, { 'content-type': 'application/json' }).end('[]');
  },
);
server.listen(0, '127.0.0.1', () => console.log(server.address().port));
