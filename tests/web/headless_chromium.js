// Headless Chromium driven over the DevTools protocol on a pipe (--remote-debugging-pipe):
// the few things the browser test asks of a page (open, reload, run a function in it, wait
// for a condition, the window's size, keys, the mouse and a finger, and what it logs), with
// nothing but Node and Debian's chromium. Messages are JSON, each ended by a NUL byte.
'use strict';
const {spawn} = require('child_process');
const EventEmitter = require('events');
const fs = require('fs');
const os = require('os');
const path = require('path');

// The keys the test presses, as a keyboard sends them.
const kKeys = {
  Space: {key: ' ', code: 'Space', keyCode: 32, text: ' '},
  ArrowLeft: {key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37},
  ArrowRight: {key: 'ArrowRight', code: 'ArrowRight', keyCode: 39},
  Escape: {key: 'Escape', code: 'Escape', keyCode: 27},
  Backspace: {key: 'Backspace', code: 'Backspace', keyCode: 8},
  KeyH: {key: 'h', code: 'KeyH', keyCode: 72, text: 'h'},
};

class Page extends EventEmitter {
  constructor(browser, sessionId) {
    super();
    this.browser = browser;
    this.sessionId = sessionId;
    this.requests = new Map();  // request id -> address, for the failures' report
    // The page's service workers, which share its link.
    this.workers = new Set();
    this.link = null;
    this.keyboard = {
      down: (name) => this.key('keyDown', name),
      up: (name) => this.key('keyUp', name),
      press: async (name) => {
        await this.key('keyDown', name);
        await this.key('keyUp', name);
      },
    };
    this.mouse = {
      click: async (x, y) => {
        await this.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
        for (const type of ['mousePressed', 'mouseReleased']) {
          await this.send('Input.dispatchMouseEvent',
                          {type, x, y, button: 'left', buttons: 1, clickCount: 1});
        }
      },
    };
    this.touchscreen = {
      touchStart: (x, y) =>
        this.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]}),
      touchEnd: () => this.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []}),
      tap: async (x, y) => {
        await this.touchscreen.touchStart(x, y);
        await this.touchscreen.touchEnd();
      },
    };
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // Closes the tab, as a person would; the other tabs go on.
  async close() {
    await this.browser.send('Target.closeTarget', {targetId: this.targetId});
    this.browser.pages.delete(this.sessionId);
  }

  // Makes this the tab in front, whose frames the browser draws.
  bringToFront() {
    return this.send('Page.bringToFront');
  }

  event(method, params) {
    if (method === 'Runtime.consoleAPICalled') {
      const text = params.args.map((a) => (a.value !== undefined ? String(a.value)
                                                                  : a.description || a.type));
      const message = {text: () => text.join(' '), type: () => params.type};
      this.emit('console', message);
    } else if (method === 'Runtime.exceptionThrown') {
      const d = params.exceptionDetails;
      this.emit('pageerror', {message: (d.exception && d.exception.description) || d.text});
    } else if (method === 'Network.requestWillBeSent') {
      this.requests.set(params.requestId, params.request.url);
    } else if (method === 'Network.loadingFailed' && !params.canceled) {
      const address = this.requests.get(params.requestId) || params.requestId;
      this.emit('requestfailed', {url: () => address});
    } else if (method === 'Network.loadingFinished') {
      const address = this.requests.get(params.requestId) || params.requestId;
      this.emit('requestfinished', {url: address, bytes: params.encodedDataLength});
    } else if (method === 'Page.loadEventFired') {
      this.emit('load');
    } else if (method === 'Target.attachedToTarget') {
      this.adopt(params.sessionId, params.targetInfo.type).catch(() => {});  // gone already
    } else if (method === 'Target.detachedFromTarget') {
      this.workers.delete(params.sessionId);
    }
  }

  // A worker of the page, as it starts. The service worker's fetches go over the page's link
  // (its first few fetches may beat the link: a worker is not held at its start, as one held
  // and never let go would hold the page up). A dedicated worker's fetches are the page's own.
  async adopt(sessionId, type) {
    if (type !== 'service_worker') return;
    this.workers.add(sessionId);
    if (this.link) await this.linkWorker(sessionId);
  }

  async linkWorker(sessionId) {
    await this.browser.send('Network.enable', {}, sessionId);
    await this.browser.send('Network.emulateNetworkConditions', this.link, sessionId);
  }

  async navigated(start) {
    const loaded = new Promise((resolve) => this.once('load', resolve));
    await start();
    await loaded;
  }

  goto(url) {
    return this.navigated(async () => {
      const r = await this.send('Page.navigate', {url});
      if (r.errorText) throw new Error('cannot open ' + url + ': ' + r.errorText);
    });
  }

  reload() {
    return this.navigated(() => this.send('Page.reload'));
  }

  // Runs `fn` in the page with `args` (plain values) and answers its result, awaited.
  async evaluate(fn, ...args) {
    const expression = '(' + fn.toString() + ')(...' + JSON.stringify(args) + ')';
    const r = await this.send('Runtime.evaluate',
                              {expression, awaitPromise: true, returnByValue: true});
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error('in the page: ' + ((d.exception && d.exception.description) || d.text));
    }
    return r.result.value;
  }

  async waitForFunction(fn, {timeout, polling}, ...args) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, ...args)) return;
      if (Date.now() > end) throw new Error('not within ' + timeout + ' ms');
      await new Promise((resolve) => setTimeout(resolve, polling));
    }
  }

  async setViewport({width, height, deviceScaleFactor, isMobile, hasTouch}) {
    await this.send('Emulation.setDeviceMetricsOverride',
                    {width, height, deviceScaleFactor, mobile: !!isMobile});
    await this.send('Emulation.setTouchEmulationEnabled',
                    {enabled: !!hasTouch, maxTouchPoints: hasTouch ? 1 : 0});
  }

  // A slower link: `down` bytes a second each way at `latency` ms, or none at all (offline);
  // `cache` false fetches everything afresh, as the first visit of a new device.
  // The page's service worker shares the link when the page was opened so (newPage), not the
  // cache switch, which is the page's own.
  async setNetwork({offline = false, down = -1, latency = 0, cache = true}) {
    this.link = {offline, latency, downloadThroughput: down, uploadThroughput: down};
    await this.send('Network.emulateNetworkConditions', this.link);
    await this.send('Network.setCacheDisabled', {cacheDisabled: !cache});
    for (const worker of this.workers) await this.linkWorker(worker).catch(() => {});
  }

  key(type, name) {
    const k = kKeys[name];
    if (!k) throw new Error('no such key in the test: ' + name);
    const down = type === 'keyDown';
    return this.send('Input.dispatchKeyEvent', {
      type: down && !k.text ? 'rawKeyDown' : type,
      key: k.key,
      code: k.code,
      windowsVirtualKeyCode: k.keyCode,
      text: down ? k.text : undefined,
    });
  }
}

