// SPDX-License-Identifier: MIT
// The three browser engines behind one small interface, so that a scenario
// is written once: Debian's chromium and firefox-esr driven by puppeteer-core
// (Firefox over WebDriver BiDi), and WebKitGTK's MiniBrowser driven by
// selenium-webdriver through WebKitWebDriver, on the X server the test runs
// under. No browser or driver is ever downloaded.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { Builder, By } from 'selenium-webdriver';
import { chromiumFlags, pageUrl } from './browser.mjs';

export const engines = (process.env.VEXLO_ENGINES ?? 'chromium,firefox,webkit').split(',');

const miniBrowser = process.env.MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

/** A free port on the loopback interface. */
async function freePort() {
  return new Promise((resolve) => {
    const server = createServer().listen(0, '127.0.0.1', () => {
      const { port } = /** @type {import('node:net').AddressInfo} */ (server.address());
      server.close(() => resolve(port));
    });
  });
}

/** A page in puppeteer, with the scenario's operations. */
function puppeteerPage(page, engine) {
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  return {
    engine,
    requests,
    goto: (url) => page.goto(url),
    eval: (expression) => page.evaluate(expression),
    click: (selector) => page.click(selector),
    async fill(selector, text) {
      await page.$eval(selector, (element) => { element.value = ''; });
      await page.type(selector, text);
    },
    upload: async (selector, file) => (await page.$(selector)).uploadFile(file),
    size: (width, height) => page.setViewport({ width, height }),
    screenshot: (path) => page.screenshot({ path, fullPage: true }),
    offline: (on) => page.setOfflineMode(on),
    reload: () => page.reload(),
    cdp: () => page.createCDPSession(),
    close: () => page.close(),
  };
}

/**
 * A page in WebKit, through WebDriver: one window of the driver's one
 * session, switched to before each step. Its window cannot be made narrower
 * than MiniBrowser's toolbar, so a phone's width is an iframe of that width,
 * whose viewport the page's media queries then see.
 */
function webdriverPage(driver, handle, folder) {
  // The page's window, and within it the phone's frame once there is one.
  const at = async () => {
    await driver.switchTo().window(handle);
    if (page.inFrame) await driver.switchTo().frame(await driver.findElement(By.css('iframe')));
  };
  const page = {
    engine: 'webkit',
    requests: [],
    goto: async (url) => { await at(); await driver.get(url); },
    // Every expression may be a promise: the script waits for it.
    async eval(expression) {
      await at();
      const result = await driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => (${expression})).then(done, (e) => done({ webdriverError: String(e) }));`);
      if (result && typeof result === 'object' && 'webdriverError' in result) throw new Error(result.webdriverError);
      return result;
    },
    click: async (selector) => { await at(); await (await driver.findElement(By.css(selector))).click(); },
    async fill(selector, text) {
      await at();
      const element = await driver.findElement(By.css(selector));
      await element.clear();
      await element.sendKeys(text);
    },
    upload: async (selector, file) => { await at(); await (await driver.findElement(By.css(selector))).sendKeys(file); },
    async size(width, height) {
      this.inFrame = false;
      await at();
      await driver.manage().window().setRect({ width: Math.max(width, 640), height: height + 120 });
      if (width >= 640) return;
      const harness = join(folder, `width-${width}.html`);
      writeFileSync(harness, `<!DOCTYPE html><meta charset="utf-8"><title>${width} px</title><body style="margin:0">`
        + `<iframe src="${await driver.getCurrentUrl()}" style="border:0;width:${width}px;height:${height}px"></iframe>`);
      await driver.get(pathToFileURL(harness).href);
      this.inFrame = true;
    },
    screenshot: async (path) => { await at(); writeFileSync(path, Buffer.from(await driver.takeScreenshot(), 'base64')); },
    reload: async () => { await at(); await driver.navigate().refresh(); },
    async close() {
      await at();
      await driver.close();
    },
  };
  return page;
}

/**
 * One engine in the given language (a BCP 47 tag; for WebKit, which takes
 * the language from the system locale, a POSIX locale may be given as
 * `locale`). Returns { newPage(), close() }.
 */
export async function launch(engine, { lang = 'en-US', locale } = {}) {
  const profile = mkdtempSync(join(tmpdir(), `vexlo-${engine}-`));
  const cleanup = () => rmSync(profile, { recursive: true, force: true });
  if (engine === 'chromium' || engine === 'firefox') {
    const browser = engine === 'chromium'
      ? await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true,
        userDataDir: profile, args: [...chromiumFlags, `--lang=${lang}`], env: { ...process.env, LANGUAGE: lang } })
      : await puppeteer.launch({ browser: 'firefox', executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
        headless: true, userDataDir: profile, extraPrefsFirefox: { 'intl.accept_languages': lang } });
    return {
      async newPage({ width = 1000, height = 900 } = {}) {
        const page = await browser.newPage();
        await page.setViewport({ width, height });
        if (engine === 'chromium') {
          // Headless Chromium takes its language from these, not from --lang.
          const cdp = await page.createCDPSession();
          await cdp.send('Emulation.setLocaleOverride', { locale: lang });
          await cdp.send('Emulation.setUserAgentOverride', { userAgent: await browser.userAgent(), acceptLanguage: lang });
        }
        return puppeteerPage(page, engine);
      },
      async close() {
        await browser.close();
        cleanup();
      },
    };
  }
  // WebKitGTK takes its language from the environment it starts in.
  const port = await freePort();
  const posix = locale ?? `${lang.replace('-', '_')}.UTF-8`;
  const env = { ...process.env, LANG: posix, LC_ALL: posix, HOME: profile };
  delete env.LANGUAGE;
  const driverProcess = spawn(process.env.WEBKITWEBDRIVER ?? '/usr/bin/WebKitWebDriver', [`--port=${port}`],
    { env, stdio: 'ignore' });
  let driver;
  return {
    async newPage({ width = 1000, height = 900 } = {}) {
      // WebKitWebDriver holds one session: a second page is a new window.
      for (let attempt = 0; !driver; attempt++) {
        try {
          driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
          }).build();
          driver.fresh = true;
        } catch (error) {
          // The driver takes a moment to listen.
          if (attempt > 50) throw error;
          await new Promise((resolve) => setTimeout(resolve, 100));
        }
      }
      if (driver.fresh) driver.fresh = false;
      else {
        // From a window that is still open: a closed page's is gone.
        await driver.switchTo().window((await driver.getAllWindowHandles())[0]);
        await driver.switchTo().newWindow('window');
      }
      const page = webdriverPage(driver, await driver.getWindowHandle(), profile);
      await page.size(width, height);
      return page;
    },
    async close() {
      await driver?.quit().catch(() => {});
      driverProcess.kill();
      cleanup();
    },
  };
}

/** Goes to the page (the built page unless told another) and waits until it is ready to calculate. */
export async function openReady(page, url = pageUrl) {
  await page.goto(url);
  await until(page, `document.documentElement.dataset.ready === 'true'`, 'the page to be ready');
}

/**
 * The page's language picked in its language choice, as a user picks it
 * (and as the browser then keeps it for the page's next visits).
 */
export async function pickLanguage(page, code) {
  return page.eval(`(() => { const s = document.getElementById('LanguageChoice');
    s.value = ${JSON.stringify(code)}; s.dispatchEvent(new Event('change', { bubbles: true })); return s.value; })()`);
}

/** Waits until the expression is true in the page. */
export async function until(page, expression, what = expression, timeout = 20000) {
  const end = Date.now() + timeout;
  while (!(await page.eval(expression))) {
    if (Date.now() > end) throw new Error(`${page.engine}: timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
