// node page_in_chromium.mjs PAGE_DIR WORK_DIR [SHOTS_DIR]
//
// The browser build played as a person plays it: the page is served from 127.0.0.1, headless
// Chromium (SwiftShader for WebGL) opens it, mission 1 is played by pointer events to the
// end-of-match panel, the page is reloaded and the missions menu must show mission 2 unlocked,
// from the save the page kept in IndexedDB. Chromium is driven over its DevTools pipe, with
// node's own modules only. Prints the page's sizes, the time to the first picture and the frame
// rate of the battle; with SHOTS_DIR (or GD_WEB_SHOTS), keeps the screenshots there.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const [pageDir, workDir, shotsArgument] = process.argv.slice(2);
const shotsDir = shotsArgument || process.env.GD_WEB_SHOTS;
if (!pageDir || !workDir) {
  console.error('usage: node page_in_chromium.mjs PAGE_DIR WORK_DIR [SHOTS_DIR]');
  process.exit(2);
}
const chromium = process.env.GD_CHROMIUM || '/usr/bin/chromium';
const viewport = { width: 1280, height: 720 };

// Screen points at 1280×720, where the desktop build puts them: the main menu's buttons, the
// first mission of the missions menu and the box of the second, the field points of the headless
// mission test's winning drag, (-27, 0, 21) to (9, 0, 21), through the battle camera (60 above
// (0, 0, 20), looking down, 50° high), the Back buttons of the replays screen and of the missions
// menu, the creator list's New scenario, and in the creator its Check button and the line above
// the field where the Check's result is written, and the boxes of the creator's top row.
const at = {
  missions: [234, 240],
  replays: [234, 512],
  creator: [234, 580],
  mission1: [160, 230],
  mission2Box: [252, 184, 388, 276],
  dragFrom: [293, 347],
  dragTo: [756, 347],
  replaysBack: [190, 634],
  missionsBack: [190, 604],
  newScenario: [1020, 584],
  check: [150, 590],
  checkResultBox: [400, 95, 880, 130],
  creatorTopRow: { Back: [20, 21, 220, 79], Name: [360, 18, 920, 82], Save: [1060, 21, 1260, 79] },
};

function fail(message) {
  throw new Error(message);
}

// --- the page, served as any static server would --------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function servePage() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const root = path.resolve(pageDir);
    const file = path.resolve(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- DevTools over the pipe: JSON messages ended by a NUL byte -------------------------------
class DevTools {
  constructor(toBrowser, fromBrowser) {
    this.out = toBrowser;
    this.next = 1;
    this.waiting = new Map();
    this.events = [];
    let pending = Buffer.alloc(0);
    fromBrowser.on('data', (chunk) => {
      pending = Buffer.concat([pending, chunk]);
      for (let end = pending.indexOf(0); end >= 0; end = pending.indexOf(0)) {
        const message = JSON.parse(pending.subarray(0, end).toString('utf8'));
        pending = pending.subarray(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { resolve, reject, method } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) reject(new Error(`${method}: ${message.error.message}`));
          else resolve(message.result);
        } else if (message.method) {
          this.events.push(message);
        }
      }
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.out.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }
}

const sessionIdOf = (cdp) => cdp.session;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, test, seconds) {
  // Bounded: a page that never gets there fails the test instead of hanging it.
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const value = await test();
    if (value) return value;
    await sleep(100);
  }
  fail(`timed out after ${seconds} s waiting for ${what}`);
}