class Browser {
  static async launch({executablePath, args = []}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'threerooms-chromium-'));
    const child = spawn(executablePath, [
      '--headless', '--remote-debugging-pipe', '--user-data-dir=' + profile,
      // A page in the background is not slowed down: the test measures its frames.
      '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
      '--disable-renderer-backgrounding', '--hide-scrollbars', ...args, 'about:blank',
    ], {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    const browser = new Browser(child, profile);
    await browser.send('Target.setDiscoverTargets', {discover: true});
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.waiting = new Map();  // message id -> {resolve, reject, method}
    this.pages = new Map();    // session id -> Page
    this.errors = '';
    child.stderr.on('data', (d) => { this.errors = (this.errors + d).slice(-4000); });
    let pending = '';
    child.stdio[4].on('data', (chunk) => {
      pending += chunk.toString('utf8');
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(pending.slice(0, end)));
        pending = pending.slice(end + 1);
      }
    });
    child.on('exit', (code, signal) => {
      const why = new Error('chromium ended (' + (signal || code) + '): ' + this.errors);
      for (const w of this.waiting.values()) w.reject(why);
      this.waiting.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const w = this.waiting.get(message.id);
      if (!w) return;
      this.waiting.delete(message.id);
      if (message.error) {
        w.reject(new Error(w.method + ': ' + message.error.message));
      } else {
        w.resolve(message.result);
      }
      return;
    }
    const page = this.pages.get(message.sessionId);
    if (page) page.event(message.method, message.params);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, {resolve, reject, method});
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // A profile of its own that starts empty (no cache, no storage, no service worker), as a
  // first visit on another device; its pages are opened by newPage(context).
  async newContext() {
    const {browserContextId} = await this.send('Target.createBrowserContext');
    return browserContextId;
  }

  // With `workersOnLink`, the page's service worker is given the page's link too (setNetwork):
  // a page measured over a slow link. Without, the worker is left alone; a worker attached to
  // in this way never took over as a new version (Chromium 156), so the test of the update
  // path does without.
  async newPage(browserContextId = undefined, {workersOnLink = false} = {}) {
    const {targetId} = await this.send('Target.createTarget',
                                       {url: 'about:blank', browserContextId});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId);
    page.targetId = targetId;
    this.pages.set(sessionId, page);
    for (const domain of ['Page', 'Runtime', 'Network']) await page.send(domain + '.enable');
    if (workersOnLink) {
      await page.send('Target.setAutoAttach',
                      {autoAttach: true, waitForDebuggerOnStart: false, flatten: true});
    }
    return page;
  }

  async close() {
    const ended = new Promise((resolve) => this.child.once('exit', resolve));
    if (this.child.exitCode === null && this.child.signalCode === null) {
      this.send('Browser.close').catch(() => {});
      const late = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await ended;
      clearTimeout(late);
    }
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

module.exports = {launch: (options) => Browser.launch(options)};
