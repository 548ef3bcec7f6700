// The game in headless Chromium, played by touch as a person would: the title screen, New
// Game, the game screen, a turn to the right, a long press that shows the hotspots and taps
// nothing, the keys that work the controls, the settings panel's volumes on the Web Audio
// gains, then a reload and Load Game, which only works when the saved game survived, and a
// second tab, which must say that the game is open in another tab and write nothing. Each
// step is checked on the canvas's own pixels (not blank, and not the picture of the step
// before, or just that picture where nothing is to change) and saved as a PNG.
//
// The title screen and the two walls are also compared with what the desktop program draws
// for the same steps without a window (REFERENCE_DIR, made by tests/web/run from
// reference.scn): the same pictures in the same places, give or take the fonts' smoothing.
//
// Held sideways, the page lays the game screen out for landscape (the view beside the item
// bar), a tap works there, and upright again it is as it was; a phone turned sideways shows the
// wide title, still with the pictures cooked at twice the size.
//
// Then the app: the manifest and its icons, the service worker that keeps the game, a reload
// with the network off that plays on with pictures not seen before, and the update path: the
// site replaced by another version (SITE_LINK, the folder the server serves, is pointed at
// NEXT_SITE), which the page takes on at its next start and not before.
//
// Last, a first full play of the walkthrough on a phone over a slow link, in a profile of its
// own, and the bytes it costs beside the minimal Emscripten page (full_play.js): PLAY_URL and
// MINIMAL_URL are served with a tally of what they send, into PLAY_LOG and MINIMAL_LOG.
//
// Usage: node browser_test.js URL OUT_DIR REFERENCE_DIR SITE_LINK NEXT_SITE
//          PLAY_URL PLAY_LOG MINIMAL_URL MINIMAL_LOG WALKTHROUGH
'use strict';
const fs = require('fs');
const path = require('path');
const chromiumDriver = require('./headless_chromium.js');
const {fullPlay} = require('./full_play.js');

const [url, outDir, referenceDir, siteLink, nextSite, playUrl, playLog, minimalUrl, minimalLog,
       walkthrough] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// Game time: a 5 s loading picture, 2.5 s of fade-in, 5 s from a choice to the game screen.
const kStepTimeout = 40000;

function fail(message) {
  throw new Error(message);
}

// The canvas as a PNG, and a small grey-level thumbnail of it to compare steps by.
async function capture(page, name) {
  const shot = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const small = document.createElement('canvas');
    small.width = 90;
    small.height = 160;
    const ctx = small.getContext('2d');
    ctx.imageSmoothingQuality = 'high';  // averaged, not sampled: no aliasing
    ctx.drawImage(canvas, 0, 0, small.width, small.height);
    const rgba = ctx.getImageData(0, 0, small.width, small.height).data;
    const grey = [];
    const colours = new Set();
    for (let i = 0; i < rgba.length; i += 4) {
      grey.push(Math.round((rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3));
      colours.add((rgba[i] >> 4) + ',' + (rgba[i + 1] >> 4) + ',' + (rgba[i + 2] >> 4));
    }
    return {png: canvas.toDataURL('image/png'), grey, colours: colours.size,
            width: canvas.width, height: canvas.height};
  });
  const file = path.join(outDir, name + '.png');
  fs.writeFileSync(file, Buffer.from(shot.png.split(',')[1], 'base64'));
  const min = Math.min(...shot.grey);
  const max = Math.max(...shot.grey);
  if (max - min < 16 || shot.colours < 4) {
    fail(name + ': the canvas is blank (' + shot.colours + ' colours, grey ' + min + '..' + max +
         '); see ' + file);
  }
  console.log('  ' + name + ': ' + shot.width + 'x' + shot.height + ', ' + shot.colours +
              ' colour groups -> ' + file);
  return shot;
}

// The grey thumbnail of a PNG file, made by the page as it makes the canvas's.
async function thumbnailOf(page, file) {
  const data = 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  return page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const small = document.createElement('canvas');
    small.width = 90;
    small.height = 160;
    const ctx = small.getContext('2d');
    ctx.imageSmoothingQuality = 'high';  // averaged, not sampled: no aliasing
    ctx.drawImage(image, 0, 0, small.width, small.height);
    const rgba = ctx.getImageData(0, 0, small.width, small.height).data;
    const grey = [];
    for (let i = 0; i < rgba.length; i += 4) {
      grey.push(Math.round((rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3));
    }
    return grey;
  }, data);
}