// --- PNG: enough of a decoder for Chromium's screenshots (8-bit RGB or RGBA, not interlaced) ----
function decodePng(bytes) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) fail('unexpected PNG format');
      channels = { 2: 3, 6: 4 }[body[9]] || fail(`unexpected PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x)
      for (let c = 0; c < 3; ++c) pixels[(y * width + x) * 3 + c] = line[x * channels + c];
    previous = line;
  }
  return { width, height, pixels };
}

/** Distinct colours (to 4 bits a channel) and the mean brightness in a box of a screenshot. */
function describeBox(image, [x0, y0, x1, y1] = [0, 0, image.width, image.height]) {
  const colours = new Set();
  let sum = 0, n = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const i = (y * image.width + x) * 3;
      const [r, g, b] = [image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]];
      colours.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
      sum += r + g + b;
      ++n;
    }
  return { colours: colours.size, brightness: sum / (3 * n) };
}

// --- the run ---------------------------------------------------------------------------------
function pageSizes() {
  let raw = 0, compressed = 0;
  const lines = [];
  for (const name of fs.readdirSync(pageDir).sort()) {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    compressed += gz;
    lines.push(`  ${name}: ${bytes.length} bytes, ${gz} gzip-compressed`);
  }
  console.log(`page size: ${raw} bytes, ${compressed} gzip-compressed\n${lines.join('\n')}`);
  if (compressed > 6 * 1024 * 1024) fail(`the page is ${compressed} bytes compressed, over its budget of 6 MB`);
}

async function main() {
  pageSizes();
  fs.rmSync(workDir, { recursive: true, force: true });
  fs.mkdirSync(workDir, { recursive: true });
  if (shotsDir) fs.mkdirSync(shotsDir, { recursive: true });
  const server = await servePage();
  const url = `http://127.0.0.1:${server.address().port}/index.html`;

  const browser = spawn(chromium, [
    '--headless', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required', '--remote-debugging-pipe', '--no-first-run',
    '--no-default-browser-check', '--no-proxy-server', `--user-data-dir=${path.join(workDir, 'profile')}`,
    `--window-size=${viewport.width},${viewport.height}`, 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let browserLog = '';
  browser.stderr.on('data', (chunk) => { browserLog = (browserLog + chunk).slice(-4000); });
  const cdp = new DevTools(browser.stdio[3], browser.stdio[4]);

  try {
    const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
    cdp.session = sessionId;
    const page = (method, params) => cdp.send(method, params, sessionId);
    const evaluate = async (expression) => {
      const { result, exceptionDetails } = await page('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
      if (exceptionDetails) fail(`page script failed: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
      return result.value;
    };
    await page('Page.enable');
    await page('Runtime.enable');
    await page('Emulation.setDeviceMetricsOverride', { ...viewport, deviceScaleFactor: 1, mobile: false });

    const screenshot = async (name) => {
      const { data } = await page('Page.captureScreenshot', { format: 'png' });
      const bytes = Buffer.from(data, 'base64');
      if (shotsDir) fs.writeFileSync(path.join(shotsDir, name), bytes);
      return decodePng(bytes);
    };
    const pointer = async (type, [x, y]) => {
      await page('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
    };
    const click = async (point) => {
      await pointer('mouseMoved', point);
      await sleep(300);
      await pointer('mousePressed', point);
      await sleep(100);
      await pointer('mouseReleased', point);
    };
    const openPage = async () => {
      const picture = await waitFor('the first picture', () => evaluate('typeof Module === "object" && Module.gdFirstPicture'), 60);
      // The start-up sequence takes a few frames before the main menu.
      await sleep(1500);
      return picture;
    };
    // The page still runs: its frames go on and it has thrown nothing.
    const stillRunning = async (where) => {
      const thrown = cdp.events.find((e) => e.method === 'Runtime.exceptionThrown');
      if (thrown) fail(`${where}: the page threw ${thrown.params.exceptionDetails?.exception?.description || thrown.params.exceptionDetails?.text}`);
      const before = await evaluate('Module.gdFrames()');
      await waitFor(`${where}: frames to go on`, async () => (await evaluate('Module.gdFrames()')) > before + 2, 20);
    };
    // A screen opened from the main menu and left by its Back button, as a picture.
    const visit = async (button, back, name) => {
      await click(button);
      await sleep(2000);
      await stillRunning(name);
      const look = await screenshot(name);
      await click(back);
      await sleep(2000);
      return look;
    };
    const missionsMenu = async (name) => {
      await click(at.missions);
      await sleep(2000);
      return screenshot(name);
    };

    await page('Page.navigate', { url });
    const firstPicture = await openPage();
    console.log(`first picture: ${Math.round(firstPicture)} ms after the page was asked for`);
    const menu = await screenshot('25-main-menu.png');
    const menuLook = describeBox(menu);
    if (menuLook.colours < 20) fail(`the main menu shows only ${menuLook.colours} colours: nothing is drawn`);

    const replaysBox = [90, 120, 1190, 300];
    const noReplays = describeBox(await visit(at.replays, at.replaysBack, '25-replays-before.png'), replaysBox);

    const missions = await missionsMenu('25-missions-first-visit.png');
    const locked = describeBox(missions, at.mission2Box);
    const mission1Box = [at.mission1[0] - 60, at.mission1[1] - 40, at.mission1[0] + 60, at.mission1[1] + 40];
    const mission1Look = describeBox(missions, mission1Box).brightness;
    await click(at.mission1);
    // The battle is in when the missions menu has gone from under the pointer.
    await waitFor('the battle to open', async () =>
      Math.abs(describeBox(await screenshot('25-battle-opening.png'), mission1Box).brightness - mission1Look) > 8, 30);
    await sleep(1000);
    const frames0 = await evaluate('Module.gdFrames()');
    await sleep(3000);
    const frames1 = await evaluate('Module.gdFrames()');
    console.log(`battle frame rate: ${((frames1 - frames0) / 3).toFixed(1)} frames a second`);

    const savesBefore = await evaluate('Module.gdSaves');
    await pointer('mousePressed', at.dragFrom);
    await sleep(100);
    await pointer('mouseMoved', at.dragTo);
    await sleep(100);
    await pointer('mouseReleased', at.dragTo);
    await sleep(700);
    const flight = await screenshot('25-battle-trace.png');
    await waitFor('the mission\'s result to be saved', () => evaluate(`Module.gdSaves > ${savesBefore} && !Module.gdSaving()`), 30);
    await sleep(500);
    const panel = await screenshot('25-end-of-match.png');
    if (describeBox(panel).brightness === describeBox(flight).brightness) fail('the end-of-match panel did not appear');

    await page('Page.reload', { ignoreCache: true });
    await openPage();
    const stored = await evaluate(`new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onerror = () => reject(new Error('no IndexedDB store /data'));
      open.onsuccess = () => {
        const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/Player_Achivements.json');
        get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
        get.onerror = () => reject(new Error('cannot read the store'));
      };
    })`);
    if (!stored) fail('the store holds no achievements file after the reload');
    if (JSON.parse(stored).Level_Reached !== 2) fail(`the stored achievements reach level ${JSON.parse(stored).Level_Reached}, expected 2`);
    const unlocked = describeBox(await missionsMenu('25-missions-after-reload.png'), at.mission2Box);
    if (Math.abs(unlocked.brightness - locked.brightness) < 8)
      fail(`mission 2 looks the same after the win (brightness ${locked.brightness.toFixed(1)} then ${unlocked.brightness.toFixed(1)})`);
    console.log('mission 1 won, progress kept across the reload, mission 2 unlocked');
    await click(at.missionsBack);
    await sleep(1500);

    // The battle was recorded: the replays screen lists it.
    const replays = describeBox(await visit(at.replays, at.replaysBack, '25-replays-after.png'), replaysBox);
    if (Math.abs(replays.brightness - noReplays.brightness) < 2)
      fail('the replays screen looks the same after a battle as before any');

    // The creator's Check fires its shots on the page's one thread: the page stops for it, so
    // the longest gap between two display frames is the Check's time.
    await click(at.creator);
    await sleep(1500);
    await click(at.newScenario);
    await sleep(2500);
    await stillRunning('the creator');
    // The page's full-screen button lies over the canvas: it must leave the creator's top row uncovered.
    const button = await evaluate(`(() => {
      const r = document.getElementById('fullscreen').getBoundingClientRect();
      return [r.left, r.top, r.right, r.bottom];
    })()`);
    for (const [name, [x0, y0, x1, y1]] of Object.entries(at.creatorTopRow))
      if (button[0] < x1 && x0 < button[2] && button[1] < y1 && y0 < button[3])
        fail(`the full-screen button (${button.map(Math.round).join(', ')}) covers the creator's ${name} (${[x0, y0, x1, y1].join(', ')})`);
    const unchecked = describeBox(await screenshot('25-creator-before-check.png'), at.checkResultBox);
    await evaluate(`(() => {
      window.gdLongestFrame = 0;
      let last = performance.now();
      const tick = (now) => { window.gdLongestFrame = Math.max(window.gdLongestFrame, now - last); last = now; requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
      return true;
    })()`);
    await click(at.check);
    const checked = await waitFor('the Check\'s result', async () => {
      const look = await screenshot('25-creator-check.png');
      return Math.abs(describeBox(look, at.checkResultBox).brightness - unchecked.brightness) > 2 && look;
    }, 400);
    await stillRunning('the Check');
    console.log(`creator's Check: ${((await evaluate('window.gdLongestFrame')) / 1000).toFixed(1)} s on the page's one thread`);
    if (!checked) fail('no Check result');
  } catch (error) {
    // What the page said is the first thing to read when it fails.
    const said = cdp.events
      .filter((e) => e.method === 'Runtime.consoleAPICalled' || e.method === 'Runtime.exceptionThrown')
      .map((e) => e.params.exceptionDetails?.exception?.description ||
                  e.params.args?.map((a) => a.value ?? a.description).join(' '))
      .slice(-30);
    console.error(`the page said:\n  ${said.join('\n  ')}`);
    const state = await cdp.send('Runtime.evaluate', {
      expression: `JSON.stringify({ at: location.href, status: document.getElementById('status')?.textContent,
                                    frames: typeof Module === 'object' && Module.gdFrames ? Module.gdFrames() : null })`,
      returnByValue: true }, sessionIdOf(cdp)).catch(() => null);
    if (state) console.error(`the page shows: ${state.result.value}`);
    throw error;
  } finally {
    browser.kill();
    server.close();
  }
}

main().catch((error) => {
  console.error(`page test: ${error.message}`);
  process.exit(1);
});
