// A static file server for the browser tests: serves one folder on 127.0.0.1 at a free port,
// with index.html for an address that ends in "/", answers GET and HEAD only, and records
// every path asked for. With `gzip`, it sends each file compressed (gzip -9) to a browser that
// accepts that, as a web server set up for speed does; with `cors`, it lets pages of any
// origin read its files (Access-Control-Allow-Origin), as a server set up for embedding does.
// serve(folder) puts another folder in its place (a new version of the page); dropNext(path)
// cuts the next download of that path short, as a network that fails half-way does.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { gzipSync } from "node:zlib";

const ContentTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
};

export async function startStaticServer(folder, { gzip = false, cors = false } = {}) {
  let root = path.resolve(folder);
  const requests = [];
  const dropped = new Set();
  const server = createServer(async (request, response) => {
    const address = new URL(request.url, "http://127.0.0.1");
    requests.push(address.pathname);
    const pathname = decodeURIComponent(address.pathname);
    const relative = pathname.endsWith("/") ? pathname + "index.html" : pathname;
    const file = path.resolve(root, "." + path.posix.normalize("/" + relative));
    const type = ContentTypes[path.extname(file)];
    const allowed = request.method === "GET" || request.method === "HEAD";
    if (!allowed || !file.startsWith(root + path.sep) || type === undefined) {
      response.writeHead(404).end();
      return;
    }
    try {
      let body = await readFile(file);
      const headers = { "Content-Type": type };
      if (cors) headers["Access-Control-Allow-Origin"] = "*";
      if (gzip && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
        body = gzipSync(body, { level: 9 });
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      if (dropped.delete(address.pathname)) {
        // Half the file, then the connection goes.
        response.writeHead(200, headers);
        response.write(body.subarray(0, body.length >> 1), () => request.socket.destroy());
        return;
      }
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    requests,
    serve: (newFolder) => { root = path.resolve(newFolder); },
    dropNext: (pathname) => { dropped.add(pathname); },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