// The browser's picture of a step against the desktop's: hardly a cell may differ clearly.
async function expectLikeDesktop(page, shot, name) {
  const file = path.join(referenceDir, name + '.png');
  const reference = await thumbnailOf(page, file);
  let changed = 0;
  let sum = 0;
  for (let i = 0; i < reference.length; ++i) {
    const d = Math.abs(reference[i] - shot.grey[i]);
    sum += d;
    if (d > 40) ++changed;
  }
  const share = changed / reference.length;
  const mean = sum / reference.length;
  if (share > 0.005 || mean > 3) {
    fail(name + ': the browser drew it otherwise than the desktop (' + (share * 100).toFixed(2) +
         '% of the canvas clearly differs, mean difference ' + mean.toFixed(1) + '); compare ' +
         path.join(outDir, name + '.png') + ' with ' + file);
  }
  console.log('  ' + name + ' as the desktop draws it: ' + (share * 100).toFixed(2) +
              '% clearly differs, mean difference ' + mean.toFixed(1));
}

// A step must change the picture: enough of the thumbnail's cells, each clearly (a view's
// name alone changing is enough; the noise of scaling is not).
function expectDiffers(before, after, what) {
  let changed = 0;
  for (let i = 0; i < before.grey.length; ++i) {
    if (Math.abs(before.grey[i] - after.grey[i]) > 24) ++changed;
  }
  const share = changed / before.grey.length;
  if (share < 0.002) {
    fail(what + ': the canvas did not change (' + (share * 100).toFixed(2) + '% of it)');
  }
  console.log('  ' + what + ': ' + (share * 100).toFixed(1) + '% of the canvas changed');
}

// A step must leave the picture as it was: hardly a cell of the thumbnail clearly changed.
function expectSame(before, after, what) {
  let changed = 0;
  for (let i = 0; i < before.grey.length; ++i) {
    if (Math.abs(before.grey[i] - after.grey[i]) > 24) ++changed;
  }
  const share = changed / before.grey.length;
  if (share >= 0.002) {
    fail(what + ': the canvas changed (' + (share * 100).toFixed(2) + '% of it)');
  }
  console.log('  ' + what + ': unchanged (' + (share * 100).toFixed(2) + '% differs)');
}

async function waitFor(page, what, fn, ...args) {
  try {
    await page.waitForFunction(fn, {timeout: kStepTimeout, polling: 50}, ...args);
  } catch (e) {
    const state = await page.evaluate(() => ({
      failed: window.threerooms.failed,
      screen: window.threerooms.app ? window.threerooms.screen() : '(not started)',
      frames: window.threerooms.frames,
    }));
    fail('waiting for ' + what + ': ' + e.message + ' (page: ' + JSON.stringify(state) + ')');
  }
}

// Some frames run after a change, and the canvas showing the last of them (a frame that
// shows nothing new is not drawn again).
async function settle(page, seconds) {
  const run = await page.evaluate(() => window.threerooms.cost().framesRun);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  await waitFor(page, 'frames to run and be drawn', (n) => {
    const cost = window.threerooms.cost();
    return cost.framesRun > n + 2 && cost.canvasCurrent;
  }, run);
}

async function tap(page, name, how) {
  const at = await page.evaluate((n) => window.threerooms.point(n), name);
  if (!at) fail('cannot tap ' + name + ': it is not shown');
  if (how === 'mouse') {
    await page.mouse.click(at.x, at.y);
  } else {
    await page.touchscreen.tap(at.x, at.y);
  }
}

async function openTitle(page, navigate) {
  await navigate();
  await waitFor(page, 'the first frame', () => window.threerooms.firstFrame > 0 ||
                                               window.threerooms.failed);
  const first = await page.evaluate(() => ({ms: window.threerooms.firstFrame,
                                             failed: window.threerooms.failed}));
  if (first.failed) fail('the game did not start: ' + first.failed);
  await waitFor(page, 'the title screen', () => window.threerooms.screen() === 'TitleScene' &&
                !window.threerooms.shown('Load_Gamen') && !window.threerooms.shown('Fadeinwall'));
  return first.ms;
}

