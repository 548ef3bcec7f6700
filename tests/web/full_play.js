// A first full play on a phone over a slow link, and every byte it costs: the walkthrough
// scenario (tests/e2e/walkthrough.scn) played by touch from New Game to the ending and back to
// the title, in a profile of its own (an empty cache, no service worker yet), until the
// service worker has kept the whole game for offline play. The bytes are what the server
// sent (its tally: headers and bodies), the page's own and its service worker's alike, beside
// what the minimal Emscripten page costs to its first frame on the same link.
//
// What it asks: the whole play at most kPlayBudget bytes; no file sent whole twice; none of
// the pictures cooked for other screens; the scenario's own checks met on the way; and the
// next visit to the title screen at most kRevisitBudget bytes, the worker's own check for a
// new version included.
'use strict';
const fs = require('fs');

// A phone held upright on a poor mobile link, as bench/web/first_frame.js measures it.
const kPhone = {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true};
const kSlowLink = {down: 200000, latency: 150};
const kPlayBudget = 8e6;
const kRevisitBudget = 50e3;
// The pictures the screen does not draw: a phone at 2.625 takes the 2x set.
const kOtherSet = /^\/pictures\//;
const kStepTimeout = 60000;
// Game seconds a wait adds to the scenario's: a few frames.
const kTapLag = 0.25;

// The scenario's steps, as the scenario runner reads them; a verb the browser cannot play is
// named, so that a new kind of step in the walkthrough is not skipped unseen.
function readScenario(file) {
  const steps = [];
  fs.readFileSync(file, 'utf8').split('\n').forEach((text, i) => {
    const line = text.trim();
    if (!line || line.startsWith('#')) return;
    const [verb, ...rest] = line.split(/\s+/);
    const at = file + ':' + (i + 1);
    if (verb === 'expect') {
      const m = /^expect\s+(\w+)\.(\w+)\s+(==|!=)\s+(.+)$/.exec(line);
      if (!m) throw new Error(at + ': cannot read ' + line);
      const value = m[4].startsWith('"') ? JSON.parse(m[4]) : m[4];
      steps.push({verb, at, object: m[1], member: m[2], equal: m[3] === '==', value});
    } else if (['tap-object', 'expect-visible', 'wait', 'frames', 'frame-time'].includes(verb) &&
               rest.length === 1) {
      steps.push({verb, at, arg: rest[0]});
    } else {
      throw new Error(at + ': the browser\'s play has no "' + verb + '" step');
    }
  });
  return steps;
}

// The server's tally in lines `from` to `to` of its log: its answers, in order.
function tallyOf(logFile, from = 0, to = undefined) {
  const lines = fs.readFileSync(logFile, 'utf8').split('\n').slice(from, to);
  const answers = [];
  for (const line of lines) {
    const m = /^sent (\d+) (\d+) (\S+)$/.exec(line);
    if (m) answers.push({status: Number(m[1]), bytes: Number(m[2]), path: m[3].split('?')[0]});
  }
  return answers;
}

function lineCount(logFile) {
  return fs.readFileSync(logFile, 'utf8').split('\n').length - 1;
}

function mb(n) {
  return (n / 1e6).toFixed(2) + ' MB';
}

// Waits until the server has sent nothing for `quiet` ms.
async function networkQuiet(logFile, quiet) {
  let seen = -1;
  for (;;) {
    const n = lineCount(logFile);
    if (n === seen) return;
    seen = n;
    await new Promise((resolve) => setTimeout(resolve, quiet));
  }
}

async function until(page, what, fn, ...args) {
  try {
    await page.waitForFunction(fn, {timeout: kStepTimeout, polling: 20}, ...args);
  } catch (e) {
    throw new Error('full play: waiting for ' + what + ': ' + e.message);
  }
}

// The minimal page's first visit on the same link: the bytes its server sent.
async function minimalPage(browser, url, logFile) {
  const page = await browser.newPage(await browser.newContext(), {workersOnLink: true});
  await page.setViewport(kPhone);
  await page.setNetwork({...kSlowLink, cache: true});
  const from = lineCount(logFile);
  await page.goto(url);
  await until(page, 'the minimal page\'s frame', () => window.threerooms.firstFrame > 0);
  await networkQuiet(logFile, 1000);
  await page.close();
  return tallyOf(logFile, from).reduce((sum, a) => sum + a.bytes, 0);
}

async function play(page, steps) {
  const framesRun = () => page.evaluate(() => window.threerooms.cost().framesRun);
  for (const step of steps) {
    const where = ' (' + step.at + ', on ' +
                  (await page.evaluate(() => window.threerooms.screen())) + ')';
    if (step.verb === 'tap-object') {
      const at = await page.evaluate((n) => window.threerooms.point(n), step.arg);
      if (!at) throw new Error('full play: cannot tap ' + step.arg + ': it is not shown' + where);
      await page.touchscreen.tap(at.x, at.y);
    } else if (step.verb === 'frames') {
      // The tap before is taken at the next frame: one more than the scenario's frames.
      const n = (await framesRun()) + Number(step.arg) + 1;
      await until(page, step.arg + ' frames' + where,
                  (k) => window.threerooms.cost().framesRun >= k, n);
    } else if (step.verb === 'wait') {
      // On the game's own clock, as the scenario runner waits, and a little longer: the
      // runner's tap is taken at once, a finger's at the page's next frame.
      const end = (await page.evaluate(() => window.threerooms.cost().gameSeconds)) +
                  Number(step.arg) + kTapLag;
      await until(page, step.arg + ' s of the game' + where,
                  (t) => window.threerooms.cost().gameSeconds >= t, end);
    } else if (step.verb === 'expect-visible') {
      if (!(await page.evaluate((n) => window.threerooms.shown(n), step.arg))) {
        throw new Error('full play: ' + step.arg + ' is not shown' + where);
      }
    } else if (step.verb === 'expect') {
      const found = await page.evaluate((o, m) => window.threerooms.field(o, m), step.object,
                                        step.member);
      if ((found === step.value) !== step.equal) {
        throw new Error('full play: expected ' + step.object + '.' + step.member +
                        (step.equal ? ' == ' : ' != ') + step.value + ', found "' + found + '"' +
                        where);
      }
    }
    // frame-time: the page's frames are its display's
  }
}

