// How soon each page draws its first frame on a phone over a slow link, and how many bytes
// arrive before it: the game beside the minimal Emscripten page, served the same way. Each
// page is opened as a first visit (a fresh profile, the cache off), throttled and not, then
// visited again with the cache and whatever the page keeps for itself.
//
// Usage: node first_frame.js GAME_URL MINIMAL_URL
'use strict';
const chromiumDriver = require('../../tests/web/headless_chromium.js');

const pages = {'the game': process.argv[2], 'the minimal page': process.argv[3]};
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone held upright, on a poor mobile link.
const kPhone = {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true};
const kSlowLink = {down: 200000, latency: 150};
const kTimeout = 300000;

// Opens `url` and waits for the first drawn frame; answers its moment after navigation, the
// bytes that had arrived by then (the page's own resource timing) and all bytes of the visit.
async function visit(page, url) {
  let bytes = 0;
  const count = (r) => { bytes += r.bytes; };
  page.on('requestfinished', count);
  await page.send('Page.navigate', {url});
  const end = Date.now() + kTimeout;
  let ms = 0;
  while (!ms) {
    if (Date.now() > end) throw new Error(url + ': no frame within ' + kTimeout + ' ms');
    await new Promise((resolve) => setTimeout(resolve, 20));
    try {
      ms = await page.evaluate(() => (window.threerooms && window.threerooms.firstFrame) || 0);
    } catch (e) {
      // the page is between documents
    }
  }
  const before = await page.evaluate((at) => {
    let sum = 0;
    for (const e of performance.getEntriesByType('navigation').concat(
             performance.getEntriesByType('resource'))) {
      if (e.responseEnd <= at) sum += e.transferSize;
    }
    return sum;
  }, ms);
  await new Promise((resolve) => setTimeout(resolve, 1500));  // what it reads just after
  page.off('requestfinished', count);
  return {ms, before, bytes};
}

function kb(n) {
  return n >= 1e6 ? (n / 1e6).toFixed(2) + ' MB' : (n / 1e3).toFixed(1) + ' kB';
}

async function main() {
  const browser = await chromiumDriver.launch({
    executablePath: chromium,
    args: ['--no-sandbox', '--mute-audio', '--no-first-run', '--no-default-browser-check'],
  });
  const rows = {};
  try {
    for (const [name, url] of Object.entries(pages)) {
      const row = (rows[name] = {});
      for (const [how, link] of [['throttled', kSlowLink], ['unthrottled', {}]]) {
        const page = await browser.newPage(await browser.newContext());
        await page.setViewport(kPhone);
        await page.setNetwork({...link, cache: false});
        row['first visit, ' + how] = await visit(page, url);
        await page.setNetwork({...link, cache: true});
        row['revisit, ' + how] = await visit(page, url);
        await page.close();
      }
    }
  } finally {
    await browser.close();
  }
  const names = Object.keys(rows);
  console.log('412x915 at 2.625, touch; throttled: ' + kSlowLink.down / 1000 + ' kB/s down, ' +
              kSlowLink.latency + ' ms latency');
  console.log(['', ...names].map((n) => n.padEnd(44)).join(''));
  for (const what of Object.keys(rows[names[0]])) {
    const cells = names.map((n) => {
      const r = rows[n][what];
      return (r.ms / 1000).toFixed(2) + ' s, ' + kb(r.before) + ' before (' + kb(r.bytes) + ')';
    });
    console.log([what, ...cells].map((c) => c.padEnd(44)).join(''));
  }
  console.log('each cell: navigation -> first drawn frame, bytes arrived before it ' +
              '(all bytes of the visit)');
}

main().catch((e) => {
  console.error('first_frame: ' + e.message);
  process.exit(1);
});