// The page as an installed app: its manifest, the worker that keeps it, offline play and an
// update to another version.
async function checkApp(page) {
  console.log('the manifest names the app, its start and its icons');
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    if (!link) return {problem: 'the page links no manifest'};
    const r = await fetch(link.href);
    const json = await r.json();
    const icons = [];
    for (const icon of json.icons || []) {
      const got = await fetch(new URL(icon.src, link.href));
      const image = new Image();
      image.src = URL.createObjectURL(await got.blob());
      await image.decode().catch(() => {});
      icons.push({sizes: icon.sizes, purpose: icon.purpose, ok: got.ok,
                  type: got.headers.get('Content-Type'), width: image.naturalWidth});
    }
    return {type: r.headers.get('Content-Type'), json, icons};
  });
  if (manifest.problem) fail(manifest.problem);
  const m = manifest.json;
  if (manifest.type !== 'application/manifest+json') fail('the manifest is sent as ' + manifest.type);
  if (m.name !== 'Three Rooms' || m.display !== 'standalone' || !m.start_url ||
      m.orientation !== 'any' || !/^#[0-9a-f]{6}$/.test(m.theme_color || '') ||
      !/^#[0-9a-f]{6}$/.test(m.background_color || '')) {
    fail('the manifest lacks what installs the app: ' + JSON.stringify(m));
  }
  for (const size of ['192x192', '512x512']) {
    const icon = manifest.icons.find((i) => i.sizes === size);
    if (!icon || !icon.ok || icon.type !== 'image/png' || icon.width !== Number(size.split('x')[0])) {
      fail('no ' + size + ' icon as the manifest says: ' + JSON.stringify(manifest.icons));
    }
  }
  if (!manifest.icons.some((i) => i.purpose === 'maskable')) fail('no maskable icon');
  console.log('  ' + m.name + ', ' + m.display + ', ' + manifest.icons.length + ' icons');

  console.log('the pictures drawn are the set cooked for the screen');
  // A phone of 412x915 points at 2.625 pixels a point draws the layout at 1.5 pixels a unit:
  // the pictures at twice the layout's size, and no others.
  await page.setViewport({width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true,
                          hasTouch: true});
  await openTitle(page, () => page.reload({waitUntil: 'load'}));
  const sets = await page.evaluate(() => {
    const names = performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname);
    return {set: window.threerooms.pictureSet,
            sharp: names.filter((n) => n.startsWith('/pictures-2x/')).length,
            plain: names.filter((n) => n.startsWith('/pictures/')).length};
  });
  if (sets.set !== 2 || sets.sharp === 0 || sets.plain !== 0) {
    fail('at 2.625 pixels a point the pictures are not the 2x set: ' + JSON.stringify(sets));
  }
  console.log('  the 2x set: ' + sets.sharp + ' pictures for the title, none of the 1x set');

  console.log('the phone turned sideways lays the title out wide, with the same set');
  await page.setViewport({width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true,
                          hasTouch: true});
  await waitFor(page, 'the wide title', () => window.threerooms.shown('BackgroundWide') &&
                                              !window.threerooms.shown('Background'));
  await settle(page, 0.3);
  const turned = await page.evaluate(() => ({set: window.threerooms.pictureSet,
                                              newGame: window.threerooms.point('NewGame')}));
  await capture(page, '7-phone-sideways');
  // 1.5 pixels a unit again: the 1280x720 canvas in 915x412 points at 2.625 pixels a point.
  if (turned.set !== 2) fail('sideways at 2.625 pixels a point, the set is ' + turned.set);
  if (!(turned.newGame && turned.newGame.x > 915 / 2)) {
    fail('New Game is not at the right of the wide title: ' + JSON.stringify(turned.newGame));
  }
  console.log('  New Game at ' + turned.newGame.x.toFixed(0) + ', ' +
              turned.newGame.y.toFixed(0) + ' of 915x412; the 2x set still');
  await page.setViewport({width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true,
                          hasTouch: true});

  console.log('the service worker keeps the whole game, with the pictures of its set');
  await waitFor(page, 'the 2x set to be kept', () => window.threerooms.keptOffline === '2');
  const kept = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const keys = (await caches.keys()).filter((k) => k.startsWith('threerooms-'));
    const cache = await caches.open('threerooms-' + window.threerooms.version);
    const names = (await cache.keys()).map((r) => new URL(r.url).pathname);
    const sharp = Object.keys(window.threerooms.pictures).filter((n) => n.startsWith('pictures-2x/'));
    return {state: registration.active && registration.active.state, keys,
            files: names.length, version: window.threerooms.version,
            controlled: !!navigator.serviceWorker.controller,
            missing: sharp.filter((n) => !names.includes('/' + window.threerooms.pictures[n]))};
  });
  if (kept.state !== 'activated' || !kept.controlled) {
    fail('the service worker is not in charge of the page: ' + JSON.stringify(kept));
  }
  if (kept.missing.length) {
    fail('the cache lacks ' + kept.missing.length + ' pictures of the set, as ' + kept.missing[0]);
  }
  console.log('  version ' + kept.version + ': ' + kept.files + ' files kept');

  console.log('a reload with the network off plays on, with pictures not seen before');
  await page.setNetwork({offline: true});
  await openTitle(page, () => page.reload({waitUntil: 'load'}));
  await tap(page, 'NewGame', 'touch');
  await waitFor(page, 'the question or the game screen',
                () => window.threerooms.shown('NewGameCheck') ||
                      window.threerooms.screen() === 'GameScene');
  if (await page.evaluate(() => window.threerooms.shown('NewGameCheck'))) {
    await tap(page, 'NewGameCheckYes', 'touch');
  }
  await waitFor(page, 'the game screen, offline',
                () => window.threerooms.screen() === 'GameScene' &&
                      window.threerooms.shown('TurnRight'));
  for (let turn = 0; turn < 3; ++turn) {
    await tap(page, 'TurnLeft', 'touch');
    await settle(page, 1);
  }
  const offline = await capture(page, '8-offline-third-wall');
  if (offline.colours < 16) fail('offline: the wall was drawn without its picture');
  await page.setNetwork({});

  console.log('a new version: kept for the next start, taken on then');
  fs.rmSync(siteLink);
  fs.symlinkSync(nextSite, siteLink);
  const next = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    return true;
  });
  if (!next) fail('no registration to update');
  await waitFor(page, 'the new version to be installed and waiting', async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !!registration.waiting;
  });
  if ((await page.evaluate(() => window.threerooms.version)) !== kept.version) {
    fail('the page in play changed version under the player');
  }
  await page.reload({waitUntil: 'load'});
  await waitFor(page, 'the page to start again as the new version',
                (old) => !!window.threerooms && window.threerooms.version !== old &&
                         window.threerooms.firstFrame > 0,
                kept.version);
  const after = await page.evaluate(async () => ({
    version: window.threerooms.version,
    keys: (await caches.keys()).filter((k) => k.startsWith('threerooms-')),
    controller: navigator.serviceWorker.controller &&
                new URL(navigator.serviceWorker.controller.scriptURL).pathname,
  }));
  if (!after.keys.includes('threerooms-' + after.version)) {
    fail('the new version is not kept: ' + JSON.stringify(after));
  }
  await waitFor(page, 'the title screen of the new version',
                () => window.threerooms.app && window.threerooms.screen() === 'TitleScene');
  console.log('  ' + kept.version + ' -> ' + after.version + ', caches ' + after.keys.join(', '));
}

