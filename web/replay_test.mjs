// Replays every kept solution through the desktop build and through the WebAssembly build
// under node, and checks that both print the same lines and end with the same code.
//
//   node web/replay_test.mjs DESKTOP_GLIMMER GLIMMER_NODE_JS ASSETS FONT SOLUTIONS_FOLDER
import { execFile } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { cpus, tmpdir } from 'node:os';
import { join } from 'node:path';

const [desktop, wasm, assets, font, solutions] = process.argv.slice(2);
if (!solutions) {
  console.error('usage: node web/replay_test.mjs DESKTOP_GLIMMER GLIMMER_NODE_JS ASSETS FONT SOLUTIONS_FOLDER');
  process.exit(2);
}
// As long as the desktop tests give a kept solution: a minute of play.
const FRAMES = '3600';
const jobs = Number(process.env.GLIMMER_JOBS) || cpus().length;

function run(command, args) {
  return new Promise((done) => {
    execFile(command, args, { maxBuffer: 64 << 20 }, (error, stdout, stderr) => {
      done({ code: error ? (error.code ?? 1) : 0, out: stdout + stderr });
    });
  });
}

async function replay(level) {
  const script = join(solutions, `${level}.txt`);
  const results = [];
  // Node 20's own fetch would take the wasm file for a web address.
  for (const [command, first] of [[desktop, []], ['node', ['--no-experimental-fetch', wasm]]]) {
    const data = mkdtempSync(join(tmpdir(), 'glimmer-replay-'));
    results.push(await run(command, [...first, '--headless', '--level', String(level),
      '--input-script', script, '--frames', FRAMES, '--assets', assets, '--font', font,
      '--data-dir', data, '--lang', 'zh']));
    rmSync(data, { recursive: true, force: true });
  }
  const [native, web] = results;
  // The save folder differs from run to run; every other word must be the same.
  const lines = (r) => r.out.split('\n').map((l) => l.replace(/glimmer-replay-\w+/g, 'DATA'));
  const same = native.code === web.code && lines(native).join('\n') === lines(web).join('\n');
  return { level, same, native, web };
}

const levels = readdirSync(solutions).filter((f) => /^\d+\.txt$/.test(f))
  .map((f) => Number.parseInt(f, 10)).sort((a, b) => a - b);
let next = 0;
let failed = 0;
let arrived = 0;
async function worker() {
  while (next < levels.length) {
    const r = await replay(levels[next++]);
    if (r.native.out.includes('Find you,save you,i promise')) ++arrived;
    if (!r.same) {
      ++failed;
      console.log(`level ${r.level}: the builds differ\n--- desktop (exit ${r.native.code})\n` +
        `${r.native.out}--- wasm (exit ${r.web.code})\n${r.web.out}`);
    }
  }
}
const began = Date.now();
await Promise.all(Array.from({ length: Math.max(1, jobs) }, worker));
console.log(`replays: ${levels.length} kept solutions, ${arrived} of them reached the beloved ` +
  `on the desktop, in ${Math.round((Date.now() - began) / 1000)} s`);
console.log(`${levels.length - failed} passed, ${failed} failed`);
process.exit(failed || levels.length === 0 ? 1 : 0);