// Plays the walkthrough at `url` (served with --tally into `logFile`) and checks what it
// cost beside the minimal page at `minimalUrl` (its server's tally in `minimalLog`).
async function fullPlay(browser, {url, logFile, minimalUrl, minimalLog, scenario}) {
  const steps = readScenario(scenario);
  const minimalBytes = await minimalPage(browser, minimalUrl, minimalLog);

  const page = await browser.newPage(await browser.newContext(), {workersOnLink: true});
  const problems = [];
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push('console error: ' + m.text());
  });
  await page.setViewport(kPhone);
  await page.setNetwork({...kSlowLink, cache: true});
  const from = lineCount(logFile);
  const start = Date.now();
  await page.goto(url);
  await until(page, 'the first frame', () => window.threerooms.firstFrame > 0 ||
                                             window.threerooms.failed);
  const failed = await page.evaluate(() => window.threerooms.failed);
  if (failed) throw new Error('full play: the game did not start: ' + failed);
  // The scenario's clock starts with the title screen; the page's, at navigation, and the
  // title's opening waits for its pictures over the link.
  await until(page, 'the title screen', () => window.threerooms.screen() === 'TitleScene' &&
              !window.threerooms.shown('Load_Gamen') && !window.threerooms.shown('Fadeinwall'));
  await play(page, steps);
  const played = (Date.now() - start) / 1000;
  // The rest of the visit: the service worker keeping the set for offline play.
  await until(page, 'the service worker to keep the 2x set',
              () => window.threerooms.keptOffline === '2');
  await networkQuiet(logFile, 2000);
  const kept = (Date.now() - start) / 1000;
  // And the next visit on the same phone: the page starts from what its worker keeps.
  const revisitFrom = lineCount(logFile);
  await page.goto(url);
  await until(page, 'the title screen of the revisit',
              () => window.threerooms.firstFrame > 0 && window.threerooms.app &&
                    window.threerooms.screen() === 'TitleScene');
  await networkQuiet(logFile, 2000);
  const revisit = tallyOf(logFile, revisitFrom);
  await page.close();
  if (problems.length) throw new Error('full play: ' + problems.join('\n'));

  const answers = tallyOf(logFile, from, revisitFrom);
  const total = answers.reduce((sum, a) => sum + a.bytes, 0);
  const whole = new Map();
  for (const a of answers) {
    if (a.status === 200) whole.set(a.path, (whole.get(a.path) || 0) + 1);
  }
  const twice = [...whole].filter(([, n]) => n > 1).map(([p, n]) => p + ' (' + n + ' times)');
  const other = [...whole.keys()].filter((p) => kOtherSet.test(p));
  const revalidated = answers.filter((a) => a.status === 304);
  const pictures = answers.filter((a) => a.status === 200 && /^\/pictures-2x\//.test(a.path));
  console.log('  412x915 at 2.625, touch, ' + kSlowLink.down / 1000 + ' kB/s down, ' +
              kSlowLink.latency + ' ms latency, an empty cache');
  console.log('  the walkthrough played in ' + played.toFixed(0) + ' s; the game kept for ' +
              'offline play ' + kept.toFixed(0) + ' s after navigation');
  console.log('  the whole play: ' + mb(total) + ' in ' + answers.length + ' answers (' +
              pictures.length + ' pictures of the 2x set, ' +
              mb(pictures.reduce((sum, a) => sum + a.bytes, 0)) + '; ' + revalidated.length +
              ' revalidated, ' + mb(revalidated.reduce((sum, a) => sum + a.bytes, 0)) + ')');
  console.log('  the minimal page to its first frame: ' + (minimalBytes / 1e3).toFixed(1) + ' kB');
  const revisitBytes = revisit.reduce((sum, a) => sum + a.bytes, 0);
  console.log('  the next visit: ' + (revisitBytes / 1e3).toFixed(1) + ' kB in ' + revisit.length +
              ' answers (' + revisit.map((a) => a.status + ' ' + a.path).join(', ') + ')');
  if (other.length) {
    throw new Error('full play: pictures of the other set were fetched: ' + other.length +
                    ', as ' + other[0]);
  }
  if (twice.length) throw new Error('full play: sent whole more than once: ' + twice.join(', '));
  if (revisitBytes > kRevisitBudget) {
    throw new Error('full play: the next visit cost ' + (revisitBytes / 1e3).toFixed(1) +
                    ' kB, over the ' + kRevisitBudget / 1e3 + ' kB a revisit may cost');
  }
  if (total > kPlayBudget) {
    throw new Error('full play: ' + mb(total) + ' transferred, over the ' + mb(kPlayBudget) +
                    ' a first play may cost');
  }
}

module.exports = {fullPlay};
