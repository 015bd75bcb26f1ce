// Starts quillmore-http on a free loopback port with a database of its own.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export interface TwinServer {
  url: string;
  dbPath: string;
  /** Calls the HTTP twin directly; resolves to the parsed body, whatever the status. */
  api(method: string, path: string, body?: unknown): Promise<{ status: number; body: any }>;
  stop(): Promise<void>;
}

const LISTENING = /Listening on (http:\/\/127\.0\.0\.1:\d+)/;

export function serverBinary(): string {
  const path = process.env.QUILLMORE_HTTP;
  if (!path) throw new Error('QUILLMORE_HTTP must name the quillmore-http executable');
  return path;
}

/** `dataDir` is where the database's folder is made; the system's temporary folder by default. */
export async function startServer(staticDir: string, dataDir: string = tmpdir()): Promise<TwinServer> {
  const dir = mkdtempSync(join(dataDir, 'quillmore-e2e-'));
  const dbPath = join(dir, 'quillmore.db');
  const child: ChildProcess = spawn(serverBinary(), ['--port', '0', '--db', dbPath, '--static', staticDir], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  child.stderr?.on('data', (chunk) => (stderr += chunk));
  const url = await new Promise<string>((resolve, reject) => {
    let stdout = '';
    const timer = setTimeout(() => reject(new Error(`quillmore-http did not start: ${stderr}`)), 15_000);
    child.stdout?.on('data', (chunk) => {
      stdout += chunk;
      const match = LISTENING.exec(stdout);
      if (match) {
        clearTimeout(timer);
        resolve(match[1]!);
      }
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`quillmore-http exited with ${code}: ${stderr}`));
    });
  });

  return {
    url,
    dbPath,
    async api(method, path, body) {
      const response = await fetch(`${url}/api${path}`, {
        method,
        headers: { 'Content-Type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      const text = await response.text();
      return { status: response.status, body: text ? JSON.parse(text) : null };
    },
    async stop() {
      if (child.exitCode === null) {
        const exited = new Promise((resolve) => child.once('exit', resolve));
        child.kill('SIGTERM');
        await exited;
      }
      rmSync(dir, { recursive: true, force: true });
    },
  };
}