async function main() {
  fs.mkdirSync(outDir, {recursive: true});
  const browser = await chromiumDriver.launch({
    executablePath: chromium,
    // The sandbox needs user namespaces that containers and root rarely have.
    args: ['--no-sandbox', '--mute-audio', '--no-first-run', '--no-default-browser-check'],
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
    page.on('console', (m) => {
      console.log('  [page] ' + m.text());
      if (m.type() === 'error') problems.push('console error: ' + m.text());
    });
    page.on('requestfailed', (r) => problems.push('request failed: ' + r.url()));
    // A phone held upright: touch only, two pixels to the point (1080x1920 pixels).
    await page.setViewport({width: 540, height: 960, deviceScaleFactor: 2, isMobile: true,
                            hasTouch: true});

    console.log('title screen');
    const firstFrameMs = await openTitle(page, () => page.goto(url, {waitUntil: 'load'}));
    await settle(page, 0.3);
    const title = await capture(page, '1-title');
    await expectLikeDesktop(page, title, '1-title');

    console.log('New Game, by touch');
    await tap(page, 'NewGame', 'touch');
    await waitFor(page, 'the game screen',
                  () => window.threerooms.screen() === 'GameScene' &&
                        window.threerooms.shown('TurnRight'));
    // The game's opening fanfare ducks the music under it, for as long as it plays.
    await waitFor(page, 'the opening fanfare to duck the music',
                  () => window.threerooms.mixer() && window.threerooms.mixer().ducks > 0);
    const duck = (await page.evaluate(() => window.threerooms.mixer())).lastDuck;
    if (!(duck.to < 0.5 && duck.seconds > 0.5)) {
      fail('the opening fanfare does not duck the music: ' + JSON.stringify(duck));
    }
    console.log('  the opening fanfare ducked the music to ' + duck.to + ' for ' +
                duck.seconds.toFixed(1) + ' s');
    await settle(page, 0.5);
    const front = await capture(page, '2-game-front');
    expectDiffers(title, front, 'title -> game screen');
    await expectLikeDesktop(page, front, '2-game-front');

    console.log('a second of idle on the game screen draws nothing');
    {
      // Every drawing call on any 2D canvas of the page is counted, the still layer's and
      // the tints' included, not only the frames the game says it drew.
      await page.evaluate(() => {
        window.threerooms.canvasCalls = 0;
        const proto = CanvasRenderingContext2D.prototype;
        for (const name of ['drawImage', 'fillRect', 'fillText', 'clearRect', 'putImageData',
                            'fill', 'stroke', 'strokeRect', 'strokeText']) {
          const original = proto[name];
          proto[name] = function(...args) {
            ++window.threerooms.canvasCalls;
            return original.apply(this, args);
          };
        }
      });
      const before = await page.evaluate(() => window.threerooms.cost());
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const after = await page.evaluate(() => window.threerooms.cost());
      const calls = await page.evaluate(() => window.threerooms.canvasCalls);
      if (!(after.framesRun > before.framesRun)) fail('the game stopped running frames');
      if (after.frames !== before.frames) {
        fail('the canvas was drawn ' + (after.frames - before.frames) +
             ' times in a second with nothing changing');
      }
      if (calls !== 0) fail(calls + ' drawing calls on the page\'s canvases in a second of idle');
      console.log('  ' + (after.framesRun - before.framesRun) + ' frames run, 0 drawn, ' +
                  '0 drawing calls');
      // The counting itself is seen to work: the next frame drawn makes calls.
      await page.evaluate(() => window.threerooms.canvasCalls = 0);
    }

    console.log('turn right, by touch');
    await tap(page, 'TurnRight', 'touch');
    await settle(page, 1);
    const right = await capture(page, '3-game-right');
    expectDiffers(front, right, 'front wall -> right wall');
    if (!(await page.evaluate(() => window.threerooms.canvasCalls) > 0)) {
      fail('the drawing calls of the frame that turned right were not counted');
    }
    await expectLikeDesktop(page, right, '3-game-right');

    console.log('a long press by touch shows the hotspots, and taps nothing');
    const hotspot = await page.evaluate(() => window.threerooms.point('Hot_WALL_RIGHT_AE'));
    if (!hotspot) fail('the hotspot of the right wall is not shown');
    await page.touchscreen.touchStart(hotspot.x, hotspot.y);
    await settle(page, 0.8);
    const held = await capture(page, '3a-long-press');
    expectDiffers(right, held, 'the hotspots shown while held');
    await page.touchscreen.touchEnd();
    await settle(page, 1.5);  // the reveal lingers a moment, then goes
    expectSame(right, await capture(page, '3b-long-press-let-go'), 'the view after the press');
    console.log('  Space shows the same');
    await page.keyboard.down('Space');
    await settle(page, 0.2);
    expectSame(held, await capture(page, '3c-space-held'), 'the hotspots shown by Space');
    await page.keyboard.up('Space');
    await settle(page, 1.5);

    console.log('keys do what the controls do');
    await page.keyboard.press('ArrowLeft');
    await settle(page, 1);
    expectSame(front, await capture(page, '3d-key-left'), 'the left arrow key turned back');
    await page.keyboard.press('ArrowRight');
    await settle(page, 1);
    expectSame(right, await capture(page, '3e-key-right'), 'the right arrow key turned again');
    await page.keyboard.press('KeyH');
    await waitFor(page, 'H to open the hint panel', () => window.threerooms.shown('HintPanel'));
    await page.keyboard.press('Escape');
    await waitFor(page, 'Escape to close the hint panel',
                  () => !window.threerooms.shown('HintPanel'));

    console.log('the settings panel sets the gains of Web Audio');
    // The player's shares scale the mix's own levels, the desktop's headroom (music at 0.5 and
    // the other sounds at 0.7 of full scale, so that together they never clip).
    const expectGains = async (musicShare, soundShare, what) => {
      const music = 0.5 * musicShare;
      const sound = 0.7 * soundShare;
      await settle(page, 0.1);
      const gains = await page.evaluate(() => window.threerooms.gains());
      if (!gains || Math.abs(gains.music - music) > 1e-3 || Math.abs(gains.sound - sound) > 1e-3) {
        fail(what + ': the gains are ' + JSON.stringify(gains) + ', not music ' + music +
             ' and sound ' + sound);
      }
      console.log('  ' + what + ': music ' + gains.music.toFixed(2) + ', sound ' +
                  gains.sound.toFixed(2));
    };
    await tap(page, 'SettingsButton', 'touch');
    await waitFor(page, 'the settings panel', () => window.threerooms.shown('SettingsPanel'));
    await expectGains(1, 1, 'as they start');
    for (let i = 0; i < 3; ++i) await tap(page, 'SettingsMusic_Down', 'touch');
    await tap(page, 'SettingsSound_Down', 'touch');
    await expectGains(0.7, 0.9, 'music down three steps, sound one');
    await tap(page, 'SettingsMute', 'touch');
    await expectGains(0, 0, 'muted');
    await tap(page, 'SettingsMute', 'touch');
    await expectGains(0.7, 0.9, 'unmuted');
    for (let i = 0; i < 3; ++i) await tap(page, 'SettingsMusic_Up', 'touch');
    await tap(page, 'SettingsSound_Up', 'touch');
    await expectGains(1, 1, 'back up');

    console.log('the mix ends in a limiter');
    const limited = await page.evaluate(() => window.threerooms.limiterTest());
    console.log('  two full-scale clips mixed peak at ' + limited.loudPeak.toFixed(3) +
                '; a tone at 0.25 comes out at ' + limited.quietPeak.toFixed(3));
    if (!(limited.loudPeak < 1)) fail('two full-scale clips together clip: ' + limited.loudPeak);
    if (!(limited.loudPeak > 0.7)) {
      fail('the limiter holds the mix far too low: ' + limited.loudPeak);
    }
    if (Math.abs(limited.quietPeak - 0.25) > 0.01) {
      fail('a quiet tone does not pass the limiter as it is: ' + limited.quietPeak);
    }

    console.log('full screen from the settings panel');
    if (!(await page.evaluate(() => document.fullscreenEnabled))) {
      if (await page.evaluate(() => window.threerooms.shown('FullscreenRow'))) {
        fail('full screen is offered where the browser has none');
      }
      console.log('  this browser has no full screen, and the panel does not offer it');
    } else {
      if (!(await page.evaluate(() => window.threerooms.shown('FullscreenRow')))) {
        fail('the browser has full screen, and the panel does not offer it');
      }
      await tap(page, 'SettingsFullscreen', 'touch');
      await waitFor(page, 'full screen', () => !!document.fullscreenElement);
      await tap(page, 'SettingsFullscreen', 'touch');
      await waitFor(page, 'the window again', () => !document.fullscreenElement);
      console.log('  in and out again');
    }
    await page.keyboard.press('Escape');
    await waitFor(page, 'Escape to close the settings panel',
                  () => !window.threerooms.shown('SettingsPanel'));

    const saved = await page.evaluate(() => localStorage.getItem('threerooms.saved'));
    if (!saved || JSON.parse(saved).values.KEY_DATE2 !== 1) {
      fail('the saved game is not in localStorage: ' + saved);
    }

    console.log('reload, then Load Game with the mouse');
    await openTitle(page, () => page.reload({waitUntil: 'load'}));
    await settle(page, 0.3);
    const titleAgain = await capture(page, '4-title-again');
    await tap(page, 'LoadGame', 'mouse');
    // Load Game does nothing without a saved game: the game screen shows the store survived.
    await waitFor(page, 'the saved game to load',
                  () => window.threerooms.screen() === 'GameScene' &&
                        window.threerooms.shown('TurnRight'));
    await settle(page, 0.5);
    const loaded = await capture(page, '5-game-loaded');
    expectDiffers(titleAgain, loaded, 'title -> loaded game');
    if (await page.evaluate(() => window.threerooms.shown('SaveNotice_Strip'))) {
      fail('the tab that keeps the saved game says it is not being saved');
    }

    console.log('a second tab says the game is open in another tab, and writes nothing');
    const keptByFirst = await page.evaluate(() => localStorage.getItem('threerooms.saved'));
    const second = await browser.newPage();
    second.on('pageerror', (e) => problems.push('second tab: page error: ' + e.message));
    await second.setViewport({width: 540, height: 960, deviceScaleFactor: 2, isMobile: true,
                              hasTouch: true});
    await openTitle(second, () => second.goto(url, {waitUntil: 'load'}));
    await waitFor(second, 'the notice that this tab does not save',
                  () => window.threerooms.shown('SaveNotice_Strip'));
    // New Game, Yes: what would empty the saved game, were this tab to write it.
    await tap(second, 'NewGame', 'touch');
    await waitFor(second, 'the question', () => window.threerooms.shown('NewGameCheck'));
    await tap(second, 'NewGameCheckYes', 'touch');
    await waitFor(second, 'its game screen',
                  () => window.threerooms.screen() === 'GameScene' &&
                        window.threerooms.shown('TurnRight'));
    await tap(second, 'TurnRight', 'touch');
    await settle(second, 1);
    await capture(second, '5a-second-tab');
    if (!(await second.evaluate(() => window.threerooms.shown('SaveNotice_Strip')))) {
      fail('the second tab stopped saying that it does not save');
    }
    const afterSecond = await page.evaluate(() => localStorage.getItem('threerooms.saved'));
    if (afterSecond !== keptByFirst) {
      fail('the second tab wrote the saved game: ' + keptByFirst + ' -> ' + afterSecond);
    }
    await second.close();
    await page.bringToFront();
    console.log('  the saved game is as the first tab left it');

    console.log('the same page held sideways: the game screen laid out for landscape');
    if (await page.evaluate(() => window.threerooms.shown('SidePanel'))) {
      fail('upright, the game screen is laid out for landscape');
    }
    await page.setViewport({width: 960, height: 540, deviceScaleFactor: 1, isMobile: true,
                            hasTouch: true});
    await settle(page, 0.3);
    const wide = await capture(page, '6-landscape');
    const canvasSize = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {width: c.width, height: c.height};
    });
    if (canvasSize.width !== 960 || canvasSize.height !== 540) {
      fail('the canvas did not follow the window: ' + canvasSize.width + 'x' + canvasSize.height);
    }
    if (wide.colours < 4) fail('landscape: nothing drawn');
    const places = await page.evaluate(() => ({
      side: window.threerooms.shown('SidePanel'),
      view: window.threerooms.point('ViewArea'),
      bar: window.threerooms.point('Item1_Slot'),
      turn: window.threerooms.point('TurnRight'),
    }));
    if (!places.side) fail('sideways, the game screen kept its upright arrangement');
    // The view fills the left of the screen, the item bar stands beside it.
    if (!(places.view.x < 360 && places.bar.x > 600 && places.bar.y < 270)) {
      fail('the landscape arrangement is not the view beside the bar: ' + JSON.stringify(places));
    }
    console.log('  the view at ' + places.view.x.toFixed(0) + ', the item bar at ' +
                places.bar.x.toFixed(0) + ' of 960');
    await tap(page, 'TurnRight', 'touch');
    await settle(page, 1);
    const wideTurned = await capture(page, '6a-landscape-turned');
    expectDiffers(wide, wideTurned, 'a turn in landscape');
    await page.setViewport({width: 540, height: 960, deviceScaleFactor: 2, isMobile: true,
                            hasTouch: true});
    await settle(page, 0.3);
    const uprightAgain = await capture(page, '6b-upright-again');
    if (await page.evaluate(() => window.threerooms.shown('SidePanel'))) {
      fail('upright again, the game screen stayed in landscape');
    }
    if (uprightAgain.colours < 4) fail('upright again: nothing drawn');
    console.log('  and upright again, as before');

    const cost = await page.evaluate(() => window.threerooms.cost());
    console.log('figures');
    console.log('  first title frame: ' + firstFrameMs.toFixed(0) + ' ms after navigation');
    console.log('  frames drawn since the reload: ' + cost.frames + ', ' +
                (cost.totalMs / Math.max(cost.frames, 1)).toFixed(2) + ' ms a frame on average' +
                ' (engine and drawing), longest ' + cost.longestMs.toFixed(1) + ' ms');
    const overLayer = await page.evaluate(() => window.threerooms.layerShown || 0);
    console.log('  frames drawn over the still layer since the reload: ' + overLayer);
    if (!(overLayer > 0)) fail('no frame was drawn over the still layer');
    console.log('  decoded pictures held: ' + (cost.pictureBytes / 1048576).toFixed(1) + ' MB');
    console.log('  clips rendered by the synthesiser worker: ' + cost.soundsReady);
    // The title screen's clips are rendered ahead: none at all means the worker is broken.
    if (!(cost.soundsReady > 0)) fail('the synthesiser worker rendered no clip');

    console.log('damaged saved games are kept aside and reported, and play goes on');
    const damaged = [
      ['cut short', '{"threerooms": 1, "val', 'it is not JSON'],
      ['another format', '{"threerooms": 2, "values": {"KEY_DATE2": 1}}', 'format'],
      ['not a saved game', '[1, 2, 3]', 'not a saved game'],
      ['a value too large', '{"threerooms": 1, "values": {"KEY_DATE2": 4294967297}}', 'KEY_DATE2'],
      ['a fraction', '{"threerooms": 1, "values": {"KEY_DATE2": 1.5}}', 'KEY_DATE2'],
    ];
    for (const [what, text, reason] of damaged) {
      await page.evaluate((t) => {
        localStorage.removeItem('threerooms.saved.damaged');
        localStorage.setItem('threerooms.saved', t);
      }, text);
      const said = [];
      const listen = (m) => said.push(m.text());
      page.on('console', listen);
      await page.reload({waitUntil: 'load'});
      await waitFor(page, 'the first frame', () => window.threerooms.firstFrame > 0 ||
                                                   window.threerooms.failed);
      page.off('console', listen);
      const aside = await page.evaluate(() => localStorage.getItem('threerooms.saved.damaged'));
      if (aside !== text) fail(what + ': the damaged entry was not kept aside: ' + aside);
      if (!said.some((t) => t.includes('is damaged') && t.includes(reason) &&
                            t.includes('threerooms.saved.damaged'))) {
        fail(what + ': not reported as damaged (' + reason + '): ' + JSON.stringify(said));
      }
      console.log('  ' + what + ': kept aside and reported');
    }

    console.log('hidden while loading: time stands still, and goes on when shown again');
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {value: h, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible',
                                                          configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const framesHidden = await page.evaluate(() => window.threerooms.frames);
    // Longer than the 5 s loading picture: shown again, the page must still be loading.
    await new Promise((resolve) => setTimeout(resolve, 6000));
    const framesAfter = await page.evaluate(() => window.threerooms.frames);
    if (framesAfter > framesHidden + 1) {
      fail('frames went on while the page was hidden: ' + framesHidden + ' -> ' + framesAfter);
    }
    await setHidden(false);
    await settle(page, 0.2);
    if (!(await page.evaluate(() => window.threerooms.shown('Load_Gamen')))) {
      fail('the game time ran on while the page was hidden');
    }
    await waitFor(page, 'the title screen after the pause',
                  () => !window.threerooms.shown('Load_Gamen') && !window.threerooms.shown('Fadeinwall'));

    // The store is empty after the damaged one: Load Game does nothing (it would show the
    // cover that leads to the game screen).
    await tap(page, 'LoadGame', 'touch');
    await settle(page, 0.3);
    if (await page.evaluate(() => window.threerooms.shown('Fadewall') ||
                                  window.threerooms.screen() !== 'TitleScene')) {
      fail('Load Game went on without a saved game');
    }

    console.log('storage that refuses the game (full, a private window) is told on screen');
    await page.evaluate(() => {
      window.keptSetItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function () {
        throw new DOMException('the quota is used up', 'QuotaExceededError');
      };
    });
    await tap(page, 'NewGame', 'touch');
    await waitFor(page, 'the notice that the browser keeps nothing',
                  () => window.threerooms.shown('SaveNotice_Strip'));
    await settle(page, 0.3);
    await capture(page, '7-storage-refused');
    await page.evaluate(() => {
      Storage.prototype.setItem = window.keptSetItem;
    });
    await waitFor(page, 'the notice to go once the game is saved again',
                  () => !window.threerooms.shown('SaveNotice_Strip'));
    const savedAgain = await page.evaluate(() => localStorage.getItem('threerooms.saved'));
    if (!savedAgain || JSON.parse(savedAgain).values.KEY_DATE2 !== 1) {
      fail('the game was not saved once the storage took it again: ' + savedAgain);
    }
    console.log('  gone once the storage took the game again');

    await checkApp(page);

    console.log('a first full play through the walkthrough on a phone over a slow link');
    await fullPlay(browser, {url: playUrl, logFile: playLog, minimalUrl, minimalLog,
                             scenario: walkthrough});

    if (problems.length) fail(problems.join('\n'));
  } finally {
    await browser.close();
  }
}

main().then(() => console.log('browser test passed'), (e) => {
  console.error('browser test FAILED: ' + e.message);
  process.exit(1);
});
